import { describe, expect, it } from 'vitest';
import fc from 'fast-check';
import { LABEL_GAP, pieLabelPlacements, type Box, type PieGeometry } from './pieLabels';

const WIDE: PieGeometry = { width: 500, height: 250, outerRadius: 80 };
const NARROW: PieGeometry = { width: 250, height: 250, outerRadius: 80 };

const overlapping = (a: Box, b: Box) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

describe('pieLabelPlacements', () => {
  it.each([
    // a whole pie: its label left of the pie, right-aligned to it
    ['one slice', [10], [56], WIDE, [{ textAnchor: 'end', x: 250 - 80 - LABEL_GAP, y: expect.closeTo(125) }]],
    ['one slice in a narrow chart, its label past the edge', [10], [100], NARROW, [null]],
    ['halves, labelled above and below', [1, 1], [60, 60], WIDE, [{ textAnchor: 'middle' }, { textAnchor: 'middle' }]],
    ['a quarter at the right', [1, 3], [60, 60], WIDE, [{ textAnchor: 'start' }, { textAnchor: 'end' }]],
    ['slices of nothing', [0, -5, 10], [40, 40, 40], WIDE, [null, null, { textAnchor: 'end' }]],
    ['an empty pie', [0, 0], [40, 40], WIDE, [null, null]],
  ])('%s', (_case, values, widths, geometry, expected) => {
    const placements = pieLabelPlacements(values, widths, geometry);
    expect(placements).toEqual(expected.map((item) => (item === null ? null : expect.objectContaining(item))));
  });

  it('gives the larger of two crowded slices the label and leaves the smaller without', () => {
    // the three small slices lie just below three o'clock: the middle one's label would touch
    // both of its neighbours', which are far enough apart from each other
    const placements = pieLabelPlacements([80, 3, 2, 1], [90, 90, 90, 90], WIDE);
    expect(placements.map((label) => label !== null)).toEqual([true, true, false, true]);
  });

  it('keeps every label inside the chart, off the pie and clear of the others', () => {
    const geometry = fc.record({
      width: fc.integer({ min: 200, max: 900 }),
      height: fc.integer({ min: 200, max: 400 }),
      outerRadius: fc.integer({ min: 40, max: 100 }),
    });
    const slices = fc.array(fc.tuple(fc.double({ min: 0, max: 1000, noNaN: true }), fc.integer({ min: 10, max: 200 })), {
      minLength: 1,
      maxLength: 12,
    });
    fc.assert(
      fc.property(geometry, slices, (shape, pairs) => {
        const placements = pieLabelPlacements(
          pairs.map(([value]) => value),
          pairs.map(([, width]) => width),
          shape,
        );
        const boxes = placements.flatMap((label) => (label ? [label.box] : []));
        const [cx, cy] = [shape.width / 2, shape.height / 2];
        for (const [i, box] of boxes.entries()) {
          expect(box.left).toBeGreaterThanOrEqual(0);
          expect(box.top).toBeGreaterThanOrEqual(0);
          expect(box.right).toBeLessThanOrEqual(shape.width);
          expect(box.bottom).toBeLessThanOrEqual(shape.height);
          const corner = (x: number, y: number) => Math.hypot(x - cx, y - cy);
          const nearestX = Math.min(Math.max(cx, box.left), box.right);
          const nearestY = Math.min(Math.max(cy, box.top), box.bottom);
          expect(corner(nearestX, nearestY)).toBeGreaterThanOrEqual(shape.outerRadius);
          for (const other of boxes.slice(i + 1)) expect(overlapping(box, other)).toBe(false);
        }
      }),
    );
  });
});
