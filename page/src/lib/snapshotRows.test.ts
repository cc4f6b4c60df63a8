import { describe, expect, it } from 'vitest';
import type { Account } from './documents';
import { copiedSnapshotRow, emptySnapshotRow } from './snapshotRows';
import { snapshot } from '../test/documentFixtures';

const ACCOUNTS: Account[] = [
  { id: 'loan', name: 'Lån', type: 'liability' },
  { id: 'bank', name: 'Bank', type: 'asset', subtype: 'cash', hidden: true },
];

describe('new rows', () => {
  const now = new Date();
  const thisMonth = `${now.getFullYear()}-${String(now.getMonth() + 1).padStart(2, '0')}-05`;

  it('an empty row has a 0 for every account, hidden ones included, in document order', () => {
    expect(emptySnapshotRow(ACCOUNTS, [], 'new')).toEqual({
      id: 'new',
      date: thisMonth,
      balances: [
        { accountId: 'loan', amount: 0 },
        { accountId: 'bank', amount: 0 },
      ],
    });
  });

  it('a copy holds every entry of the newest row, also one naming no account, on the next free date', () => {
    const newest = snapshot('s1', thisMonth, { bank: 10, gone: 5 });
    const copy = copiedSnapshotRow([newest, snapshot('s0', '2000-01-05', { bank: 1 })], 'new');
    expect(copy.balances).toEqual(newest.balances);
    expect(copy.balances).not.toBe(newest.balances);
    expect(copy.date > thisMonth).toBe(true);
    expect(copy.date.endsWith('-05')).toBe(true);
  });
});
