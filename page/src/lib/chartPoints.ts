// One point per snapshot for the overview's line charts, oldest first.
import type { Account, Snapshot } from './documents';
import { calculateTotals } from './snapshotTotals';
import { dateOf, recordsIn } from './fields';

export interface ChartPoint {
  date: string;
  Tillgångar: number;
  Skulder: number;
  Netto: number;
}

// The snapshots come newest first, as the document keeps them; reversing is the whole ordering.
export function chartPoints(accounts: readonly Account[], snapshots: readonly Snapshot[]): ChartPoint[] {
  return recordsIn<Snapshot>(snapshots).toReversed().map((snapshot) => {
    const totals = calculateTotals(snapshot, accounts);
    return { date: dateOf(snapshot), Tillgångar: totals.assets, Skulder: totals.liabilities, Netto: totals.netWorth };
  });
}
