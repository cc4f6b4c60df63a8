// Rows of monthly balances pasted from a spreadsheet: the format, the parse, what an import
// would change, and the merge into the finance document.
import type { Account, FinanceData, Snapshot, SnapshotBalance } from './documents';
import { replaceOrAppend, sortNewestFirst } from './records';
import { accountIdOf, amountOfRecord, dateOf, idOf, isRecord, nameOf, recordsIn } from './fields';

export type SpreadsheetFormat = 'tsv' | 'csv';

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
  rows: ImportedRow[];
}

export type ParseOutcome = { result: ParseResult; error?: undefined } | { result?: undefined; error: string };

export interface ImportSummary {
  newAccounts: string[];
  newSnapshots: number;
  updatedSnapshots: number;
}

export type AccountType = Account['type'];
export type AccountSubtype = NonNullable<Account['subtype']>;

export interface AccountChoices {
  types: ReadonlyMap<string, AccountType>;
  subtypes: ReadonlyMap<string, AccountSubtype>;
}

const SEPARATORS: Record<SpreadsheetFormat, string> = { tsv: '\t', csv: ',' };
const DATE_PATTERN = /^\d{4}-\d{2}-\d{2}$/;

// Blank lines before the header and white space after the last line go; the header line keeps
// its leading empty cells, so a name copied over its own column stays there.
function significantLines(text: string): string[] {
  const trimmed = text.replace(/^\s*\n/, '').trimEnd();
  return trimmed === '' ? [] : trimmed.split('\n');
}

export function detectFormat(text: string): SpreadsheetFormat | null {
  const header = significantLines(text)[0] ?? '';
  if (header.includes('\t')) return 'tsv';
  if (header.includes(',')) return 'csv';
  return null;
}

// A comma-separated line with cells in double quotes read as usual for CSV files: a separator
// inside quotes belongs to the cell and a doubled quote stands for one. A quote that starts no
// cell is an ordinary character; an unclosed quote runs to the end of the line.
function splitCsvLine(line: string): string[] {
  const cells: string[] = [];
  let position = 0;
  for (;;) {
    let cell = '';
    if (line[position] === '"') {
      position += 1;
      for (;;) {
        const quote = line.indexOf('"', position);
        if (quote < 0) {
          cell += line.slice(position);
          position = line.length;
          break;
        }
        cell += line.slice(position, quote);
        position = quote + 1;
        if (line[position] !== '"') break;
        cell += '"';
        position += 1;
      }
    }
    const comma = line.indexOf(',', position);
    const end = comma < 0 ? line.length : comma;
    cells.push(cell + line.slice(position, end));
    if (comma < 0) return cells;
    position = comma + 1;
  }
}

function splitLine(line: string, format: SpreadsheetFormat): string[] {
  return format === 'csv' ? splitCsvLine(line) : line.split(SEPARATORS.tsv);
}

