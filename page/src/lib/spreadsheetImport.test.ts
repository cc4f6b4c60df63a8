import { describe, expect, it } from 'vitest';
import fc from 'fast-check';
import { snapshot } from '../test/documentFixtures';
import type { Account, FinanceData } from './documents';
import { TOO_LARGE, TOO_MANY_ROWS } from './pastedText';
import { snapshotCsv } from './snapshotCsv';
import {
  applyImport,
  defaultChoices,
  detectFormat,
  parseSpreadsheet,
  summarizeImport,
  type AccountChoices,
  type ParseResult,
} from './spreadsheetImport';

const tsv = (...lines: string[][]) => lines.map((cells) => cells.join('\t')).join('\n');

// The rows as plain objects, so that expectations read as tables.
function parsed(text: string) {
  const outcome = parseSpreadsheet(text);
  if (outcome.error !== undefined) throw new Error(outcome.error);
  return {
    accountNames: outcome.result.accountNames,
    rows: outcome.result.rows.map((row) => ({ date: row.date, balances: Object.fromEntries(row.balances) })),
  };
}

const errorOf = (text: string) => parseSpreadsheet(text).error;

describe('detectFormat', () => {
  it.each([
    ['Datum\tA\tB\n2025-01-05\t1\t2', 'tsv'],
    ['Datum,A\n2025-01-05,1', 'csv'],
    ['Datum,A\tB', 'tsv'],
    ['\n\n  Datum,A', 'csv'],
    ['Datum\n2025-01-05\t1', null],
    ['Datum A', null],
    ['', null],
    ['\tSparkonto', 'tsv'],
    // a separator inside quotes belongs to a name
    ['Datum,"\'\tflik",B', 'csv'],
    ['Datum\t"Fond, global"', 'tsv'],
    ['"Datum\tA"', 'tsv'],
  ])('%j is %s', (text, format) => {
    expect(detectFormat(text)).toBe(format);
  });
});

