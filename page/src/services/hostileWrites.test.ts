// What the services write back of a document written elsewhere: members of the content that the
// page does not know, entries that are no records and records with odd fields stay as they were
// read, in full rewrites and in the few-records text replacement alike; every stored text is
// well-formed Unicode; a change naming no usable id writes nothing.
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { deleteAccount, deleteSnapshot, loadFinanceData, saveAccount, setSessionPassword } from './financeService';
import { deleteCategory, deleteTransaction, loadTransactionData, saveCategory, updateTransaction } from './transactionService';
import { invokeCommand } from './bridge';
import { documentText, lostTexts } from '../test/hostileDocuments.mjs';
import { installRecordingBridge, removeRecordingBridge, type RecordingBridge } from '../test/recordingBridge';
import { installProfileBridge } from '../test/documentFixtures';
import type { Transaction } from '../lib/documents';
import {
  financeDocumentText,
  readFinanceContent,
  readTransactionContent,
  transactionDocumentText,
  transactionsReplacedText,
} from '../lib/documentText';

const FINANCE = {
  accounts: [{ id: 'bank', name: 'Lönekonto', type: 'asset', subtype: 'cash', order: 0, color: 'grön' }, null, { name: 'Utan id' }],
  balances: [],
  snapshots: [{ id: 's1', date: '2025-03-05', balances: [{ accountId: 'bank', amount: 5 }, null] }, 7],
  notes: { text: 'från ett annat program' },
  budget: [1, 2],
};

const TRANSACTIONS = {
  transactions: [
    { id: 't1', date: '2025-03-02', amount: -5, description: 'ICA', accountId: 'bank', tags: ['mat'] },
    { id: 't2', date: null, amount: '7', accountId: 'bank' },
    null,
  ],
  categories: [{ id: 'cat-mat', name: 'Mat', type: 'expense' }],
  rules: { ICA: 'cat-mat' },
  accounts: [],
};

let stored: { finance: string; transactions: string };
let bridge: RecordingBridge;

beforeEach(() => {
  localStorage.setItem('currentUser', 'anna');
  setSessionPassword(null);
  ({ bridge, stored } = installProfileBridge({ finance: documentText(FINANCE), transactions: documentText(TRANSACTIONS) }));
});

afterEach(() => {
  removeRecordingBridge();
  localStorage.clear();
});

describe('the finance document', () => {
  it('a save keeps the unknown members after the known ones, and every entry byte for byte', async () => {
    await saveAccount({ id: 'new', name: 'Nytt', type: 'asset', subtype: 'cash' });
    expect(lostTexts(FINANCE, stored.finance)).toEqual([]);
    const content = JSON.parse(stored.finance).data;
    expect(Object.keys(content)).toEqual(['accounts', 'balances', 'snapshots', 'notes', 'budget']);
    expect(content.accounts).toHaveLength(4);
  });

  it('the views get the records only; the stored lists keep every entry', async () => {
    const data = await loadFinanceData();
    expect(data.accounts).toEqual([FINANCE.accounts[0], FINANCE.accounts[2]]);
    expect(data.snapshots).toEqual([FINANCE.snapshots[0]]);
  });

  it('an account or a snapshot without a usable id is neither saved nor deleted, and nothing is written', async () => {
    await expect(saveAccount({ name: 'Utan id' } as never)).rejects.toThrow();
    await expect(deleteAccount(undefined as never)).rejects.toThrow('Account not found');
    await expect(deleteSnapshot('')).rejects.toThrow('Snapshot not found');
    expect(bridge.argsOf('write_finance_data')).toEqual([]);
  });

  it('deleting an account keeps entries of any other shape', async () => {
    await deleteAccount('bank');
    const content = JSON.parse(stored.finance).data;
    expect(content.snapshots).toEqual([{ id: 's1', date: '2025-03-05', balances: [null] }, 7]);
    expect(content.notes).toEqual(FINANCE.notes);
  });

  it('reads the unknown members apart and writes them after its own', () => {
    const { data, others } = readFinanceContent(JSON.stringify({ version: 1, data: FINANCE }));
    expect(others).toEqual({ notes: FINANCE.notes, budget: FINANCE.budget });
    expect(financeDocumentText(data, others)).toBe(documentText(FINANCE));
  });
});

