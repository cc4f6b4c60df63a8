// The date of a new snapshot row: the 5th of the first month, from the current one on, that no
// snapshot has. It never goes back to fill an earlier gap.
export function getNextSnapshotDate(usedDates: readonly string[], today: Date = new Date()): string {
  const used = new Set(usedDates);
  let year = today.getFullYear();
  let month = today.getMonth() + 1;
  for (;;) {
    const date = `${String(year).padStart(4, '0')}-${String(month).padStart(2, '0')}-05`;
    if (!used.has(date)) return date;
    month += 1;
    if (month > 12) {
      month = 1;
      year += 1;
    }
  }
}
