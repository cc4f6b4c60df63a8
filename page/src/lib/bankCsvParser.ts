// Reads the text of a bank's transaction export (a table with Swedish column headings)
// into dated, signed rows, and finds the rows that are already stored. Never throws:
// every problem of the pasted text becomes a message.
import type { Transaction } from './documents';
import { pastedTextProblem, quotedCell } from './pastedText';
import { sortNewestFirst } from './records';
import { trimText } from './trimText';
import { withoutGroupBlanks } from './digitGroups';
import { amountOfRecord, dateOf, descriptionOf, recordsIn } from './fields';

export interface BankRow {
  date: string;
  // Negative for money out.
  amount: number;
  description: string;
}

export interface BankCsvResult {
  transactions: BankRow[];
  errors: string[];
}

const HEADING_TESTS = {
  date: (heading: string) =>
    heading.includes('bokföringsdag') ||
    heading.includes('bokforingsdatum') ||
    heading.includes('datum') ||
    heading === 'date',
  amount: (heading: string) => heading.includes('belopp') || heading === 'amount' || heading === 'summa',
  text: (heading: string) =>
    heading.includes('text') ||
    heading.includes('mottagare') ||
    heading.includes('beskrivning') ||
    heading === 'description',
};

const MISSING_COLUMN_MESSAGES = {
  date: 'Kunde inte hitta datumkolumn i CSV-filen',
  amount: 'Kunde inte hitta beloppskolumn i CSV-filen',
  text: 'Kunde inte hitta textkolumn i CSV-filen',
};

export function parseBankCsv(text: string): BankCsvResult {
  const refused = pastedTextProblem(text);
  if (refused) return { transactions: [], errors: [refused] };
  // A CR LF pair is one line end, and so are a lone CR and a lone LF.
  const lines = text.split(/\r\n|\r|\n/);
  if (lines.length < 2) {
    return { transactions: [], errors: ['CSV-filen verkar vara tom eller saknar data'] };
  }

  const separator = lines[0].includes(';') ? ';' : ',';
  const headings = splitCsvLine(lines[0], separator).map((heading) => trimText(heading.toLowerCase()));
  const columns = {
    date: headings.findIndex(HEADING_TESTS.date),
    amount: headings.findIndex(HEADING_TESTS.amount),
    text: headings.findIndex(HEADING_TESTS.text),
  };
  for (const role of ['date', 'amount', 'text'] as const) {
    if (columns[role] < 0) {
      return { transactions: [], errors: [MISSING_COLUMN_MESSAGES[role]] };
    }
  }
  const lastColumn = Math.max(columns.date, columns.amount, columns.text);

  const rows: BankRow[] = [];
  const errors: string[] = [];
  for (let index = 1; index < lines.length; index++) {
    const lineNumber = index + 1;
    const line = trimText(lines[index]);
    if (line === '') continue;

    const fields = splitCsvLine(line, separator);
    if (fields.length <= lastColumn) {
      errors.push(`Rad ${lineNumber}: För få kolumner`);
      continue;
    }
    const dateField = trimText(fields[columns.date]);
    const date = parseBankDate(dateField);
    if (date === null) {
      errors.push(`Rad ${lineNumber}: Ogiltigt datumformat ${quotedCell(dateField)}`);
      continue;
    }
    const amountField = trimText(fields[columns.amount]);
    const amount = parseBankAmount(amountField);
    if (amount === null) {
      errors.push(`Rad ${lineNumber}: Ogiltigt belopp ${quotedCell(amountField)}`);
      continue;
    }
    rows.push({ date, amount, description: trimText(fields[columns.text]) });
  }
  return { transactions: newestFirst(rows), errors };
}

// Exports list their rows oldest or newest first: either order is turned newest first in one
// pass, rows of one date keeping their export order; any other order is sorted.
function newestFirst(rows: BankRow[]): BankRow[] {
  let oldestFirst = true;
  let alreadyNewestFirst = true;
  for (let i = 1; i < rows.length; i++) {
    if (rows[i - 1].date < rows[i].date) alreadyNewestFirst = false;
    else if (rows[i - 1].date > rows[i].date) oldestFirst = false;
  }
  if (alreadyNewestFirst) return rows;
  if (!oldestFirst) return sortNewestFirst(rows);
  const result: BankRow[] = [];
  for (let end = rows.length; end > 0; ) {
    let start = end - 1;
    while (start > 0 && rows[start - 1].date === rows[end - 1].date) start--;
    for (let i = start; i < end; i++) result.push(rows[i]);
    end = start;
  }
  return result;
}

