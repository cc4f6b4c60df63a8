import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { DEFAULT_CATEGORIES } from '../lib/documents';
import type { Account, Category, Transaction } from '../lib/documents';
import { contentOf, documentSlot, storedDocument } from '../test/documentFixtures';
import { transactionDocumentText } from '../lib/documentText';
import { failWith, installRecordingBridge, removeRecordingBridge } from '../test/recordingBridge';
import { clearSessionPassword, setCurrentUser, setSessionPassword } from './financeService';
import {
  createCashAccount,
  deleteCategory,
  deleteTransaction,
  loadTransactionData,
  saveCategory,
  saveTransaction,
  saveTransactionData,
  saveTransactions,
  updateTransaction,
} from './transactionService';

const lonekonto: Account = { id: 'lon', name: 'Lönekonto', type: 'asset', subtype: 'cash' };
const isk: Account = { id: 'isk', name: 'ISK', type: 'asset', subtype: 'equity' };
const bolan: Account = { id: 'lan', name: 'Bolån', type: 'liability' };
const financeText = storedDocument({ accounts: [isk, lonekonto, bolan], balances: [], snapshots: [] });

const pets: Category = { id: 'pets', name: 'Husdjur', type: 'expense' };
const allCategories = [...DEFAULT_CATEGORIES, pets];

const transaction = (id: string, date: string, extra: Partial<Transaction> = {}): Transaction => ({
  id,
  date,
  amount: -120,
  description: `Köp ${id}`,
  accountId: 'lon',
  ...extra,
});

const transactionText = (content: Record<string, unknown>) =>
  storedDocument({ accounts: [], transactions: [], categories: allCategories, ...content });

// Both documents readable, both writes succeeding.
function bridgeFor(storedTransactions: string) {
  return installRecordingBridge({
    read_finance_data: financeText,
    read_transaction_data: storedTransactions,
    write_transaction_data: null,
    write_finance_data: null,
  });
}

beforeEach(() => {
  localStorage.clear();
  clearSessionPassword();
});

afterEach(removeRecordingBridge);

describe('loadTransactionData', () => {
  it('reads the cash accounts and both lists, and writes nothing when every default category is there', async () => {
    setCurrentUser('Anna');
    setSessionPassword('hemligt');
    const stored = [transaction('t1', '2025-03-02')];
    const bridge = bridgeFor(transactionText({ accounts: [isk], transactions: stored }));

    await expect(loadTransactionData()).resolves.toEqual({
      accounts: [lonekonto],
      transactions: stored,
      categories: allCategories,
    });
    expect(bridge.calls).toEqual([
      { name: 'read_finance_data', args: { userName: 'Anna', password: 'hemligt' } },
      { name: 'read_transaction_data', args: { userName: 'Anna', password: 'hemligt' } },
    ]);
  });

  it('brings back a deleted default category and writes the document once', async () => {
    const withoutFood = allCategories.filter((category) => category.id !== 'cat-mat');
    const bridge = bridgeFor(transactionText({ categories: withoutFood }));

    const data = await loadTransactionData();

    const restored = { id: 'cat-mat', name: 'Mat', type: 'expense' };
    expect(data.categories).toEqual([...withoutFood, restored]);
    const writes = bridge.argsOf('write_transaction_data');
    expect(writes).toHaveLength(1);
    expect(contentOf(writes[0].data)).toEqual({ transactions: [], categories: [...withoutFood, restored] });
  });

  it('appends all twelve default categories, in order, to a document without categories', async () => {
    const bridge = bridgeFor(JSON.stringify({ transactions: [] }));
    const data = await loadTransactionData();
    expect(data.categories.map((category) => category.id)).toEqual([
      'cat-lon',
      'cat-bidrag',
      'cat-aterbetalning',
      'cat-ranta',
      'cat-ovrigt-income',
      'cat-boende',
      'cat-mat',
      'cat-transport',
      'cat-noje',
      'cat-klader',
      'cat-halsa',
      'cat-ovrigt-expense',
    ]);
    expect(bridge.argsOf('write_transaction_data')).toHaveLength(1);
  });

  it.each([
    ['the finance read', failWith('Decryption failed - incorrect password'), JSON.stringify({ transactions: [] })],
    ['the transaction read', financeText, failWith('Decryption failed - incorrect password')],
  ])('fails with the native text of %s and writes nothing', async (_case, financeAnswer, transactionAnswer) => {
    const bridge = installRecordingBridge({
      read_finance_data: financeAnswer,
      read_transaction_data: transactionAnswer,
      write_transaction_data: null,
    });
    await expect(loadTransactionData()).rejects.toBe('Decryption failed - incorrect password');
    await expect(saveTransaction(transaction('t1', '2025-03-01'))).rejects.toBe('Decryption failed - incorrect password');
    expect(bridge.argsOf('write_transaction_data')).toEqual([]);
  });

  it('writes nothing when the transaction document is not readable', async () => {
    const bridge = bridgeFor('null');
    await expect(loadTransactionData()).rejects.toThrow(TypeError);
    expect(bridge.argsOf('write_transaction_data')).toEqual([]);
  });

  it('fails with the write error when storing the default categories fails', async () => {
    installRecordingBridge({
      read_finance_data: financeText,
      read_transaction_data: transactionText({ categories: [] }),
      write_transaction_data: failWith('Incorrect password'),
    });
    await expect(loadTransactionData()).rejects.toBe('Incorrect password');
  });
});

