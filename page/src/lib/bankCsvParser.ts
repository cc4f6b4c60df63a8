// Reads the text of a bank's transaction export (a table with Swedish column headings)
// into dated, signed rows, and finds the rows that are already stored. Never throws:
// every problem of the pasted text becomes a message.
import type { Transaction } from './documents';
import { sortNewestFirst } from './records';
import { trimText } from './trimText';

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
  const lines = text.replace(/\r\n/g, '\n').replace(/\r/g, '\n').split('\n');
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
      errors.push(`Rad ${lineNumber}: Ogiltigt datumformat "${dateField}"`);
      continue;
    }
    const amountField = trimText(fields[columns.amount]);
    const amount = parseBankAmount(amountField);
    if (amount === null) {
      errors.push(`Rad ${lineNumber}: Ogiltigt belopp "${amountField}"`);
      continue;
    }
    rows.push({ date, amount, description: trimText(fields[columns.text]) });
  }
  return { transactions: sortNewestFirst(rows), errors };
}

// Double quotes anywhere in a field open or close quoting; two of them inside quotes give one.
// Fields are not trimmed, and a line always gives at least one field.
export function splitCsvLine(line: string, separator: string): string[] {
  const fields: string[] = [];
  let field = '';
  let inQuotes = false;
  // The first character of the current field that has not been copied into it yet.
  let pending = 0;
  for (let i = 0; i < line.length; i++) {
    const character = line[i];
    if (character === '"') {
      field += line.slice(pending, i);
      if (inQuotes && line[i + 1] === '"') {
        field += '"';
        i++;
      } else {
        inQuotes = !inQuotes;
      }
      pending = i + 1;
    } else if (character === separator && !inQuotes) {
      fields.push(field + line.slice(pending, i));
      field = '';
      pending = i + 1;
    }
  }
  fields.push(field + line.slice(pending));
  return fields;
}

const DATE_FORMS: { pattern: RegExp; year: number; month: number; day: number }[] = [
  { pattern: /^(\d{4})-(\d{2})-(\d{2})$/, year: 1, month: 2, day: 3 },
  { pattern: /^(\d{2})\/(\d{2})\/(\d{4})$/, year: 3, month: 2, day: 1 },
  { pattern: /^(\d{4})(\d{2})(\d{2})$/, year: 1, month: 2, day: 3 },
];

// A date that the calendar does not have would land in a month no view can show.
export function parseBankDate(text: string): string | null {
  const trimmed = trimText(text);
  for (const form of DATE_FORMS) {
    const match = form.pattern.exec(trimmed);
    if (!match) continue;
    const [year, month, day] = [match[form.year], match[form.month], match[form.day]];
    return isCalendarDate(Number(year), Number(month), Number(day)) ? `${year}-${month}-${day}` : null;
  }
  return null;
}

function isCalendarDate(year: number, month: number, day: number): boolean {
  const leap = (year % 4 === 0 && year % 100 !== 0) || year % 400 === 0;
  const daysInMonth = [31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31];
  return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth[month - 1];
}

const MINUS_SIGNS = ['-', '\u2212'];

export function parseBankAmount(text: string): number | null {
  let rest = trimText(text);
  let negative = false;
  // The whole-kronor mark, as in 250:-, is no sign.
  if (rest.endsWith(':-')) rest = rest.slice(0, -2);
  if (MINUS_SIGNS.some((sign) => rest.endsWith(sign))) {
    negative = true;
    rest = rest.slice(0, -1);
  }
  if (MINUS_SIGNS.some((sign) => rest.startsWith(sign))) {
    negative = true;
    rest = rest.slice(1);
  }
  if (rest.startsWith('(') && rest.endsWith(')')) {
    negative = true;
    rest = rest.slice(1, -1);
  }

  // Drops white space (the no-break space of thousands too), currency marks, "+" and letters.
  const number = withDecimalPoint(rest.replace(/[^0-9.,]/g, ''));
  if (!/[0-9]/.test(number)) return null;
  const value = Number(number);
  // A number too long for a double would be stored as null.
  if (!Number.isFinite(value)) return null;
  if (value === 0) return 0;
  return negative ? -value : value;
}

// Turns digits with points and commas into digits with at most one decimal point. With both
// marks present the last one is the decimal mark and the others group digits; one mark that
// occurs once is the decimal mark; one mark repeated without the other only groups digits.
function withDecimalPoint(digitsAndMarks: string): string {
  const last = Math.max(digitsAndMarks.lastIndexOf('.'), digitsAndMarks.lastIndexOf(','));
  if (last < 0) return digitsAndMarks;
  const mark = digitsAndMarks[last];
  const otherMark = mark === '.' ? ',' : '.';
  const grouping = digitsAndMarks.indexOf(mark) !== last && !digitsAndMarks.includes(otherMark);
  const withoutMarks = (part: string) => part.replace(/[.,]/g, '');
  if (grouping) return withoutMarks(digitsAndMarks);
  return `${withoutMarks(digitsAndMarks.slice(0, last))}.${digitsAndMarks.slice(last + 1)}`;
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

// Looks stored transactions up by their key, so a large document costs one pass.
export function findDuplicates(imported: readonly Transaction[], stored: readonly Transaction[]): Transaction[] {
  const storedKeys = new Set(stored.map(duplicateKey));
  return imported.filter((transaction) => storedKeys.has(duplicateKey(transaction)));
}

// Letter case and inner spaces of the description count; account, category and transfer mark do not.
function duplicateKey(transaction: Transaction): string {
  return JSON.stringify([transaction.date, transaction.amount, transaction.description]);
}
