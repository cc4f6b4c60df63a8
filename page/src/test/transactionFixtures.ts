// Transactions for tests: only what a case needs is given, the rest is filled in.
import type { Transaction } from '../lib/documents';

let nextId = 0;

export const transactionOf = (
  date: string,
  amount: number,
  categoryId?: string,
  extra: Partial<Transaction> = {},
): Transaction => ({
  id: `t${nextId++}`,
  date,
  description: 'x',
  accountId: 'lon',
  amount,
  ...(categoryId === undefined ? {} : { categoryId }),
  ...extra,
});
