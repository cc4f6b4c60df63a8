import { describe, expect, it } from 'vitest';
import fc from 'fast-check';
import { valueTicks } from './chartTicks';
import { compactAmountStep, formatCompactAmount } from './compactAmount';

const labels = (ticks: number[]) => ticks.map(formatCompactAmount);
const wholeThousands = () => 1000;

describe('valueTicks', () => {
  it.each([
    // net worth of a demonstration profile: 50 kkr steps would read -1.7, -1.7, -1.6 ...
    ['millions below 0', [-1_700_000, -1_620_000, -1_530_295], ['-1.7 Mkr', '-1.6 Mkr', '-1.5 Mkr']],
    ['thousands from 0', [190_000, 280_000], ['0 kr', '100 kkr', '200 kkr', '300 kkr']],
    ['kronor', [3, 12.5], ['0 kr', '5 kr', '10 kr', '15 kr']],
    ['across a thousand', [0, 1_200], ['0 kr', '1 kkr', '2 kkr']],
    ['across a million from 0', [990_000, 1_010_000], ['0 kr', '500 kkr', '1.0 Mkr', '1.5 Mkr']],
    ['across a million below 0', [-1_020_000, -980_000], ['-1.1 Mkr', '-1.0 Mkr', '-900 kkr']],
    ['one value below 0', [-1_530_295], ['-1.7 Mkr', '-1.6 Mkr', '-1.5 Mkr', '-1.4 Mkr', '-1.3 Mkr']],
    ['both signs', [-250_000, 400_000], ['-400 kkr', '-200 kkr', '0 kr', '200 kkr', '400 kkr']],
    ['only zeros', [0, 0], ['0 kr']],
    ['no finite value', [Number.NaN, Infinity], []],
    ['values a hair apart', [5e-324], ['0 kr', '0.000001 kr']],
    ['finite values among others', [Number.NaN, 5, -Infinity], ['0 kr', '2 kr', '4 kr', '6 kr']],
  ])('%s', (_case, values, expected) => {
    expect(labels(valueTicks(values, compactAmountStep))).toEqual(expected);
  });

  it('steps by whole thousands where the labels round to thousands', () => {
    expect(valueTicks([120, 300], wholeThousands)).toEqual([0, 1000]);
    expect(valueTicks([0, 2_400, 9_100], wholeThousands)).toEqual([0, 5000, 10_000]);
  });

  it('covers every value with at most five ticks whose labels differ', () => {
    const amount = fc.double({ min: -1e10, max: 1e10, noNaN: true });
    fc.assert(
      fc.property(fc.array(amount, { minLength: 1, maxLength: 20 }), (values) => {
        const ticks = valueTicks(values, compactAmountStep);
        expect(ticks.length).toBeGreaterThan(0);
        expect(ticks.length).toBeLessThanOrEqual(5);
        expect(ticks[0]).toBeLessThanOrEqual(Math.min(0, ...values));
        expect(ticks.at(-1)).toBeGreaterThanOrEqual(Math.max(...values));
        expect(new Set(labels(ticks)).size).toBe(ticks.length);
      }),
    );
  });
});