// Double quotes anywhere in a field open or close quoting; two of them inside quotes give one.
// Fields are not trimmed, and a line always gives at least one field. The walk jumps from one
// quote or separator to the next, as most lines have few of them.
export function splitCsvLine(line: string, separator: string): string[] {
  const fields: string[] = [];
  const separates = separator.length === 1;
  let field = '';
  let inQuotes = false;
  // The first character of the line that has not been taken yet, and the next quote from it.
  let position = 0;
  let quote = line.indexOf('"');
  for (;;) {
    if (quote >= 0 && quote < position) quote = line.indexOf('"', position);
    const end = inQuotes || !separates ? -1 : line.indexOf(separator, position);
    if (end >= 0 && (quote < 0 || end < quote)) {
      fields.push(field + line.slice(position, end));
      field = '';
      position = end + 1;
    } else if (quote >= 0) {
      field += line.slice(position, quote);
      if (inQuotes && line[quote + 1] === '"') {
        field += '"';
        position = quote + 2;
      } else {
        inQuotes = !inQuotes;
        position = quote + 1;
      }
    } else {
      fields.push(field + line.slice(position));
      return fields;
    }
  }
}

// Where each form holds its four-digit year, two-digit month and two-digit day; the first
// form is already the one dates are stored in.
const DATE_FORMS = [
  { shape: /^\d{4}-\d{2}-\d{2}$/, year: 0, month: 5, day: 8 },
  { shape: /^\d{2}\/\d{2}\/\d{4}$/, year: 6, month: 3, day: 0 },
  { shape: /^\d{8}$/, year: 0, month: 4, day: 6 },
];

// A date that the calendar does not have would land in a month no view can show.
export function parseBankDate(text: string): string | null {
  const trimmed = trimText(text);
  const form = DATE_FORMS.find(({ shape }) => shape.test(trimmed));
  if (!form) return null;
  const year = digitsValue(trimmed, form.year, 4);
  const month = digitsValue(trimmed, form.month, 2);
  const day = digitsValue(trimmed, form.day, 2);
  if (!isCalendarDate(year, month, day)) return null;
  if (form === DATE_FORMS[0]) return trimmed;
  const digits = (start: number, count: number) => trimmed.slice(start, start + count);
  return `${digits(form.year, 4)}-${digits(form.month, 2)}-${digits(form.day, 2)}`;
}

// The value of a run of ASCII digits, read without making a text of it.
function digitsValue(text: string, start: number, count: number): number {
  let value = 0;
  for (let i = start; i < start + count; i++) value = value * 10 + text.charCodeAt(i) - 48;
  return value;
}

const DAYS_IN_MONTH = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31];

function isCalendarDate(year: number, month: number, day: number): boolean {
  if (month < 1 || month > 12 || day < 1) return false;
  const leap = (year % 4 === 0 && year % 100 !== 0) || year % 400 === 0;
  return day <= (month === 2 && leap ? 29 : DAYS_IN_MONTH[month - 1]);
}

// The typographic minus U+2212 comes with text copied from web pages.
const isMinusSign = (character: string | undefined) => character === '-' || character === '\u2212';

// A currency word before or after the number goes with its own full stop, which is no decimal
// mark: "Kr. 250", "-250,00 kr.". Letters in a longer word ("kronor", "Skr") make no currency word.
const LEADING_CURRENCY = /^(?:kr|sek)\.?(?!\p{L})/iu;
const TRAILING_CURRENCY = /(?<!\p{L})(?:kr|sek)\.?$/iu;
// The number runs from its first digit to its last, with a point or comma touching either end
// (",5", "7,") unless that mark ends or starts a word ("ca.250").
const NUMBER = /(?:(?<!\p{L})[.,])?\d(?:[^]*\d)?(?:[.,](?!\p{L}))?/u;
// Anything else between the digits parts two numbers.
const DIGITS_AND_MARKS = /^[\d.,]+$/;
// Before a whole-kronor mark: digits, grouped in threes by one mark or not at all.
const WHOLE_NUMBER = /^\d+$|^\d{1,3}([.,])\d{3}(?:\1\d{3})*$/;

