import { describe, expect, it } from 'vitest';
import { chartPoints } from './chartPoints';
import type { Account } from './documents';
import { snapshot } from '../test/documentFixtures';

const accounts: Account[] = [
  { id: 'lon', name: 'Lönekonto', type: 'asset', subtype: 'cash' },
  { id: 'isk', name: 'ISK', type: 'asset', subtype: 'equity', hidden: true },
  { id: 'bolan', name: 'Bolån', type: 'liability' },
];

describe('chartPoints', () => {
  it('runs oldest first and sums every account, hidden ones included', () => {
    const snapshots = [
      snapshot('s3', '2025-03-05', { lon: 30_000, isk: 120_000, bolan: 1_000_000 }),
      snapshot('s2', '2025-02-05', { lon: 20_000, bolan: 1_005_000 }),
      snapshot('s1', '2025-01-05', { isk: 100_000 }),
    ];
    expect(chartPoints(accounts, snapshots)).toEqual([
      { date: '2025-01-05', Tillgångar: 100_000, Skulder: 0, Netto: 100_000 },
      { date: '2025-02-05', Tillgångar: 20_000, Skulder: 1_005_000, Netto: -985_000 },
      { date: '2025-03-05', Tillgångar: 150_000, Skulder: 1_000_000, Netto: -850_000 },
    ]);
  });

  it('keeps the stored order of equal or unsorted dates instead of sorting', () => {
    const snapshots = [snapshot('b', '2025-01-05', { lon: 2 }), snapshot('a', '2025-02-05', { lon: 1 })];
    expect(chartPoints(accounts, snapshots).map((point) => point.Netto)).toEqual([1, 2]);
  });

  it('skips entries of accounts that do not exist, and treats any other type as a liability', () => {
    const withOddType = [...accounts, { id: 'odd', name: 'Okänd', type: 'other' } as unknown as Account];
    const snapshots = [snapshot('s', '2025-01-05', { lon: 500, gone: 99_999, odd: 200 })];
    expect(chartPoints(withOddType, snapshots)).toEqual([
      { date: '2025-01-05', Tillgångar: 500, Skulder: 200, Netto: 300 },
    ]);
  });

  it('puts snapshots of zeros, or of no entries, at 0 on all three lines', () => {
    const snapshots = [snapshot('s2', '2025-02-05', { lon: 0, isk: 0, bolan: 0 }), snapshot('s1', '2025-01-05')];
    expect(chartPoints(accounts, snapshots)).toEqual([
      { date: '2025-01-05', Tillgångar: 0, Skulder: 0, Netto: 0 },
      { date: '2025-02-05', Tillgångar: 0, Skulder: 0, Netto: 0 },
    ]);
  });

  it('leaves the given list as it was', () => {
    const snapshots = [snapshot('s2', '2025-02-05'), snapshot('s1', '2025-01-05')];
    chartPoints(accounts, snapshots);
    expect(snapshots.map((item) => item.id)).toEqual(['s2', 's1']);
  });
});
