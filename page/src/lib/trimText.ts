// Trimming for pasted text: Unicode white space (the no-break space too), line terminators
// and the byte-order mark. The built-in trim covers all of these but the next-line mark U+0085.
const WHITE_SPACE = /[\s\u0085]/;

// A loop rather than an anchored pattern: /\s+$/ takes quadratic time on a long inner run of spaces.
export function trimText(text: string): string {
  let start = 0;
  let end = text.length;
  while (start < end && WHITE_SPACE.test(text[start])) start++;
  while (end > start && WHITE_SPACE.test(text[end - 1])) end--;
  return text.slice(start, end);
}
