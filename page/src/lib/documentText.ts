// The text of the two documents: how the page reads either stored form and writes its own.
import type { FinanceData, TransactionData } from './documents';
import { isRecord as isObject, wellFormed } from './fields';

export type StoredTransactions = Pick<TransactionData, 'transactions' | 'categories'>;

// Members of a document's content that the page does not know (a foreign program's notes or
// budget): carried along unchanged, after the page's own members, by every write.
export type OtherMembers = Record<string, unknown>;

export interface FinanceDocument {
  data: FinanceData;
  others: OtherMembers;
}

export interface TransactionDocument {
  stored: StoredTransactions;
  others: OtherMembers;
}

const FINANCE_MEMBERS = new Set(['accounts', 'balances', 'snapshots']);
// A stored accounts member is the native side's default and is gone after the next write.
const TRANSACTION_MEMBERS = new Set(['transactions', 'categories', 'accounts']);

// Defined as own members, so that even a member named __proto__ is carried as it was.
function otherMembers(content: Record<string, unknown>, known: ReadonlySet<string>): OtherMembers {
  return Object.fromEntries(Object.entries(content).filter(([key]) => !known.has(key)));
}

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

export function readFinanceContent(text: string): FinanceDocument {
  const content = readContent(text);
  return {
    data: {
      accounts: listOf(content, 'accounts'),
      balances: listOf(content, 'balances'),
      snapshots: listOf(content, 'snapshots'),
    },
    others: otherMembers(content, FINANCE_MEMBERS),
  };
}

export function readTransactionContent(text: string): TransactionDocument {
  const content = readContent(text);
  return {
    stored: {
      transactions: listOf(content, 'transactions'),
      categories: listOf(content, 'categories'),
    },
    others: otherMembers(content, TRANSACTION_MEMBERS),
  };
}

function financeContent(data: FinanceData, others: OtherMembers): Record<string, unknown> {
  return { accounts: data.accounts, balances: data.balances, snapshots: data.snapshots, ...others };
}

// A lone surrogate (half an emoji) would be written as an escape such as \ud83d, which the
// native reader refuses: every text and key is made well-formed first. JSON.stringify writes
// a paired surrogate as it is and a lone one as an escape, so only a text holding such an
// escape (or a backslash followed by "ud8") is written a second time, text by text.
const SURROGATE_ESCAPE = /\\u[dD][89abcdefABCDEF]/;

function wellFormedValue(_key: string, value: unknown): unknown {
  if (typeof value === 'string') return wellFormed(value);
  if (!isObject(value) || Object.keys(value).every((key) => wellFormed(key) === key)) return value;
  return Object.fromEntries(Object.entries(value).map(([key, member]) => [wellFormed(key), member]));
}

function jsonText(value: unknown): string {
  const text = JSON.stringify(value, null, 2);
  return SURROGATE_ESCAPE.test(text) ? JSON.stringify(value, wellFormedValue, 2) : text;
}

function envelopeText(content: unknown): string {
  return jsonText({ version: FORMAT_VERSION, data: content });
}

export function financeDocumentText(data: FinanceData, others: OtherMembers = {}): string {
  return envelopeText(financeContent(data, others));
}

// Without the envelope: the native side wraps it at the next read.
export function bareFinanceDocumentText(data: FinanceData, others: OtherMembers = {}): string {
  return jsonText(financeContent(data, others));
}

// The accounts of the data belong to the finance document and are left out.
export function transactionDocumentText(data: StoredTransactions, others: OtherMembers = {}): string {
  return envelopeText({ transactions: data.transactions, categories: data.categories, ...others });
}

// How deep a transaction record sits in the written text: envelope, content, list.
const TRANSACTION_INDENT = '\n      ';
// The line after the last transaction record; it also ends the list.
const CATEGORIES_LINE = '\n    "categories": ';
// A change that replaces more records than this is written afresh.
const MOST_REPLACED = 8;

function recordText(record: unknown): string | undefined {
  if (typeof record !== 'object' || record === null) return undefined;
  return jsonText(record).replaceAll('\n', TRANSACTION_INDENT);
}

// The text of `after` made from `previous`, which must be transactionDocumentText(before), when
// `after` differs from `before` only by a few records replaced in their places (a category
// chosen, a transfer marked): the texts of those records are swapped and the megabytes around
// them are kept. Undefined for any other change, or when a record's place in the text is not
// certain (two records written alike), so that the caller writes the text afresh.
export function transactionsReplacedText(
  previous: string,
  before: StoredTransactions,
  after: StoredTransactions,
): string | undefined {
  if (before.transactions.length !== after.transactions.length) return undefined;
  if (before.categories !== after.categories && jsonText(before.categories) !== jsonText(after.categories)) {
    return undefined;
  }
  const replaced: number[] = [];
  for (let i = 0; i < after.transactions.length; i++) {
    if (before.transactions[i] === after.transactions[i]) continue;
    if (replaced.push(i) > MOST_REPLACED) return undefined;
  }
  const listEnd = previous.lastIndexOf(CATEGORIES_LINE);
  if (listEnd < 0) return undefined;
  let text = previous;
  let end = listEnd;
  for (const i of replaced) {
    const [oldText, newText] = [recordText(before.transactions[i]), recordText(after.transactions[i])];
    if (oldText === undefined || newText === undefined) return undefined;
    // a record starts on its own line and is followed by a comma or by the end of the list
    const last = i === after.transactions.length - 1;
    const wanted = `${TRANSACTION_INDENT}${oldText}${last ? '\n    ]' : ','}`;
    const at = text.indexOf(wanted);
    if (at < 0 || at >= end || text.indexOf(wanted, at + 1) >= 0) return undefined;
    const replacement = `${TRANSACTION_INDENT}${newText}${last ? '\n    ]' : ','}`;
    text = text.slice(0, at) + replacement + text.slice(at + wanted.length);
    end += replacement.length - wanted.length;
  }
  return text;
}
