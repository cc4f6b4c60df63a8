import { useMemo } from 'react';
import { allColumns, columnWindow, type ColumnItem } from '../../lib/columnWindow';
import { pixelWidth } from './columnWidths';
import type { TableView } from './useTableViewport';

// Past this many columns (hundreds of accounts), only the columns in view and a margin around
// them are rendered, as only the rows in view are.
const WINDOWED_COLUMNS = 40;

// The columns the table renders, and spacers for those left out. widths: the longest text of
// each column, in characters; keep: a column that stays rendered.
export function useRenderedColumns(
  widths: readonly number[],
  view: Pick<TableView, 'scrollLeft' | 'width' | 'ch' | 'rem'>,
  keep: number | undefined,
): { windowed: boolean; items: ColumnItem[] } {
  const count = widths.length;
  const windowed = count > WINDOWED_COLUMNS;
  const pixelWidths = useMemo(() => widths.map((width) => pixelWidth(width, view.ch, view.rem)), [widths, view.ch, view.rem]);
  const items = useMemo(
    () => (windowed ? columnWindow(pixelWidths, view.scrollLeft, view.width, keep) : allColumns(count)),
    [windowed, pixelWidths, view.scrollLeft, view.width, keep, count],
  );
  return { windowed, items };
}
