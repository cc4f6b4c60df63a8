import { describe, expect, it } from 'vitest';
import { allColumns, columnWindow, OVERSCAN_COLUMNS } from './columnWindow';

const widths = [100, ...Array.from({ length: 50 }, () => 50)];

describe('columnWindow', () => {
  it('renders the first column, those in view and a margin, with spacers for the rest', () => {
    const items = columnWindow(widths, 0, 400);
    // 300 pixels right of the first column hold six columns
    expect(items[0]).toEqual({ kind: 'column', index: 0 });
    expect(items.filter((item) => item.kind === 'column')).toHaveLength(1 + 6 + OVERSCAN_COLUMNS);
    expect(items.at(-1)).toEqual({ kind: 'spacer', from: 7 + OVERSCAN_COLUMNS, to: 51 });
  });

  it("follows the scroll position and keeps the open cell's column", () => {
    const items = columnWindow(widths, 1000, 400, 2);
    expect(items.slice(0, 4)).toEqual([
      { kind: 'column', index: 0 },
      { kind: 'spacer', from: 1, to: 2 },
      { kind: 'column', index: 2 },
      { kind: 'spacer', from: 3, to: 18 },
    ]);
    const shown = items.flatMap((item) => (item.kind === 'column' ? [item.index] : []));
    expect(shown).toContain(22);
    expect(shown).not.toContain(40);
  });

  it('lists every column of a narrow table', () => {
    expect(allColumns(3)).toEqual([0, 1, 2].map((index) => ({ kind: 'column', index })));
    expect(columnWindow([], 0, 100)).toEqual([]);
  });
});
