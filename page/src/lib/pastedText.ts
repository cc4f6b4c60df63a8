// What both imports accept of a pasted text before reading it, and how their messages quote a
// piece of it: no paste may stall the page or fill it with one huge message.

const MAX_BYTES = 10 * 1024 * 1024;
// Lines after the heading line.
const MAX_ROWS = 100_000;
const QUOTED_CHARACTERS = 100;

// Line ends as the imports count them: CR LF, CR and LF each end one line.
const lineEnds = () => /\r\n?|\n/g;

export const TOO_LARGE = 'Texten är för stor: högst 10 MB kan klistras in åt gången';
export const TOO_MANY_ROWS = 'Texten har för många rader: högst 100 000 rader kan importeras åt gången';

// The reason a text is refused before any parse, or null. Line ends are CR LF, CR or LF, and
// white space at the end of the text makes no rows.
export function pastedTextProblem(text: string): string | null {
  if (isTooLarge(text)) return TOO_LARGE;
  const lineEnd = lineEnds();
  const body = text.trimEnd();
  for (let rows = 0; lineEnd.exec(body); ) {
    if (++rows > MAX_ROWS) return TOO_MANY_ROWS;
  }
  return null;
}

// A character is one to three bytes in UTF-8 (a surrogate pair four), so most texts are decided
// by their length alone.
function isTooLarge(text: string): boolean {
  if (text.length > MAX_BYTES) return true;
  if (text.length * 3 <= MAX_BYTES) return false;
  let bytes = 0;
  for (let i = 0; i < text.length; i++) {
    const code = text.charCodeAt(i);
    bytes += code < 0x80 ? 1 : code < 0x800 || (code >= 0xd800 && code < 0xe000) ? 2 : 3;
  }
  return bytes > MAX_BYTES;
}

// A cell between double quotes for a message, cut after its first 100 characters.
export function quotedCell(cell: string): string {
  if (cell.length <= QUOTED_CHARACTERS) return `"${cell}"`;
  let end = QUOTED_CHARACTERS;
  // never half of a surrogate pair
  if (/[\ud800-\udbff]/.test(cell[end - 1])) end--;
  return `"${cell.slice(0, end)}…"`;
}

// A text area lays out all of its text whenever it changes: a few thousand lines already take the
// web view a second. A text over these limits is kept whole but shown only in part.
export const SHOWN_LINES = 1_000;
export const SHOWN_CHARACTERS = 100_000;

// The start of a text too long to show whole: its first SHOWN_LINES lines, cut after
// SHOWN_CHARACTERS characters; null when the whole text can be shown.
export function fieldExcerpt(text: string): string | null {
  let end = Math.min(text.length, SHOWN_CHARACTERS);
  const lineEnd = lineEnds();
  for (let line = 1; line <= SHOWN_LINES; line++) {
    const found = lineEnd.exec(text);
    if (!found || found.index >= end) break;
    if (line === SHOWN_LINES) end = found.index;
  }
  if (end === text.length) return null;
  // never half of a surrogate pair
  if (/[\ud800-\udbff]/.test(text[end - 1])) end--;
  return text.slice(0, end);
}

export function lineCount(text: string): number {
  return (text.match(lineEnds())?.length ?? 0) + 1;
}

interface PasteEvent {
  currentTarget: { value: string; selectionStart: number; selectionEnd: number };
  clipboardData: { getData(format: string): string };
}

// The text the field would hold after the paste: the pasted text in place of the selection.
export function textAfterPaste(event: PasteEvent): string {
  const { value, selectionStart, selectionEnd } = event.currentTarget;
  return value.slice(0, selectionStart) + event.clipboardData.getData('text/plain') + value.slice(selectionEnd);
}
