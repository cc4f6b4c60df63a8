import { useMemo, useState } from 'react';
import type { Transaction } from '../../lib/documents';
import { INITIAL_SORT, clickedSort, shownRows, type SortKey } from '../../lib/shownRows';

// The month's rows of the selected accounts, filtered and sorted as the user chose.
export function useShownRows(transactions: readonly Transaction[], month: string, selectedAccounts: ReadonlySet<string>) {
  const [sort, setSort] = useState(INITIAL_SORT);
  const [onlyUncategorized, setOnlyUncategorized] = useState(false);
  const rows = useMemo(
    () => shownRows(transactions, { month, selectedAccounts, onlyUncategorized }, sort),
    [transactions, month, selectedAccounts, onlyUncategorized, sort],
  );
  const sortBy = (key: SortKey) => setSort((current) => clickedSort(current, key));
  return { rows, sort, sortBy, onlyUncategorized, setOnlyUncategorized };
}
