// Which rows of a long table of rows of equal height to render: those in view and a margin
// on either side, so that a move by one row or a short scroll finds its row already there.

export interface RowRange {
  first: number;
  // one past the last
  end: number;
}

export const OVERSCAN_ROWS = 6;

// scrollTop and viewportHeight in pixels, measured from the table's first body row.
export function rowWindow(scrollTop: number, viewportHeight: number, rowHeight: number, rowCount: number): RowRange {
  const top = Math.max(0, scrollTop);
  const first = Math.max(0, Math.floor(top / rowHeight) - OVERSCAN_ROWS);
  const end = Math.min(rowCount, Math.ceil((top + Math.max(0, viewportHeight)) / rowHeight) + OVERSCAN_ROWS);
  return { first: Math.min(first, end), end };
}

// The range widened to hold one more row, such as the row of the open cell.
export function including(range: RowRange, row: number | undefined): RowRange {
  if (row === undefined || row < 0) return range;
  return { first: Math.min(range.first, row), end: Math.max(range.end, row + 1) };
}

// The row itself when it lies wholly in view, else the nearest row that does (or, in a view
// lower than a row, the one at its top). Arguments as rowWindow's; rowCount above 0.
export function nearestRowInView(
  row: number,
  scrollTop: number,
  viewportHeight: number,
  rowHeight: number,
  rowCount: number,
): number {
  const top = Math.max(0, scrollTop);
  let first = Math.ceil(top / rowHeight);
  let last = Math.floor((top + Math.max(0, viewportHeight)) / rowHeight) - 1;
  if (last < first) first = last = Math.floor(top / rowHeight);
  return Math.min(Math.max(row, first, 0), last, rowCount - 1);
}
