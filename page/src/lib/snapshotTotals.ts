// The amount of each account in one snapshot, which every reader takes, and the sums of a snapshot.
import type { Account, Snapshot, SnapshotBalance } from './documents';
import { accountIdOf, amountOf, idOf, isHidden, isRecord, recordsIn } from './fields';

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

// Hidden accounts count in every total, each account once; an entry naming no account, or
// without an amount, is skipped. Any type other than "asset" counts as a liability, and any
// subtype other than "equity" as cash.
export function calculateTotals(snapshot: Snapshot, accounts: readonly Account[] | AccountsById): Totals {
  const byId = accounts instanceof Map ? accounts : accountsById(accounts as readonly Account[]);
  const totals = { ...ZERO_TOTALS };
  for (const [accountId, stored] of storedAmounts(snapshot)) {
    const account = byId.get(accountId);
    const amount = amountOf(stored);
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

// The amount that counts for the account as the document holds it (any type), or undefined
// when the snapshot has no entry for it.
export function storedAmount(snapshot: Snapshot, accountId: string): unknown {
  return storedAmounts(snapshot).get(accountId);
}

// The amount that counts for the account, or undefined when the snapshot has none that is a number.
export function snapshotAmount(snapshot: Snapshot, accountId: string): number | undefined {
  return amountOf(storedAmount(snapshot, accountId));
}

// One entry per account that has an amount, at the place of its first entry, with the amount
// that counts: what an import's merge and a copied row keep of a snapshot.
export function countedEntries(snapshot: Snapshot): SnapshotBalance[] {
  return [...storedAmounts(snapshot)].flatMap(([accountId, stored]) => {
    const amount = amountOf(stored);
    return amount === undefined ? [] : [{ accountId, amount }];
  });
}

const NO_AMOUNTS: ReadonlyMap<string, unknown> = new Map();
// A table asks every snapshot for the amount of every account: the amounts are found once per
// list of entries.
const amountIndexes = new WeakMap<unknown[], { length: number; amounts: Map<string, unknown> }>();

// By account id, in the order of each account's first entry, the amount that counts. A document
// written elsewhere may hold several entries of one account: the last of them with a number
// counts, as an import's merge keeps it. An account without one has the amount of its last
// entry as stored (text, null), which only the export writes out.
function storedAmounts(snapshot: Snapshot): ReadonlyMap<string, unknown> {
  if (!isRecord(snapshot) || !Array.isArray(snapshot.balances)) return NO_AMOUNTS;
  const list: unknown[] = snapshot.balances;
  const known = amountIndexes.get(list);
  if (known && known.length === list.length) return known.amounts;
  const amounts = new Map<string, unknown>();
  const withNumber = new Set<string>();
  for (const entry of list) {
    const id = accountIdOf(entry);
    if (!isRecord(entry) || id === '') continue;
    if (amountOf(entry.amount) !== undefined) withNumber.add(id);
    else if (withNumber.has(id)) continue;
    amounts.set(id, entry.amount);
  }
  amountIndexes.set(list, { length: list.length, amounts });
  return amounts;
}