describe('parseSpreadsheet', () => {
  it('reads both examples of the instructions to the same rows', () => {
    const rows = [
      { date: '2025-10-05', balances: { Sparkonto: 50000, Lönekonto: 12500, Bolån: 1500000 } },
      { date: '2025-11-05', balances: { Sparkonto: 52000.5, Lönekonto: 13000, Bolån: 1495000 } },
    ];
    const header = ['Datum', 'Sparkonto', 'Lönekonto', 'Bolån'];
    const tabbed = tsv(header, ['2025-10-05', '50000', '12500', '1500000'], ['2025-11-05', '52000,50', '13000', '1495000']);
    const commas = 'Datum,Sparkonto,Lönekonto,Bolån\n2025-10-05,50000,12500,1500000\n2025-11-05,52000.50,13000,1495000';
    expect(parsed(tabbed)).toEqual({ accountNames: header.slice(1), rows });
    expect(parsed(commas)).toEqual({ accountNames: header.slice(1), rows });
  });

  it.each([
    ['Datum\tA', 'TSV-data måste innehålla minst en rubrikrad och en datarad'],
    ['Datum,A\n\n  ', 'CSV-data måste innehålla minst en rubrikrad och en datarad'],
    ['Datum A\n2025-01-05 1', 'Kunde inte detektera format. Data måste vara tab-separerad (TSV) eller komma-separerad (CSV)'],
    ['Datum\t \t\n2025-01-05\t1', 'Inga kontonamn hittades i rubrikraden'],
    ['Datum\tA\n2025-01-05\t1\n2025-1-05\t2', 'Ogiltigt datumformat i rad 3: "2025-1-05". Använd yyyy-mm-dd'],
    // a row of separators only is not skipped: its date is empty
    ['Datum\tA\n\t\n2025-01-05\t1', 'Ogiltigt datumformat i rad 2: "". Använd yyyy-mm-dd'],
    // skipped lines still count in the numbering
    ['Datum\tA\n\nutan avskiljare\n2025-01-05\tkr 5', 'Ogiltigt belopp i rad 4, kolumn "A": "kr 5"'],
    ['Datum,Spar,Lån\n2025-01-05,1,x2', 'Ogiltigt belopp i rad 2, kolumn "Lån": "x2"'],
  ])('%j gives %j', (text, error) => {
    expect(errorOf(text)).toBe(error);
  });

  it('gives no rows at all when a later line fails', () => {
    expect(parseSpreadsheet('Datum\tA\n2025-01-05\t1\n2025-02-05\tnej')).toEqual({
      error: 'Ogiltigt belopp i rad 3, kolumn "A": "nej"',
    });
  });

  it.each([
    ['52000,50', 52000.5],
    ['1 500 000', 1500000],
    ['12 345,50', 12345.5],
    ['-1 495 000,5 kr', -1495000.5],
    ['100 200', 100200],
    ['1\u202f234\u2009567', 1234567],
    ['1\u00a0500\u00a0000', 1500000],
    ['1.234,56', 1234.56],
    ['1,234.56', 1234.56],
    ['1.234.567,89', 1234567.89],
    ['\u22121 495 000', -1495000],
    ['52 000 kr', 52000],
    ['1 235\u00a0kr', 1235],
    ['100 €', 100],
    ['+12.5', 12.5],
    ['.5', 0.5],
    ['1e3', 1000],
  ])('reads the amount %j as %d', (cell, amount) => {
    expect(parsed(tsv(['Datum', 'A'], ['2025-01-05', cell])).rows[0].balances.A).toBe(amount);
  });

  it.each([
    ...['1,234,567', '1.234.567', '12 abc 3', '500:-', '- 500', '1e999', 'Infinity', '"5"'],
    // blanks that do not group the whole part in threes
    ...['1 2 3', '1234 567', '1 23', '1 2345', '1  500', '12 345,5 0', '0,5 1', '1 234.567,89'],
  ])(
    'refuses the amount %j rather than reading a part of it',
    (cell) => {
      expect(errorOf(tsv(['Datum', 'A'], ['2025-01-05', cell]))).toBe(`Ogiltigt belopp i rad 2, kolumn "A": "${cell}"`);
    },
  );

  it('keeps every header name over its own column when the header begins with an empty cell', () => {
    const text = '\n\t Sparkonto \tBolån\r\n2025-01-05\t100\t-5\r\n';
    expect(parsed(text)).toEqual({
      accountNames: ['Sparkonto', 'Bolån'],
      rows: [{ date: '2025-01-05', balances: { Sparkonto: 100, Bolån: -5 } }],
    });
  });

  it('reads quoted comma-separated cells with commas and doubled quotes in them', () => {
    const text = 'Datum,"Spar, buffert","Bil ""Volvo""",Lån\n2025-01-05,"1.5",2,"3"\n';
    expect(parsed(text)).toEqual({
      accountNames: ['Spar, buffert', 'Bil "Volvo"', 'Lån'],
      rows: [{ date: '2025-01-05', balances: { 'Spar, buffert': 1.5, 'Bil "Volvo"': 2, Lån: 3 } }],
    });
  });

  // In comma-separated text no comma is a decimal mark, quoted or not.
  it.each([
    ['Datum,A\n2025-01-05,"1,234"', 'Ogiltigt belopp i rad 2, kolumn "A": "1,234"'],
    ['Datum,A\n2025-01-05,"12,500"', 'Ogiltigt belopp i rad 2, kolumn "A": "12,500"'],
    ['Datum,A\n2025-01-05,"1.234,56"', 'Ogiltigt belopp i rad 2, kolumn "A": "1.234,56"'],
    ['Datum,A\n2025-01-05,"1,234.56"', 'Ogiltigt belopp i rad 2, kolumn "A": "1,234.56"'],
    ['Datum,A\n2025-01-05,"5,"', 'Ogiltigt belopp i rad 2, kolumn "A": "5,"'],
  ])('refuses the comma-separated line %j', (text, error) => {
    expect(errorOf(text)).toBe(error);
  });

  it.each([
    ['Datum,A\n2025-01-05,"1234.5"', 1234.5],
    ['Datum,A\n2025-01-05,"1 234.5"', 1234.5],
    ['Datum,A\n2025-01-05,"-1 234"', -1234],
    ['Datum\tA\n2025-01-05\t1 234,5', 1234.5],
  ])('reads %j as %d', (text, amount) => {
    expect(parsed(text).rows[0].balances.A).toBe(amount);
  });

  it('ignores empty names, empty cells, missing cells and empty cells beyond the last column', () => {
    const text = tsv(['Datum', 'A', '', 'B', 'C'], ['2025-01-05', '1', '99', '', '3', '', ' '], ['2025-02-05', '2']);
    expect(parsed(text)).toEqual({
      accountNames: ['A', '', 'B', 'C'],
      rows: [
        { date: '2025-01-05', balances: { A: 1, C: 3 } },
        { date: '2025-02-05', balances: { A: 2 } },
      ],
    });
  });

  const tooMany = (line: number, values: number, columns: number) =>
    `För många värden i rad ${line}: ${values} värden men ${columns} kolumner i rubriken.`;
  const POINT = ' Använd punkt som decimaltecken i CSV.';

  // Lines with as many values as the header has columns, or more; empty cells at the end count for nothing.
  it.each([
    ['a decimal comma in CSV', 'Datum,Sparkonto,Lönekonto\n2027-03-05,52000,50,13000', tooMany(2, 4, 3) + POINT],
    ['a value beyond the columns after an empty cell', 'Datum,A,B\n2025-01-05,,1,2', tooMany(2, 4, 3) + POINT],
    ['the second of two lines', 'Datum,A\n2025-01-05,1\n\n2025-02-05,1,5', tooMany(4, 3, 2) + POINT],
    ['a quoted value beyond the columns', 'Datum,A\n2025-01-05,1,"5"', tooMany(2, 3, 2) + POINT],
    ['a value under a header cell left empty at the end', 'Datum,A,,\n2025-01-05,1,,5', tooMany(2, 4, 2) + POINT],
    ['an extra tab-separated value', tsv(['Datum', 'A', 'B'], ['2025-01-05', '1', '2', '3']), tooMany(2, 4, 3)],
    ['a value after trailing tabs of the header', tsv(['Datum', 'A', '', ''], ['2025-01-05', '1', '', '', '9']), tooMany(2, 5, 2)],
    ['CSV with empty cells at the end', 'Datum,A,B\n2025-01-05,1,2,,, \n2025-02-05,3', undefined],
    ['TSV with trailing tabs on every line', 'Datum\tA\tB\t\t\n2025-01-05\t1\t2\t\t\n2025-02-05\t3\t\t\t', undefined],
    ['TSV with trailing tabs on the data lines only', 'Datum\tA\n2025-01-05\t1\t\t\t', undefined],
    ['a value under an empty name inside the header', 'Datum,A,,B\n2025-01-05,1,99,2', undefined],
  ])('%s: %j', (_name, text, error) => {
    expect(errorOf(text)).toBe(error);
  });

  it('refuses a line with too many values before reading its amounts, and keeps no rows', () => {
    expect(parseSpreadsheet('Datum,A\n2025-01-05,1\n2025-02-05,x,5')).toEqual({ error: tooMany(3, 3, 2) + POINT });
  });

  it('takes the later column of a name that stands twice', () => {
    expect(parsed(tsv(['Datum', 'A', 'A'], ['2025-01-05', '1', '2'])).rows[0].balances).toEqual({ A: 2 });
  });

  it('makes one row of the lines of one date, at the place of the first, a later amount replacing an earlier one', () => {
    const text = tsv(['Datum', 'A', 'B'], ['2025-02-05', '1', ''], ['2025-01-05', '5'], ['2025-02-05', '', '2'], ['2025-02-05', '3']);
    expect(parsed(text).rows).toEqual([
      { date: '2025-02-05', balances: { A: 3, B: 2 } },
      { date: '2025-01-05', balances: { A: 5 } },
    ]);
  });

  it.each([
    ['more than 10 MB', `Datum\tA\n2025-01-05\t${'1'.repeat(10 * 1024 * 1024)}`, TOO_LARGE],
    ['more than 100,000 rows', tsv(['Datum', 'A'], ...Array(100_001).fill(['2025-01-05', '1'])), TOO_MANY_ROWS],
    ['more than 1,000 columns', tsv(['Datum', ...Array(1001).fill('A')], ['2025-01-05']),
      'Rubrikraden har för många kolumner: högst 1 000 konton kan importeras åt gången'],
  ])('refuses a paste of %s at once', (_name, text, error) => {
    expect(errorOf(text)).toBe(error);
  });

  it('accepts 100,000 rows and 1,000 columns', () => {
    expect(parsed(tsv(['Datum', 'A'], ...Array(100_000).fill(['2025-01-05', '1']))).rows).toHaveLength(1);
    expect(parsed(tsv(['Datum', ...Array(1000).fill('A')], ['2025-01-05'])).accountNames).toHaveLength(1000);
  });

  it('quotes at most the first 100 characters of a cell and of a name in an error', () => {
    const long = 'x'.repeat(5000);
    expect(errorOf(tsv(['Datum', 'A'], [`2025-01-05${long}`, '1']))).toBe(
      `Ogiltigt datumformat i rad 2: "2025-01-05${'x'.repeat(90)}…". Använd yyyy-mm-dd`,
    );
    expect(errorOf(tsv(['Datum', long], ['2025-01-05', `${long}1`]))).toBe(
      `Ogiltigt belopp i rad 2, kolumn "${'x'.repeat(100)}…": "${'x'.repeat(100)}…"`,
    );
  });

  it('skips every line without a separator and still parses', () => {
    expect(parsed('Datum,A,B\n2025-01-05\n\n2025-02-05')).toEqual({ accountNames: ['A', 'B'], rows: [] });
  });

  it('never throws and always answers a result or an error', () => {
    const sheetText = fc.string({ unit: fc.constantFrom('\t', ',', '\n', '\r', ' ', '"', '-', '.', '1', '9', 'e', 'a', '\u00a0') });
    fc.assert(
      fc.property(fc.oneof(fc.string({ unit: 'grapheme' }), sheetText), (text) => {
        const outcome = parseSpreadsheet(text);
        expect(typeof outcome.error === 'string' || outcome.result !== undefined).toBe(true);
        for (const row of outcome.result?.rows ?? []) {
          for (const amount of row.balances.values()) expect(Number.isFinite(amount)).toBe(true);
        }
      }),
      { numRuns: 2000 },
    );
  });
});

