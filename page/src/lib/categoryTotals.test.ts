import { describe, expect, it } from 'vitest';
import { DEFAULT_CATEGORIES, type Transaction } from './documents';
import { categoryTotals, pieSlices, sliceLabel } from './categoryTotals';
import { transactionOf } from '../test/transactionFixtures';

const row = (amount: number, categoryId?: string, extra: Partial<Transaction> = {}) =>
  transactionOf('2025-03-10', amount, categoryId, extra);

const CATEGORIES = [...DEFAULT_CATEGORIES];

describe('category totals', () => {
  it('sums per category id in order of size, equal sizes in order of first occurrence, signs kept', () => {
    const totals = categoryTotals(
      [
        row(-100, 'cat-noje'),
        row(-300, 'cat-mat'),
        row(25000, 'cat-lon'),
        row(-200, 'cat-mat'),
        row(100, 'cat-ranta'),
        row(-9999), // uncategorized
        row(-5000, 'cat-boende', { isTransfer: true }),
      ],
      CATEGORIES,
    );
    expect(totals).toEqual([
      { categoryId: 'cat-lon', categoryName: 'Lön', categoryType: 'income', amount: 25000 },
      { categoryId: 'cat-mat', categoryName: 'Mat', categoryType: 'expense', amount: -500 },
      { categoryId: 'cat-noje', categoryName: 'Nöje', categoryType: 'expense', amount: -100 },
      { categoryId: 'cat-ranta', categoryName: 'Ränta', categoryType: 'income', amount: 100 },
    ]);
  });

  it('keeps the two "Övrigt" categories apart and drops a sum of exactly 0', () => {
    const totals = categoryTotals(
      [row(50, 'cat-ovrigt-income'), row(-80, 'cat-ovrigt-expense'), row(-40, 'cat-halsa'), row(40, 'cat-halsa'), row(0, 'cat-mat')],
      CATEGORIES,
    );
    expect(totals.map((total) => [total.categoryId, total.categoryName, total.amount])).toEqual([
      ['cat-ovrigt-expense', 'Övrigt', -80],
      ['cat-ovrigt-income', 'Övrigt', 50],
    ]);
    const pies = pieSlices(totals);
    expect(pies.expense).toEqual([{ name: 'Övrigt', value: 80 }]);
    expect(pies.income).toEqual([{ name: 'Övrigt', value: 50 }]);
  });

  it('names an unknown id or an empty name "Okänd"; an unknown id goes into the expense pie whatever its sign', () => {
    const categories = [...CATEGORIES, { id: 'blank', name: '', type: 'income' as const }];
    const totals = categoryTotals([row(300, 'gone'), row(-20, 'cat-mat'), row(10, 'blank')], categories);
    expect(totals.map((total) => [total.categoryName, total.categoryType])).toEqual([
      ['Okänd', 'expense'],
      ['Mat', 'expense'],
      ['Okänd', 'income'],
    ]);
    expect(pieSlices(totals)).toEqual({
      expense: [
        { name: 'Okänd', value: 300 },
        { name: 'Mat', value: 20 },
      ],
      income: [{ name: 'Okänd', value: 10 }],
    });
  });

  it('gives nothing for a month of transfers only', () => {
    expect(categoryTotals([row(-100, 'cat-mat', { isTransfer: true }), row(100, undefined, { isTransfer: true })], CATEGORIES)).toEqual([]);
  });
});

describe('slice labels', () => {
  it.each([
    [0.125, 'Mat 13%'],
    [0.124, 'Mat 12%'],
    [0.005, 'Mat 1%'],
    [1, 'Mat 100%'],
    [undefined, 'Mat 0%'],
    [Number.NaN, 'Mat 0%'],
  ])('a share of %s reads %s', (share, label) => {
    expect(sliceLabel('Mat', share)).toBe(label);
  });
});
