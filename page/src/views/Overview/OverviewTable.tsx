import { memo, useCallback, useLayoutEffect, useMemo, useRef, useState } from 'react';
import clsx from 'clsx';
import type { Snapshot } from '../../lib/documents';
import type { OverviewColumns } from '../../lib/overviewColumns';
import { longestTexts, tableColumns, type RowData, type TableColumn } from '../../lib/overviewTable';
import { including, rowWindow } from '../../lib/rowWindow';
import { SpacerRow } from '../../components/SpacerRow';
import { CellEditor } from './CellEditor';
import { idOf, recordKeys, sameUsableId } from '../../lib/fields';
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
  const editorRow = editor && rows.findIndex((row) => sameUsableId(row.snapshot, { id: editor.cell.snapshotId }));
  const rowKeys = useMemo(() => recordKeys(rows.map((row) => row.snapshot)), [rows]);
  const range = including(rowWindow(view.scrollTop, view.height, view.rowHeight, rows.length), editorRow);
  const spacer = (count: number) => <SpacerRow rows={count} rowHeight={view.rowHeight} columns={shown.length + 1} />;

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
        <tbody ref={body}>
          {spacer(range.first)}
          {rows.slice(range.first, range.end).map((row, i) => (
            <SnapshotRow
              key={rowKeys[range.first + i]}
              rowIndex={range.first + i + 3}
              row={row}
              texts={texts[range.first + i]}
              columns={shown}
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
  row: RowData;
  texts: readonly string[];
  columns: readonly TableColumn[];
  // only the row of the open cell gets the editor, so the others keep their props
  editor: EditorState | undefined;
  handlers: EditorHandlers;
  onDelete: (snapshot: Snapshot) => void;
}

const SnapshotRow = memo(function SnapshotRow({ rowIndex, row, texts, columns, editor, handlers, onDelete }: SnapshotRowProps) {
  const { snapshot } = row;
  // a snapshot without a usable id could not be found again to be changed
  const snapshotId = idOf(snapshot);
  return (
    <tr data-row="" aria-rowindex={rowIndex}>
      {columns.map((column, i) => {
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
          <td key={column.key} className={className} onClick={() => handlers.openCell({ snapshotId: snapshotId ?? '', field })}>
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
        <button type="button" className="delete-row-btn" title="Ta bort månadskoll" onClick={() => onDelete(snapshot)}>
          ×
        </button>
      </td>
    </tr>
  );
});
