import { describe, expect, it, vi } from 'vitest';
import { TOO_LARGE, TOO_MANY_ROWS, pastedTextProblem, quotedCell, refusePaste } from './pastedText';

const MB = 1024 * 1024;

describe('pastedTextProblem', () => {
  it.each([
    ['10 MB of ASCII', 'a'.repeat(10 * MB), null],
    ['one byte more', 'a'.repeat(10 * MB + 1), TOO_LARGE],
    // "ö" is two bytes in UTF-8 and "€" three, an emoji four
    ['5 MB of ö', 'ö'.repeat(5 * MB), null],
    ['5 MB of ö and one more', 'ö'.repeat(5 * MB) + 'ö', TOO_LARGE],
    ['a third of 10 MB of €', '€'.repeat(Math.floor((10 * MB) / 3)), null],
    ['2.5 MB of emoji and one more', '😀'.repeat((10 * MB) / 4 + 1), TOO_LARGE],
  ])('measures %s in UTF-8 bytes', (_name, text, problem) => {
    expect(pastedTextProblem(text)).toBe(problem);
  });

  const rows = (count: number, end: string) => ['Datum;Text;Belopp', ...Array(count).fill('x')].join(end);

  it.each([
    ['a heading and 100,000 rows', rows(100_000, '\n'), null],
    ['with line ends and blanks after the last', `${rows(100_000, '\r\n')}\r\n \n\t`, null],
    ['100,001 rows of LF', rows(100_001, '\n'), TOO_MANY_ROWS],
    ['100,001 rows of CR LF', rows(100_001, '\r\n'), TOO_MANY_ROWS],
    ['100,001 rows of lone CR', rows(100_001, '\r'), TOO_MANY_ROWS],
    ['100,001 empty lines between text', `a${'\n'.repeat(100_001)}b`, TOO_MANY_ROWS],
    ['50 MB of line ends', '\n'.repeat(50 * MB), TOO_LARGE],
  ])('counts the rows of %s', (_name, text, problem) => {
    expect(pastedTextProblem(text)).toBe(problem);
  });
});

describe('quotedCell', () => {
  it.each([
    ['', '""'],
    ['x'.repeat(100), `"${'x'.repeat(100)}"`],
    ['x'.repeat(101), `"${'x'.repeat(100)}…"`],
    // never half a character
    [`${'x'.repeat(99)}😀y`, `"${'x'.repeat(99)}…"`],
  ])('quotes %j as %j', (cell, quoted) => {
    expect(quotedCell(cell)).toBe(quoted);
  });
});

describe('refusePaste', () => {
  const full = 'a'.repeat(10 * MB - 1);
  it.each([
    ['into an empty field', '', 0, 0, full, null],
    ['at the end of a nearly full field', full, full.length, full.length, 'bb', TOO_LARGE],
    ['over a selection it replaces', full, 0, 5, 'bbbbb', null],
    ['of rows that make too many with the rows there', 'Datum\n' + 'x\n'.repeat(99_999), 6, 6, 'x\nx\n', TOO_MANY_ROWS],
  ])('judges a paste %s by the text the field would hold', (_name, value, selectionStart, selectionEnd, pasted, problem) => {
    const preventDefault = vi.fn();
    const event = { currentTarget: { value, selectionStart, selectionEnd }, clipboardData: { getData: () => pasted }, preventDefault };
    expect(refusePaste(event)).toBe(problem);
    expect(preventDefault).toHaveBeenCalledTimes(problem ? 1 : 0);
  });
});
