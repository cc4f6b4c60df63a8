// Spreadsheet programs run a cell that begins with = + - @, a tab or a carriage return as a
// formula. The export puts an apostrophe before such a text and the import takes exactly that
// apostrophe away again. A text that already begins with apostrophes before one of those
// characters gets one more, so that every text comes back as it was.
const FORMULA_START = /^'*[=+\-@\t\r]/;

export function guardFormula(text: string): string {
  return FORMULA_START.test(text) ? `'${text}` : text;
}

export function unguardFormula(cell: string): string {
  return cell.startsWith("'") && FORMULA_START.test(cell.slice(1)) ? cell.slice(1) : cell;
}
