// The sums of one snapshot, and the amount lookup that the table and the exports share.
import type { Account, Snapshot } from './documents';

export interface Totals {
  assets: number;
  cash: number;
  equity: number;
  liabilities: number;
  netWorth: number;
  // how much of assets and liabilities comes from hidden accounts
  hiddenAssets: number;
  hiddenLiabilities: number;
}

export const ZERO_TOTALS: Totals = {
  assets: 0,
  cash: 0,
  equity: 0,
  liabilities: 0,
  netWorth: 0,
  hiddenAssets: 0,
  hiddenLiabilities: 0,
};

// Hidden accounts count in every total; an entry naming no account is skipped. Any type other
// than "asset" counts as a liability, and any subtype other than "equity" as cash.
export function calculateTotals(snapshot: Snapshot, accounts: readonly Account[]): Totals {
  const byId = new Map(accounts.map((account) => [account.id, account]));
  const totals = { ...ZERO_TOTALS };
  for (const { accountId, amount } of snapshot.balances) {
    const account = byId.get(accountId);
    if (!account) continue;
    if (account.type === 'asset') {
      totals.assets += amount;
      if (account.hidden) totals.hiddenAssets += amount;
      if (account.subtype === 'equity') totals.equity += amount;
      else totals.cash += amount;
    } else {
      totals.liabilities += amount;
      if (account.hidden) totals.hiddenLiabilities += amount;
    }
  }
  totals.netWorth = totals.assets - totals.liabilities;
  return totals;
}

// The amount of the first entry for the account, or undefined when the snapshot has none.
export function snapshotAmount(snapshot: Snapshot, accountId: string): number | undefined {
  return snapshot.balances.find((balance) => balance.accountId === accountId)?.amount;
}
