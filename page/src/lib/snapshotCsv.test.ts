import { describe, expect, it } from 'vitest';
import type { Account } from './documents';
import { snapshotCsv } from './snapshotCsv';
import { splitSpreadsheetLine } from './spreadsheetCells';
import { snapshot } from '../test/documentFixtures';

const TOTALS = 'Tillgångar totalt,Skulder totalt,Nettoförmögenhet';

const accounts: Account[] = [
  { id: 'bolan', name: 'Bolån', type: 'liability' },
  { id: 'lon', name: 'Lönekonto', type: 'asset', subtype: 'cash' },
  { id: 'isk', name: 'ISK', type: 'asset', subtype: 'equity', hidden: true },
];

describe('snapshotCsv', () => {
  it('writes assets, then liabilities, hidden ones included, then the totals; newest row first', () => {
    const snapshots = [
      snapshot('s2', '2025-02-05', { lon: 0, isk: 1500.5, bolan: 2000, gone: 7 }),
      snapshot('s1', '2025-01-05', { bolan: -100 }),
    ];
    expect(snapshotCsv(accounts, snapshots)).toBe(
      `Datum,Lönekonto,ISK,Bolån,${TOTALS}\n` +
        // an amount of 0 is written, a missing entry is an empty cell, an unknown account adds nothing
        '2025-02-05,0,1500.5,2000,1500.5,2000,-499.5\n' +
        '2025-01-05,,,-100,0,-100,100\n',
    );
  });

  it('holds only the header line without snapshots, and only the totals without accounts', () => {
    expect(snapshotCsv(accounts, [])).toBe(`Datum,Lönekonto,ISK,Bolån,${TOTALS}\n`);
    expect(snapshotCsv([], [snapshot('s', '2025-01-05', { lon: 5 })])).toBe(`Datum,${TOTALS}\n2025-01-05,0,0,0\n`);
  });

  it('writes numbers as their shortest text, with plain floating-point sums', () => {
    const cash: Account[] = [
      { id: 'a', name: 'A', type: 'asset', subtype: 'cash' },
      { id: 'b', name: 'B', type: 'asset', subtype: 'cash' },
    ];
    const csv = snapshotCsv(cash, [
      snapshot('s2', '2025-02-05', { a: 0.1, b: 0.2 }),
      snapshot('s1', '2025-01-05', { a: 1e21, b: 0.0000001 }),
    ]);
    expect(csv.split('\n')).toEqual([
      `Datum,A,B,${TOTALS}`,
      '2025-02-05,0.1,0.2,0.30000000000000004,0,0.30000000000000004',
      '2025-01-05,1e+21,1e-7,1e+21,0,1e+21',
      '',
    ]);
  });

  it('keeps a name with a comma, a quote or a line break in one cell', () => {
    const named = (name: string): Account[] => [{ id: 'x', name, type: 'asset', subtype: 'cash' }];
    const rows = [snapshot('s', '2025-01-05', { x: 1 })];
    expect(snapshotCsv(named('Spar, buffert'), rows).split('\n')[0]).toBe(`Datum,"Spar, buffert",${TOTALS}`);
    expect(snapshotCsv(named('Bil "Volvo"\nlån'), [])).toBe(`Datum,"Bil ""Volvo""\nlån",${TOTALS}\n`);
  });

  it('keeps a text cell from running as a formula, and writes negative numbers as numbers', () => {
    const tricky: Account[] = [
      { id: 'f', name: '=SUM(A1)', type: 'asset', subtype: 'cash' },
      { id: 'p', name: '+46 konto', type: 'asset', subtype: 'cash' },
      { id: 't', name: '\tflik', type: 'asset', subtype: 'cash' },
      { id: 'r', name: '\rretur', type: 'asset', subtype: 'cash' },
      { id: 'm', name: '-lån', type: 'liability' },
      { id: 'at', name: '@konto,1', type: 'liability' },
    ];
    const csv = snapshotCsv(tricky, [snapshot('s', '2025-01-05', { f: -5, m: 3 })]);
    expect(csv).toBe(
      `Datum,'=SUM(A1),'+46 konto,"'\tflik","'\rretur",'-lån,"'@konto,1",${TOTALS}\n` + '2025-01-05,-5,,,,3,,-5,3,-8\n',
    );
  });

  it('writes an amount that is not a number as text, quoted and guarded, so the columns stay in place', () => {
    const cash: Account[] = [
      { id: 'a', name: 'A', type: 'asset', subtype: 'cash' },
      { id: 'b', name: 'B', type: 'asset', subtype: 'cash' },
    ];
    const foreign = { id: 's', date: '2025-01-05', balances: [{ accountId: 'a', amount: '=HYPERLINK("x",1)' }, { accountId: 'b', amount: '1,5' }] };
    const [header, row] = snapshotCsv(cash, [foreign as never]).split('\n');
    expect(row.startsWith(`2025-01-05,"'=HYPERLINK(""x"",1)","1,5",`)).toBe(true);
    // whatever the totals of such amounts are, every column stays under its header
    const cells = splitSpreadsheetLine(row, 'csv');
    expect(cells).toHaveLength(splitSpreadsheetLine(header, 'csv').length);
    expect(cells.slice(0, 3)).toEqual(['2025-01-05', `'=HYPERLINK("x",1)`, '1,5']);
  });
});
