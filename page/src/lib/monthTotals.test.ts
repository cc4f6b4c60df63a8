import { describe, expect, it } from 'vitest';
import type { Transaction } from './documents';
import { calculateMonthTotals, filterByMonth } from './monthTotals';

const transaction = (date: string, amount: number, isTransfer?: boolean): Transaction => ({
  id: `${date} ${amount}`,
  date,
  amount,
  description: '',
  accountId: 'konto',
  ...(isTransfer === undefined ? {} : { isTransfer }),
});

describe('filterByMonth', () => {
  const list = [
    transaction('2025-04-01', 1),
    transaction('2025-03-31', 2),
    transaction('2025-03-01', 3),
    transaction('2025-02-28', 4),
    transaction('2024-03-15', 5),
  ];

  it('keeps the transactions of the month, from its first to its last day, in their order', () => {
    expect(filterByMonth(list, '2025-03').map((item) => item.date)).toEqual(['2025-03-31', '2025-03-01']);
  });

  it('answers nothing for a month without transactions', () => {
    expect(filterByMonth(list, '2025-05')).toEqual([]);
  });
});

describe('calculateMonthTotals', () => {
  it.each([
    ['an empty list', [], { income: 0, expense: 0, savings: 0 }],
    ['income and expense', [transaction('d', 25000), transaction('d', -8000.5)], { income: 25000, expense: 8000.5, savings: 16999.5 }],
    ['transfers both ways', [transaction('d', 5000, true), transaction('d', -5000, true), transaction('d', -10)], { income: 0, expense: 10, savings: -10 }],
    ['an amount of 0', [transaction('d', 0), transaction('d', 100)], { income: 100, expense: 0, savings: 100 }],
    ['isTransfer false', [transaction('d', -40, false)], { income: 0, expense: 40, savings: -40 }],
  ])('totals %s', (_case, transactions, expected) => {
    expect(calculateMonthTotals(transactions)).toEqual(expected);
  });
});
