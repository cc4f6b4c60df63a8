import { useMemo } from 'react';
import type { Account, Category } from '../../lib/documents';
import { nameOf, SHORT_TEXT_LENGTH, shownText, usableRecords } from '../../lib/fields';

// The first of records that share an id wins, as a search of the list would find it; a record
// without a usable id is found by none.
function byId<T extends { id: string }>(records: readonly T[]): Map<string, T> {
  return new Map(usableRecords(records).map((record) => [record.id, record]));
}

// The categories by id and the accounts' shown names by id, built once per load.
export function useRecordLookups(accounts: readonly Account[], categories: readonly Category[]) {
  const categoriesById = useMemo(() => byId(categories), [categories]);
  const accountNames = useMemo(
    () => new Map([...byId(accounts)].map(([id, account]) => [id, shownText(nameOf(account), SHORT_TEXT_LENGTH)])),
    [accounts],
  );
  return { categoriesById, accountNames };
}