const spar: Account = { id: 'spar', name: 'Spar', type: 'asset', subtype: 'cash' };
const lan: Account = { id: 'lan', name: 'Lån', type: 'liability', hidden: true };

function resultOf(text: string): ParseResult {
  const outcome = parseSpreadsheet(text);
  if (!outcome.result) throw new Error(outcome.error);
  return outcome.result;
}

describe('summarizeImport', () => {
  it('counts each new name and each date once, as the import writes them', () => {
    const result = resultOf(
      tsv(['Datum', 'Nytt', 'spar', 'Spar', '', 'Nytt'], ['2025-01-05', '1'], ['2025-02-05', '1'], ['2025-02-05', '1'], ['2025-03-05', '1']),
    );
    expect(summarizeImport(result, [spar], [snapshot('s1', '2025-01-05')])).toEqual({
      newAccounts: ['Nytt', 'spar'],
      newSnapshots: 2,
      updatedSnapshots: 1,
    });
  });
});

describe('applyImport', () => {
  const ids = () => {
    let next = 0;
    return () => `new-${++next}`;
  };

  it('creates new accounts with their choices and merges rows into the snapshots by date', () => {
    const stored: FinanceData = {
      accounts: [spar, lan],
      balances: [],
      snapshots: [
        { ...snapshot('s2', '2025-02-05', { lan: 900, spar: 10 }), note: 'kept' } as never,
        snapshot('s1', '2025-01-05', { spar: 5 }),
      ],
    };
    const before = structuredClone(stored);
    const result = resultOf(
      tsv(
        ['Datum', 'Spar', 'ISK', 'Lån', 'Billån'],
        ['2025-02-05', '20', '', '', '-7'],
        ['2025-03-05', '1', '2', '3', '4'],
        ['2025-03-05', '', '', '30'],
      ),
    );
    const choices: AccountChoices = {
      types: new Map([['ISK', 'asset'], ['Billån', 'liability']]),
      subtypes: new Map([['ISK', 'equity'], ['Billån', 'equity']]),
    };

    const imported = applyImport(stored, result, choices, ids());

    expect(stored).toEqual(before);
    expect(imported.accounts).toEqual([
      spar,
      lan,
      { id: 'new-1', name: 'ISK', type: 'asset', subtype: 'equity' },
      { id: 'new-2', name: 'Billån', type: 'liability' },
    ]);
    expect(imported.snapshots).toEqual([
      // two rows of one new date end in one snapshot
      {
        id: 'new-3',
        date: '2025-03-05',
        balances: [
          { accountId: 'spar', amount: 1 },
          { accountId: 'new-1', amount: 2 },
          { accountId: 'lan', amount: 30 },
          { accountId: 'new-2', amount: 4 },
        ],
      },
      // an empty cell keeps the stored amount; a new account's entry goes last
      {
        id: 's2',
        date: '2025-02-05',
        note: 'kept',
        balances: [
          { accountId: 'lan', amount: 900 },
          { accountId: 'spar', amount: 20 },
          { accountId: 'new-2', amount: -7 },
        ],
      },
      snapshot('s1', '2025-01-05', { spar: 5 }),
    ]);
  });

  it('reduces a stored snapshot to one entry per account, at its first place with its last amount', () => {
    const stored: FinanceData = {
      accounts: [spar, lan],
      balances: [],
      snapshots: [
        {
          id: 's1',
          date: '2025-01-05',
          balances: [
            { accountId: 'spar', amount: 1, extra: true } as never,
            { accountId: 'lan', amount: 2 },
            { accountId: 'spar', amount: 3 },
          ],
        },
      ],
    };
    const imported = applyImport(stored, resultOf(tsv(['Datum', 'Lån'], ['2025-01-05', '8'])), defaultChoices([]), ids());
    expect(imported.snapshots[0].balances).toEqual([
      { accountId: 'spar', amount: 3 },
      { accountId: 'lan', amount: 8 },
    ]);
  });

  it('creates one account for a new name that stands twice and gives it the later amount', () => {
    const result = resultOf(tsv(['Datum', 'Ny', 'Ny'], ['2025-01-05', '1', '2']));
    const imported = applyImport({ accounts: [], balances: [], snapshots: [] }, result, defaultChoices(['Ny']), ids());
    expect(imported.accounts).toEqual([{ id: 'new-1', name: 'Ny', type: 'asset', subtype: 'cash' }]);
    expect(imported.snapshots).toEqual([snapshot('new-2', '2025-01-05', { 'new-1': 2 })]);
  });

  it('gives the amounts of an existing name to the later of two accounts of that name', () => {
    const twin: Account = { ...spar, id: 'spar-2' };
    const result = resultOf(tsv(['Datum', 'Spar'], ['2025-01-05', '4']));
    const imported = applyImport({ accounts: [spar, twin], balances: [], snapshots: [] }, result, defaultChoices([]), ids());
    expect(imported.accounts).toEqual([spar, twin]);
    expect(imported.snapshots[0].balances).toEqual([{ accountId: 'spar-2', amount: 4 }]);
  });

  it('creates only the new accounts when every data line was skipped', () => {
    const imported = applyImport({ accounts: [], balances: [], snapshots: [] }, resultOf('Datum,Ny\nnothing'), defaultChoices([]), ids());
    expect(imported).toEqual({ accounts: [{ id: 'new-1', name: 'Ny', type: 'asset', subtype: 'cash' }], balances: [], snapshots: [] });
  });
});

