import { describe, expect, it } from 'vitest';
import type { Account } from './documents';
import { calculateTotals, snapshotAmount } from './snapshotTotals';
import { snapshot } from '../test/documentFixtures';

const ACCOUNTS: Account[] = [
  { id: 'bank', name: 'Bank', type: 'asset', subtype: 'cash' },
  { id: 'fund', name: 'Fond', type: 'asset', subtype: 'equity', hidden: true },
  { id: 'old', name: 'Gammalt', type: 'asset' },
  { id: 'odd', name: 'Udda', type: 'asset', subtype: 'gold' as Account['subtype'] },
  { id: 'loan', name: 'Lån', type: 'liability' },
  { id: 'car', name: 'Billån', type: 'liability', hidden: true },
  { id: 'other', name: 'Annat', type: 'other' as Account['type'] },
];

describe('calculateTotals', () => {
  it('counts hidden accounts in every total, a missing or unknown subtype as cash, any other type as a liability', () => {
    const totals = calculateTotals(
      snapshot('s', '2025-03-05', { bank: 1000, fund: 500, old: 30, odd: 7, loan: 200, car: 50, other: 5 }),
      ACCOUNTS,
    );
    expect(totals).toEqual({
      assets: 1537,
      cash: 1037,
      equity: 500,
      liabilities: 255,
      netWorth: 1282,
      hiddenAssets: 500,
      hiddenLiabilities: 50,
    });
  });

  it('skips an entry naming no account and takes amounts with their stored sign', () => {
    const totals = calculateTotals(snapshot('s', '2025-03-05', { gone: 999, bank: 100, loan: -40 }), ACCOUNTS);
    expect(totals).toMatchObject({ assets: 100, liabilities: -40, netWorth: 140 });
  });

  it('gives zeros for an empty snapshot', () => {
    expect(calculateTotals(snapshot('s', '2025-03-05'), ACCOUNTS).netWorth).toBe(0);
  });
});

describe('snapshotAmount', () => {
  it('reads the first entry of the account, or nothing without one', () => {
    const twice = {
      id: 's',
      date: '2025-03-05',
      balances: [
        { accountId: 'bank', amount: 1 },
        { accountId: 'bank', amount: 2 },
      ],
    };
    expect(snapshotAmount(twice, 'bank')).toBe(1);
    expect(snapshotAmount(twice, 'loan')).toBeUndefined();
  });
});