const withoutCurrencyWords = (text: string) =>
  trimText(trimText(text).replace(LEADING_CURRENCY, '')).replace(TRAILING_CURRENCY, '');

export function parseBankAmount(text: string): number | null {
  const trimmed = trimText(withoutCurrencyWords(text));
  // The signs are dropped by moving the ends of the amount inward.
  let start = 0;
  let end = trimmed.length;
  let negative = false;
  // The whole-kronor mark, as in 250:- and 250,-, is no sign.
  const whole = end >= 2 && isMinusSign(trimmed[end - 1]) && (trimmed[end - 2] === ':' || trimmed[end - 2] === ',');
  if (whole) end -= 2;
  if (end > start && isMinusSign(trimmed[end - 1])) {
    negative = true;
    end--;
  }
  if (end > start && isMinusSign(trimmed[start])) {
    negative = true;
    start++;
  }
  if (end - start >= 2 && trimmed[start] === '(' && trimmed[end - 1] === ')') {
    negative = true;
    start++;
    end--;
  }

  // Words and signs around the number go ("+250", "250 kronor"); blanks inside it may only
  // group the digits of its whole part in threes.
  const found = NUMBER.exec(trimmed.slice(start, end));
  const digitsAndMarks = found && withoutGroupBlanks(found[0]);
  if (!digitsAndMarks || !DIGITS_AND_MARKS.test(digitsAndMarks)) return null;
  let number: string;
  if (whole) {
    if (!WHOLE_NUMBER.test(digitsAndMarks)) return null;
    number = digitsAndMarks.replace(/[.,]/g, '');
  } else {
    number = bankDecimalPoint(digitsAndMarks);
  }
  const value = Number(number);
  // A number too long for a double would be stored as null.
  if (!Number.isFinite(value)) return null;
  if (value === 0) return 0;
  return negative ? -value : value;
}

// Turns the digits and marks of a bank amount into digits with at most one decimal point. One
// mark that occurs once is the decimal mark; one mark repeated without the other only groups
// digits ("1.000.000" is a million); with both marks present the last one is the decimal mark
// and the others group. (Spreadsheet cells follow rules of their own.)
function bankDecimalPoint(digitsAndMarks: string): string {
  let points = 0;
  let commas = 0;
  let last = -1;
  for (let i = 0; i < digitsAndMarks.length; i++) {
    if (digitsAndMarks[i] === '.') points++;
    else if (digitsAndMarks[i] === ',') commas++;
    else continue;
    last = i;
  }
  if (last < 0) return digitsAndMarks;
  if (points + commas === 1) return digitsAndMarks.replace(',', '.');
  if (points === 0 || commas === 0) return digitsAndMarks.replace(/[.,]/g, '');
  return `${digitsAndMarks.slice(0, last).replace(/[.,]/g, '')}.${digitsAndMarks.slice(last + 1)}`;
}

export function toImportedTransactions(rows: readonly BankRow[], accountId: string): Transaction[] {
  return rows.map((row) => ({
    id: crypto.randomUUID(),
    date: row.date,
    amount: row.amount,
    description: row.description,
    accountId,
  }));
}

// Stored transactions are looked up by date, description and amount, so a large document
// costs one pass. Letter case and inner spaces of the description count; account, category
// and transfer mark do not.
export function findDuplicates(imported: readonly Transaction[], stored: readonly Transaction[]): Transaction[] {
  const amountsByDateAndDescription = new Map<string, Map<string, Set<number>>>();
  // a stored record without a date text or an amount equals no imported row
  for (const transaction of recordsIn<Transaction>(stored)) {
    const [date, description, amount] = [dateOf(transaction), descriptionOf(transaction), amountOfRecord(transaction)];
    if (date === '' || amount === undefined) continue;
    let byDescription = amountsByDateAndDescription.get(date);
    if (!byDescription) {
      byDescription = new Map();
      amountsByDateAndDescription.set(date, byDescription);
    }
    let amounts = byDescription.get(description);
    if (!amounts) {
      amounts = new Set();
      byDescription.set(description, amounts);
    }
    amounts.add(amount);
  }
  return imported.filter(
    (transaction) =>
      amountsByDateAndDescription.get(transaction.date)?.get(transaction.description)?.has(transaction.amount) ?? false,
  );
}
