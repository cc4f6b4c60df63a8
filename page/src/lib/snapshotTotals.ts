// The sums of one snapshot, and the amount lookup that the table and the exports share.
import type { Account, Snapshot, SnapshotBalance } from './documents';
import { accountIdOf, amountOf, amountOfRecord, balancesOf, idOf, isHidden, isRecord, recordsIn } from './fields';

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

// The accounts by usable id, the first of each id; made once for many snapshots.
export type AccountsById = ReadonlyMap<string, Account>;

export function accountsById(accounts: readonly Account[]): AccountsById {
  const byId = new Map<string, Account>();
  for (const account of recordsIn<Account>(accounts)) {
    const id = idOf(account);
    if (id !== undefined && !byId.has(id)) byId.set(id, account);
  }
  return byId;
}

// Hidden accounts count in every total; an entry naming no account, or without an amount, is
// skipped. Any type other than "asset" counts as a liability, and any subtype other than
// "equity" as cash.
export function calculateTotals(snapshot: Snapshot, accounts: readonly Account[] | AccountsById): Totals {
  const byId = accounts instanceof Map ? accounts : accountsById(accounts as readonly Account[]);
  const totals = { ...ZERO_TOTALS };
  for (const entry of balancesOf<SnapshotBalance>(snapshot)) {
    const account = byId.get(accountIdOf(entry));
    const amount = amountOfRecord(entry);
    if (!account || amount === undefined) continue;
    if (account.type === 'asset') {
      totals.assets += amount;
      if (isHidden(account)) totals.hiddenAssets += amount;
      if (account.subtype === 'equity') totals.equity += amount;
      else totals.cash += amount;
    } else {
      totals.liabilities += amount;
      if (isHidden(account)) totals.hiddenLiabilities += amount;
    }
  }
  totals.netWorth = totals.assets - totals.liabilities;
  return totals;
}

// The amount of the first entry for the account as the document holds it (any type), or
// undefined when the snapshot has no entry for it.
export function storedAmount(snapshot: Snapshot, accountId: string): unknown {
  if (accountId === '' || !isRecord(snapshot) || !Array.isArray(snapshot.balances)) return undefined;
  const list: unknown[] = snapshot.balances;
  if (list.length <= FEW_ENTRIES) {
    const entry = list.find((balance) => isRecord(balance) && accountIdOf(balance) === accountId);
    return isRecord(entry) ? entry.amount : undefined;
  }
  return entryIndex(list).get(accountId);
}

// The amount of the first entry for the account, or undefined when the snapshot has none (or
// that entry's amount is no number).
export function snapshotAmount(snapshot: Snapshot, accountId: string): number | undefined {
  return amountOf(storedAmount(snapshot, accountId));
}

// A table asks every snapshot for the amount of every account: with many accounts the entries
// are looked up in an index made once per list of entries.
const FEW_ENTRIES = 16;
const entryIndexes = new WeakMap<unknown[], { length: number; amounts: Map<string, unknown> }>();

function entryIndex(list: unknown[]): Map<string, unknown> {
  const known = entryIndexes.get(list);
  if (known && known.length === list.length) return known.amounts;
  const amounts = new Map<string, unknown>();
  for (const entry of list) {
    const id = accountIdOf(entry);
    if (isRecord(entry) && id !== '' && !amounts.has(id)) amounts.set(id, entry.amount);
  }
  entryIndexes.set(list, { length: list.length, amounts });
  return amounts;
}
