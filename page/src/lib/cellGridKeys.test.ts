import { describe, expect, it } from 'vitest';
import { PAGE_ROWS, clampCell, gridKeyEffect } from './cellGridKeys';

const size = { rows: 18, columns: 5 };
const key = (name: string, ctrlKey = false) => ({ key: name, ctrlKey });

describe('gridKeyEffect', () => {
  it.each([
    ['ArrowDown', { row: 3, column: 2 }, { row: 4, column: 2 }],
    ['ArrowUp', { row: 3, column: 2 }, { row: 2, column: 2 }],
    ['ArrowRight', { row: 3, column: 2 }, { row: 3, column: 3 }],
    ['ArrowLeft', { row: 3, column: 2 }, { row: 3, column: 1 }],
    ['Home', { row: 3, column: 2 }, { row: 3, column: 0 }],
    ['End', { row: 3, column: 2 }, { row: 3, column: 4 }],
    ['PageDown', { row: 3, column: 2 }, { row: 3 + PAGE_ROWS, column: 2 }],
    // at the edges the focus stays where it is
    ['ArrowUp', { row: 0, column: 2 }, { row: 0, column: 2 }],
    ['ArrowDown', { row: 17, column: 2 }, { row: 17, column: 2 }],
    ['ArrowLeft', { row: 3, column: 0 }, { row: 3, column: 0 }],
    ['ArrowRight', { row: 3, column: 4 }, { row: 3, column: 4 }],
    ['PageDown', { row: 12, column: 2 }, { row: 17, column: 2 }],
    ['PageUp', { row: 4, column: 2 }, { row: 0, column: 2 }],
  ])('%s from %o moves to %o', (name, from, to) => {
    expect(gridKeyEffect(from, key(name), size)).toEqual({ kind: 'focus', to });
  });

  it('Ctrl+Home and Ctrl+End go to the first and the last cell of the table', () => {
    expect(gridKeyEffect({ row: 5, column: 3 }, key('Home', true), size)).toEqual({ kind: 'focus', to: { row: 0, column: 0 } });
    expect(gridKeyEffect({ row: 5, column: 3 }, key('End', true), size)).toEqual({ kind: 'focus', to: { row: 17, column: 4 } });
  });

  it('Enter opens the cell; Tab, letters and Escape are not the grid’s', () => {
    expect(gridKeyEffect({ row: 1, column: 1 }, key('Enter'), size)).toEqual({ kind: 'activate' });
    for (const name of ['Tab', 'Unidentified', 'a', 'Escape']) {
      expect(gridKeyEffect({ row: 1, column: 1 }, key(name), size)).toEqual({ kind: 'none' });
    }
  });
});

describe('clampCell', () => {
  it('keeps a cell whose row or column went away inside the grid', () => {
    expect(clampCell({ row: 20, column: 9 }, size)).toEqual({ row: 17, column: 4 });
    expect(clampCell({ row: -1, column: -1 }, size)).toEqual({ row: 0, column: 0 });
    expect(clampCell({ row: 2, column: 3 }, size)).toEqual({ row: 2, column: 3 });
  });
});
