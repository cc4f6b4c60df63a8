// Changes to the finance document, as pure functions of its data.
import type { Account, FinanceData, Snapshot } from './documents';
import { snapshotDateOf } from './months';
import { accountIdOf, dateOf, idOf, isRecord } from './fields';
import { replaceExisting, replaceOrAppend, sameId, sortNewestFirst, withoutId } from './records';

export const NO_USABLE_ID = 'The record has no usable id';

// An account without a usable id could only be appended as a copy: it cannot be saved.
export function withAccount(data: FinanceData, account: Account): FinanceData {
  if (idOf(account) === undefined) throw new Error(NO_USABLE_ID);
  return { ...data, accounts: replaceOrAppend(data.accounts, account, sameId(account)) };
}

// The account's amounts go from every snapshot and from the top-level balances; the snapshots
// stay. Entries and snapshots of any other shape are kept as they are.
export function withoutAccount(data: FinanceData, accountId: string): FinanceData {
  if (idOf({ id: accountId }) === undefined) throw new Error(NO_USABLE_ID);
  const keep = (balance: unknown) => !isRecord(balance) || accountIdOf(balance) !== accountId;
  const withoutEntries = (snapshot: Snapshot) => {
    if (!isRecord(snapshot) || !Array.isArray(snapshot.balances) || snapshot.balances.every(keep)) return snapshot;
    return { ...snapshot, balances: snapshot.balances.filter(keep) };
  };
  return {
    ...data,
    accounts: withoutId(data.accounts, accountId),
    balances: Array.isArray(data.balances) ? data.balances.filter(keep) : data.balances,
    snapshots: data.snapshots.map(withoutEntries),
  };
}

// A saved snapshot takes the place of the one with the same date, whatever its id.
export function withSnapshot(data: FinanceData, snapshot: Snapshot): FinanceData {
  const sameDate = (item: Snapshot) => isRecord(item) && dateOf(item) === snapshot.date;
  return { ...data, snapshots: sortNewestFirst(replaceOrAppend(data.snapshots, snapshot, sameDate)) };
}

// An edited snapshot may move to a date another snapshot already has.
export function withSnapshotReplaced(data: FinanceData, snapshot: Snapshot): FinanceData {
  const snapshots = replaceExisting(data.snapshots, snapshot, sameId(snapshot), 'Snapshot not found');
  return { ...data, snapshots: sortNewestFirst(snapshots) };
}

export function withoutSnapshot(data: FinanceData, snapshotId: string): FinanceData {
  return { ...data, snapshots: withoutId(data.snapshots, snapshotId) };
}

// The 5th of this month and of the two before it in the local calendar, newest first.
export function firstSnapshotDates(today: Date): string[] {
  return [0, 1, 2].map((monthsBack) => {
    const fifth = new Date(today.getFullYear(), today.getMonth() - monthsBack, 5);
    return snapshotDateOf(fifth.getFullYear(), fifth.getMonth() + 1);
  });
}
