// Changes to the finance document, as pure functions of its data.
import type { Account, FinanceData, Snapshot, SnapshotBalance } from './documents';
import { snapshotDateOf } from './months';
import { replaceExisting, replaceOrAppend, sameId, sortNewestFirst, withoutId } from './records';

export function withAccount(data: FinanceData, account: Account): FinanceData {
  return { ...data, accounts: replaceOrAppend(data.accounts, account, sameId(account)) };
}

// The account's amounts go from every snapshot and from the top-level balances; the snapshots stay.
export function withoutAccount(data: FinanceData, accountId: string): FinanceData {
  const keep = (balance: SnapshotBalance) => balance.accountId !== accountId;
  return {
    accounts: withoutId(data.accounts, accountId),
    balances: data.balances.filter(keep),
    snapshots: data.snapshots.map((snapshot) => ({ ...snapshot, balances: snapshot.balances.filter(keep) })),
  };
}

// A saved snapshot takes the place of the one with the same date, whatever its id.
export function withSnapshot(data: FinanceData, snapshot: Snapshot): FinanceData {
  const sameDate = (item: Snapshot) => item.date === snapshot.date;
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
