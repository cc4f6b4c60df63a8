import { useCallback, useRef, useState, type FocusEvent, type KeyboardEvent } from 'react';
import type { FinanceData, Snapshot } from '../../lib/documents';
import { editorKeyEffect, type OpenCell } from '../../lib/cellEditorKeys';
import { cellChange, cellEditText } from '../../lib/snapshotCells';
import { updateSnapshotWith } from '../../services/financeService';
import { changedOrReported } from '../reportedChange';
import { CELL_SAVE_FAILED } from './changeFailures';
import { idOf } from '../../lib/fields';

// Only a snapshot with a usable id can be found again to be changed.
const named = (snapshot: Snapshot, snapshotId: string) => idOf(snapshot) !== undefined && snapshot.id === snapshotId;

export interface EditorState {
  cell: OpenCell;
  text: string;
  // each opening of a cell is a session of its own, so that a save that ends late does not
  // close a cell opened meanwhile
  session: number;
}

export interface CellEditing {
  editor: EditorState | undefined;
  openCell: (cell: OpenCell) => void;
  setText: (text: string) => void;
  keyDown: (event: KeyboardEvent<HTMLInputElement>) => void;
  blur: (session: number, event: FocusEvent<HTMLInputElement>) => void;
}

const sameCell = (a: OpenCell, b: OpenCell) => a.snapshotId === b.snapshotId && a.field === b.field;

// Opening, saving and moving between the cells of the overview table. The handlers keep their
// identity across renders, so that the rows without the open cell need not render again.
export function useCellEditor(
  snapshots: readonly Snapshot[],
  fields: readonly string[],
  // shows the document as the save answers it
  show: (data: FinanceData) => void,
): CellEditing {
  const [editor, setEditor] = useState<EditorState>();
  const latest = useRef({ snapshots, fields, editor, show });
  latest.current = { snapshots, fields, editor, show };
  const lastSession = useRef(0);
  const openSession = useRef(0);
  // sessions whose save is running
  const saving = useRef(new Set<number>());

  const close = useCallback((session: number) => {
    if (openSession.current !== session) return;
    openSession.current = 0;
    setEditor(undefined);
  }, []);

  // The text a cell opens with, from the snapshots as they are now.
  const textOf = useCallback((cell: OpenCell): string | undefined => {
    const snapshot = latest.current.snapshots.find((item) => named(item, cell.snapshotId));
    return snapshot && cellEditText(snapshot, cell.field);
  }, []);

  const open = useCallback((cell: OpenCell, text: string) => {
    const session = ++lastSession.current;
    openSession.current = session;
    setEditor({ cell, text, session });
  }, []);

  // Writes the open cell's text and shows the document written; a refused text or a failed
  // write leaves the cell open. Until all is done the cell's keys and blur do nothing.
  const save = useCallback(
    async (state: EditorState, closeAfter: boolean) => {
      const { snapshots, show } = latest.current;
      if (!snapshots.some((snapshot) => named(snapshot, state.cell.snapshotId))) return;
      saving.current.add(state.session);
      try {
        const result = cellChange(state.cell.field, state.text);
        if (!result.ok) {
          alert(result.message);
          return;
        }
        const change = async () => show(await updateSnapshotWith(state.cell.snapshotId, result.change));
        if (!(await changedOrReported(change, CELL_SAVE_FAILED))) return;
        if (closeAfter) close(state.session);
      } finally {
        saving.current.delete(state.session);
      }
    },
    [close],
  );

  const openCell = useCallback(
    (cell: OpenCell) => {
      const current = latest.current.editor;
      // a click inside the open input keeps what was typed
      if (current && sameCell(current.cell, cell)) return;
      const text = textOf(cell);
      if (text !== undefined) open(cell, text);
    },
    [open, textOf],
  );

  const setText = useCallback((text: string) => {
    setEditor((current) => current && { ...current, text });
  }, []);

  const keyDown = useCallback(
    (event: KeyboardEvent<HTMLInputElement>) => {
      const { editor: state, snapshots, fields } = latest.current;
      if (!state) return;
      const { key, code, shiftKey } = event;
      const rowIds = snapshots.map((snapshot) => snapshot.id);
      const effect = editorKeyEffect(state.cell, { key, code, shiftKey }, { rowIds, fields });
      if (effect.kind === 'type') return;
      event.preventDefault();
      if (saving.current.has(state.session)) return;
      if (effect.kind === 'cancel') {
        close(state.session);
      } else if (effect.kind === 'save') {
        void save(state, true);
      } else {
        // the next cell's text as it stands before the save; it opens whatever the save gives
        const text = textOf(effect.to) ?? '';
        void save(state, false).then(() => {
          if (openSession.current === state.session) open(effect.to, text);
        });
      }
    },
    [close, open, save, textOf],
  );

  // Only the input of this session counts: one that goes away as the next cell opens does not.
  const blur = useCallback(
    (session: number, event: FocusEvent<HTMLInputElement>) => {
      const state = latest.current.editor;
      if (state?.session !== session || saving.current.has(session)) return;
      // The window losing the focus (an alert box, another program) is not leaving the field:
      // the input then stays the document's active element.
      if (document.activeElement === event.currentTarget) return;
      void save(state, true);
    },
    [save],
  );

  return { editor, openCell, setText, keyDown, blur };
}
