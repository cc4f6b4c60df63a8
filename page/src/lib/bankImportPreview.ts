// The steps of the import dialog's preview that need no document: from pasted text to the
// transactions an import would save, and the texts that describe them.
import type { Transaction } from './documents';
import { findDuplicates, parseBankCsv, toImportedTransactions } from './bankCsvParser';

export type ParsedImport =
  // the preview ends with these messages and shows no rows
  | { kind: 'stopped'; messages: string[] }
  // the imported transactions, newest first, and the lines that were skipped
  | { kind: 'parsed'; imported: Transaction[]; messages: string[] };

export function parseImport(text: string, accountId: string): ParsedImport {
  if (text.trim() === '') return { kind: 'stopped', messages: ['Klistra in CSV-data först'] };
  if (accountId === '') return { kind: 'stopped', messages: ['Välj eller skapa ett konto först'] };
  const { transactions: rows, errors } = parseBankCsv(text);
  if (errors.length > 0 && rows.length === 0) return { kind: 'stopped', messages: errors };
  if (rows.length === 0) return { kind: 'stopped', messages: ['Inga transaktioner hittades i CSV-datan'] };
  return { kind: 'parsed', imported: toImportedTransactions(rows, accountId), messages: errors };
}

// Rows equal to a stored transaction of any account are left out; equal rows of one export are not
// compared with each other.
export function withoutDuplicates(
  imported: readonly Transaction[],
  stored: readonly Transaction[],
): { preview: Transaction[]; duplicateCount: number } {
  const duplicates = new Set(findDuplicates(imported, stored));
  return {
    preview: imported.filter((transaction) => !duplicates.has(transaction)),
    duplicateCount: duplicates.size,
  };
}

// An amount of exactly 0 is neither income nor expense here.
export function previewInfo(preview: readonly Transaction[]): string {
  const incomes = preview.filter((transaction) => transaction.amount > 0).length;
  const expenses = preview.filter((transaction) => transaction.amount < 0).length;
  return `${preview.length} transaktioner att importera (${incomes} inkomster,${expenses} utgifter)`;
}

export const PREVIEW_TABLE_ROWS = 20;
export const SHOWN_MESSAGES = 100;

// The last line of a list that shows only its first items, naming how many more there are.
function beyondText(count: number, shown: number): string | null {
  return count > shown ? `... och ${count - shown} till` : null;
}

export const moreRowsText = (previewSize: number) => beyondText(previewSize, PREVIEW_TABLE_ROWS);

// A paste may refuse every one of its lines: the warning list names the rest by their number.
export const moreMessagesText = (messageCount: number) => beyondText(messageCount, SHOWN_MESSAGES);

export function importButtonText(previewSize: number): string {
  return previewSize > 0 ? `Importera (${previewSize})` : 'Importera';
}
