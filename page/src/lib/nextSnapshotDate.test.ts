import { describe, expect, it } from 'vitest';
import { getNextSnapshotDate } from './nextSnapshotDate';

describe('getNextSnapshotDate', () => {
  it.each([
    ['the current month when its 5th is free', '2025-03-20', ['2025-02-05'], '2025-03-05'],
    ['the next free month, never an earlier gap', '2025-03-01', ['2025-03-05', '2025-04-05', '2025-01-05'], '2025-05-05'],
    ['a December rolling to January', '2025-12-10', ['2025-12-05'], '2026-01-05'],
    ['a date of another day does not take the month', '2025-03-10', ['2025-03-04'], '2025-03-05'],
    ['no snapshots', '2025-07-31', [], '2025-07-05'],
  ])('%s', (_, today, used, expected) => {
    expect(getNextSnapshotDate(used, new Date(`${today}T12:00:00`))).toBe(expected);
  });

  it('takes the local date by default', () => {
    const now = new Date();
    const month = `${now.getFullYear()}-${String(now.getMonth() + 1).padStart(2, '0')}`;
    expect(getNextSnapshotDate([])).toBe(`${month}-05`);
  });
});
