// New rows of the overview table: an empty one, and a copy of the newest.
import type { Account, Snapshot } from './documents';
import { getNextSnapshotDate } from './nextSnapshotDate';
import { accountIdOf, amountOfRecord, balancesOf, dateOf, idOf, recordsIn } from './fields';

const usedDates = (snapshots: readonly Snapshot[]) => recordsIn(snapshots).map(dateOf);

// One 0-entry for every account of the document, hidden ones included, in document order; an
// account without a usable id has none, and an id has one entry only.
export function emptySnapshotRow(accounts: readonly Account[], snapshots: readonly Snapshot[], id: string): Snapshot {
  const ids = new Set(recordsIn(accounts).flatMap((account) => idOf(account) ?? []));
  return {
    id,
    date: getNextSnapshotDate(usedDates(snapshots)),
    balances: [...ids].map((accountId) => ({ accountId, amount: 0 })),
  };
}

// Every entry of the newest snapshot, also one naming no account, in its order; an entry without
// an account id text or an amount is no entry to copy.
export function copiedSnapshotRow(snapshots: readonly Snapshot[], id: string): Snapshot {
  const newest = recordsIn<Snapshot>(snapshots)[0];
  return {
    id,
    date: getNextSnapshotDate(usedDates(snapshots)),
    balances: balancesOf(newest).flatMap((entry) => {
      const [accountId, amount] = [accountIdOf(entry), amountOfRecord(entry)];
      return accountId === '' || amount === undefined ? [] : [{ accountId, amount }];
    }),
  };
}
