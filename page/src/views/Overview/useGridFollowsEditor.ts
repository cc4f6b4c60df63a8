import { useLayoutEffect, useRef, type RefObject } from 'react';
import type { GridCell } from '../../lib/cellGridKeys';
import { gridElement } from './gridCells';
import type { EditorState } from './useCellEditor';

interface GridAndEditor {
  editor: EditorState | undefined;
  // the open cell's place in the grid; none while no cell is open or it is not in the grid
  openRow: number | undefined;
  openColumn: number | undefined;
  // the grid's Tab stop
  active: GridCell | undefined;
  setGridFocus: (cell: GridCell) => void;
  container: RefObject<HTMLElement | null>;
  reveal: (cell: HTMLElement) => void;
}

// The keyboard grid's focus and the cell editor hand over to each other.
export function useGridFollowsEditor({ editor, openRow, openColumn, active, setGridFocus, container, reveal }: GridAndEditor) {
  // The grid's focus follows the open cell, so that it is there when the editor closes.
  useLayoutEffect(() => {
    if (openRow !== undefined && openColumn !== undefined) setGridFocus({ row: openRow, column: openColumn });
  }, [openRow, openColumn, setGridFocus]);

  // Each newly open cell is scrolled into view, however it was opened.
  useLayoutEffect(() => {
    const input = container.current?.querySelector<HTMLElement>('.cell-input');
    const cell = input?.closest('td');
    if (cell) reveal(cell);
  }, [editor?.session, container, reveal]);

  // When the editor closes with the focus in it, the focus goes to its cell rather than to the page.
  const wasOpen = useRef(false);
  useLayoutEffect(() => {
    if (wasOpen.current && !editor && active && document.activeElement === document.body) {
      gridElement(container.current, active)?.focus({ preventScroll: true });
    }
    wasOpen.current = editor !== undefined;
  });
}
