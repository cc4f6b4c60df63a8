import { describe, expect, it } from 'vitest';
import type { Account } from './documents';
import { accountTables, movedAccounts, nextOrder, withLoadOrders } from './accountOrder';

const asset = (id: string, order?: number, extra: Partial<Account> = {}): Account => ({
  id,
  name: id,
  type: 'asset',
  subtype: 'cash',
  ...(order === undefined ? {} : { order }),
  ...extra,
});
const liability = (id: string, order?: number, extra: Partial<Account> = {}): Account => ({
  id,
  name: id,
  type: 'liability',
  ...(order === undefined ? {} : { order }),
  ...extra,
});

const ids = (accounts: readonly Account[]) => accounts.map((account) => account.id);
const orders = (accounts: readonly Account[]) => accounts.map((account) => [account.id, account.order]);

// The demonstration profile's accounts as stored: none has an order.
const DEMO: Account[] = [
  { id: 'acc-lonekonto', name: 'Lönekonto', type: 'asset', subtype: 'cash' },
  { id: 'acc-sparkonto', name: 'Sparkonto', type: 'asset', subtype: 'cash' },
  { id: 'acc-isk', name: 'ISK Avanza', type: 'asset', subtype: 'equity' },
  { id: 'acc-bolan', name: 'Bolån', type: 'liability' },
];

describe('withLoadOrders', () => {
  it('numbers the demonstration accounts 0, 1, 2 and 0, to be saved in that order', () => {
    const { accounts, numbered } = withLoadOrders(DEMO);
    expect(orders(numbered)).toEqual([
      ['acc-lonekonto', 0],
      ['acc-sparkonto', 1],
      ['acc-isk', 2],
      ['acc-bolan', 0],
    ]);
    expect(ids(accounts)).toEqual(ids(DEMO));
    expect(accounts[2]).toEqual({ ...DEMO[2], order: 2 });
  });

  it.each([
    {
      case: 'after the largest order of the type, hidden ones counted',
      stored: [asset('a', 4), liability('l'), asset('b'), asset('h', 7, { hidden: true }), asset('c')],
      numbered: [['b', 8], ['c', 9], ['l', 0]],
    },
    {
      case: 'liabilities stored before assets are still saved after them',
      stored: [liability('l1'), liability('l2', 2), asset('a')],
      numbered: [['a', 0], ['l1', 3]],
    },
    {
      case: 'a negative largest order',
      stored: [asset('a', -3), asset('b')],
      numbered: [['b', -2]],
    },
    { case: 'every account has an order', stored: [asset('a', 0), liability('l', 0)], numbered: [] },
  ])('$case', ({ stored, numbered }) => {
    const result = withLoadOrders(stored);
    expect(orders(result.numbered)).toEqual(numbered);
    expect(ids(result.accounts)).toEqual(ids(stored));
    expect(result.accounts.filter((account) => account.order === undefined)).toEqual([]);
  });

  it('leaves accounts of another type alone', () => {
    const odd = { id: 'x', name: 'x', type: 'other' } as unknown as Account;
    const { accounts, numbered } = withLoadOrders([odd, asset('a')]);
    expect(accounts[0]).toBe(odd);
    expect(ids(numbered)).toEqual(['a']);
  });
});

describe('nextOrder', () => {
  it.each([
    { case: 'after orders 0 to 2', accounts: [asset('a', 0), asset('b', 2), asset('c', 1)], type: 'asset', next: 3 },
    { case: 'first of its type', accounts: [asset('a', 5)], type: 'liability', next: 1 },
    { case: 'no accounts at all', accounts: [], type: 'asset', next: 1 },
    { case: 'a hidden account counts', accounts: [liability('a', 1), liability('b', 6, { hidden: true })], type: 'liability', next: 7 },
    { case: 'a missing order counts as 0, the largest is at least 0', accounts: [asset('a', -4), asset('b')], type: 'asset', next: 1 },
  ] as const)('$case gives $next', ({ accounts, type, next }) => {
    expect(nextOrder(accounts, type)).toBe(next);
  });
});

describe('accountTables', () => {
  it('lists assets, then liabilities, by order, equal orders in stored sequence', () => {
    const stored = [
      liability('l2', 1),
      asset('a3', 2),
      asset('h1', 0, { hidden: true }),
      asset('a1', 0),
      liability('l1', 0),
      asset('a2'),
      asset('a2b', 0),
      liability('h2', 0, { hidden: true }),
      asset('shown', 5, { hidden: false }),
    ];
    const tables = accountTables(stored);
    expect(ids(tables.visible)).toEqual(['a1', 'a2', 'a2b', 'a3', 'shown', 'l1', 'l2']);
    expect(ids(tables.hidden)).toEqual(['h1', 'h2']);
  });

  it('keeps a changed type with an order equal to one of its new type in stored sequence', () => {
    // "b" was an asset with order 0 and became a liability
    const stored = [liability('b', 0), liability('a', 0)];
    expect(ids(accountTables(stored).visible)).toEqual(['b', 'a']);
  });
});

describe('movedAccounts', () => {
  const stored = [
    asset('a', 0),
    asset('b', 1),
    asset('h', 2, { hidden: true }),
    asset('c', 3),
    liability('l', 0),
  ];
  const byId = (id: string) => stored.find((account) => account.id === id)!;

  it.each([
    { id: 'b', direction: 'up', saved: [['b', 0], ['a', 1]] },
    { id: 'b', direction: 'down', saved: [['b', 3], ['c', 1]] },
    { id: 'c', direction: 'up', saved: [['c', 1], ['b', 3]] },
    { id: 'a', direction: 'up', saved: null },
    { id: 'c', direction: 'down', saved: null },
    { id: 'l', direction: 'up', saved: null },
    { id: 'h', direction: 'up', saved: null },
    { id: 'h', direction: 'down', saved: null },
  ] as const)('$id $direction', ({ id, direction, saved }) => {
    const result = movedAccounts(stored, byId(id), direction);
    expect(result && orders(result)).toEqual(saved);
  });

  it('swaps equal orders without a visible change', () => {
    const result = movedAccounts([asset('a', 1), asset('b', 1)], asset('b', 1), 'up');
    expect(orders(result!)).toEqual([['b', 1], ['a', 1]]);
  });

  it('keeps the other keys of both accounts', () => {
    const result = movedAccounts([asset('a', 0, { name: 'Lön' }), liability('l', 0), asset('b', 1, { subtype: 'equity' })], asset('b', 1), 'up');
    expect(result).toEqual([
      { id: 'b', name: 'b', type: 'asset', subtype: 'equity', order: 0 },
      { id: 'a', name: 'Lön', type: 'asset', subtype: 'cash', order: 1 },
    ]);
  });
});
