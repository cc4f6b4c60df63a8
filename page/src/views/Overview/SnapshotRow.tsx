import { memo } from 'react';
import clsx from 'clsx';
import type { ColumnItem } from '../../lib/columnWindow';
import type { Snapshot } from '../../lib/documents';
import { idOf } from '../../lib/fields';
import type { RowData, TableColumn } from '../../lib/overviewTable';
import { CellEditor } from './CellEditor';
import { SPACER_STYLE } from './columnWidths';
import { gridPlace } from './gridCells';
import type { CellEditing, EditorState } from './useCellEditor';

export type EditorHandlers = Pick<CellEditing, 'openCell' | 'setText' | 'keyDown' | 'blur'>;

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

// One snapshot's row of the overview table; a scroll or a move of the open cell renders
// again only the rows whose props it changes.
export const SnapshotRow = memo(function SnapshotRow({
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
  const gridProps = (column: number) => ({ 'data-grid': gridPlace(gridRow, column), tabIndex: tabStop === column ? 0 : -1 });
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
