// Each category's spending over the twelve months that end with the chosen one.
import type { Category, Transaction } from './documents';
import { categoriesById } from './categoryTotals';
import { shiftMonth } from './months';
import { amountOfRecord, categoryIdOf, dateOf, isTransfer, nameOf, recordsIn } from './fields';

export interface CategoryLineRow {
  month: string;
  // one value per drawn line, in the order of categoryNames
  spending: number[];
}

export interface CategoryLineData {
  rows: CategoryLineRow[];
  // one line each, labelled by name; two categories of one name still get two lines
  categoryNames: string[];
}

const SHORT_MONTH_NAMES = ['jan', 'feb', 'mar', 'apr', 'maj', 'jun', 'jul', 'aug', 'sep', 'okt', 'nov', 'dec'];

export const MONTHS_SHOWN = 12;

// The chosen month and the eleven before it, oldest first.
export function monthsEndingWith(month: string): string[] {
  return Array.from({ length: MONTHS_SHOWN }, (_, index) => shiftMonth(month, index - (MONTHS_SHOWN - 1)));
}

// The lines follow every account and month, not the view's filters. Months without any spending
// are left out. One pass over the transactions: documents can hold years of bank rows.
export function categoryLineData(
  transactions: readonly Transaction[],
  categories: readonly Category[],
  month: string,
): CategoryLineData {
  const byId = categoriesById(categories);
  const lineOf = new Map<string, number>();
  const categoryNames: string[] = [];
  const records = recordsIn<Transaction>(transactions);
  for (const transaction of records) {
    const categoryId = categoryIdOf(transaction);
    if (!categoryId || isTransfer(transaction) || lineOf.has(categoryId)) continue;
    const category = byId.get(categoryId);
    if (category === undefined) continue;
    lineOf.set(categoryId, categoryNames.length);
    categoryNames.push(nameOf(category));
  }

  const months = monthsEndingWith(month);
  const rowOf = new Map(months.map((text, index) => [text, index]));
  const rows: CategoryLineRow[] = months.map((text) => ({ month: text, spending: categoryNames.map(() => 0) }));
  for (const transaction of records) {
    const amount = amountOfRecord(transaction);
    if (isTransfer(transaction) || amount === undefined) continue;
    const line = lineOf.get(categoryIdOf(transaction));
    // a month text is seven characters, so this is the month's prefix test
    const row = rowOf.get(dateOf(transaction).slice(0, 7));
    if (line === undefined || row === undefined) continue;
    rows[row].spending[line] += Math.abs(amount);
  }
  return { rows: rows.filter((row) => row.spending.some((value) => value > 0)), categoryNames };
}

export function isLineChartDrawn(data: CategoryLineData): boolean {
  return data.rows.length > 1 && data.categoryNames.length > 0;
}

export function shortMonthName(month: string): string {
  return SHORT_MONTH_NAMES[Number(month.slice(5, 7)) - 1] ?? '';
}

export function thousandsTick(value: number): string {
  return `${Math.round(value / 1000)}k`;
}
