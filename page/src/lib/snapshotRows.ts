// New rows of the overview table: an empty one, and a copy of the newest.
import type { Account, Snapshot } from './documents';
import { getNextSnapshotDate } from './nextSnapshotDate';
import { countedEntries } from './snapshotTotals';
import { dateOf, idOf, recordsIn } from './fields';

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

// The newest snapshot's entries, also one naming no account, in its order: one per account, with
// the amount that the table shows; an entry without an account id text or an amount is no entry to copy.
export function copiedSnapshotRow(snapshots: readonly Snapshot[], id: string): Snapshot {
  return {
    id,
    date: getNextSnapshotDate(usedDates(snapshots)),
    balances: countedEntries(recordsIn<Snapshot>(snapshots)[0]),
  };
}
