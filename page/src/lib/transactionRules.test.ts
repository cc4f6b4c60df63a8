import { describe, expect, it } from 'vitest';
import { DEFAULT_CATEGORIES } from './documents';
import type { Account, Category, Transaction, TransactionData } from './documents';
import {
  asCashAccount,
  cashAccounts,
  withCategory,
  withDefaultCategories,
  withoutCategory,
  withoutTransaction,
  withTransactionReplaced,
  withTransactions,
} from './transactionRules';

const transaction = (id: string, date: string, extra: Partial<Transaction> = {}): Transaction => ({
  id,
  date,
  amount: -100,
  description: id,
  accountId: 'konto',
  ...extra,
});

const document = (transactions: Transaction[], categories: Category[] = []): TransactionData => ({
  accounts: [],
  transactions,
  categories,
});

const ids = (list: { id: string }[]) => list.map((item) => item.id);

describe('cash accounts', () => {
  it('keeps assets of subtype cash, hidden ones included, in their stored order', () => {
    const accounts = [
      { id: 'hidden', name: 'Gammal', type: 'asset', subtype: 'cash', hidden: true },
      { id: 'isk', name: 'ISK', type: 'asset', subtype: 'equity' },
      { id: 'bare', name: 'Utan undertyp', type: 'asset' },
      { id: 'lan', name: 'Lån', type: 'liability' },
      { id: 'lon', name: 'Lönekonto', type: 'asset', subtype: 'cash' },
    ] as Account[];
    expect(ids(cashAccounts(accounts))).toEqual(['hidden', 'lon']);
  });

  it('makes any account a cash asset, keeping its other keys', () => {
    const given = { id: 'x', name: 'Kort', type: 'liability', subtype: 'equity', order: 3 } as const;
    expect(asCashAccount(given)).toEqual({ id: 'x', name: 'Kort', type: 'asset', subtype: 'cash', order: 3 });
  });
});

describe('withDefaultCategories', () => {
  it('adds nothing when every default id is there, renamed or not', () => {
    const renamed = DEFAULT_CATEGORIES.map((category) => ({ ...category, name: `${category.name}!` }));
    expect(withDefaultCategories(renamed)).toEqual({ categories: renamed, added: false });
  });

  it('appends the missing defaults after the stored categories, in the default order', () => {
    const own: Category = { id: 'own', name: 'Husdjur', type: 'expense' };
    const stored = [own, ...DEFAULT_CATEGORIES.filter((category) => !['cat-mat', 'cat-lon'].includes(category.id))];
    const result = withDefaultCategories(stored);
    expect(result.added).toBe(true);
    expect(result.categories.slice(0, stored.length)).toEqual(stored);
    expect(result.categories.slice(stored.length)).toEqual([
      { id: 'cat-lon', name: 'Lön', type: 'income' },
      { id: 'cat-mat', name: 'Mat', type: 'expense' },
    ]);
  });

  it('gives all twelve in order when none is stored', () => {
    const { categories } = withDefaultCategories([]);
    expect(categories).toEqual(DEFAULT_CATEGORIES);
    expect(ids(categories)[0]).toBe('cat-lon');
    expect(ids(categories).at(-1)).toBe('cat-ovrigt-expense');
  });
});

describe('transactions', () => {
  const stored = document([transaction('b', '2025-03-10'), transaction('a', '2025-03-01')]);

  it('saves by replace-or-append and then sorts newest first once', () => {
    const result = withTransactions(stored, [
      transaction('a', '2025-03-20'),
      transaction('c', '2025-03-10'),
      transaction('d', '2025-02-01'),
    ]);
    // c has b's date and was added after it, so it stays behind it.
    expect(result.transactions.map((item) => `${item.id} ${item.date}`)).toEqual([
      'a 2025-03-20',
      'b 2025-03-10',
      'c 2025-03-10',
      'd 2025-02-01',
    ]);
  });

  it('updates a transaction in its place without sorting', () => {
    const moved = transaction('a', '2025-04-01', { description: 'ny text' });
    expect(withTransactionReplaced(stored, moved).transactions).toEqual([transaction('b', '2025-03-10'), moved]);
  });

  it('fails to update a transaction whose id is not stored', () => {
    expect(() => withTransactionReplaced(stored, transaction('x', '2025-03-01'))).toThrow(
      new Error('Transaction not found'),
    );
  });

  it('deletes a transaction', () => {
    expect(ids(withoutTransaction(stored, 'b').transactions)).toEqual(['a']);
  });
});

describe('categories', () => {
  const food: Category = { id: 'food', name: 'Mat', type: 'expense' };
  const pay: Category = { id: 'pay', name: 'Lön', type: 'income' };

  it('replaces a category in its place and appends a new one', () => {
    const data = document([], [food, pay]);
    const renamed = { ...food, name: 'Livsmedel' };
    expect(withCategory(data, renamed).categories).toEqual([renamed, pay]);
    const gift: Category = { id: 'gift', name: 'Gåvor', type: 'income' };
    expect(withCategory(data, gift).categories).toEqual([food, pay, gift]);
  });

  it('deletes a category and removes the key from its transactions, keeping their other keys', () => {
    const data = document(
      [
        transaction('t1', '2025-03-02', { categoryId: 'food', isTransfer: false }),
        transaction('t2', '2025-03-01', { categoryId: 'pay' }),
      ],
      [food, pay],
    );
    const result = withoutCategory(data, 'food');
    expect(result.categories).toEqual([pay]);
    expect(result.transactions[0]).toEqual({
      id: 't1',
      date: '2025-03-02',
      amount: -100,
      description: 't1',
      accountId: 'konto',
      isTransfer: false,
    });
    expect(result.transactions[0]).not.toHaveProperty('categoryId');
    expect(result.transactions[1]).toBe(data.transactions[1]);
  });
});
