import { describe, expect, it } from 'vitest';
import { including, OVERSCAN_ROWS, rowWindow } from './rowWindow';

describe('rowWindow', () => {
  it.each([
    ['the top, with the margin below', 0, 370, 120, { first: 0, end: 10 + OVERSCAN_ROWS }],
    ['scrolled into the middle', 37 * 50 + 10, 370, 120, { first: 50 - OVERSCAN_ROWS, end: 61 + OVERSCAN_ROWS }],
    ['the bottom', 37 * 120, 370, 120, { first: 120 - OVERSCAN_ROWS, end: 120 }],
    ['fewer rows than fit', 0, 370, 5, { first: 0, end: 5 }],
    ['no rows', 0, 370, 0, { first: 0, end: 0 }],
    ['a container not laid out yet', 0, -74, 120, { first: 0, end: OVERSCAN_ROWS }],
    ['scrolled past the end after rows were removed', 37 * 200, 370, 30, { first: 30, end: 30 }],
  ])('%s', (_, scrollTop, height, count, range) => {
    expect(rowWindow(scrollTop, height, 37, count)).toEqual(range);
  });

  it('widens to hold the open row', () => {
    expect(including({ first: 20, end: 40 }, 3)).toEqual({ first: 3, end: 40 });
    expect(including({ first: 20, end: 40 }, 55)).toEqual({ first: 20, end: 56 });
    expect(including({ first: 20, end: 40 }, 25)).toEqual({ first: 20, end: 40 });
    expect(including({ first: 20, end: 40 }, undefined)).toEqual({ first: 20, end: 40 });
    expect(including({ first: 20, end: 40 }, -1)).toEqual({ first: 20, end: 40 });
  });
});
