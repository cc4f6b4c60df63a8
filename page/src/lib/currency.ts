// The money format of every view: whole kronor, rounded half away from zero.
const kronor = new Intl.NumberFormat('sv-SE', {
  style: 'currency',
  currency: 'SEK',
  minimumFractionDigits: 0,
  maximumFractionDigits: 0,
  roundingMode: 'halfExpand',
});

// No amount (NaN, as a sum of infinite amounts gives) shows as nothing, never as "NaN kr".
export function formatCurrency(amount: number): string {
  return typeof amount === 'number' && !Number.isNaN(amount) ? kronor.format(amount) : '';
}
