import { describe, expect, it } from 'vitest';
import { including, nearestRowInView, OVERSCAN_ROWS, rowWindow } from './rowWindow';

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

describe('nearestRowInView', () => {
  // ten rows of 37 pixels fit in view
  it.each([
    ['a row in view is itself', 33, 37 * 30, 370, 60, 33],
    ['a row above the view: the first wholly in view', 2, 37 * 30 + 10, 370, 60, 31],
    ['a row below the view: the last wholly in view', 55, 37 * 30, 370, 60, 39],
    ['a row past the last row of a short table', 8, 0, 370, 5, 4],
    ['a view lower than one row', 0, 37 * 3 + 5, 20, 60, 3],
  ])('%s', (_, row, scrollTop, height, count, nearest) => {
    expect(nearestRowInView(row, scrollTop, height, 37, count)).toBe(nearest);
  });
});
