// Rows of monthly balances pasted from a spreadsheet: the format, the parse, what an import
// would change, and the merge into the finance document.
import type { Account, AccountSubtype, AccountType, FinanceData, Snapshot, SnapshotBalance } from './documents';
import { unguardFormula } from './formulaGuard';
import { pastedTextProblem, quotedCell } from './pastedText';
import { mergeByKey, sortNewestFirst } from './records';
import { readSpreadsheetAmount, splitSpreadsheetLine, type SpreadsheetFormat } from './spreadsheetCells';
import { countedEntries } from './snapshotTotals';
import { dateOf, idOf, isRecord, nameOf, recordsIn } from './fields';

export const FORMAT_LABELS: Record<SpreadsheetFormat, string> = { tsv: 'TSV', csv: 'CSV' };

export interface ImportedRow {
  date: string;
  // Only the non-empty cells of named columns, in header order. A Map keeps that order for
  // names that look like numbers and takes any name as a key.
  balances: Map<string, number>;
}

export interface ParseResult {
  // Lined up with the columns after the date column; empty names stay in their places.
  accountNames: string[];
  // One per date, at the place of its first line.
  rows: ImportedRow[];
}

export type ParseOutcome = { result: ParseResult; error?: undefined } | { result?: undefined; error: string };

export interface ImportSummary {
  newAccounts: string[];
  newSnapshots: number;
  updatedSnapshots: number;
}

export interface AccountChoices {
  types: ReadonlyMap<string, AccountType>;
  subtypes: ReadonlyMap<string, AccountSubtype>;
}

const DATE_PATTERN = /^\d{4}-\d{2}-\d{2}$/;
// More columns than any household has accounts, and few enough for the preview to show.
const MAX_COLUMNS = 1000;
const TOO_MANY_COLUMNS = 'Rubrikraden har för många kolumner: högst 1 000 konton kan importeras åt gången';

// Blank lines before the header and white space after the last line go; the header line keeps
// its leading empty cells, so a name copied over its own column stays there.
function significantLines(text: string): string[] {
  const trimmed = text.replace(/^\s*\n/, '').trimEnd();
  return trimmed === '' ? [] : trimmed.split('\n');
}

function separatorIn(line: string): SpreadsheetFormat | null {
  if (line.includes('\t')) return 'tsv';
  if (line.includes(',')) return 'csv';
  return null;
}

