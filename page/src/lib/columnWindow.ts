// Which columns of a very wide table to render: the first (sticky) column always, those in
// view with a margin on either side, and one spacer in place of each run of columns left out,
// as wide as that run, so that the table keeps its width and its scroll position.

export type ColumnItem = { kind: 'column'; index: number } | { kind: 'spacer'; from: number; to: number };

export const OVERSCAN_COLUMNS = 3;

// widths: of every column in pixels, the first included; left and width: the container's
// horizontal scroll position and inner width; keep: a column that stays rendered (the open cell's).
export function columnWindow(widths: readonly number[], left: number, width: number, keep?: number): ColumnItem[] {
  const count = widths.length;
  if (count === 0) return [];
  // the first column stands over the left edge of the view, so the columns behind it are hidden
  const from = Math.max(0, left) + widths[0];
  const to = Math.max(0, left) + Math.max(0, width);
  let first = count;
  let end = 1;
  let start = widths[0];
  for (let i = 1; i < count; i++) {
    const stop = start + widths[i];
    if (stop > from && start < to) {
      first = Math.min(first, i);
      end = i + 1;
    }
    start = stop;
  }
  if (first === count) {
    first = Math.max(1, count - 1);
    end = count;
  }
  first = Math.max(1, first - OVERSCAN_COLUMNS);
  end = Math.min(count, end + OVERSCAN_COLUMNS);
  const shown = [0];
  const kept = keep !== undefined && keep > 0 && keep < count && (keep < first || keep >= end) ? keep : undefined;
  if (kept !== undefined && kept < first) shown.push(kept);
  for (let i = first; i < end; i++) shown.push(i);
  if (kept !== undefined && kept >= end) shown.push(kept);
  const items: ColumnItem[] = [];
  for (const [n, index] of shown.entries()) {
    const before = n === 0 ? 0 : shown[n - 1] + 1;
    if (index > before) items.push({ kind: 'spacer', from: before, to: index });
    items.push({ kind: 'column', index });
  }
  const last = shown.at(-1)!;
  if (last + 1 < count) items.push({ kind: 'spacer', from: last + 1, to: count });
  return items;
}

// Every column, as a table narrow enough to render whole has them.
export function allColumns(count: number): ColumnItem[] {
  return Array.from({ length: count }, (_, index) => ({ kind: 'column', index }));
}
