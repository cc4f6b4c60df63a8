// What a snapshot adds up to: assets, liabilities and net worth, with hidden accounts counted
// like all others and entries of unknown accounts skipped.
import type { Account, Snapshot } from './documents';

export interface SnapshotSums {
  assets: number;
  liabilities: number;
  netWorth: number;
}

// Built once per document; with a repeated id the first account counts, as a search would find it.
export function accountsById(accounts: readonly Account[]): Map<string, Account> {
  const byId = new Map<string, Account>();
  for (const account of accounts) {
    if (!byId.has(account.id)) byId.set(account.id, account);
  }
  return byId;
}

export function snapshotSums(snapshot: Snapshot, accounts: ReadonlyMap<string, Account>): SnapshotSums {
  let assets = 0;
  let liabilities = 0;
  for (const entry of snapshot.balances) {
    const account = accounts.get(entry.accountId);
    if (!account) continue;
    // any type other than "asset" counts as a liability
    if (account.type === 'asset') assets += entry.amount;
    else liabilities += entry.amount;
  }
  return { assets, liabilities, netWorth: assets - liabilities };
}

// The first entry of the account decides; none means the snapshot has no amount for it.
export function amountOf(snapshot: Snapshot, accountId: string): number | undefined {
  return snapshot.balances.find((entry) => entry.accountId === accountId)?.amount;
}
