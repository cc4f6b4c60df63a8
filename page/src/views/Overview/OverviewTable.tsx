import { useMemo } from 'react';
import type { Snapshot } from '../../lib/documents';
import { recordKeys, sameUsableId } from '../../lib/fields';
import type { OverviewColumns } from '../../lib/overviewColumns';
import { longestTexts, tableColumns, type RowData } from '../../lib/overviewTable';
import { including, rowWindow } from '../../lib/rowWindow';
import { SpacerRow } from '../../components/SpacerRow';
import { OverviewTableHead } from './OverviewTableHead';
import { SnapshotRow, type EditorHandlers } from './SnapshotRow';
import type { EditorState } from './useCellEditor';
import { useKeyboardGrid } from './useKeyboardGrid';
import { useRenderedColumns } from './useRenderedColumns';
import { PROBE_STYLE, useTableViewport } from './useTableViewport';

interface OverviewTableProps {
  columns: OverviewColumns;
  rows: readonly RowData[];
  longChangeSpan: number;
  editor: EditorState | undefined;
  handlers: EditorHandlers;
  onDelete: (snapshot: Snapshot) => void;
}

// Only the rows in view and a margin around them are rendered: a long history would
// otherwise cost the layout of every cell on each load.
export function OverviewTable({ columns, rows, longChangeSpan, editor, handlers, onDelete }: OverviewTableProps) {
  const shown = useMemo(() => tableColumns(columns, longChangeSpan), [columns, longChangeSpan]);
  const texts = useMemo(() => rows.map((row) => shown.map((column) => column.text(row))), [rows, shown]);
  const widths = useMemo(() => longestTexts(texts, shown.length), [texts, shown]);
  const rowKeys = useMemo(() => recordKeys(rows.map((row) => row.snapshot)), [rows]);

  const { container, head, body, probe, view, measure, reveal } = useTableViewport();
  // The open cell's row stays rendered even when scrolled out of view, so its input keeps its
  // text; so does its column, and the Tab stop's.
  const editorRow = editor && rows.findIndex((row) => sameUsableId(row.snapshot, { id: editor.cell.snapshotId }));
  const editorColumn = editor && shown.findIndex((column) => column.field === editor.cell.field);
  const grid = useKeyboardGrid({
    rows,
    columns: shown,
    editor,
    editorRow,
    editorColumn,
    view,
    container,
    reveal,
    openCell: handlers.openCell,
  });
  const { active } = grid;
  const range = including(
    including(rowWindow(view.scrollTop, view.height, view.rowHeight, rows.length), editorRow),
    active?.row,
  );
  const { windowed, items } = useRenderedColumns(
    widths,
    view,
    editor ? editorColumn : active && grid.gridColumns.indexOf(active.column),
  );
  const spacer = (count: number) => <SpacerRow rows={count} rowHeight={view.rowHeight} columns={items.length + 1} />;

  return (
    <div className="table-container" ref={container} onScroll={measure}>
      {/* measures the table's ch unit: its font is the table's */}
      <span ref={probe} aria-hidden="true" style={PROBE_STYLE} />
      {/* the two header rows count among the rows that assistive technology is told of */}
      <table className="overview-table" aria-rowcount={rows.length + 2} aria-colcount={windowed ? shown.length + 1 : undefined}>
        <OverviewTableHead ref={head} columns={columns} shown={shown} widths={widths} items={items} />
        <tbody ref={body} onKeyDown={grid.onKeyDown} onFocus={grid.onFocus} onBlur={grid.onBlur}>
          {spacer(range.first)}
          {rows.slice(range.first, range.end).map((row, i) => (
            <SnapshotRow
              key={rowKeys[range.first + i]}
              rowIndex={range.first + i + 3}
              gridRow={range.first + i}
              gridColumns={grid.gridColumns}
              deleteColumn={grid.deleteColumn}
              tabStop={active?.row === range.first + i ? active.column : undefined}
              row={row}
              texts={texts[range.first + i]}
              columns={shown}
              items={items}
              editor={editor && sameUsableId(row.snapshot, { id: editor.cell.snapshotId }) ? editor : undefined}
              handlers={handlers}
              onDelete={onDelete}
            />
          ))}
          {spacer(rows.length - range.end)}
        </tbody>
      </table>
    </div>
  );
}
