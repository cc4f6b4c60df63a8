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

export type ChartKey = keyof Omit<ChartPoint, 'date'>;

// Whether a chart has anything to draw: a net worth of 0 throughout still has values when
// assets and liabilities have.
export function chartHasValues(points: readonly ChartPoint[], key: ChartKey): boolean {
  const keys: readonly ChartKey[] = key === 'Netto' ? ['Tillgångar', 'Skulder'] : [key];
  return points.some((point) => keys.some((of) => point[of] !== 0));
}

/**
 * At most about 2 × buckets points for one line, in their order: each of `buckets` runs of
 * neighbouring points keeps its lowest and its highest, the first and last points always stay.
 * Thousands of points on a few hundred pixels draw the same line from these.
 */
export function thinnedPoints(points: readonly ChartPoint[], key: ChartKey, buckets: number): readonly ChartPoint[] {
  if (points.length <= 2 * buckets) return points;
  const kept: ChartPoint[] = [points[0]];
  const size = (points.length - 2) / buckets;
  for (let bucket = 0; bucket < buckets; bucket++) {
    const from = 1 + Math.floor(bucket * size);
    const to = 1 + Math.floor((bucket + 1) * size);
    let low = from;
    let high = from;
    for (let i = from + 1; i < to; i++) {
      if (points[i][key] < points[low][key]) low = i;
      if (points[i][key] > points[high][key]) high = i;
    }
    if (from < to) kept.push(...[...new Set([low, high])].sort((a, b) => a - b).map((i) => points[i]));
  }
  kept.push(points[points.length - 1]);
  return kept;
}
