// The ticks of a chart's value axis: round values whose labels all differ.

// Steps of 1, 2 or 5 times a power of ten.
const NICE_FACTORS = [1, 2, 5];

// The smallest difference that a label shows at a value's size. A step that is a multiple of it
// at the largest tick gives every tick a label of its own that reads exactly as its value.
export type ShownStep = (size: number) => number;

// No step below a millionth of a krona, however close the values lie.
const SMALLEST_POWER = -6;

// Removes the binary noise of k × step (0.30000000000000004).
const tidy = (value: number) => Number(value.toPrecision(12));

const isMultiple = (step: number, of: number) => of <= 0 || Math.abs(step / of - Math.round(step / of)) < 1e-9;

/**
 * At most maxTicks ticks from the lowest value to the highest, or from 0 when no value is below
 * it, evenly spaced by the smallest round step that the labels can show; none when there is no
 * finite value.
 */
export function valueTicks(values: readonly number[], shownStep: ShownStep, maxTicks = 5): number[] {
  let low = 0;
  let high = -Infinity;
  for (const value of values) {
    if (!Number.isFinite(value)) continue;
    low = Math.min(low, value);
    high = Math.max(high, value);
  }
  if (high === -Infinity) return [];
  if (low === high) {
    if (low === 0) return [0];
    // one value below 0 throughout: an axis around it
    const margin = Math.abs(low) / 10;
    low -= margin;
    high += margin;
  }
  for (let power = Math.max(Math.floor(Math.log10((high - low) / (maxTicks - 1))), SMALLEST_POWER); ; power++) {
    for (const factor of NICE_FACTORS) {
      const step = tidy(factor * 10 ** power);
      // the quotient of a value a hair from 0 can round to 0 itself
      let first = Math.floor(low / step);
      if (first * step > low) first -= 1;
      let last = Math.ceil(high / step);
      if (last * step < high) last += 1;
      if (last - first + 1 > maxTicks) continue;
      const ticks = Array.from({ length: last - first + 1 }, (_, i) => tidy((first + i) * step));
      if (isMultiple(step, shownStep(Math.max(...ticks.map(Math.abs))))) return ticks;
    }
  }
}
