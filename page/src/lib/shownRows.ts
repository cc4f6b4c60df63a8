// The rows of the transactions table: one month, the chosen accounts, optionally only the
// uncategorized ones, sorted by one column.
import type { Transaction } from './documents';
import { filterByMonth } from './monthTotals';
import { accountIdOf, amountOfRecord, categoryIdOf, dateOf, descriptionOf, isTransfer } from './fields';

export type SortKey = 'date' | 'description' | 'amount';
export type SortDirection = 'asc' | 'desc';

export interface RowSort {
  key: SortKey;
  direction: SortDirection;
}

export interface RowFilter {
  month: string;
  // empty: every account, also accounts the view does not know
  selectedAccounts: ReadonlySet<string>;
  onlyUncategorized: boolean;
}

export const INITIAL_SORT: RowSort = { key: 'date', direction: 'desc' };

// Dates come newest first on the first click; texts and amounts smallest first.
const FIRST_DIRECTION: Record<SortKey, SortDirection> = { date: 'desc', description: 'asc', amount: 'asc' };

export function clickedSort(sort: RowSort, key: SortKey): RowSort {
  if (sort.key === key) return { key, direction: sort.direction === 'asc' ? 'desc' : 'asc' };
  return { key, direction: FIRST_DIRECTION[key] };
}

export const isUncategorized = (transaction: Transaction) => !categoryIdOf(transaction) && !isTransfer(transaction);

const collator = new Intl.Collator();

// A row and what it sorts by, made once per row rather than once per comparison.
interface Keyed {
  row: Transaction;
  key: string | number;
}

// No amount sorts below every amount, as an empty text sorts before every text.
function sortKey(key: SortKey, row: Transaction): string | number {
  switch (key) {
    case 'date':
      return dateOf(row);
    case 'description':
      return descriptionOf(row).toLowerCase();
    case 'amount':
      return amountOfRecord(row) ?? -Infinity;
  }
}

function compareBy(key: SortKey): (a: Keyed, b: Keyed) => number {
  switch (key) {
    case 'date':
      return (a, b) => (a.key < b.key ? -1 : a.key > b.key ? 1 : 0);
    case 'description':
      return (a, b) => collator.compare(a.key as string, b.key as string);
    case 'amount':
      return (a, b) => {
        const [x, y] = [a.key as number, b.key as number];
        return x < y ? -1 : x > y ? 1 : 0;
      };
  }
}

// The sort is stable in both directions: rows that compare equal keep their stored order.
export function shownRows(transactions: readonly Transaction[], filter: RowFilter, sort: RowSort): Transaction[] {
  let rows = filterByMonth(transactions, filter.month);
  if (filter.selectedAccounts.size > 0) {
    rows = rows.filter((transaction) => filter.selectedAccounts.has(accountIdOf(transaction)));
  }
  if (filter.onlyUncategorized) {
    rows = rows.filter(isUncategorized);
  }
  const compare = compareBy(sort.key);
  const keyed = rows.map((row) => ({ row, key: sortKey(sort.key, row) }));
  keyed.sort(sort.direction === 'asc' ? compare : (a, b) => compare(b, a));
  return keyed.map((item) => item.row);
}