describe('saveTransactionData', () => {
  it('stores transactions and categories in the envelope, without the accounts', async () => {
    setCurrentUser('Anna');
    const bridge = bridgeFor(transactionText({}));
    const transactions = [transaction('t1', '2025-03-01')];
    await saveTransactionData({ accounts: [lonekonto], transactions, categories: [pets] });
    const [args] = bridge.argsOf('write_transaction_data');
    expect(args.userName).toBe('Anna');
    expect(args.password).toBeNull();
    expect(JSON.parse(args.data as string)).toEqual({ version: 1, data: { transactions, categories: [pets] } });
  });
});

describe('changes to the transaction document', () => {
  const stored = [
    transaction('mars', '2025-03-10', { categoryId: 'pets' }),
    transaction('feb', '2025-02-10', { categoryId: 'pets', note: 'behålls' } as Partial<Transaction>),
    transaction('jan', '2025-01-10', { categoryId: 'cat-mat' }),
  ];

  // The transaction content of the one write the change makes.
  async function written(change: () => Promise<void>) {
    const bridge = bridgeFor(transactionText({ transactions: stored }));
    await change();
    const writes = bridge.argsOf('write_transaction_data');
    expect(writes).toHaveLength(1);
    return contentOf(writes[0].data);
  }

  const ids = (list: { id: string }[]) => list.map((item) => item.id);

  it('saves a transaction into its newest-first place', async () => {
    const data = await written(() => saveTransaction(transaction('ny', '2025-02-20')));
    expect(ids(data.transactions)).toEqual(['mars', 'ny', 'feb', 'jan']);
  });

  it('saves several transactions with one write, replacing and appending', async () => {
    const moved = transaction('jan', '2025-04-01');
    const data = await written(() => saveTransactions([moved, transaction('dec', '2024-12-24')]));
    expect(ids(data.transactions)).toEqual(['jan', 'mars', 'feb', 'dec']);
    expect(data.transactions[0]).toEqual(moved);
  });

  it('updates a transaction in its place', async () => {
    const data = await written(() => updateTransaction(transaction('feb', '2025-05-01', { isTransfer: true })));
    expect(ids(data.transactions)).toEqual(['mars', 'feb', 'jan']);
    expect(data.transactions[1]).toEqual(transaction('feb', '2025-05-01', { isTransfer: true }));
  });

  it('fails to update a transaction that is not stored and writes nothing', async () => {
    const bridge = bridgeFor(transactionText({ transactions: stored }));
    await expect(updateTransaction(transaction('okänd', '2025-01-01'))).rejects.toThrow(
      new Error('Transaction not found'),
    );
    expect(bridge.argsOf('write_transaction_data')).toEqual([]);
  });

  it('deletes a transaction', async () => {
    expect(ids((await written(() => deleteTransaction('feb'))).transactions)).toEqual(['mars', 'jan']);
  });

  it('saves a category in its place', async () => {
    const renamed = { ...pets, name: 'Djur' };
    const data = await written(() => saveCategory(renamed));
    expect(data.categories).toEqual([...DEFAULT_CATEGORIES, renamed]);
  });

  it('deletes a category and removes the key from its transactions', async () => {
    const data = await written(() => deleteCategory('pets'));
    expect(data.categories).toEqual(DEFAULT_CATEGORIES);
    expect(data.transactions[1]).toEqual({
      id: 'feb',
      date: '2025-02-10',
      amount: -120,
      description: 'Köp feb',
      accountId: 'lon',
      note: 'behålls',
    });
    const categorized = data.transactions.filter((item: Transaction) => 'categoryId' in item);
    expect(ids(categorized)).toEqual(['jan']);
  });

  it('writes the default categories first when a change reads a document that lacks them', async () => {
    const bridge = bridgeFor(JSON.stringify({ transactions: [] }));
    await saveTransaction(transaction('t1', '2025-03-01'));
    const writes = bridge.argsOf('write_transaction_data').map((args) => contentOf(args.data));
    expect(writes.map((content) => [content.transactions.length, content.categories.length])).toEqual([
      [0, 12],
      [1, 12],
    ]);
  });
});

