import { describe, expect, it } from 'vitest';
import { revealDelta } from './revealScroll';

// The view below two header rows (74 px) and right of the date column (100 px).
const view = { top: 74, left: 100, bottom: 400, right: 800 };
const cell = (top: number, left: number, height = 37, width = 120) => ({ top, left, bottom: top + height, right: left + width });

describe('revealDelta', () => {
  it.each([
    ['inside the view', cell(100, 200), { dx: 0, dy: 0 }],
    ['below it', cell(420, 200), { dx: 0, dy: 57 }],
    ['under the sticky headers', cell(60, 200), { dx: 0, dy: -14 }],
    ['beside the date column', cell(100, 40), { dx: -60, dy: 0 }],
    ['right of it and above it', cell(-300, 900), { dx: 220, dy: -374 }],
    ['larger than the view: its start is shown', cell(300, 50, 500, 1000), { dx: -50, dy: 226 }],
  ])('a cell %s', (_, element, delta) => {
    expect(revealDelta(element, view)).toEqual(delta);
  });
});
