// The rows of the transactions table: one month, the chosen accounts, optionally only the
// uncategorized ones, sorted by one column.
import type { Transaction } from './documents';
import { filterByMonth } from './monthTotals';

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

export const isUncategorized = (transaction: Transaction) =>
  !transaction.categoryId && transaction.isTransfer !== true;

const collator = new Intl.Collator();

function compareBy(key: SortKey): (a: Transaction, b: Transaction) => number {
  switch (key) {
    case 'date':
      return (a, b) => (a.date < b.date ? -1 : a.date > b.date ? 1 : 0);
    case 'description':
      return (a, b) => collator.compare(a.description.toLowerCase(), b.description.toLowerCase());
    case 'amount':
      return (a, b) => a.amount - b.amount;
  }
}

// The sort is stable in both directions: rows that compare equal keep their stored order.
export function shownRows(transactions: readonly Transaction[], filter: RowFilter, sort: RowSort): Transaction[] {
  let rows = filterByMonth(transactions, filter.month);
  if (filter.selectedAccounts.size > 0) {
    rows = rows.filter((transaction) => filter.selectedAccounts.has(transaction.accountId));
  }
  if (filter.onlyUncategorized) {
    rows = rows.filter(isUncategorized);
  }
  const compare = compareBy(sort.key);
  return sort.direction === 'asc' ? rows.sort(compare) : rows.sort((a, b) => compare(b, a));
}