describe('the CSV export read back', () => {
  const NAMES = ['=SUM(A1)', '+46 konto', '-Sparkonto', '@hem', '\tflik', '\rretur', "'=redan", "'vanlig", 'Spar, buffert', 'Bil "Volvo"', 'Spar\tkonto'];
  const accounts: Account[] = NAMES.map((name, i) => ({ id: `k${i}`, name, type: i % 2 ? 'liability' : 'asset', subtype: i % 2 ? undefined : 'cash' }));
  const amounts = [0.1, -50, 1e21, 1e-7, 1234567.89, -0.30000000000000004, 2000000, 0, 12.5, -1, 3];
  const stored: FinanceData = {
    accounts,
    balances: [],
    snapshots: [snapshot('s1', '2025-01-05', Object.fromEntries(accounts.map((account, i) => [account.id, amounts[i]])))],
  };
  const exported = snapshotCsv(accounts, stored.snapshots);

  it('gives every name and amount as it was', () => {
    const { accountNames, rows } = resultOf(exported);
    const assets = accounts.filter((account) => account.type === 'asset');
    const liabilities = accounts.filter((account) => account.type === 'liability');
    const inColumnOrder = [...assets, ...liabilities];
    expect(accountNames.slice(0, NAMES.length)).toEqual(inColumnOrder.map((account) => account.name));
    expect(rows).toHaveLength(1);
    for (const account of inColumnOrder) {
      expect(rows[0].balances.get(account.name)).toBe(amounts[accounts.indexOf(account)]);
    }
  });

  it('matches the accounts when it goes back into the same profile', () => {
    const result = resultOf(exported);
    expect(summarizeImport(result, accounts, stored.snapshots)).toEqual({
      newAccounts: ['Tillgångar totalt', 'Skulder totalt', 'Nettoförmögenhet'],
      newSnapshots: 0,
      updatedSnapshots: 1,
    });
    const imported = applyImport(stored, result, defaultChoices([]), () => 'ny');
    expect(imported.snapshots[0].balances.slice(0, NAMES.length)).toEqual(stored.snapshots[0].balances);
  });
});
