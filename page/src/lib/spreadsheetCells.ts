// The cells of a pasted spreadsheet line and the amount in a cell, by the rules of the
// spreadsheet import (the bank-export parser has rules of its own).
import { withoutGroupBlanks } from './digitGroups';

export type SpreadsheetFormat = 'tsv' | 'csv';

// A comma-separated line with cells in double quotes read as usual for CSV files: a separator
// inside quotes belongs to the cell and a doubled quote stands for one. A quote that starts no
// cell is an ordinary character; an unclosed quote runs to the end of the line.
function splitSpreadsheetCsvLine(line: string): string[] {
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

export function splitSpreadsheetLine(line: string, format: SpreadsheetFormat): string[] {
  return format === 'csv' ? splitSpreadsheetCsvLine(line) : line.split('\t');
}

// The digits and marks a cell begins with, single blanks between digit groups included.
const NUMERIC_HEAD = /[+-]?[\d.,]+(?:[ \u00a0\u2009\u202f][\d.,]+)*/y;
const DECIMAL = /^[+-]?(?:\d+\.?\d*|\.\d+)$/;
const EXPONENT = /[eE][+-]?\d+/y;
// What may follow the number: nothing, or a unit such as "kr" or "€" and words without digits.
const UNIT = /^\s*(?:[\p{L}\p{Sc}]\D*)?$/u;

// Tab-separated cells may use a decimal comma: with both points and commas the last of them is
// the decimal mark and the others group digits; otherwise the first comma is the decimal mark.
// In comma-separated text no comma is a decimal mark.
function spreadsheetDecimalPoint(head: string, format: SpreadsheetFormat): string {
  if (format === 'csv') return head;
  const mark = Math.max(head.lastIndexOf('.'), head.lastIndexOf(','));
  if (head.includes('.') && head.includes(',')) {
    return head.slice(0, mark).replace(/[.,]/g, '') + '.' + head.slice(mark + 1);
  }
  return head.replace(',', '.');
}

// A trimmed cell's amount, or null when it does not read as one whole number: "1 500 000" is
// 1500000 and "1.234,56" in tab-separated text 1234.56, never a shortened number.
export function readSpreadsheetAmount(cell: string, format: SpreadsheetFormat): number | null {
  const text = cell.includes('\u2212') ? cell.replaceAll('\u2212', '-') : cell;
  NUMERIC_HEAD.lastIndex = 0;
  if (!NUMERIC_HEAD.test(text)) return null;
  const headEnd = NUMERIC_HEAD.lastIndex;
  const joined = withoutGroupBlanks(text.slice(0, headEnd));
  if (joined === null) return null;
  const digits = spreadsheetDecimalPoint(joined, format);
  if (!DECIMAL.test(digits)) return null;
  EXPONENT.lastIndex = headEnd;
  const end = EXPONENT.test(text) ? EXPONENT.lastIndex : headEnd;
  if (end < text.length && !UNIT.test(text.slice(end))) return null;
  const amount = Number(end > headEnd ? digits + text.slice(headEnd, end) : digits);
  // JSON has no infinity: 1e999 would be stored as null.
  return Number.isFinite(amount) ? amount : null;
}
