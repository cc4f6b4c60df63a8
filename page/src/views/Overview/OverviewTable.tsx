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
import { idOf, recordKeys, sameUsableId } from '../../lib/fields';
import { allColumns, columnWindow, type ColumnItem } from '../../lib/columnWindow';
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
const characterUnits = (characters: number) => Math.ceil(characters * 1.1);
const columnWidth = (characters: number) => `calc(${characterUnits(characters)}ch + 1.5rem)`;
// The width of a run of columns left out, as the columns themselves would take it.
const runWidth = (widths: readonly number[], from: number, to: number) => {
  let units = 0;
  for (let i = from; i < to; i++) units += characterUnits(widths[i]);
  return `calc(${units}ch + ${1.5 * (to - from)}rem)`;
};

// Past this many columns (hundreds of accounts), only the columns in view and a margin around
// them are rendered, as only the rows in view are.
const WINDOWED_COLUMNS = 40;

type Section = 'date' | 'asset' | 'liability' | 'totals' | 'net';

// The section of the first header row that each column stands under, in table order.
function sectionsOf(columns: OverviewColumns, count: number): Section[] {
  const sections: Section[] = ['date'];
  const add = (section: Section, span: number) => sections.push(...Array<Section>(span).fill(section));
  add('asset', columns.assetSpan);
  add('liability', columns.liabilitySpan);
  add('totals', columns.totalsSpan);
  add('net', count - sections.length);
  return sections;
}

const SECTION_HEADERS: Record<Exclude<Section, 'date'>, { className: string; text: string }> = {
  asset: { className: 'section-header asset-header', text: 'Tillgångar' },
  liability: { className: 'section-header liability-header', text: 'Skulder' },
  totals: { className: 'section-header totals-header', text: 'Totalt' },
  net: { className: 'section-header net-header', text: 'Nettoförmögenhet' },
};

// The first header row over the rendered items: each section's header spans its rendered
// columns; a spacer gets an empty header of its own.
function sectionHeaders(items: readonly ColumnItem[], sections: readonly Section[]) {
  const headers: { key: string; section: Section | null; span: number }[] = [];
  for (const item of items) {
    const section = item.kind === 'column' ? sections[item.index] : null;
    const last = headers.at(-1);
    if (section !== null && last?.section === section) last.span += 1;
    else headers.push({ key: item.kind === 'column' ? `c${item.index}` : `s${item.from}`, section, span: 1 });
  }
  return headers;
}

