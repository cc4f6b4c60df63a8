// The money format of every view: whole kronor, rounded half away from zero.
const kronor = new Intl.NumberFormat('sv-SE', {
  style: 'currency',
  currency: 'SEK',
  minimumFractionDigits: 0,
  maximumFractionDigits: 0,
  roundingMode: 'halfExpand',
});

export function formatCurrency(amount: number): string {
  return kronor.format(amount);
}
