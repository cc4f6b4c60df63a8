import { memo, useCallback, useLayoutEffect, useMemo, useRef, useState, type FocusEvent, type KeyboardEvent } from 'react';
import clsx from 'clsx';
import { clampCell, gridKeyEffect, type GridCell } from '../../lib/cellGridKeys';
import type { Snapshot } from '../../lib/documents';
import type { OverviewColumns } from '../../lib/overviewColumns';
import { longestTexts, tableColumns, type RowData, type TableColumn } from '../../lib/overviewTable';
import { revealDelta } from '../../lib/revealScroll';
import { including, nearestRowInView, rowWindow } from '../../lib/rowWindow';
import { SpacerRow } from '../../components/SpacerRow';
import { CellEditor } from './CellEditor';
import type { CellEditing, EditorState } from './useCellEditor';

type EditorHandlers = Pick<CellEditing, 'openCell' | 'setText' | 'keyDown' | 'blur'>;

interface OverviewTableProps {
  columns: OverviewColumns;
  rows: readonly RowData[];
  longChangeSpan: number;
  editor: EditorState | undefined;
  handlers: EditorHandlers;
  onDelete: (snapshot: Snapshot) => void;
}

// The height of a body row as the style sheet fixes it, until a rendered row is measured.
const ROW_HEIGHT = 37;

// Bold figures are a little wider than the font's "0", which the ch unit measures.
const columnWidth = (characters: number) => `calc(${Math.ceil(characters * 1.1)}ch + 1.5rem)`;

