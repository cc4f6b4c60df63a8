import { describe, expect, it } from 'vitest';
import { snapshot } from '../test/documentFixtures';
import type { FinanceData, Snapshot } from './documents';
import {
  firstSnapshotDates,
  withAccount,
  withoutAccount,
  withoutSnapshot,
  withSnapshot,
  withSnapshotReplaced,
} from './financeRules';

const finance = (snapshots: Snapshot[]): FinanceData => ({ accounts: [], balances: [], snapshots });

const idsAndDates = (data: FinanceData) => data.snapshots.map((item) => `${item.id} ${item.date}`);

describe('accounts', () => {
  const spar = { id: 'spar', name: 'Spar', type: 'asset', subtype: 'cash' } as const;
  const lan = { id: 'lan', name: 'Lån', type: 'liability' } as const;

  it('replaces an account in its place and appends a new one', () => {
    const data = { ...finance([]), accounts: [spar, lan] };
    const renamed = { ...spar, name: 'Buffert' };
    expect(withAccount(data, renamed).accounts).toEqual([renamed, lan]);
    const isk = { id: 'isk', name: 'ISK', type: 'asset', subtype: 'equity' } as const;
    expect(withAccount(data, isk).accounts).toEqual([spar, lan, isk]);
  });

  it('deletes an account with its amounts in every snapshot and in the top-level balances', () => {
    const data: FinanceData = {
      accounts: [spar, lan],
      balances: [
        { accountId: 'spar', amount: 1 },
        { accountId: 'lan', amount: 2 },
      ],
      snapshots: [snapshot('s2', '2025-02-05', { spar: 10, lan: 20 }), snapshot('s1', '2025-01-05', { spar: 5 })],
    };
    expect(withoutAccount(data, 'spar')).toEqual({
      accounts: [lan],
      balances: [{ accountId: 'lan', amount: 2 }],
      snapshots: [snapshot('s2', '2025-02-05', { lan: 20 }), snapshot('s1', '2025-01-05')],
    });
  });
});

describe('snapshots', () => {
  const stored = finance([snapshot('mar', '2025-03-05'), snapshot('feb', '2025-02-05'), snapshot('jan', '2025-01-05')]);

  it('saves over the snapshot of the same date, whose id is gone', () => {
    const saved = snapshot('new', '2025-02-05', { spar: 7 });
    const data = withSnapshot(stored, saved);
    expect(idsAndDates(data)).toEqual(['mar 2025-03-05', 'new 2025-02-05', 'jan 2025-01-05']);
    expect(data.snapshots[1]).toBe(saved);
  });

  it.each([
    ['2025-04-05', ['apr 2025-04-05', 'mar 2025-03-05', 'feb 2025-02-05', 'jan 2025-01-05']],
    ['2025-02-20', ['mar 2025-03-05', 'apr 2025-02-20', 'feb 2025-02-05', 'jan 2025-01-05']],
    ['2024-12-05', ['mar 2025-03-05', 'feb 2025-02-05', 'jan 2025-01-05', 'apr 2024-12-05']],
  ])('saves a snapshot of a new date %s into its newest-first place', (date, expected) => {
    expect(idsAndDates(withSnapshot(stored, snapshot('apr', date)))).toEqual(expected);
  });

  it('updates a snapshot by id and sorts again, also onto a date that is taken', () => {
    expect(idsAndDates(withSnapshotReplaced(stored, snapshot('jan', '2025-03-05')))).toEqual([
      'mar 2025-03-05',
      'jan 2025-03-05',
      'feb 2025-02-05',
    ]);
  });

  it('fails to update a snapshot whose id is not stored', () => {
    expect(() => withSnapshotReplaced(stored, snapshot('dec', '2024-12-05'))).toThrow(new Error('Snapshot not found'));
  });

  it('deletes a snapshot and keeps the order of the others', () => {
    const unordered = finance([snapshot('jan', '2025-01-05'), snapshot('mar', '2025-03-05'), snapshot('feb', '2025-02-05')]);
    expect(idsAndDates(withoutSnapshot(unordered, 'mar'))).toEqual(['jan 2025-01-05', 'feb 2025-02-05']);
  });
});

describe('firstSnapshotDates', () => {
  it.each([
    [new Date(2025, 0, 20), ['2025-01-05', '2024-12-05', '2024-11-05']],
    [new Date(2025, 1, 1, 0, 0, 1), ['2025-02-05', '2025-01-05', '2024-12-05']],
    [new Date(2025, 4, 31, 23, 59), ['2025-05-05', '2025-04-05', '2025-03-05']],
    [new Date(2024, 11, 3), ['2024-12-05', '2024-11-05', '2024-10-05']],
  ])('on %s gives the 5th of this month and the two before', (today, expected) => {
    expect(firstSnapshotDates(today)).toEqual(expected);
  });
});
