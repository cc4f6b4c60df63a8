// What a key pressed on a cell of the overview table does while no cell is open: the table's
// cells are one grid that the arrow keys move through, and Enter opens the cell it is on.

export interface GridCell {
  row: number;
  column: number;
}

export interface GridSize {
  rows: number;
  columns: number;
}

export interface GridKey {
  key: string;
  ctrlKey: boolean;
}

export type GridKeyEffect =
  // not a key of the grid: it does what it does anyway
  | { kind: 'none' }
  // the grid's focus goes to this cell, which may be the one it is on at an edge
  | { kind: 'focus'; to: GridCell }
  // open the cell, as a click on it does
  | { kind: 'activate' };

// how far PageUp and PageDown move: about one view of the table's rows
export const PAGE_ROWS = 10;

const clamp = (value: number, count: number) => Math.min(Math.max(value, 0), count - 1);

// The cell in the grid nearest to the one given: rows and columns come and go with each load.
export function clampCell(cell: GridCell, size: GridSize): GridCell {
  return { row: clamp(cell.row, size.rows), column: clamp(cell.column, size.columns) };
}

export function gridKeyEffect({ row, column }: GridCell, { key, ctrlKey }: GridKey, size: GridSize): GridKeyEffect {
  const to = (r: number, c: number): GridKeyEffect => ({ kind: 'focus', to: clampCell({ row: r, column: c }, size) });
  switch (key) {
    case 'Enter':
      return { kind: 'activate' };
    case 'ArrowUp':
      return to(row - 1, column);
    case 'ArrowDown':
      return to(row + 1, column);
    case 'ArrowLeft':
      return to(row, column - 1);
    case 'ArrowRight':
      return to(row, column + 1);
    case 'Home':
      return ctrlKey ? to(0, 0) : to(row, 0);
    case 'End':
      return ctrlKey ? to(size.rows - 1, size.columns - 1) : to(row, size.columns - 1);
    case 'PageUp':
      return to(row - PAGE_ROWS, column);
    case 'PageDown':
      return to(row + PAGE_ROWS, column);
    default:
      return { kind: 'none' };
  }
}
