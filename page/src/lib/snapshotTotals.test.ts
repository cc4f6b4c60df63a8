import { describe, expect, it } from 'vitest';
import fc from 'fast-check';
import type { Account, Snapshot } from './documents';
import { overviewColumns } from './overviewColumns';
import { tableColumns } from './overviewTable';
import { cellEditText } from './snapshotCells';
import { snapshotCsv } from './snapshotCsv';
import { copiedSnapshotRow } from './snapshotRows';
import { calculateTotals, countedEntries, snapshotAmount } from './snapshotTotals';
import { applyImport, defaultChoices } from './spreadsheetImport';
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

// A snapshot written elsewhere may list one account more than once: the last entry with a number
// counts, in the cell, the editor, the totals, the export, a copied row and an import's merge.
describe('a snapshot that lists an account more than once', () => {
  const accounts: Account[] = [
    { id: 'bank', name: 'Bank', type: 'asset', subtype: 'cash' },
    { id: 'fund', name: 'Fond', type: 'asset', subtype: 'equity', hidden: true },
    { id: 'loan', name: 'Lån', type: 'liability' },
  ];
  const withEntries = (balances: unknown[]) => ({ id: 's', date: '2025-03-05', balances }) as Snapshot;
  const entry = (accountId: string, amount: unknown) => ({ accountId, amount });
  const csvRow = (stored: Snapshot) => snapshotCsv(accounts, [stored]).split('\n')[1];
  const cellTexts = (stored: Snapshot) => {
    const row = { snapshot: stored, totals: calculateTotals(stored, accounts), changes: { monthly: 0, long: 0 } };
    return tableColumns(overviewColumns(accounts), 0).map((column) => column.text(row));
  };

  it.each([
    ['twice', [entry('bank', 100), entry('bank', 200)], { bank: 200 }, '2025-03-05,200,,,200,0,200'],
    ['interleaved', [entry('bank', 100), entry('loan', 50), entry('bank', 200), entry('loan', 70)], { bank: 200, loan: 70 }, '2025-03-05,200,,70,200,70,130'],
    ['last of three, 0 included', [entry('bank', 5), entry('bank', 300), entry('bank', 0)], { bank: 0 }, '2025-03-05,0,,,0,0,0'],
    ['hidden', [entry('fund', 10), entry('fund', 20)], { fund: 20 }, '2025-03-05,,20,,20,0,20'],
    ['later entry without a number', [entry('bank', 100), entry('bank', 'x'), entry('bank', null)], { bank: 100 }, '2025-03-05,100,,,100,0,100'],
    ['no entry with a number', [entry('bank', 'x'), entry('bank', 'y')], {}, '2025-03-05,y,,,0,0,0'],
    ['naming no account', [entry('gone', 5), entry('gone', 7), entry('bank', 1)], { bank: 1 }, '2025-03-05,1,,,1,0,1'],
  ])('%s: every reader takes one amount per account', (_name, balances, amounts: Record<string, number>, row) => {
    const stored = withEntries(balances);
    const expected = calculateTotals(snapshot('s', '2025-03-05', amounts), accounts);
    expect(calculateTotals(stored, accounts)).toEqual(expected);
    for (const { id } of accounts) {
      expect(snapshotAmount(stored, id)).toBe(amounts[id]);
      expect(cellEditText(stored, id)).toBe(String(amounts[id] ?? 0));
    }
    expect(cellTexts(stored)).toEqual(cellTexts(snapshot('s', '2025-03-05', amounts)));
    expect(csvRow(stored)).toBe(row);
  });

  it('keeps what the table shows when the snapshot is copied or merged into by an import', () => {
    const stored = withEntries([entry('bank', 100), entry('gone', 1), entry('loan', 50), entry('bank', 200), entry('bank', 'x')]);
    const kept = [entry('bank', 200), entry('gone', 1), entry('loan', 50)];
    expect(copiedSnapshotRow([stored], 'copy').balances).toEqual(kept);
    const merged = applyImport(
      { accounts, balances: [], snapshots: [stored] },
      { accountNames: ['Lån'], rows: [{ date: '2025-03-05', balances: new Map([['Lån', 60]]) }] },
      defaultChoices([]),
      () => 'new',
    );
    expect(merged.snapshots[0].balances).toEqual([entry('bank', 200), entry('gone', 1), entry('loan', 60)]);
  });

  it('reads the same amounts and totals before and after the entries are reduced to one per account', () => {
    const ids = fc.constantFrom('bank', 'fund', 'loan', 'gone', '');
    const amount = fc.oneof(fc.integer({ min: -1000, max: 1000 }), fc.constantFrom('x', null, undefined));
    fc.assert(
      fc.property(fc.array(fc.record({ accountId: ids, amount }), { maxLength: 12 }), (balances) => {
        const stored = withEntries(balances);
        const reduced = withEntries(countedEntries(stored));
        expect(new Set(reduced.balances.map((balance) => balance.accountId)).size).toBe(reduced.balances.length);
        expect(calculateTotals(reduced, accounts)).toEqual(calculateTotals(stored, accounts));
        for (const id of ['bank', 'fund', 'loan', 'gone']) expect(snapshotAmount(reduced, id)).toBe(snapshotAmount(stored, id));
      }),
      { numRuns: 500 },
    );
  });
});
