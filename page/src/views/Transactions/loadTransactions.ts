// The transactions view's load: the transaction document with the cash accounts, and the
// suggestions over all of its transactions, computed once here rather than on every render.
import type { TransactionData } from '../../lib/documents';
import { suggestCategories } from '../../lib/categorySuggester';
import { loadTransactionData } from '../../services/transactionService';

export interface LoadedTransactions extends TransactionData {
  // transaction id to suggested category id, for uncategorized transactions only
  suggestions: ReadonlyMap<string, string>;
}

export const NOTHING_LOADED: LoadedTransactions = {
  accounts: [],
  transactions: [],
  categories: [],
  suggestions: new Map(),
};

export async function loadTransactions(): Promise<LoadedTransactions> {
  const data = await loadTransactionData();
  return { ...data, suggestions: suggestCategories(data.transactions) };
}
