// One point per snapshot for the overview's line charts, oldest first.
import type { Account, Snapshot } from './documents';
import { accountsById, snapshotSums } from './snapshotSums';

export interface ChartPoint {
  date: string;
  Tillgångar: number;
  Skulder: number;
  Netto: number;
}

// The snapshots come newest first, as the document keeps them; reversing is the whole ordering.
export function chartPoints(accounts: readonly Account[], snapshots: readonly Snapshot[]): ChartPoint[] {
  const byId = accountsById(accounts);
  return snapshots.toReversed().map((snapshot) => {
    const sums = snapshotSums(snapshot, byId);
    return { date: snapshot.date, Tillgångar: sums.assets, Skulder: sums.liabilities, Netto: sums.netWorth };
  });
}
