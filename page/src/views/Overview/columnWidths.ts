// The widths of the overview table's columns, from the longest text of each, and of the
// spacers that stand for runs of columns left out.

// Bold figures are a little wider than the font's "0", which the ch unit measures.
const characterUnits = (characters: number) => Math.ceil(characters * 1.1);

export const columnWidth = (characters: number) => `calc(${characterUnits(characters)}ch + 1.5rem)`;

// The width of a run of columns left out, as the columns themselves would take it.
export const runWidth = (widths: readonly number[], from: number, to: number) => {
  let units = 0;
  for (let i = from; i < to; i++) units += characterUnits(widths[i]);
  return `calc(${units}ch + ${1.5 * (to - from)}rem)`;
};

// A column's width in pixels, given the pixels of the table's ch and rem units.
export const pixelWidth = (characters: number, ch: number, rem: number) => characterUnits(characters) * ch + 1.5 * rem;

// the cell of a spacer column
export const SPACER_STYLE = { padding: 0, border: 0 };
