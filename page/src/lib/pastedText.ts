// What both imports accept of a pasted text before reading it, and how their messages quote a
// piece of it: no paste may stall the page or fill it with one huge message.

const MAX_BYTES = 10 * 1024 * 1024;
// Lines after the heading line.
const MAX_ROWS = 100_000;
const QUOTED_CHARACTERS = 100;

export const TOO_LARGE = 'Texten är för stor: högst 10 MB kan klistras in åt gången';
export const TOO_MANY_ROWS = 'Texten har för många rader: högst 100 000 rader kan importeras åt gången';

// The reason a text is refused before any parse, or null. Line ends are CR LF, CR or LF, and
// white space at the end of the text makes no rows.
export function pastedTextProblem(text: string): string | null {
  if (isTooLarge(text)) return TOO_LARGE;
  const lineEnd = /\r\n?|\n/g;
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

interface PasteEvent {
  currentTarget: { value: string; selectionStart: number; selectionEnd: number };
  clipboardData: { getData(format: string): string };
  preventDefault(): void;
}

// A paste is judged on the text the field would hold after it, and one that is refused never
// reaches the field: the web view spends seconds laying out a huge text. Returns the reason.
export function refusePaste(event: PasteEvent): string | null {
  const { value, selectionStart, selectionEnd } = event.currentTarget;
  const pasted = event.clipboardData.getData('text/plain');
  const problem = pastedTextProblem(value.slice(0, selectionStart) + pasted + value.slice(selectionEnd));
  if (problem) event.preventDefault();
  return problem;
}
