// Changes to the transaction document, as pure functions of its data.
import { DEFAULT_CATEGORIES } from './documents';
import type { Account, Category, Transaction, TransactionData } from './documents';
import { categoryIdOf, idOf, isRecord, recordsIn } from './fields';
import { mergeByKey, replaceExisting, replaceOrAppend, sameId, sortNewestFirst, withoutId } from './records';

// Transactions belong to cash accounts only; an asset without subtype is not one. Entries that
// are no records are skipped.
export function cashAccounts(accounts: readonly Account[]): Account[] {
  return recordsIn<Account>(accounts).filter((account) => account.type === 'asset' && account.subtype === 'cash');
}

export function asCashAccount(account: Account): Account {
  return { ...account, type: 'asset', subtype: 'cash' };
}

// Appends each default category whose id is missing, in the default order.
export function withDefaultCategories(categories: readonly Category[]): { categories: Category[]; added: boolean } {
  const missing = DEFAULT_CATEGORIES.filter((standard) => !categories.some((category) => idOf(category) === standard.id));
  return { categories: categories.concat(missing.map((category) => ({ ...category }))), added: missing.length > 0 };
}

export function withTransactions(data: TransactionData, transactions: readonly Transaction[]): TransactionData {
  const merged = mergeByKey(data.transactions, transactions, (transaction) => transaction.id, (_stored, transaction) => transaction);
  return { ...data, transactions: sortNewestFirst(merged) };
}

// An edit keeps the transaction's place, whatever its date.
export function withTransactionReplaced(data: TransactionData, transaction: Transaction): TransactionData {
  return {
    ...data,
    transactions: replaceExisting(data.transactions, transaction, sameId(transaction), 'Transaction not found'),
  };
}

export function withoutTransaction(data: TransactionData, transactionId: string): TransactionData {
  return { ...data, transactions: withoutId(data.transactions, transactionId) };
}

export function withCategory(data: TransactionData, category: Category): TransactionData {
  return { ...data, categories: replaceOrAppend(data.categories, category, sameId(category)) };
}

// The category's transactions become uncategorized: the key goes, their other keys stay.
export function withoutCategory(data: TransactionData, categoryId: string): TransactionData {
  const uncategorize = (transaction: Transaction): Transaction => {
    if (!isRecord(transaction) || categoryIdOf(transaction) !== categoryId || categoryId === '') {
      return transaction;
    }
    const { categoryId: _removed, ...rest } = transaction;
    return rest;
  };
  return {
    ...data,
    categories: withoutId(data.categories, categoryId),
    transactions: data.transactions.map(uncategorize),
  };
}