// A separator between double quotes is part of a name (the export quotes a name with a tab or
// a comma), so separators outside quotes decide; a line with none there is judged whole.
export function detectFormat(text: string): SpreadsheetFormat | null {
  const header = significantLines(text)[0] ?? '';
  return separatorIn(header.replace(/"[^"]*"/g, '')) ?? separatorIn(header);
}

// A cell as the export wrote it: trimmed, and without the apostrophe that kept it from running
// as a formula.
const cellText = (cell: string | undefined) => unguardFormula((cell ?? '').trim());

// The cells of a line up to its last non-empty one: trailing tabs of a spreadsheet count for nothing.
function filledLength(cells: readonly string[]): number {
  let length = cells.length;
  while (length > 0 && cellText(cells[length - 1]) === '') length--;
  return length;
}

function tooManyValues(lineNumber: number, values: number, columns: number, format: SpreadsheetFormat): string {
  const message = `För många värden i rad ${lineNumber}: ${values} värden men ${columns} kolumner i rubriken.`;
  return format === 'csv' ? `${message} Använd punkt som decimaltecken i CSV.` : message;
}

export function parseSpreadsheet(text: string): ParseOutcome {
  const refused = pastedTextProblem(text);
  if (refused) return { error: refused };
  const format = detectFormat(text);
  if (!format) {
    return { error: 'Kunde inte detektera format. Data måste vara tab-separerad (TSV) eller komma-separerad (CSV)' };
  }
  const lines = significantLines(text);
  if (lines.length < 2) {
    return { error: `${FORMAT_LABELS[format]}-data måste innehålla minst en rubrikrad och en datarad` };
  }
  const header = splitSpreadsheetLine(lines[0], format);
  const accountNames = header.slice(1).map(cellText);
  if (accountNames.length > MAX_COLUMNS) return { error: TOO_MANY_COLUMNS };
  if (accountNames.every((name) => name === '')) {
    return { error: 'Inga kontonamn hittades i rubrikraden' };
  }

  const columnCount = filledLength(header);
  // Lines of one date make one row, as they make one snapshot: a later cell's amount replaces
  // an earlier one of the same name.
  const rowByDate = new Map<string, ImportedRow>();
  for (let index = 1; index < lines.length; index++) {
    const lineNumber = index + 1;
    const cells = splitSpreadsheetLine(lines[index], format);
    if (cells.length < 2) continue;
    const date = cellText(cells[0]);
    if (!DATE_PATTERN.test(date)) {
      return { error: `Ogiltigt datumformat i rad ${lineNumber}: ${quotedCell(date)}. Använd yyyy-mm-dd` };
    }
    // A value beyond the header's columns belongs to no account; in comma-separated text it
    // is most often the decimals of the amount before it.
    const values = filledLength(cells);
    if (values > columnCount) return { error: tooManyValues(lineNumber, values, columnCount, format) };
    let row = rowByDate.get(date);
    if (!row) {
      row = { date, balances: new Map() };
      rowByDate.set(date, row);
    }
    for (let column = 0; column < accountNames.length; column++) {
      const name = accountNames[column];
      if (name === '') continue;
      const cell = cellText(cells[column + 1]);
      if (cell === '') continue;
      const amount = readSpreadsheetAmount(cell, format);
      if (amount === null) {
        return { error: `Ogiltigt belopp i rad ${lineNumber}, kolumn ${quotedCell(name)}: ${quotedCell(cell)}` };
      }
      row.balances.set(name, amount);
    }
  }
  return { result: { accountNames, rows: [...rowByDate.values()] } };
}

// The non-empty header names, each once, in header order: the preview's columns and the
// accounts an import writes to.
export function importedNames(result: ParseResult): string[] {
  return [...new Set(result.accountNames.filter((name) => name !== ''))];
}

// The accounts that a name can lead to: records with a usable id and a name text.
function namedAccounts(accounts: readonly Account[]): Account[] {
  return recordsIn<Account>(accounts).filter((account) => idOf(account) !== undefined && nameOf(account) !== '');
}

function newAccountNames(result: ParseResult, accounts: readonly Account[]): string[] {
  const existing = new Set(namedAccounts(accounts).map(nameOf));
  return importedNames(result).filter((name) => !existing.has(name));
}

export function summarizeImport(
  result: ParseResult,
  accounts: readonly Account[],
  snapshots: readonly Snapshot[],
): ImportSummary {
  const storedDates = new Set(recordsIn(snapshots).map(dateOf));
  const updatedSnapshots = result.rows.filter((row) => storedDates.has(row.date)).length;
  return {
    newAccounts: newAccountNames(result, accounts),
    newSnapshots: result.rows.length - updatedSnapshots,
    updatedSnapshots,
  };
}

// New names start as cash assets.
export function defaultChoices(names: readonly string[]): AccountChoices {
  return {
    types: new Map(names.map((name) => [name, 'asset'])),
    subtypes: new Map(names.map((name) => [name, 'cash'])),
  };
}

function newAccount(name: string, choices: AccountChoices, id: string): Account {
  const type = choices.types.get(name) ?? 'asset';
  return type === 'asset'
    ? { id, name, type, subtype: choices.subtypes.get(name) ?? 'cash' }
    : { id, name, type };
}

// A stored snapshot's entries reduced to one per account, at the place of its first entry with
// the amount that counts, each imported entry replacing its account's amount or going last.
function mergedBalances(stored: Snapshot, imported: readonly SnapshotBalance[]): SnapshotBalance[] {
  return mergeByKey<SnapshotBalance, SnapshotBalance, string>(
    countedEntries(stored),
    imported,
    (entry) => entry.accountId,
    (_earlier, entry) => entry,
  );
}

// The document with the result's new accounts created and its rows merged into the snapshots
// by date; the document given is left as it was.
export function applyImport(
  data: FinanceData,
  result: ParseResult,
  choices: AccountChoices,
  newId: () => string,
): FinanceData {
  const idByName = new Map(namedAccounts(data.accounts).map((account) => [nameOf(account), idOf(account) as string]));
  const created = newAccountNames(result, data.accounts).map((name) => newAccount(name, choices, newId()));
  for (const account of created) idByName.set(account.name, account.id);

  // an entry that is no record has no date, and no row can match it
  const snapshots = mergeByKey<Snapshot, ImportedRow, string>(
    data.snapshots,
    result.rows,
    (entry) => (isRecord(entry) ? dateOf(entry) : ''),
    (stored, row) => {
      const entries = [...row.balances].map(([name, amount]) => ({ accountId: idByName.get(name) as string, amount }));
      return stored
        ? { ...stored, balances: mergedBalances(stored, entries) }
        : { id: newId(), date: row.date, balances: entries };
    },
  );
  return { ...data, accounts: data.accounts.concat(created), snapshots: sortNewestFirst(snapshots) };
}
