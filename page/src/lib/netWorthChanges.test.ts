import { describe, expect, it } from 'vitest';
import { changeClass, formatChange, netWorthChanges } from './netWorthChanges';

describe('netWorthChanges', () => {
  it('compares each row with the next older one and with the row twelve back, or the oldest near the bottom', () => {
    // fourteen rows, newest first; row i holds 1000 + i² so that every difference is distinct
    const netWorths = Array.from({ length: 14 }, (_, i) => 1000 + i * i);
    const changes = netWorthChanges(netWorths);
    expect(changes[0]).toEqual({ monthly: -1, long: -144 });
    expect(changes[1]).toEqual({ monthly: -3, long: 1 - 169 });
    expect(changes[5]).toEqual({ monthly: 25 - 36, long: 25 - 169 });
    expect(changes[12]).toEqual({ monthly: 144 - 169, long: 144 - 169 });
    expect(changes[13]).toEqual({ monthly: undefined, long: undefined });
  });

  it('has nothing to compare for one row and none for no rows', () => {
    expect(netWorthChanges([500])).toEqual([{ monthly: undefined, long: undefined }]);
    expect(netWorthChanges([])).toEqual([]);
  });
});

describe('formatChange and changeClass', () => {
  it.each([
    [1234.5, '+1\u00a0235\u00a0kr', 'positive'],
    [0, '0\u00a0kr', 'positive'],
    [-50, '\u221250\u00a0kr', 'negative'],
    [undefined, '-', 'negative'],
  ])('%s reads %s with class %s', (change, text, css) => {
    expect(formatChange(change)).toBe(text);
    expect(changeClass(change)).toBe(css);
  });
});
