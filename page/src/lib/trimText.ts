// Trimming for pasted text: Unicode white space (the no-break space too), line terminators
// and the byte-order mark. The built-in trim covers all of these but the next-line mark U+0085.
const WHITE_SPACE = /[\s\u0085]/;

// A loop rather than an anchored pattern: /\s+$/ takes quadratic time on a long inner run of spaces.
export function trimText(text: string): string {
  let start = 0;
  let end = text.length;
  while (start < end && isWhiteSpaceAt(text, start)) start++;
  while (end > start && isWhiteSpaceAt(text, end - 1)) end--;
  return text.slice(start, end);
}

// Visible ASCII, the usual case, needs no pattern.
function isWhiteSpaceAt(text: string, index: number): boolean {
  const code = text.charCodeAt(index);
  return !(code > 0x20 && code < 0x7f) && WHITE_SPACE.test(text[index]);
}