describe('reading a text seen before', () => {
  it('parses only a text it has not seen: a reread or the text just written keeps its records, any other text is read afresh', async () => {
    const slot = documentSlot(transactionText({ transactions: [transaction('t1', '2025-03-01')] }));
    installRecordingBridge({
      read_finance_data: financeText,
      read_transaction_data: () => slot.read(),
      write_transaction_data: slot.write,
    });
    const parse = vi.spyOn(JSON, 'parse');
    const transactionParses = () => parse.mock.calls.filter(([text]) => String(text).includes('"transactions"')).length;

    const first = await loadTransactionData();
    expect((await loadTransactionData()).transactions).toBe(first.transactions);
    await updateTransaction(transaction('t1', '2025-03-01', { categoryId: 'pets' }));
    const reloaded = await loadTransactionData();
    expect(reloaded.transactions).toEqual([transaction('t1', '2025-03-01', { categoryId: 'pets' })]);
    // the second change builds on the text the first one wrote, and writes what a fresh text holds
    await updateTransaction(transaction('t1', '2025-03-01', { isTransfer: true }));
    expect(transactionParses()).toBe(1);
    const written = slot.read();

    // changed behind the page's back, as by another write to the file
    slot.write({ data: transactionText({ transactions: [transaction('t2', '2025-04-01')] }) });
    expect((await loadTransactionData()).transactions.map((item) => item.id)).toEqual(['t2']);
    expect(transactionParses()).toBe(2);
    parse.mockRestore();
    expect(written).toBe(transactionDocumentText(contentOf(written)));
    expect(contentOf(written).transactions).toEqual([transaction('t1', '2025-03-01', { isTransfer: true })]);
  });
});

describe('createCashAccount', () => {
  it('saves the account as a cash asset in the finance document', async () => {
    const bridge = bridgeFor(transactionText({}));
    await createCashAccount({ id: 'kort', name: 'Kortkonto', type: 'liability', subtype: 'equity' });
    const [args] = bridge.argsOf('write_finance_data');
    expect(contentOf(args.data).accounts).toEqual([
      isk,
      lonekonto,
      bolan,
      { id: 'kort', name: 'Kortkonto', type: 'asset', subtype: 'cash' },
    ]);
  });
});

describe('changes started together', () => {
  it('both land in the transaction document', async () => {
    const slot = documentSlot(transactionText({}));
    installRecordingBridge({
      read_finance_data: financeText,
      read_transaction_data: slot.read,
      write_transaction_data: slot.write,
    });

    await Promise.all([
      saveTransaction(transaction('a', '2025-03-01')),
      saveTransaction(transaction('b', '2025-03-02')),
      deleteCategory('pets'),
    ]);

    const content = slot.content();
    expect(content.transactions.map((item: Transaction) => item.id)).toEqual(['b', 'a']);
    expect(content.categories).toEqual(DEFAULT_CATEGORIES);
  });
});
