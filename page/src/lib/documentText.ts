// The text of the two documents: how the page reads either stored form and writes its own.
import type { FinanceData, TransactionData } from './documents';

export type StoredTransactions = Pick<TransactionData, 'transactions' | 'categories'>;

const FORMAT_VERSION = 1;

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null;
}

// The content of an envelope, or the parsed value itself for a document stored without one.
// JSON null has no content and fails here, like any other document that cannot be read.
function readContent(text: string): Record<string, unknown> {
  const parsed: unknown = JSON.parse(text);
  if (parsed === null) throw new TypeError('The document is null');
  // a bare number or text holds no lists
  if (!isRecord(parsed)) return {};
  if (!parsed.data) return parsed;
  return isRecord(parsed.data) ? parsed.data : {};
}

// A missing (or empty) list reads as empty; anything else that is not a list cannot be read.
function listOf<T>(content: Record<string, unknown>, key: string): T[] {
  const value = content[key];
  if (!value) return [];
  if (!Array.isArray(value)) throw new TypeError(`The document's ${key} is not a list`);
  return value as T[];
}

export function readFinanceDocument(text: string): FinanceData {
  const content = readContent(text);
  return {
    accounts: listOf(content, 'accounts'),
    balances: listOf(content, 'balances'),
    snapshots: listOf(content, 'snapshots'),
  };
}

export function readTransactionDocument(text: string): StoredTransactions {
  const content = readContent(text);
  return {
    transactions: listOf(content, 'transactions'),
    categories: listOf(content, 'categories'),
  };
}

function financeContent(data: FinanceData): FinanceData {
  return { accounts: data.accounts, balances: data.balances, snapshots: data.snapshots };
}

function jsonText(value: unknown): string {
  return JSON.stringify(value, null, 2);
}

function envelopeText(content: unknown): string {
  return jsonText({ version: FORMAT_VERSION, data: content });
}

export function financeDocumentText(data: FinanceData): string {
  return envelopeText(financeContent(data));
}

// Without the envelope: the native side wraps it at the next read.
export function bareFinanceDocumentText(data: FinanceData): string {
  return jsonText(financeContent(data));
}

// The accounts of the data belong to the finance document and are left out.
export function transactionDocumentText(data: StoredTransactions): string {
  return envelopeText({ transactions: data.transactions, categories: data.categories });
}
