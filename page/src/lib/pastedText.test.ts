import { describe, expect, it } from 'vitest';
import {
  SHOWN_CHARACTERS,
  SHOWN_LINES,
  TOO_LARGE,
  TOO_MANY_ROWS,
  fieldExcerpt,
  lineCount,
  pastedTextProblem,
  quotedCell,
  textAfterPaste,
} from './pastedText';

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

describe('textAfterPaste', () => {
  it.each([
    ['into an empty field', '', 0, 0, 'bb', 'bb'],
    ['at the end', 'aaa', 3, 3, 'bb', 'aaabb'],
    ['in the middle', 'aaa', 1, 1, 'bb', 'abbaa'],
    ['over a selection it replaces', 'aaaaa', 1, 4, 'bb', 'abba'],
  ])('puts a paste %s in place of the selection', (_name, value, selectionStart, selectionEnd, pasted, after) => {
    const event = { currentTarget: { value, selectionStart, selectionEnd }, clipboardData: { getData: () => pasted } };
    expect(textAfterPaste(event)).toBe(after);
  });
});

describe('fieldExcerpt', () => {
  const lines = (count: number, end = '\n') => Array.from({ length: count }, (_, i) => `rad ${i + 1}`).join(end);

  it.each([
    ['an empty text', ''],
    [`${SHOWN_LINES} lines`, lines(SHOWN_LINES)],
    [`${SHOWN_CHARACTERS} characters on one line`, 'x'.repeat(SHOWN_CHARACTERS)],
  ])('shows %s whole', (_name, text) => {
    expect(fieldExcerpt(text)).toBeNull();
  });

  it.each([
    ['LF', '\n'],
    ['CR LF', '\r\n'],
    ['lone CR', '\r'],
  ])('shows the first lines of a longer text with %s line ends, without the line end after them', (_name, end) => {
    expect(fieldExcerpt(lines(SHOWN_LINES + 1, end))).toBe(lines(SHOWN_LINES, end));
  });

  it('cuts a long line after the most characters it shows, never inside a character', () => {
    expect(fieldExcerpt('x'.repeat(SHOWN_CHARACTERS + 1))).toBe('x'.repeat(SHOWN_CHARACTERS));
    expect(fieldExcerpt(`${'x'.repeat(SHOWN_CHARACTERS - 1)}😀`)).toBe('x'.repeat(SHOWN_CHARACTERS - 1));
    // long lines before the line limit is reached
    expect(fieldExcerpt(`${'x'.repeat(SHOWN_CHARACTERS - 2)}\n${lines(5)}`)).toBe(`${'x'.repeat(SHOWN_CHARACTERS - 2)}\nr`);
  });
});

describe('lineCount', () => {
  it.each([
    ['', 1],
    ['a', 1],
    ['a\nb\r\nc\rd', 4],
    ['a\n', 2],
  ])('counts the lines of %j', (text, count) => {
    expect(lineCount(text)).toBe(count);
  });
});
