// The transaction document, its default categories, and the month filter and totals.
import { invokeCommand } from './bridge';
import { changeDocument, readFinanceData, runDocumentOperation, saveAccount } from './financeService';
import type { DocumentAccess } from './financeService';
import type { Account, Category, Transaction, TransactionData } from '../lib/documents';
import {
  readTransactionDocument,
  transactionDocumentText,
  transactionsReplacedText,
  type StoredTransactions,
} from '../lib/documentText';
import {
  asCashAccount,
  cashAccounts,
  withCategory,
  withDefaultCategories,
  withoutCategory,
  withoutTransaction,
  withTransactionReplaced,
  withTransactions,
} from '../lib/transactionRules';

export { DEFAULT_CATEGORIES } from '../lib/documents';
export { calculateMonthTotals, filterByMonth } from '../lib/monthTotals';
export type { MonthTotals } from '../lib/monthTotals';

// The document text last read or written, with its records. Every change reads the whole
// document and the view reloads after it, so most reads answer the text last seen: those skip
// parsing megabytes again. Records are never changed in place (every change makes new ones),
// so sharing them between loads is safe. A text this page wrote is also the base of the next
// write when that one only replaces a record or two.
let lastSeen: { text: string; stored: StoredTransactions; written: boolean } | undefined;

function storedTransactions(text: string): StoredTransactions {
  if (lastSeen?.text !== text) lastSeen = { text, stored: readTransactionDocument(text), written: false };
  return lastSeen.stored;
}

async function writeTransactionData(access: DocumentAccess, data: TransactionData): Promise<void> {
  const stored = { transactions: data.transactions, categories: data.categories };
  const text =
    (lastSeen?.written && transactionsReplacedText(lastSeen.text, lastSeen.stored, stored)) ||
    transactionDocumentText(stored);
  await invokeCommand('write_transaction_data', { userName: access.userName, data: text, password: access.password });
  lastSeen = { text, stored, written: true };
}

// Needs the finance document for the cash accounts; stores any default category that is missing.
async function readTransactionData(access: DocumentAccess): Promise<TransactionData> {
  const finance = await readFinanceData(access);
  const text = await invokeCommand<string>('read_transaction_data', {
    userName: access.userName,
    password: access.password,
  });
  const stored = storedTransactions(text);
  const { categories, added } = withDefaultCategories(stored.categories);
  const data = { accounts: cashAccounts(finance.accounts), transactions: stored.transactions, categories };
  if (added) {
    await writeTransactionData(access, data);
  }
  return data;
}

function changeTransactionData(change: (data: TransactionData) => TransactionData): Promise<void> {
  return changeDocument(readTransactionData, writeTransactionData, change);
}

export function loadTransactionData(): Promise<TransactionData> {
  return runDocumentOperation(readTransactionData);
}

export function saveTransactionData(data: TransactionData): Promise<void> {
  return runDocumentOperation((access) => writeTransactionData(access, data));
}

export function createCashAccount(account: Account): Promise<void> {
  return saveAccount(asCashAccount(account));
}

export function saveTransaction(transaction: Transaction): Promise<void> {
  return saveTransactions([transaction]);
}

export function saveTransactions(transactions: readonly Transaction[]): Promise<void> {
  return changeTransactionData((data) => withTransactions(data, transactions));
}

export function updateTransaction(transaction: Transaction): Promise<void> {
  return changeTransactionData((data) => withTransactionReplaced(data, transaction));
}

export function deleteTransaction(transactionId: string): Promise<void> {
  return changeTransactionData((data) => withoutTransaction(data, transactionId));
}

export function saveCategory(category: Category): Promise<void> {
  return changeTransactionData((data) => withCategory(data, category));
}

export function deleteCategory(categoryId: string): Promise<void> {
  return changeTransactionData((data) => withoutCategory(data, categoryId));
}
