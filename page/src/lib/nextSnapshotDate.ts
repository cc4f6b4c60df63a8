import { snapshotDateOf } from './months';

// The date of a new snapshot row: the 5th of the first month, from the current one on, that no
// snapshot has. It never goes back to fill an earlier gap.
export function getNextSnapshotDate(usedDates: readonly string[], today: Date = new Date()): string {
  const used = new Set(usedDates);
  let year = today.getFullYear();
  let month = today.getMonth() + 1;
  for (;;) {
    const date = snapshotDateOf(year, month);
    if (!used.has(date)) return date;
    month += 1;
    if (month > 12) {
      month = 1;
      year += 1;
    }
  }
}
