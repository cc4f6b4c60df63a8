// New rows of the overview table: an empty one, and a copy of the newest.
import type { Account, Snapshot } from './documents';
import { getNextSnapshotDate } from './nextSnapshotDate';

// One 0-entry for every account of the document, hidden ones included, in document order.
export function emptySnapshotRow(accounts: readonly Account[], snapshots: readonly Snapshot[], id: string): Snapshot {
  return {
    id,
    date: getNextSnapshotDate(snapshots.map((snapshot) => snapshot.date)),
    balances: accounts.map((account) => ({ accountId: account.id, amount: 0 })),
  };
}

// Every entry of the newest snapshot, also one naming no account, in its order.
export function copiedSnapshotRow(snapshots: readonly Snapshot[], id: string): Snapshot {
  return {
    id,
    date: getNextSnapshotDate(snapshots.map((snapshot) => snapshot.date)),
    balances: snapshots[0].balances.map(({ accountId, amount }) => ({ accountId, amount })),
  };
}
