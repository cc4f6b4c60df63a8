// A finance document of monthly snapshots over fifteen accounts (twelve assets, one of them
// hidden, and three liabilities), newest first, as the page writes it.

export const ACCOUNTS = 15;

export function snapshotDocumentText(months) {
  const accounts = Array.from({ length: ACCOUNTS }, (_, i) => ({
    id: `acc-${i}`,
    name: `Konto ${i + 1}`,
    type: i < 12 ? 'asset' : 'liability',
    ...(i < 12 ? { subtype: i % 3 === 0 ? 'equity' : 'cash' } : {}),
    order: i,
    ...(i === 11 ? { hidden: true } : {}),
  }));
  const snapshots = Array.from({ length: months }, (_, k) => {
    const year = 2025 - Math.floor(k / 12);
    const month = 12 - (k % 12);
    return {
      id: `snap-${k}`,
      date: `${year}-${String(month).padStart(2, '0')}-05`,
      balances: accounts.map((account, i) => ({ accountId: account.id, amount: 1000 * (i + 1) + 17 * (months - k) })),
    };
  });
  return JSON.stringify({ version: 1, data: { accounts, balances: [], snapshots } }, null, 2);
}