const SPACER_STYLE = { padding: 0, border: 0 };
// as the table's cells set their font
const PROBE_STYLE = {
  position: 'absolute',
  visibility: 'hidden',
  width: '10ch',
  fontSize: '0.875rem',
  fontVariantNumeric: 'tabular-nums',
  fontWeight: 600,
} as const;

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
  const probe = useRef<HTMLSpanElement>(null);
  const [view, setView] = useState({
    scrollTop: 0,
    height: window.innerHeight - 290 - 2 * ROW_HEIGHT,
    rowHeight: ROW_HEIGHT,
    scrollLeft: 0,
    width: window.innerWidth,
    // the pixels of the table's ch and rem units, until measured
    ch: 8,
    rem: 16,
  });
  const measure = useCallback(() => {
    const box = container.current;
    if (!box) return;
    const measured = {
      scrollTop: box.scrollTop,
      height: box.clientHeight - (head.current?.offsetHeight ?? 0),
      rowHeight: body.current?.querySelector<HTMLElement>('tr[data-row]')?.offsetHeight || ROW_HEIGHT,
      scrollLeft: box.scrollLeft,
      width: box.clientWidth || window.innerWidth,
      ch: (probe.current?.getBoundingClientRect().width ?? 0) / 10 || 8,
      rem: parseFloat(getComputedStyle(document.documentElement).fontSize) || 16,
    };
    // an unchanged view renders nothing again
    setView((current) =>
      (Object.keys(measured) as (keyof typeof measured)[]).every((key) => current[key] === measured[key])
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
  const editorRow = editor && rows.findIndex((row) => sameUsableId(row.snapshot, { id: editor.cell.snapshotId }));
  const rowKeys = useMemo(() => recordKeys(rows.map((row) => row.snapshot)), [rows]);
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

  // So does the open cell's column.
  const windowed = shown.length > WINDOWED_COLUMNS;
  const pixelWidths = useMemo(
    () => widths.map((width) => characterUnits(width) * view.ch + 1.5 * view.rem),
    [widths, view.ch, view.rem],
  );
  const editorColumn = editor
    ? shown.findIndex((column) => column.field === editor.cell.field)
    : active && gridColumns.indexOf(active.column);
  const items = useMemo(
    () => (windowed ? columnWindow(pixelWidths, view.scrollLeft, view.width, editorColumn) : allColumns(shown.length)),
    [windowed, pixelWidths, view.scrollLeft, view.width, editorColumn, shown.length],
  );
  const sections = useMemo(() => sectionsOf(columns, shown.length), [columns, shown.length]);
  const spacer = (count: number) => <SpacerRow rows={count} rowHeight={view.rowHeight} columns={items.length + 1} />;

  // Scrolls the table so that the cell shows below the header rows and beside the date
  // column, then the page so that the table's part with the cell shows.
  const reveal = useCallback((cell: HTMLElement) => {
    const box = container.current;
    if (!box) return;
    const outer = box.getBoundingClientRect();
    const top = outer.top + box.clientTop;
    const left = outer.left + box.clientLeft;
    const dateColumn = cell.classList.contains('sticky-col') ? null : box.querySelector<HTMLElement>('tbody .sticky-col');
    // an amount's editor reaches left of its narrower cell
    const { top: cellTop, bottom, left: cellLeft, right } = cell.getBoundingClientRect();
    const editorLeft = cell.querySelector('.cell-input')?.getBoundingClientRect().left ?? cellLeft;
    const { dx, dy } = revealDelta({ top: cellTop, bottom, left: Math.min(cellLeft, editorLeft), right }, {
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

  const [activeRow, activeColumn] = [active?.row, active?.column];
  useLayoutEffect(() => {
    if (!focusMoved.current || activeRow === undefined || activeColumn === undefined) return;
    focusMoved.current = false;
    const element = gridElement({ row: activeRow, column: activeColumn });
    if (!element) return;
    element.focus({ preventScroll: true });
    reveal(element.closest('td') ?? element);
  }, [activeRow, activeColumn, reveal]);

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
      const snapshotId = idOf(rows[active.row].snapshot);
      if (snapshotId !== undefined) handlers.openCell({ snapshotId, field });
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
      {/* measures the table's ch unit: its font is the table's */}
      <span ref={probe} aria-hidden="true" style={PROBE_STYLE} />
      <table className="overview-table" aria-rowcount={rows.length + 2} aria-colcount={windowed ? shown.length + 1 : undefined}>
        <colgroup>
          {items.map((item) =>
            item.kind === 'column' ? (
              <col key={shown[item.index].key} style={{ width: columnWidth(widths[item.index]) }} />
            ) : (
              <col key={`spacer${item.from}`} style={{ width: runWidth(widths, item.from, item.to) }} />
            ),
          )}
          <col />
        </colgroup>
        <thead ref={head}>
          <tr>
            {sectionHeaders(items, sections).map(({ key, section, span }) =>
              section === 'date' ? (
                <th key={key} className="section-header sticky-col">
                  Datum
                </th>
              ) : section === null ? (
                <th key={key} aria-hidden="true" style={SPACER_STYLE} />
              ) : (
                <th key={key} className={SECTION_HEADERS[section].className} colSpan={span}>
                  {SECTION_HEADERS[section].text}
                </th>
              ),
            )}
            <th />
          </tr>
          <tr>
            {items.map((item) =>
              item.kind === 'column' ? (
                <th key={shown[item.index].key} className={shown[item.index].headerClass}>
                  {shown[item.index].header}
                </th>
              ) : (
                <th key={`spacer${item.from}`} aria-hidden="true" style={SPACER_STYLE} />
              ),
            )}
            <th className="action-col" />
          </tr>
        </thead>
        <tbody ref={body} onKeyDown={onGridKeyDown} onFocus={onGridFocus} onBlur={onGridBlur}>
          {spacer(range.first)}
          {rows.slice(range.first, range.end).map((row, i) => (
            <SnapshotRow
              key={rowKeys[range.first + i]}
              rowIndex={range.first + i + 3}
              gridRow={range.first + i}
              gridColumns={gridColumns}
              deleteColumn={gridSize.columns - 1}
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
  // the columns rendered, and spacers for those left out
  items: readonly ColumnItem[];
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
  columns: allShown,
  items,
  editor,
  handlers,
  onDelete,
}: SnapshotRowProps) {
  const { snapshot } = row;
  const gridProps = (column: number) => ({ 'data-grid': `${gridRow}:${column}`, tabIndex: tabStop === column ? 0 : -1 });
  // a snapshot without a usable id could not be found again to be changed
  const snapshotId = idOf(snapshot);
  return (
    <tr data-row="" aria-rowindex={rowIndex}>
      {items.map((item) => {
        if (item.kind === 'spacer') return <td key={`spacer${item.from}`} aria-hidden="true" style={SPACER_STYLE} />;
        const i = item.index;
        const column = allShown[i];
        const field = snapshotId === undefined ? undefined : column.field;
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
            onClick={() => handlers.openCell({ snapshotId: snapshotId ?? '', field })}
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
