// The transactions of one month and their totals.
import type { Transaction } from './documents';

export interface MonthTotals {
  income: number;
  expense: number;
  savings: number;
}

// month is year-month, for example 2025-03.
export function filterByMonth(transactions: readonly Transaction[], month: string): Transaction[] {
  return transactions.filter((transaction) => transaction.date.startsWith(month));
}

// Transfers between the user's own accounts are neither income nor expense; 0 counts on neither side.
export function calculateMonthTotals(transactions: readonly Transaction[]): MonthTotals {
  let income = 0;
  let expense = 0;
  for (const transaction of transactions) {
    if (transaction.isTransfer === true) {
      continue;
    }
    if (transaction.amount > 0) {
      income += transaction.amount;
    } else {
      expense += Math.abs(transaction.amount);
    }
  }
  return { income, expense, savings: income - expense };
}
