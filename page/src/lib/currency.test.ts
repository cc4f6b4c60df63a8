import { describe, expect, it } from 'vitest';
import { formatCurrency } from './currency';

// U+00A0 no-break space, U+2212 minus sign.
describe('formatCurrency', () => {
  it.each([
    [1234.5, '1\u00a0235\u00a0kr'],
    [-50, '\u221250\u00a0kr'],
    [0, '0\u00a0kr'],
    [0.5, '1\u00a0kr'],
    [-2.5, '\u22123\u00a0kr'],
    [999.49, '999\u00a0kr'],
    [-1234567.5, '\u22121\u00a0234\u00a0568\u00a0kr'],
  ])('formats %d as %j', (amount, text) => {
    expect(formatCurrency(amount)).toBe(text);
  });
});
