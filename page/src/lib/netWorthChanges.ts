// The net-worth changes of each table row: against the next older row, and against the row up
// to twelve rows older (the oldest row for rows near the bottom).
import { formatCurrency } from './currency';

export interface RowChanges {
  // undefined where there is nothing to compare with
  monthly: number | undefined;
  long: number | undefined;
}

// netWorths newest first, one per row.
export function netWorthChanges(netWorths: readonly number[]): RowChanges[] {
  const last = netWorths.length - 1;
  return netWorths.map((netWorth, i) => {
    const far = Math.min(i + 12, last);
    return {
      monthly: i < last ? netWorth - netWorths[i + 1] : undefined,
      long: far > i ? netWorth - netWorths[far] : undefined,
    };
  });
}

// A rise carries a "+"; a fall carries the minus sign of the money format; nothing reads "-".
export function formatChange(change: number | undefined): string {
  if (change === undefined) return '-';
  return (change > 0 ? '+' : '') + formatCurrency(change);
}

// A missing change counts as negative, as a change below 0 does.
export function changeClass(change: number | undefined): 'positive' | 'negative' {
  return change !== undefined && change >= 0 ? 'positive' : 'negative';
}
