// The value-axis labels of the charts: millions with one decimal, thousands without, else kronor.
// Intl rounds the decimal value itself, so an exact half goes away from zero (toFixed would round
// 1.45 down, as it sees the binary value just below it).
function fixedDecimals(digits: number): Intl.NumberFormat {
  return new Intl.NumberFormat('en-US', {
    minimumFractionDigits: digits,
    maximumFractionDigits: digits,
    roundingMode: 'halfExpand',
    useGrouping: false,
  });
}

const millions = fixedDecimals(1);
const thousands = fixedDecimals(0);

export function formatCompactAmount(value: number): string {
  const size = Math.abs(value);
  if (size >= 1_000_000) return `${millions.format(value / 1_000_000)} Mkr`;
  if (size >= 1_000) return `${thousands.format(value / 1_000)} kkr`;
  return `${String(value)} kr`;
}

// The smallest difference between two labels at a value's size: 0.1 Mkr, 1 kkr, or any for kronor.
export function compactAmountStep(size: number): number {
  if (Math.abs(size) >= 1_000_000) return 100_000;
  if (Math.abs(size) >= 1_000) return 1_000;
  return 0;
}
