import { describe, expect, it } from 'vitest';
import { DEFAULT_CATEGORIES } from './documents';
import { categoryLineData, isLineChartDrawn, monthsEndingWith, shortMonthName, thousandsTick } from './categoryLineData';
import { CATEGORY_COLORS, EXPENSE_COLORS, INCOME_COLORS, colorAt } from './chartColors';
import { transactionOf as spent } from '../test/transactionFixtures';

const CATEGORIES = [...DEFAULT_CATEGORIES];

describe('the months of the line chart', () => {
  it('are the chosen month and the eleven before it, across a year boundary', () => {
    expect(monthsEndingWith('2025-02')).toEqual([
      '2024-03', '2024-04', '2024-05', '2024-06', '2024-07', '2024-08',
      '2024-09', '2024-10', '2024-11', '2024-12', '2025-01', '2025-02',
    ]);
  });

  it.each([
    ['2025-01', 'jan'],
    ['2025-05', 'maj'],
    ['2024-10', 'okt'],
    ['2024-12', 'dec'],
  ])('%s is ticked %s', (month, tick) => {
    expect(shortMonthName(month)).toBe(tick);
  });

  it.each([
    [0, '0k'],
    [1499, '1k'],
    [1500, '2k'],
    [25000, '25k'],
  ])('a value of %s is ticked %s', (value, tick) => {
    expect(thousandsTick(value)).toBe(tick);
  });
});

describe('the category lines', () => {
  it('sum the spending per month and category over every account, dropping months without spending', () => {
    const data = categoryLineData(
      [
        spent('2025-01-20', -300, 'cat-mat', { accountId: 'other' }),
        spent('2025-01-05', 25000, 'cat-lon'),
        spent('2025-01-03', -200, 'cat-mat'),
        spent('2024-12-15', -100, 'cat-noje'),
        spent('2024-12-01', -50, 'cat-mat'),
        spent('2024-12-02', -999, 'cat-boende', { isTransfer: true }),
        spent('2024-11-10', -400), // uncategorized
        spent('2024-01-31', -70, 'cat-mat'), // thirteen months back
        spent('2025-02-01', -70, 'cat-mat'), // after the chosen month
      ],
      CATEGORIES,
      '2025-01',
    );
    expect(data.categoryNames).toEqual(['Mat', 'Lön', 'Nöje']);
    expect(data.rows).toEqual([
      { month: '2024-12', spending: [50, 0, 100] },
      { month: '2025-01', spending: [500, 25000, 0] },
    ]);
    expect(isLineChartDrawn(data)).toBe(true);
  });

  it('give the two "Övrigt" categories a line each, and no line to an id that names no category', () => {
    const data = categoryLineData(
      [
        spent('2025-03-02', -10, 'gone'),
        spent('2025-03-03', 40, 'cat-ovrigt-income'),
        spent('2025-02-03', -60, 'cat-ovrigt-expense'),
      ],
      CATEGORIES,
      '2025-03',
    );
    expect(data.categoryNames).toEqual(['Övrigt', 'Övrigt']);
    expect(data.rows).toEqual([
      { month: '2025-02', spending: [0, 60] },
      { month: '2025-03', spending: [40, 0] },
    ]);
  });

  it.each([
    ['one month with spending', [spent('2025-03-02', -10, 'cat-mat'), spent('2025-03-12', -10, 'cat-noje')]],
    ['two months, but only an unknown category', [spent('2025-03-02', -10, 'gone'), spent('2025-02-02', -10, 'gone')]],
    ['only transfers', [spent('2025-03-02', -10, 'cat-mat', { isTransfer: true }), spent('2025-02-02', -10, 'cat-mat', { isTransfer: true })]],
    ['amounts of 0', [spent('2025-03-02', 0, 'cat-lon'), spent('2025-02-02', 0, 'cat-lon')]],
  ])('are not drawn with %s', (_case, transactions) => {
    expect(isLineChartDrawn(categoryLineData(transactions, CATEGORIES, '2025-03'))).toBe(false);
  });
});

describe('the colour tables', () => {
  it('start again from the first colour with the eleventh slice or line', () => {
    for (const colors of [EXPENSE_COLORS, INCOME_COLORS, CATEGORY_COLORS]) {
      expect(colors).toHaveLength(10);
      expect(colorAt(colors, 10)).toBe(colors[0]);
      expect(colorAt(colors, 11)).toBe(colors[1]);
      expect(colorAt(colors, 9)).toBe(colors[9]);
    }
  });
});