const NUMERIC_HEAD = /^[+-]?[\d.,]+/;
const LEADING_NUMBER = /^[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?/;
// What may follow the number: nothing, or a unit such as "kr" or "€" and words without digits.
const UNIT = /^\s*(?:[\p{L}\p{Sc}]\D*)?$/u;

// In the digits and marks a cell begins with: with both points and commas the last of them is
// the decimal mark and the others group digits; otherwise the first comma is the decimal mark.
function withDecimalPoint(head: string): string {
  const mark = Math.max(head.lastIndexOf('.'), head.lastIndexOf(','));
  if (head.includes('.') && head.includes(',')) {
    return head.slice(0, mark).replace(/[.,]/g, '') + '.' + head.slice(mark + 1);
  }
  return head.replace(',', '.');
}

// A cell's amount, or null when it does not read as one whole number: "1 500 000" is 1500000
// and "1.234,56" is 1234.56, never a shortened number.
function readAmount(cell: string): number | null {
  const text = cell.replace(/(?<=\d)[ \u00a0\u2009\u202f]+(?=\d)/g, '').replace(/\u2212/g, '-');
  const head = NUMERIC_HEAD.exec(text)?.[0] ?? '';
  const normalized = withDecimalPoint(head) + text.slice(head.length);
  const number = LEADING_NUMBER.exec(normalized);
  if (!number || !UNIT.test(normalized.slice(number[0].length))) return null;
  const amount = Number(number[0]);
  // JSON has no infinity: 1e999 would be stored as null.
  return Number.isFinite(amount) ? amount : null;
}

export function parseSpreadsheet(text: string): ParseOutcome {
  const format = detectFormat(text);
  if (!format) {
    return { error: 'Kunde inte detektera format. Data måste vara tab-separerad (TSV) eller komma-separerad (CSV)' };
  }
  const lines = significantLines(text);
  if (lines.length < 2) {
    return { error: `${FORMAT_LABELS[format]}-data måste innehålla minst en rubrikrad och en datarad` };
  }
  const accountNames = splitLine(lines[0], format)
    .slice(1)
    .map((name) => name.trim());
  if (accountNames.every((name) => name === '')) {
    return { error: 'Inga kontonamn hittades i rubrikraden' };
  }

  const rows: ImportedRow[] = [];
  for (let index = 1; index < lines.length; index++) {
    const lineNumber = index + 1;
    const cells = splitLine(lines[index], format);
    if (cells.length < 2) continue;
    const date = cells[0].trim();
    if (!DATE_PATTERN.test(date)) {
      return { error: `Ogiltigt datumformat i rad ${lineNumber}: "${date}". Använd yyyy-mm-dd` };
    }
    const balances = new Map<string, number>();
    for (const [column, name] of accountNames.entries()) {
      const cell = (cells[column + 1] ?? '').trim();
      if (name === '' || cell === '') continue;
      const amount = readAmount(cell);
      if (amount === null) {
        return { error: `Ogiltigt belopp i rad ${lineNumber}, kolumn "${name}": "${cell}"` };
      }
      balances.set(name, amount);
    }
    rows.push({ date, balances });
  }
  return { result: { accountNames, rows } };
}

// The accounts that a name can lead to: records with a usable id and a name text.
function namedAccounts(accounts: readonly Account[]): Account[] {
  return recordsIn<Account>(accounts).filter((account) => idOf(account) !== undefined && nameOf(account) !== '');
}

// Non-empty header names that no account has, in header order; a repeated name is listed again.
function newAccountNames(result: ParseResult, accounts: readonly Account[]): string[] {
  const existing = new Set(namedAccounts(accounts).map(nameOf));
  return result.accountNames.filter((name) => name !== '' && !existing.has(name));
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

// A stored snapshot's entries reduced to account and amount, one per account: at the place of
// its first entry, with the amount of its last.
function mergedBalances(stored: readonly SnapshotBalance[], imported: readonly SnapshotBalance[]): SnapshotBalance[] {
  let balances: SnapshotBalance[] = [];
  // a stored entry without an account id text or an amount names nothing to keep
  for (const entry of [...recordsIn<SnapshotBalance>(stored), ...imported]) {
    const [accountId, amount] = [accountIdOf(entry), amountOfRecord(entry)];
    if (accountId === '' || amount === undefined) continue;
    balances = replaceOrAppend(balances, { accountId, amount }, (item) => item.accountId === accountId);
  }
  return balances;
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

  let snapshots = data.snapshots;
  for (const row of result.rows) {
    const entries = [...row.balances].map(([name, amount]) => ({ accountId: idByName.get(name) as string, amount }));
    const index = snapshots.findIndex((snapshot) => isRecord(snapshot) && dateOf(snapshot) === row.date);
    if (index < 0) {
      snapshots = snapshots.concat([{ id: newId(), date: row.date, balances: entries }]);
    } else {
      const stored = snapshots[index];
      snapshots = snapshots.with(index, { ...stored, balances: mergedBalances(stored.balances, entries) });
    }
  }
  return { ...data, accounts: data.accounts.concat(created), snapshots: sortNewestFirst(snapshots) };
}
