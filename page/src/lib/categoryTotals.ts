// The month's net sum per category and the two pies drawn from them.
import type { Category, Transaction } from './documents';
import { amountOfRecord, categoryIdOf, idOf, isTransfer, nameOf, recordsIn } from './fields';

export interface CategoryTotal {
  categoryId: string;
  categoryName: string;
  categoryType: Category['type'];
  // signed sum of the amounts
  amount: number;
}

export interface PieSlice {
  name: string;
  value: number;
}

export const UNKNOWN_CATEGORY_NAME = 'Okänd';

// The first category of each id: ids are unique in what the page writes.
export function categoriesById(categories: readonly Category[]): Map<string, Category> {
  const byId = new Map<string, Category>();
  for (const category of recordsIn<Category>(categories)) {
    const id = idOf(category);
    if (id !== undefined && !byId.has(id)) byId.set(id, category);
  }
  return byId;
}

// Totals per category id, so the two "Övrigt" categories stay apart; transfers and uncategorized
// rows count nowhere, zero sums are dropped, the largest absolute sums come first.
export function categoryTotals(rows: readonly Transaction[], categories: readonly Category[]): CategoryTotal[] {
  const sums = new Map<string, number>();
  for (const row of recordsIn<Transaction>(rows)) {
    const categoryId = categoryIdOf(row);
    const amount = amountOfRecord(row);
    if (isTransfer(row) || !categoryId || amount === undefined) continue;
    sums.set(categoryId, (sums.get(categoryId) ?? 0) + amount);
  }
  const byId = categoriesById(categories);
  const totals: CategoryTotal[] = [];
  for (const [categoryId, amount] of sums) {
    // a sum too large for a number has no size to draw
    if (amount === 0 || !Number.isFinite(amount)) continue;
    const category = byId.get(categoryId);
    totals.push({
      categoryId,
      categoryName: nameOf(category) || UNKNOWN_CATEGORY_NAME,
      categoryType: category?.type === 'income' ? 'income' : 'expense',
      amount,
    });
  }
  // the sort is stable: equal sizes keep the order in which the categories first occurred
  return totals.sort((a, b) => Math.abs(b.amount) - Math.abs(a.amount));
}

// Spending is drawn by its size; a total naming no category counts as spending whatever its sign.
export function pieSlices(totals: readonly CategoryTotal[]): { expense: PieSlice[]; income: PieSlice[] } {
  return {
    expense: totals
      .filter((total) => total.categoryType === 'expense')
      .map((total) => ({ name: total.categoryName, value: Math.abs(total.amount) })),
    income: totals
      .filter((total) => total.categoryType === 'income')
      .map((total) => ({ name: total.categoryName, value: total.amount })),
  };
}

// A slice's label: its name and its whole-number share, halves rounded up.
export function sliceLabel(name: string, share: number | undefined): string {
  const percent = share === undefined || Number.isNaN(share) ? 0 : Math.round(share * 100);
  return `${name} ${percent}%`;
}
