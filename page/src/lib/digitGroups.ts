// Blanks between the digit groups of a number, as Swedish writes thousands: "1 500 000",
// "12 345,50". Both imports join such groups and take any other blank between digits for the
// gap between two numbers.
const BLANK = /[ \u00a0\u2009\u202f]/;
const BLANKS = /[ \u00a0\u2009\u202f]/g;
// Blanks join digits only where they group the whole part in threes.
const GROUPED = /^[+-]?\d{1,3}(?:[ \u00a0\u2009\u202f]\d{3})+(?:[.,]\d*)?$/;

// The number text without its group blanks, or null when a blank stands anywhere else
// ("1 2 3", "1234 567", "1 500,00 5").
export function withoutGroupBlanks(text: string): string | null {
  if (!BLANK.test(text)) return text;
  return GROUPED.test(text) ? text.replace(BLANKS, '') : null;
}