// Only the rows in view and a margin around them are rendered: a long history would
// otherwise cost the layout of every cell on each load.
export function OverviewTable({ columns, rows, longChangeSpan, editor, handlers, onDelete }: OverviewTableProps) {
  const shown = useMemo(() => tableColumns(columns, longChangeSpan), [columns, longChangeSpan]);
  const texts = useMemo(() => rows.map((row) => shown.map((column) => column.text(row))), [rows, shown]);
  const widths = useMemo(() => longestTexts(texts, shown.length), [texts, shown]);

  const container = useRef<HTMLDivElement>(null);
  const head = useRef<HTMLTableSectionElement>(null);
  const body = useRef<HTMLTableSectionElement>(null);
  // First guess: the container's largest height less the two header rows.
  const [view, setView] = useState({ scrollTop: 0, height: window.innerHeight - 290 - 2 * ROW_HEIGHT, rowHeight: ROW_HEIGHT });
  const measure = useCallback(() => {
    const box = container.current;
    if (!box) return;
    const measured = {
      scrollTop: box.scrollTop,
      height: box.clientHeight - (head.current?.offsetHeight ?? 0),
      rowHeight: body.current?.querySelector<HTMLElement>('tr[data-row]')?.offsetHeight || ROW_HEIGHT,
    };
    // an unchanged view renders nothing again
    setView((current) =>
      current.scrollTop === measured.scrollTop &&
      current.height === measured.height &&
      current.rowHeight === measured.rowHeight
        ? current
        : measured,
    );
  }, []);
  useLayoutEffect(() => {
    measure();
    window.addEventListener('resize', measure);
    return () => window.removeEventListener('resize', measure);
  }, [measure]);

  // The open cell's row stays rendered even when scrolled out of view, so its input keeps its text.
  const editorRow = editor && rows.findIndex((row) => row.snapshot.id === editor.cell.snapshotId);

  // The grid of the keyboard: the editable cells of every row and its delete button, one Tab
  // stop among them that the arrow keys move.
  const gridColumns = useMemo(() => {
    let next = 0;
    return shown.map((column) => (column.field === undefined ? undefined : next++));
  }, [shown]);
  const gridSize = { rows: rows.length, columns: gridColumns.filter((c) => c !== undefined).length + 1 };
  const [gridFocus, setGridFocus] = useState<GridCell>({ row: 0, column: 0 });
  // whether the focus is inside the table's body: its cell's row then stays rendered
  const [focusInside, setFocusInside] = useState(false);
  const focused = rows.length === 0 ? undefined : clampCell(gridFocus, gridSize);
  // Out of the table, a cell scrolled out of view hands the Tab stop to the nearest row in view.
  const active = focused && {
    row: focusInside ? focused.row : nearestRowInView(focused.row, view.scrollTop, view.height, view.rowHeight, rows.length),
    column: focused.column,
  };
  // set by a key that moves the grid's focus: the cell then takes it once it is rendered
  const focusMoved = useRef(false);

  const range = including(
    including(rowWindow(view.scrollTop, view.height, view.rowHeight, rows.length), editorRow),
    active?.row,
  );
  const spacer = (count: number) => <SpacerRow rows={count} rowHeight={view.rowHeight} columns={shown.length + 1} />;

  // Scrolls the table so that the cell shows below the header rows and beside the date
  // column, then the page so that the table's part with the cell shows.
  const reveal = useCallback((cell: HTMLElement) => {
    const box = container.current;
    if (!box) return;
    const outer = box.getBoundingClientRect();
    const top = outer.top + box.clientTop;
    const left = outer.left + box.clientLeft;
    const dateColumn = cell.classList.contains('sticky-col') ? null : box.querySelector<HTMLElement>('tbody .sticky-col');
    const { dx, dy } = revealDelta(cell.getBoundingClientRect(), {
      top: top + (head.current?.offsetHeight ?? 0),
      left: left + (dateColumn?.offsetWidth ?? 0),
      bottom: top + box.clientHeight,
      right: left + box.clientWidth,
    });
    box.scrollTop += dy;
    box.scrollLeft += dx;
    cell.scrollIntoView?.({ block: 'nearest', inline: 'nearest' });
  }, []);

  const gridElement = (cell: GridCell) =>
    container.current?.querySelector<HTMLElement>(`[data-grid="${cell.row}:${cell.column}"]`) ?? null;

  // The grid's focus follows the open cell, so that it is there when the editor closes.
  const openRow = editor && rows[editorRow!] ? editorRow : undefined;
  const openColumn = editor && gridColumns[shown.findIndex((column) => column.field === editor.cell.field)];
  useLayoutEffect(() => {
    if (openRow !== undefined && openColumn !== undefined) setGridFocus({ row: openRow, column: openColumn });
  }, [openRow, openColumn]);

  // Each newly open cell is scrolled into view, however it was opened.
  useLayoutEffect(() => {
    const input = container.current?.querySelector<HTMLElement>('.cell-input');
    const cell = input?.closest('td');
    if (cell) reveal(cell);
  }, [editor?.session, reveal]);

  // When the editor closes with the focus in it, the focus goes to its cell rather than to the page.
  const wasOpen = useRef(false);
  useLayoutEffect(() => {
    if (wasOpen.current && !editor && active && document.activeElement === document.body) {
      gridElement(active)?.focus({ preventScroll: true });
    }
    wasOpen.current = editor !== undefined;
  });

  useLayoutEffect(() => {
    if (!focusMoved.current || !active) return;
    focusMoved.current = false;
    const element = gridElement(active);
    if (!element) return;
    element.focus({ preventScroll: true });
    reveal(element.closest('td') ?? element);
  }, [active?.row, active?.column, reveal]);

  const onGridKeyDown = (event: KeyboardEvent<HTMLTableSectionElement>) => {
    const target = event.target as HTMLElement;
    if (!active || !target.hasAttribute('data-grid')) return;
    const effect = gridKeyEffect(active, event, gridSize);
    if (effect.kind === 'none') return;
    if (effect.kind === 'activate') {
      // the delete button is pressed by Enter as any button is
      const field = shown[gridColumns.indexOf(active.column)]?.field;
      if (field === undefined) return;
      event.preventDefault();
      handlers.openCell({ snapshotId: rows[active.row].snapshot.id, field });
      return;
    }
    event.preventDefault();
    focusMoved.current = true;
    setGridFocus(effect.to);
    // the same cell at an edge: its focus is put back and shown all the same
    if (effect.to.row === active.row && effect.to.column === active.column) {
      focusMoved.current = false;
      reveal(target.closest('td') ?? target);
    }
  };

  // A click or Tab that gives a cell the focus makes it the grid's Tab stop.
  const onGridFocus = (event: FocusEvent<HTMLTableSectionElement>) => {
    setFocusInside(true);
    const place = (event.target as HTMLElement).getAttribute('data-grid');
    if (place === null) return;
    const [row, column] = place.split(':').map(Number);
    setGridFocus((current) => (current.row === row && current.column === column ? current : { row, column }));
  };

  const onGridBlur = (event: FocusEvent<HTMLTableSectionElement>) => {
    if (!event.currentTarget.contains(event.relatedTarget)) setFocusInside(false);
  };

  return (
    <div className="table-container" ref={container} onScroll={measure}>
      {/* the two header rows count among the rows that assistive technology is told of */}
      <table className="overview-table" aria-rowcount={rows.length + 2}>
        <colgroup>
          {widths.map((width, i) => (
            <col key={shown[i].key} style={{ width: columnWidth(width) }} />
          ))}
          <col />
        </colgroup>
        <thead ref={head}>
          <tr>
            <th className="section-header sticky-col">Datum</th>
            {columns.assetSpan > 0 && (
              <th className="section-header asset-header" colSpan={columns.assetSpan}>
                Tillgångar
              </th>
            )}
            {columns.liabilitySpan > 0 && (
              <th className="section-header liability-header" colSpan={columns.liabilitySpan}>
                Skulder
              </th>
            )}
            <th className="section-header totals-header" colSpan={columns.totalsSpan}>
              Totalt
            </th>
            <th className="section-header net-header" colSpan={3}>
              Nettoförmögenhet
            </th>
            <th />
          </tr>
          <tr>
            {shown.map((column) => (
              <th key={column.key} className={column.headerClass}>
                {column.header}
              </th>
            ))}
            <th className="action-col" />
          </tr>
        </thead>
        <tbody ref={body} onKeyDown={onGridKeyDown} onFocus={onGridFocus} onBlur={onGridBlur}>
          {spacer(range.first)}
          {rows.slice(range.first, range.end).map((row, i) => (
            <SnapshotRow
              key={row.snapshot.id}
              rowIndex={range.first + i + 3}
              gridRow={range.first + i}
              gridColumns={gridColumns}
              deleteColumn={gridSize.columns - 1}
              tabStop={active?.row === range.first + i ? active.column : undefined}
              row={row}
              texts={texts[range.first + i]}
              columns={shown}
              editor={editor?.cell.snapshotId === row.snapshot.id ? editor : undefined}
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

interface SnapshotRowProps {
  // the row's place in the whole table, header rows included, counted from 1
  rowIndex: number;
  // the row's place in the keyboard grid, its columns' places (none for a cell not in it),
  // that of its delete button, and the column that is the grid's Tab stop when it is in this row
  gridRow: number;
  gridColumns: readonly (number | undefined)[];
  deleteColumn: number;
  tabStop: number | undefined;
  row: RowData;
  texts: readonly string[];
  columns: readonly TableColumn[];
  // only the row of the open cell gets the editor, so the others keep their props
  editor: EditorState | undefined;
  handlers: EditorHandlers;
  onDelete: (snapshot: Snapshot) => void;
}

const SnapshotRow = memo(function SnapshotRow({
  rowIndex,
  gridRow,
  gridColumns,
  deleteColumn,
  tabStop,
  row,
  texts,
  columns,
  editor,
  handlers,
  onDelete,
}: SnapshotRowProps) {
  const { snapshot } = row;
  const gridProps = (column: number) => ({ 'data-grid': `${gridRow}:${column}`, tabIndex: tabStop === column ? 0 : -1 });
  return (
    <tr data-row="" aria-rowindex={rowIndex}>
      {columns.map((column, i) => {
        const { field } = column;
        const className = clsx(column.cellClass, column.sign?.(row), field !== undefined && 'editable-cell');
        if (field === undefined) {
          return (
            <td key={column.key} className={className}>
              {texts[i]}
            </td>
          );
        }
        const open = editor?.cell.field === field;
        return (
          <td
            key={column.key}
            className={className}
            {...gridProps(gridColumns[i]!)}
            onClick={() => handlers.openCell({ snapshotId: snapshot.id, field })}
          >
            {open ? (
              <CellEditor
                key={editor.session}
                field={field}
                text={editor.text}
                onTextChange={handlers.setText}
                onKeyDown={handlers.keyDown}
                onBlur={(event) => handlers.blur(editor.session, event)}
              />
            ) : (
              texts[i]
            )}
          </td>
        );
      })}
      <td className="action-col">
        <button
          type="button"
          className="delete-row-btn"
          title="Ta bort månadskoll"
          {...gridProps(deleteColumn)}
          onClick={() => onDelete(snapshot)}
        >
          ×
        </button>
      </td>
    </tr>
  );
});
