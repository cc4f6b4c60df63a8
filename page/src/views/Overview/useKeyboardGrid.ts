import { useLayoutEffect, useMemo, useRef, useState, type FocusEvent, type KeyboardEvent, type RefObject } from 'react';
import { clampCell, gridKeyEffect, type GridCell } from '../../lib/cellGridKeys';
import type { OpenCell } from '../../lib/cellEditorKeys';
import { idOf } from '../../lib/fields';
import type { RowData, TableColumn } from '../../lib/overviewTable';
import { nearestRowInView } from '../../lib/rowWindow';
import { gridElement, isGridCell, placeOf } from './gridCells';
import type { EditorState } from './useCellEditor';
import { useGridFollowsEditor } from './useGridFollowsEditor';
import type { TableView } from './useTableViewport';

interface GridInput {
  rows: readonly RowData[];
  columns: readonly TableColumn[];
  editor: EditorState | undefined;
  // the open cell's row and column among those shown, -1 for one not found
  editorRow: number | undefined;
  editorColumn: number | undefined;
  view: Pick<TableView, 'scrollTop' | 'height' | 'rowHeight'>;
  container: RefObject<HTMLElement | null>;
  reveal: (cell: HTMLElement) => void;
  openCell: (cell: OpenCell) => void;
}

export interface KeyboardGrid {
  // each shown column's place in the grid: none for a column without editable cells
  gridColumns: readonly (number | undefined)[];
  // the place of the rows' delete buttons
  deleteColumn: number;
  // the cell that is the grid's one Tab stop; none in an empty table
  active: GridCell | undefined;
  // for the table's body
  onKeyDown: (event: KeyboardEvent<HTMLElement>) => void;
  onFocus: (event: FocusEvent<HTMLElement>) => void;
  onBlur: (event: FocusEvent<HTMLElement>) => void;
}

// The grid of the keyboard: the editable cells of every row and its delete button, one Tab
// stop among them that the arrow keys move.
export function useKeyboardGrid(input: GridInput): KeyboardGrid {
  const { rows, columns, editor, editorRow, editorColumn, view, container, reveal, openCell } = input;
  const gridColumns = useMemo(() => {
    let next = 0;
    return columns.map((column) => (column.field === undefined ? undefined : next++));
  }, [columns]);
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

  useGridFollowsEditor({
    editor,
    openRow: editor && rows[editorRow!] ? editorRow : undefined,
    openColumn: editor && gridColumns[editorColumn!],
    active,
    setGridFocus,
    container,
    reveal,
  });

  const [activeRow, activeColumn] = [active?.row, active?.column];
  useLayoutEffect(() => {
    if (!focusMoved.current || activeRow === undefined || activeColumn === undefined) return;
    focusMoved.current = false;
    const element = gridElement(container.current, { row: activeRow, column: activeColumn });
    if (!element) return;
    element.focus({ preventScroll: true });
    reveal(element.closest('td') ?? element);
  }, [activeRow, activeColumn, container, reveal]);

  const onKeyDown = (event: KeyboardEvent<HTMLElement>) => {
    const target = event.target as HTMLElement;
    if (!active || !isGridCell(target)) return;
    const effect = gridKeyEffect(active, event, gridSize);
    if (effect.kind === 'none') return;
    if (effect.kind === 'activate') {
      // the delete button is pressed by Enter as any button is
      const field = columns[gridColumns.indexOf(active.column)]?.field;
      if (field === undefined) return;
      event.preventDefault();
      const snapshotId = idOf(rows[active.row].snapshot);
      if (snapshotId !== undefined) openCell({ snapshotId, field });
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
  const onFocus = (event: FocusEvent<HTMLElement>) => {
    setFocusInside(true);
    const place = placeOf(event.target);
    if (place === undefined) return;
    setGridFocus((current) => (current.row === place.row && current.column === place.column ? current : place));
  };

  const onBlur = (event: FocusEvent<HTMLElement>) => {
    if (!event.currentTarget.contains(event.relatedTarget)) setFocusInside(false);
  };

  return { gridColumns, deleteColumn: gridSize.columns - 1, active, onKeyDown, onFocus, onBlur };
}
