// The transaction document, its default categories, and the month filter and totals.
import { invokeCommand } from './bridge';
import { changeDocument, readFinanceData, requireUsableId, runDocumentOperation, saveAccount } from './financeService';
import type { DocumentAccess } from './financeService';
import type { Account, Category, Transaction, TransactionData } from '../lib/documents';
import {
  readTransactionContent,
  transactionDocumentText,
  transactionsReplacedText,
  type OtherMembers,
  type StoredTransactions,
} from '../lib/documentText';
import { shownRecords } from '../lib/fields';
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
// write when that one only replaces a record or two. The content's members that the page does
// not know go with it into every write.
let lastSeen: { text: string; stored: StoredTransactions; others: OtherMembers; written: boolean } | undefined;

function storedTransactions(text: string): { stored: StoredTransactions; others: OtherMembers } {
  if (lastSeen?.text !== text) lastSeen = { text, ...readTransactionContent(text), written: false };
  return lastSeen;
}

async function writeTransactionData(access: DocumentAccess, data: TransactionData, others: OtherMembers = {}) {
  const stored = { transactions: data.transactions, categories: data.categories };
  const text =
    (lastSeen?.written && lastSeen.others === others && transactionsReplacedText(lastSeen.text, lastSeen.stored, stored)) ||
    transactionDocumentText(stored, others);
  await invokeCommand('write_transaction_data', { userName: access.userName, data: text, password: access.password });
  lastSeen = { text, stored, others, written: true };
}

// Needs the finance document for the cash accounts; stores any default category that is missing.
// The lists hold every stored entry, also those that are no records.
async function readTransactionData(access: DocumentAccess): Promise<{ data: TransactionData; others: OtherMembers }> {
  const finance = await readFinanceData(access);
  const text = await invokeCommand<string>('read_transaction_data', {
    userName: access.userName,
    password: access.password,
  });
  const { stored, others } = storedTransactions(text);
  const { categories, added } = withDefaultCategories(stored.categories);
  const data = { accounts: cashAccounts(finance.accounts), transactions: stored.transactions, categories };
  if (added) {
    await writeTransactionData(access, data, others);
  }
  return { data, others };
}

function changeTransactionData(change: (data: TransactionData) => TransactionData): Promise<void> {
  return changeDocument(readTransactionData, writeTransactionData, change);
}

// What the views show: the lists' records, without entries of any other shape (null, numbers).
export function loadTransactionData(): Promise<TransactionData> {
  return runDocumentOperation(async (access) => {
    const { data } = await readTransactionData(access);
    return { accounts: data.accounts, transactions: shownRecords(data.transactions), categories: shownRecords(data.categories) };
  });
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

export async function deleteTransaction(transactionId: string): Promise<void> {
  requireUsableId(transactionId, 'Transaction not found');
  return changeTransactionData((data) => withoutTransaction(data, transactionId));
}

export function saveCategory(category: Category): Promise<void> {
  return changeTransactionData((data) => withCategory(data, category));
}

export async function deleteCategory(categoryId: string): Promise<void> {
  requireUsableId(categoryId, 'Category not found');
  return changeTransactionData((data) => withoutCategory(data, categoryId));
}
