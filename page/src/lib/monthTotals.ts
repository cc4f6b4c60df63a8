// The transactions of one month and their totals.
import type { Transaction } from './documents';
import { amountOfRecord, dateOf, isRecord, isTransfer } from './fields';

export interface MonthTotals {
  income: number;
  expense: number;
  savings: number;
}

// month is year-month, for example 2025-03. An entry that is no record, or has no date text,
// lies in no month.
export function filterByMonth(transactions: readonly Transaction[], month: string): Transaction[] {
  return transactions.filter((transaction) => isRecord(transaction) && month !== '' && dateOf(transaction).startsWith(month));
}

// Transfers between the user's own accounts are neither income nor expense; 0 counts on neither side.
export function calculateMonthTotals(transactions: readonly Transaction[]): MonthTotals {
  let income = 0;
  let expense = 0;
  for (const transaction of transactions) {
    // no amount (absent, a text, null) counts nowhere
    const amount = amountOfRecord(transaction);
    if (isTransfer(transaction) || amount === undefined) {
      continue;
    }
    if (amount > 0) {
      income += amount;
    } else {
      expense += Math.abs(amount);
    }
  }
  return { income, expense, savings: income - expense };
}
