import { describe, expect, it } from 'vitest';
import type { Transaction } from './documents';
import { INITIAL_SORT, clickedSort, shownRows, type RowFilter, type RowSort, type SortKey } from './shownRows';

const row = (id: string, date: string, description: string, amount: number, extra: Partial<Transaction> = {}) => ({
  id,
  date,
  description,
  amount,
  accountId: 'lon',
  ...extra,
});

// Stored order, newest first as the document keeps it; two pairs compare equal on purpose.
const STORED: Transaction[] = [
  row('a', '2025-03-31', 'ica maxi', -200, { categoryId: 'cat-mat' }),
  row('b', '2025-03-20', 'Hyra', -8000, { accountId: 'spar' }),
  row('c', '2025-03-20', 'ICA MAXI', 25000, { isTransfer: true }),
  row('d', '2025-03-05', 'Zoo', -200, { accountId: 'deleted' }),
  row('e', '2025-03-01', 'apotek', 0, { isTransfer: false }),
  row('f', '2025-04-01', 'april', -1),
  row('g', '2025-02-28', 'februari', -1),
];

const ALL: RowFilter = { month: '2025-03', selectedAccounts: new Set(), onlyUncategorized: false };
const ids = (filter: Partial<RowFilter>, sort: RowSort = INITIAL_SORT) =>
  shownRows(STORED, { ...ALL, ...filter }, sort).map((transaction) => transaction.id);

describe('shownRows', () => {
  it('keeps the month by its date text', () => {
    expect(ids({})).toEqual(['a', 'b', 'c', 'd', 'e']);
    expect(ids({ month: '2025-04' })).toEqual(['f']);
  });

  it.each([
    ['an empty selection shows every row, unknown accounts too', [], ['a', 'b', 'c', 'd', 'e']],
    ['one account', ['spar'], ['b']],
    ['both known accounts hide the deleted one', ['lon', 'spar'], ['a', 'b', 'c', 'e']],
  ])('%s', (_case, selected, expected) => {
    expect(ids({ selectedAccounts: new Set(selected) })).toEqual(expected);
  });

  it('only uncategorized hides categorized rows and transfers, but not a false transfer mark', () => {
    expect(ids({ onlyUncategorized: true })).toEqual(['b', 'd', 'e']);
    expect(ids({ onlyUncategorized: true, selectedAccounts: new Set(['lon']) })).toEqual(['e']);
  });

  it.each<[SortKey, RowSort['direction'], string[]]>([
    ['date', 'desc', ['a', 'b', 'c', 'd', 'e']],
    ['date', 'asc', ['e', 'd', 'b', 'c', 'a']],
    // letter case is ignored; equal texts keep their stored order
    ['description', 'asc', ['e', 'b', 'a', 'c', 'd']],
    ['description', 'desc', ['d', 'a', 'c', 'b', 'e']],
    ['amount', 'asc', ['b', 'a', 'd', 'e', 'c']],
    ['amount', 'desc', ['c', 'e', 'a', 'd', 'b']],
  ])('by %s %s, stable among equals', (key, direction, expected) => {
    expect(ids({}, { key, direction })).toEqual(expected);
  });

  it('leaves the stored list as it was', () => {
    const before = STORED.map((transaction) => transaction.id);
    shownRows(STORED, ALL, { key: 'amount', direction: 'asc' });
    expect(STORED.map((transaction) => transaction.id)).toEqual(before);
  });
});

describe('clickedSort', () => {
  it.each<[RowSort, SortKey, RowSort]>([
    [INITIAL_SORT, 'date', { key: 'date', direction: 'asc' }],
    [{ key: 'date', direction: 'asc' }, 'date', { key: 'date', direction: 'desc' }],
    [INITIAL_SORT, 'description', { key: 'description', direction: 'asc' }],
    [{ key: 'description', direction: 'asc' }, 'description', { key: 'description', direction: 'desc' }],
    [{ key: 'description', direction: 'desc' }, 'amount', { key: 'amount', direction: 'asc' }],
    [{ key: 'amount', direction: 'asc' }, 'date', { key: 'date', direction: 'desc' }],
  ])('from %o a click on %s gives %o', (sort, key, expected) => {
    expect(clickedSort(sort, key)).toEqual(expected);
  });
});
