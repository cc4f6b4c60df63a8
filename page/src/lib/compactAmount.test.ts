import { describe, expect, it } from 'vitest';
import { formatCompactAmount } from './compactAmount';

describe('formatCompactAmount', () => {
  it.each([
    [1_500_000, '1.5 Mkr'],
    [2_000_000, '2.0 Mkr'],
    [1_000_000, '1.0 Mkr'],
    [999_999, '1000 kkr'],
    [12_500, '13 kkr'],
    [1_000, '1 kkr'],
    [999, '999 kr'],
    [750, '750 kr'],
    [0, '0 kr'],
    [12.5, '12.5 kr'],
    // exact halves go away from zero, also where the binary value lies just below the half
    [1_450_000, '1.5 Mkr'],
    [1_250_000, '1.3 Mkr'],
    [2_500, '3 kkr'],
    [1_449_999, '1.4 Mkr'],
    // negatives: the size decides the unit, the sign stays in front
    [-1_500_000, '-1.5 Mkr'],
    [-1_450_000, '-1.5 Mkr'],
    [-12_500, '-13 kkr'],
    [-2_500, '-3 kkr'],
    [-999_999, '-1000 kkr'],
    [-1_000, '-1 kkr'],
    [-750, '-750 kr'],
  ])('%d gives %s', (value, label) => {
    expect(formatCompactAmount(value)).toBe(label);
  });
});
