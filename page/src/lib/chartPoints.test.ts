import { describe, expect, it } from 'vitest';
import { chartHasValues, chartPoints, thinnedPoints } from './chartPoints';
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

const point = (date: string, assets: number, liabilities: number) => ({
  date,
  Tillgångar: assets,
  Skulder: liabilities,
  Netto: assets - liabilities,
});

describe('chartHasValues', () => {
  it.each([
    ['no points', [], [false, false, false]],
    ['only zeros', [point('a', 0, 0), point('b', 0, 0)], [false, false, false]],
    ['assets without liabilities', [point('a', 0, 0), point('b', 5, 0)], [true, true, false]],
    ['a net worth of 0 from equal sides', [point('a', 7, 7)], [true, true, true]],
  ])('%s', (_case, points, expected) => {
    expect((['Netto', 'Tillgångar', 'Skulder'] as const).map((key) => chartHasValues(points, key))).toEqual(expected);
  });
});

describe('thinnedPoints', () => {
  const series = (values: number[]) => values.map((value, i) => point(String(i).padStart(4, '0'), value, 0));

  it('keeps a short series whole', () => {
    const points = series([1, 2, 3, 4]);
    expect(thinnedPoints(points, 'Tillgångar', 2)).toBe(points);
  });

  it("keeps each run's lowest and highest point in order, and both ends", () => {
    // runs of the eight inner points: [9, 1, 5, 5] and [2, 2, 8, 0]
    const points = series([4, 9, 1, 5, 5, 2, 2, 8, 0, 6]);
    expect(thinnedPoints(points, 'Tillgångar', 2).map((p) => p.Tillgångar)).toEqual([4, 9, 1, 8, 0, 6]);
    expect(thinnedPoints(points, 'Skulder', 2).map((p) => p.date)).toEqual(['0000', '0001', '0005', '0009']);
  });

  it('keeps the extremes of 5,000 points on a few hundred', () => {
    const values = Array.from({ length: 5000 }, (_, i) => Math.round(1000 * Math.sin(i / 37)) + (i === 3210 ? 5000 : 0));
    const thinned = thinnedPoints(series(values), 'Tillgångar', 200).map((p) => p.Tillgångar);
    expect(thinned.length).toBeLessThanOrEqual(402);
    expect(Math.max(...thinned)).toBe(Math.max(...values));
    expect(Math.min(...thinned)).toBe(Math.min(...values));
  });
});