describe('the transaction document', () => {
  it('the load writes the default categories and keeps every record and member', async () => {
    const data = await loadTransactionData();
    expect(data.transactions).toEqual(TRANSACTIONS.transactions.slice(0, 2));
    expect(lostTexts(TRANSACTIONS, stored.transactions)).toEqual([]);
    const content = JSON.parse(stored.transactions).data;
    expect(Object.keys(content)).toEqual(['transactions', 'categories', 'rules']);
  });

  it('a change of one record (the text replacement) and a new category (a full rewrite) lose nothing', async () => {
    const [first] = (await loadTransactionData()).transactions;
    await updateTransaction({ ...first, categoryId: 'cat-mat' });
    const afterReplace = JSON.parse(stored.transactions).data;
    expect(afterReplace.transactions[0]).toEqual({ ...TRANSACTIONS.transactions[0], categoryId: 'cat-mat' });
    expect(lostTexts({ ...TRANSACTIONS, transactions: TRANSACTIONS.transactions.slice(1) }, stored.transactions)).toEqual([]);
    await saveCategory({ id: 'cat-ny', name: 'Ny', type: 'expense' });
    expect(lostTexts({ ...TRANSACTIONS, transactions: TRANSACTIONS.transactions.slice(1) }, stored.transactions)).toEqual([]);
  });

  it('a transaction or category without a usable id is never matched by id', async () => {
    await loadTransactionData();
    const writes = bridge.argsOf('write_transaction_data').length;
    await expect(updateTransaction({ date: '2025-03-02' } as Transaction)).rejects.toThrow('Transaction not found');
    await expect(deleteTransaction('')).rejects.toThrow('Transaction not found');
    await expect(deleteCategory(undefined as never)).rejects.toThrow('Category not found');
    expect(bridge.argsOf('write_transaction_data')).toHaveLength(writes);
  });

  it('the text replacement keeps the unknown members of the text it starts from', () => {
    const before = readTransactionContent(documentText(TRANSACTIONS));
    const text = transactionDocumentText(before.stored, before.others);
    const after = { ...before.stored, transactions: before.stored.transactions.with(0, { ...before.stored.transactions[0], amount: -6 }) };
    const replaced = transactionsReplacedText(text, before.stored, after);
    expect(replaced).toBe(transactionDocumentText(after, before.others));
  });
});

describe('well-formed texts', () => {
  it('a lone surrogate in a value or a key is stored as U+FFFD, a pair as it is', async () => {
    await saveAccount({ id: 'half', name: 'Halv \ud83d emoji 😀', type: 'asset', subtype: 'cash' });
    expect(stored.finance).not.toMatch(/\\ud[89a-f]/i);
    expect(JSON.parse(stored.finance).data.accounts.at(-1).name).toBe('Halv \ufffd emoji 😀');
    const text = financeDocumentText({ accounts: [{ ['k\udc00' as string]: 1 } as never], balances: [], snapshots: [] });
    expect(JSON.parse(text).data.accounts[0]).toEqual({ 'k\ufffd': 1 });
  });

  it('a text that only looks like an escape is stored as it is', () => {
    const text = financeDocumentText({ accounts: [{ id: 'a', name: 'C:\\ud83d' } as never], balances: [], snapshots: [] });
    expect(JSON.parse(text).data.accounts[0].name).toBe('C:\\ud83d');
  });

  it('every text handed to a command is well-formed', async () => {
    const recording = installRecordingBridge({ rename_user: null });
    await invokeCommand('rename_user', { oldName: 'a\ud800', newName: ['\udfff'] });
    expect(recording.argsOf('rename_user')).toEqual([{ oldName: 'a\ufffd', newName: ['\ufffd'] }]);
  });
});
