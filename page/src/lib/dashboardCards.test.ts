import { describe, expect, it } from 'vitest';
import { dashboardCards } from './dashboardCards';
import { longChangeHeader, longChangeSpan } from './overviewColumns';
import type { Totals } from './snapshotTotals';

// Texts with "~" where the money format puts a no-break space.
const kr = (text: string) => text.replace(/~/g, '\u00a0');

function totals(assets: number, liabilities: number, equity = 0): Totals {
  return {
    assets,
    cash: assets - equity,
    equity,
    liabilities,
    netWorth: assets - liabilities,
    hiddenAssets: 0,
    hiddenLiabilities: 0,
  };
}

describe('dashboardCards and the long-change header by the number of snapshots', () => {
  it('0 snapshots: zeros, no date, "senaste månaden", shares of 0 % and no liabilities line', () => {
    expect(dashboardCards([], undefined)).toEqual({
      netWorth: { value: kr('0~kr'), date: '' },
      change: { value: kr('0~kr'), rising: true, subtitle: 'senaste månaden' },
      assets: { value: kr('0~kr'), equityLine: kr('Värdepapper: 0~kr (0 %)'), cashLine: kr('Kontanter: 0~kr (0 %)') },
      liabilities: { value: kr('0~kr'), subtitle: undefined },
    });
    expect(longChangeHeader(longChangeSpan(0))).toBe('Årsförändr.');
  });

  it('1 snapshot: a change of 0 that counts as rising, and still no comparison', () => {
    const cards = dashboardCards([totals(2000, 500, 500)], '2025-03-05');
    expect(cards.netWorth).toEqual({ value: kr('1~500~kr'), date: '2025-03-05' });
    expect(cards.change).toEqual({ value: kr('0~kr'), rising: true, subtitle: 'senaste månaden' });
    expect(cards.assets.equityLine).toBe(kr('Värdepapper: 500~kr (25 %)'));
    expect(cards.liabilities.subtitle).toBeUndefined();
    expect(longChangeHeader(longChangeSpan(1))).toBe('Årsförändr.');
  });

  it('2 snapshots: "+" on a rise, "1 månaderna", and a fall of the liabilities', () => {
    const cards = dashboardCards([totals(1500, 300, 500), totals(1000, 400)], '2025-03-05');
    expect(cards.change).toEqual({ value: kr('+600~kr'), rising: true, subtitle: kr('Ökat 600~kr senaste 1 månaderna') });
    expect(cards.assets).toEqual({
      value: kr('1~500~kr'),
      equityLine: kr('Värdepapper: 500~kr (33 %)'),
      cashLine: kr('Kontanter: 1~000~kr (67 %)'),
    });
    expect(cards.liabilities).toEqual({ value: kr('300~kr'), subtitle: kr('Minskat 100~kr senaste 1 månaderna') });
    expect(longChangeHeader(longChangeSpan(2))).toBe('1 månadsförändr.');
  });

  it.each([13, 14])('%i snapshots: compares with the snapshot a year back, "året"', (count) => {
    // net worth falls by 100 a month while the debt grows by 100 a month
    const list = Array.from({ length: count }, (_, i) => totals(10_000, 1_000 + 100 * (count - i)));
    const cards = dashboardCards(list, '2025-03-05');
    expect(cards.change).toEqual({ value: kr('−100~kr'), rising: false, subtitle: kr('Minskat 1~200~kr senaste året') });
    expect(cards.liabilities.subtitle).toBe(kr('Ökat 1~200~kr senaste året'));
    expect(longChangeHeader(longChangeSpan(count))).toBe('Årsförändr.');
  });

  it('rounds a half share up, and gives 0 % when the assets are not above 0', () => {
    expect(dashboardCards([totals(8, 0, 1)], 'd').assets).toMatchObject({
      equityLine: kr('Värdepapper: 1~kr (13 %)'),
      cashLine: kr('Kontanter: 7~kr (88 %)'),
    });
    expect(dashboardCards([totals(-100, 0, 50)], 'd').assets.equityLine).toBe(kr('Värdepapper: 50~kr (0 %)'));
  });
});
