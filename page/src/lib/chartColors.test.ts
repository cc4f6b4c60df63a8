import { describe, expect, it } from 'vitest';
import { contrastRatio, EXPENSE_COLORS, INCOME_COLORS, labelColor, LABEL_TEXT_COLOR } from './chartColors';

describe('labelColor', () => {
  it.each([
    ['#dc3545', '#dc3545'],
    ['#c82333', '#c82333'],
    ['#1e7e34', '#1e7e34'],
    // the pale ones of the tables, and the green and blue of the summary, read too faintly on white
    ['#f8adb7', LABEL_TEXT_COLOR],
    ['#ffd5dd', LABEL_TEXT_COLOR],
    ['#28a745', LABEL_TEXT_COLOR],
    ['#b8f7cd', LABEL_TEXT_COLOR],
  ])('labels a slice of %s in %s', (slice, label) => {
    expect(labelColor(slice)).toBe(label);
  });

  it('reaches 4.5:1 on white for every colour of both tables', () => {
    for (const color of [...EXPENSE_COLORS, ...INCOME_COLORS]) {
      expect(contrastRatio(labelColor(color), '#ffffff')).toBeGreaterThanOrEqual(4.5);
    }
  });

  it('measures contrast as WCAG does', () => {
    expect(contrastRatio('#000000', '#ffffff')).toBeCloseTo(21);
    expect(contrastRatio('#ffffff', '#777777')).toBeCloseTo(4.48, 2);
  });
});
