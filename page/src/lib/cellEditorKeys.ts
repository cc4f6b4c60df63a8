// What a key pressed in the overview's open cell does: the table is a grid of snapshot rows
// (newest first) and editable fields (in table order).

export interface OpenCell {
  snapshotId: string;
  // "date" or an account id
  field: string;
}

export interface EditorGrid {
  rowIds: readonly string[];
  fields: readonly string[];
}

export interface EditorKey {
  key: string;
  // WebKitGTK reports Shift+Tab with the key "Unidentified" and the code "Tab"
  code: string;
  shiftKey: boolean;
}

export type KeyEffect =
  // the key edits the text as usual
  | { kind: 'type' }
  // close without saving
  | { kind: 'cancel' }
  // save; the editor closes when the save succeeds
  | { kind: 'save' }
  // save, then open this cell whether or not the save succeeded
  | { kind: 'move'; to: OpenCell };

type Direction = 'left' | 'right' | 'up' | 'down';

function direction({ key, code, shiftKey }: EditorKey): Direction | undefined {
  if (key === 'Tab' || code === 'Tab') return shiftKey ? 'left' : 'right';
  if (key === 'ArrowUp') return 'up';
  if (key === 'ArrowDown') return 'down';
  return undefined;
}

// The neighbour in that direction, or undefined at the edge of the grid.
function neighbour(cell: OpenCell, towards: Direction, grid: EditorGrid): OpenCell | undefined {
  const column = grid.fields.indexOf(cell.field);
  const row = grid.rowIds.indexOf(cell.snapshotId);
  if (column < 0 || row < 0) return undefined;
  if (towards === 'left' || towards === 'right') {
    const field = grid.fields[column + (towards === 'right' ? 1 : -1)];
    return field === undefined ? undefined : { snapshotId: cell.snapshotId, field };
  }
  const snapshotId = grid.rowIds[row + (towards === 'down' ? 1 : -1)];
  return snapshotId === undefined ? undefined : { snapshotId, field: cell.field };
}

export function editorKeyEffect(cell: OpenCell, key: EditorKey, grid: EditorGrid): KeyEffect {
  if (key.key === 'Enter') return { kind: 'save' };
  if (key.key === 'Escape') return { kind: 'cancel' };
  const towards = direction(key);
  if (towards === undefined) return { kind: 'type' };
  const to = neighbour(cell, towards, grid);
  return to === undefined ? { kind: 'save' } : { kind: 'move', to };
}
