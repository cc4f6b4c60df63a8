import { describe, expect, it, vi } from 'vitest';
import { formatMonthLabel, getCurrentMonth, localDateText, monthOfLatest, shiftMonth } from './months';

describe('month stepping', () => {
  it.each([
    ['2025-01', -1, '2024-12'],
    ['2024-12', 1, '2025-01'],
    ['2025-03', -1, '2025-02'],
    ['2025-03', -14, '2024-01'],
    ['2025-11', 26, '2028-01'],
    ['2025-06', 0, '2025-06'],
  ])('%s stepped by %i is %s', (month, step, expected) => {
    expect(shiftMonth(month, step)).toBe(expected);
  });
});

describe('monthOfLatest', () => {
  it.each([
    [['2024-03-02', '2024-03-28', '2024-02-29'], '2024-03'],
    // across a year, and in any order
    [['2023-12-31', '2024-01-01', '2023-11-15'], '2024-01'],
    // a date that names no month is passed over, however it compares
    [['x-99', '2024-05-01', ''], '2024-05'],
    [['', 'mars'], undefined],
    [[], undefined],
  ])('of %j is %s', (dates, month) => {
    expect(monthOfLatest(dates)).toBe(month);
  });
});

describe('formatMonthLabel', () => {
  it.each([
    ['2025-01', 'januari 2025'],
    ['2024-12', 'december 2024'],
    ['2026-05', 'maj 2026'],
    ['2026-08', 'augusti 2026'],
  ])('%s reads %s', (month, label) => {
    expect(formatMonthLabel(month)).toBe(label);
  });
});

describe('the local calendar', () => {
  it('gives the local month and date, zero-padded', () => {
    const evening = new Date(2025, 0, 9, 23, 59);
    expect(getCurrentMonth(evening)).toBe('2025-01');
    expect(localDateText(evening)).toBe('2025-01-09');
  });

  it('half an hour after midnight in Stockholm is already the new day, while UTC is still on the old one', () => {
    vi.stubEnv('TZ', 'Europe/Stockholm');
    try {
      const justAfterMidnight = new Date('2025-02-28T23:30:00Z');
      expect(justAfterMidnight.toISOString().slice(0, 10)).toBe('2025-02-28');
      expect(localDateText(justAfterMidnight)).toBe('2025-03-01');
      expect(getCurrentMonth(justAfterMidnight)).toBe('2025-03');
    } finally {
      vi.unstubAllEnvs();
    }
  });
});
