import { describe, expect, it } from 'vitest';
import fc from 'fast-check';
import type { Transaction } from './documents';
import {
  findDuplicates,
  parseBankAmount,
  parseBankCsv,
  parseBankDate,
  splitCsvLine,
  toImportedTransactions,
} from './bankCsvParser';
import type { BankRow } from './bankCsvParser';
import { TOO_LARGE, TOO_MANY_ROWS } from './pastedText';

const EMPTY = 'CSV-filen verkar vara tom eller saknar data';

describe('parseBankCsv', () => {
  it.each([
    ['an empty text', ''],
    ['a heading line alone', 'Datum;Text;Belopp'],
  ])('refuses %s as empty', (_name, text) => {
    expect(parseBankCsv(text)).toEqual({ transactions: [], errors: [EMPTY] });
  });

  it('takes a heading line and one line end as an export without data', () => {
    expect(parseBankCsv('Datum;Text;Belopp\n')).toEqual({ transactions: [], errors: [] });
  });

  it('gives the same rows and line numbers for CR LF, CR and LF line ends', () => {
    const lines = ['Datum;Text;Belopp', '2024-01-02;Hyra;-8 000', '', 'fel;Hyra;1', '2024-01-03;Lön;25 000,00', ''];
    const results = ['\r\n', '\r', '\n'].map((end) => parseBankCsv(lines.join(end)));
    expect(results[0]).toEqual({
      transactions: [
        { date: '2024-01-03', amount: 25000, description: 'Lön' },
        { date: '2024-01-02', amount: -8000, description: 'Hyra' },
      ],
      errors: ['Rad 4: Ogiltigt datumformat "fel"'],
    });
    expect(results[1]).toEqual(results[0]);
    expect(results[2]).toEqual(results[0]);
  });

  // Each heading line with one data line; the row shows which field took which role.
  it.each([
    ['the leftmost date heading', 'Valutadatum;Bokföringsdag;Text;Belopp', '2024-01-02;2024-01-03;Hyra;-100', ['2024-01-02', -100, 'Hyra']],
    ['a byte-order mark before the first heading', '\uFEFFDatum;Text;Belopp', '2024-01-02;Hyra;-100', ['2024-01-02', -100, 'Hyra']],
    ['capitals, Swedish ones too', 'BOKFÖRINGSDAG;MOTTAGARE;BELOPP', '2024-01-02;Hyra;-100', ['2024-01-02', -100, 'Hyra']],
    ['headings with spaces around them', ' Datum ; Beskrivning ;Summa ', '2024-01-02;Hyra;-100', ['2024-01-02', -100, 'Hyra']],
    ['the exact English headings', 'Amount,Description,Date', '-100,Hyra,2024-01-02', ['2024-01-02', -100, 'Hyra']],
    ['one heading in two roles', 'Datumtext;Belopp', '2024-01-02;-100', ['2024-01-02', -100, '2024-01-02']],
    ['the leftmost of two amount headings', 'Datum;Text;Belopp;Bokfört belopp', '2024-01-02;Hyra;-100;-200', ['2024-01-02', -100, 'Hyra']],
  ])('chooses the columns by %s', (_name, heading, line, [date, amount, description]) => {
    expect(parseBankCsv(`${heading}\n${line}`)).toEqual({ transactions: [{ date, amount, description }], errors: [] });
  });

  it.each([
    ['Text;Belopp', 'Kunde inte hitta datumkolumn i CSV-filen'],
    ['Belopp', 'Kunde inte hitta datumkolumn i CSV-filen'],
    ['Datum;Text', 'Kunde inte hitta beloppskolumn i CSV-filen'],
    ['Datum;Text;Totalsumma', 'Kunde inte hitta beloppskolumn i CSV-filen'],
    ['Datum;Belopp', 'Kunde inte hitta textkolumn i CSV-filen'],
    ['Date of booking;Amount;Description', 'Kunde inte hitta datumkolumn i CSV-filen'],
  ])('stops at the heading line %j with one message', (heading, message) => {
    expect(parseBankCsv(`${heading}\n2024-01-02;Hyra;-100`)).toEqual({ transactions: [], errors: [message] });
  });

  it.each([
    ['commas without a semicolon in the heading line', 'Datum,Text,Belopp', '2024-01-02,"Hyra; januari","-1 234,50"', []],
    // The heading line then is one field holding all three headings, and so is each data line.
    ['a semicolon inside a quoted heading', 'Datum,Text,Belopp,"Not;er"', '2024-01-02,Hyra,-100', ['Rad 2: Ogiltigt datumformat "2024-01-02,Hyra,-100"']],
    ['a tab, which never separates', 'Datum\tText\tBelopp', '2024-01-02\tHyra\t-100', ['Rad 2: Ogiltigt datumformat "2024-01-02\tHyra\t-100"']],
  ])('splits by the separator rule: %s', (_name, heading, line, errors) => {
    const result = parseBankCsv(`${heading}\n${line}`);
    expect(result.errors).toEqual(errors);
    if (errors.length === 0) {
      expect(result.transactions).toEqual([{ date: '2024-01-02', amount: -1234.5, description: 'Hyra; januari' }]);
    }
  });

  it('reports each refused line with its number and keeps the others', () => {
    const text = [
      'Datum;Text;Belopp',
      '2024-01-02;Hyra',
      '2024-01-02;Hyra;-100;extra;fält',
      '  31.01.2024 ;Hyra;-100',
      '2024-01-02;Hyra; abc ',
      '2024-01-02;Hyra;',
      '   ',
      '2024-01-02;;5',
      '2024-02-30;Hyra;-100',
    ].join('\n');
    expect(parseBankCsv(text)).toEqual({
      transactions: [
        { date: '2024-01-02', amount: -100, description: 'Hyra' },
        { date: '2024-01-02', amount: 5, description: '' },
      ],
      errors: [
        'Rad 2: För få kolumner',
        'Rad 4: Ogiltigt datumformat "31.01.2024"',
        'Rad 5: Ogiltigt belopp "abc"',
        'Rad 6: Ogiltigt belopp ""',
        'Rad 9: Ogiltigt datumformat "2024-02-30"',
      ],
    });
  });

  it.each([
    ['more than 10 MB', `Datum;Text;Belopp\n2024-01-02;${'x'.repeat(10 * 1024 * 1024)};1`, TOO_LARGE],
    ['more than 100,000 rows', ['Datum;Text;Belopp', ...Array(100_001).fill('fel;x;1')].join('\r\n'), TOO_MANY_ROWS],
  ])('refuses a paste of %s with one message and reads none of it', (_name, text, message) => {
    expect(parseBankCsv(text)).toEqual({ transactions: [], errors: [message] });
  });

  it('quotes at most the first 100 characters of a refused field', () => {
    const long = 'x'.repeat(5000);
    expect(parseBankCsv(`Datum;Text;Belopp\n${long};Hyra;1\n2024-01-02;Hyra;${long}`).errors).toEqual([
      `Rad 2: Ogiltigt datumformat "${'x'.repeat(100)}…"`,
      `Rad 3: Ogiltigt belopp "${'x'.repeat(100)}…"`,
    ]);
  });

  it.each([
    ['mixed', ['01 a', '03 b', '01 c', '03 d', '02 e'], 'bdeac'],
    ['oldest first', ['01 a', '01 b', '02 c', '03 d', '03 e'], 'decab'],
    ['newest first', ['03 a', '03 b', '02 c', '01 d', '01 e'], 'abcde'],
    ['all of one date', ['02 a', '02 b', '02 c'], 'abc'],
  ])('gives rows listed %s newest first, keeping the export order within a date', (_name, rows, order) => {
    const lines = rows.map((row) => `2024-01-${row.slice(0, 2)};${row.slice(3)};1`);
    const result = parseBankCsv(['Datum;Text;Belopp', ...lines].join('\n'));
    expect(result.transactions.map((row) => row.description).join('')).toBe(order);
  });
});

describe('splitCsvLine', () => {
  it.each([
    ['a;b;c', ['a', 'b', 'c']],
    ['', ['']],
    ['a;', ['a', '']],
    [' a ; b ', [' a ', ' b ']],
    ['"a;b";c', ['a;b', 'c']],
    ['"sa ""x"" ja";c', ['sa "x" ja', 'c']],
    ['ab"c;d"e;f', ['abc;de', 'f']],
    ['"öppen;till slut', ['öppen;till slut']],
    ['""', ['']],
    ['a,b;c', ['a,b', 'c']],
  ])('splits %j', (line, fields) => {
    expect(splitCsvLine(line, ';')).toEqual(fields);
  });

  it('splits at the given separator only', () => {
    expect(splitCsvLine('a,"b,c";d', ',')).toEqual(['a', 'b,c;d']);
  });

  it('agrees with a walk through the line one character at a time', () => {
    const characterWalk = (line: string, separator: string) => {
      const fields = [''];
      let inQuotes = false;
      for (let i = 0; i < line.length; i++) {
        if (line[i] === '"' && inQuotes && line[i + 1] === '"') fields[fields.length - 1] += line[i++];
        else if (line[i] === '"') inQuotes = !inQuotes;
        else if (line[i] === separator && !inQuotes) fields.push('');
        else fields[fields.length - 1] += line[i];
      }
      return fields;
    };
    const line = fc.string({ unit: fc.constantFrom('"', ';', ',', 'a', 'ö', ' '), maxLength: 30 });
    fc.assert(
      fc.property(line, fc.constantFrom(';', ','), (text, separator) => {
        expect(splitCsvLine(text, separator)).toEqual(characterWalk(text, separator));
      }),
      { numRuns: 3000 },
    );
  });
});

describe('parseBankDate', () => {
  it.each([
    ['2024-01-31', '2024-01-31'],
    ['31/01/2024', '2024-01-31'],
    ['20240131', '2024-01-31'],
    [' 2024-01-31\u00A0', '2024-01-31'],
    ['2024-02-29', '2024-02-29'],
    ['2000-02-29', '2000-02-29'],
    ['29/02/2024', '2024-02-29'],
    ['2024-1-31', null],
    ['31.01.2024', null],
    ['31/1/2024', null],
    ['2024-13-45', null],
    ['2024-02-30', null],
    ['2023-02-29', null],
    ['1900-02-29', null],
    ['2024-04-31', null],
    ['2024-00-10', null],
    ['2024-01-00', null],
    ['45/13/2024', null],
    ['31/04/2024', null],
    ['20241345', null],
    ['20230229', null],
    ['2024-01-31 10:00', null],
    ['２０２４-01-31', null],
    ['', null],
  ])('reads %j as %j', (text, date) => {
    expect(parseBankDate(text)).toBe(date);
  });
});

describe('parseBankAmount', () => {
  it.each([
    ['1 234,50', 1234.5],
    ['1\u00A0234,50', 1234.5],
    ['-1 234,50', -1234.5],
    ['1 234,50-', -1234.5],
    ['(1 234,50)', -1234.5],
    ['\u22121 234,50', -1234.5],
    ['1 234,50\u2212', -1234.5],
    ['-(250)', -250],
    ['250 kr', 250],
    ['SEK 250', 250],
    ['250 sek', 250],
    ['250:-', 250],
    ['+250', 250],
    ['-250:-', -250],
    ['1.234,50', 1234.5],
    ['1,234.50', 1234.5],
    ['-1.234.567,89', -1234567.89],
    ['1.000.000', 1000000],
    ['1,000,000', 1000000],
    ['12.5', 12.5],
    ['12,5', 12.5],
    [',5', 0.5],
    ['7,', 7],
    ['-0,00', 0],
    // a currency word goes with its own full stop, before the decimal mark is chosen
    ['-250,00 kr.', -250],
    ['-1 234,50 kr.', -1234.5],
    ['250,00 SEK.', 250],
    ['Kr. 250', 250],
    ['KR.250', 250],
    ['250kr', 250],
    ['250 Sek.', 250],
    ['kr -1 234,50', -1234.5],
    ['SEK (250,00)', -250],
    ['(250) kr', -250],
    // ",-" and ":-" after a whole number: whole kronor, no sign
    ['250,-', 250],
    ['-250,-', -250],
    ['1 500:-', 1500],
    ['1.500:-', 1500],
    ['250,- kr', 250],
    ['250\u2212', -250],
    ['12,50,-', null],
    ['12,50:-', null],
    ['1,5:-', null],
    [',-', null],
    // near misses: a word holding the letters, a currency word alone, two numbers
    ['250 kronor', 250],
    ['250,00 kronor.', 250],
    ['250,00 Skr.', 250],
    ['Skr.250', 250],
    ['kr', null],
    ['SEK.', null],
    ['Kr. -', null],
    ['250 kr 300', null],
    ['250 kr 300 kr', null],
    ['100,00 200,00', null],
    ['1 234,50 5 678,90', null],
    ['250/300', null],
    ['250 - 300', null],
    ['12 34', null],
    ['250\t300', null],
    ['abc', null],
    ['', null],
    ['.', null],
    [',', null],
    ['-', null],
    ['()', null],
    [':-', null],
    ['9'.repeat(400), null],
  ])('reads %j as %j', (text, amount) => {
    expect(parseBankAmount(text)).toBe(amount);
  });
});

describe('toImportedTransactions', () => {
  it('makes one uncategorized transaction per row with a fresh id and the given account', () => {
    const rows: BankRow[] = [
      { date: '2024-01-03', amount: -100, description: 'Hyra' },
      { date: '2024-01-03', amount: -100, description: 'Hyra' },
    ];
    const imported = toImportedTransactions(rows, 'lonekonto');
    expect(imported.map(({ id: _id, ...rest }) => rest)).toEqual(rows.map((row) => ({ ...row, accountId: 'lonekonto' })));
    for (const transaction of imported) {
      expect(transaction.id).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
      expect(Object.keys(transaction)).not.toContain('categoryId');
      expect(Object.keys(transaction)).not.toContain('isTransfer');
    }
    expect(imported[0].id).not.toBe(imported[1].id);
  });
});

describe('findDuplicates', () => {
  const transaction = (id: string, date: string, amount: number, description: string, extra: Partial<Transaction> = {}) => ({
    id,
    date,
    amount,
    description,
    accountId: 'lonekonto',
    ...extra,
  });
  const stored = [
    transaction('s1', '2024-01-03', -100, 'ICA NÄRA', { accountId: 'sparkonto', categoryId: 'cat-mat', isTransfer: true }),
    transaction('s2', '2024-01-04', 25000, 'Lön'),
  ];

  it('finds imported rows equal in date, amount and exact description, in import order', () => {
    const imported = [
      transaction('i1', '2024-01-04', 25000, 'Lön'),
      transaction('i2', '2024-01-03', -100, 'ica nära'),
      transaction('i3', '2024-01-03', -100, 'ICA  NÄRA'),
      transaction('i4', '2024-01-03', -100.5, 'ICA NÄRA'),
      transaction('i5', '2024-01-02', -100, 'ICA NÄRA'),
      transaction('i6', '2024-01-03', -100, 'ICA NÄRA'),
      transaction('i7', '2024-01-03', -100, 'ICA NÄRA'),
    ];
    expect(findDuplicates(imported, stored).map((found) => found.id)).toEqual(['i1', 'i6', 'i7']);
  });

  it('keeps two equal imported rows when nothing stored equals them', () => {
    const twins = [transaction('i1', '2024-01-05', -50, 'Kaffe'), transaction('i2', '2024-01-05', -50, 'Kaffe')];
    expect(findDuplicates(twins, stored)).toEqual([]);
  });
});

// Bank exports as their heading lines and number styles come, one layout each.
describe('bank export layouts', () => {
  const expected = [
    { date: '2024-01-31', amount: 25000, description: 'LÖN JANUARI' },
    { date: '2024-01-28', amount: -1234.5, description: 'ICA NÄRA SOLNA' },
  ];

  it.each([
    [
      'booking and value dates, a voucher number and a balance, with CR LF and a byte-order mark',
      '\uFEFFBokföringsdatum;Valutadatum;Verifikationsnummer;Text;Belopp;Saldo\r\n' +
        '2024-01-31;2024-01-31;5484381424;LÖN JANUARI;25 000,00;31 245,50\r\n' +
        '2024-01-28;2024-01-29;5484381423;ICA NÄRA SOLNA;-1 234,50;6 245,50\r\n',
    ],
    [
      'the amount second and sender and recipient columns',
      'Bokföringsdag;Belopp;Avsändare;Mottagare;Namn;Rubrik;Saldo;Valuta\n' +
        '2024-01-28;-1234,50;1234 56 78901;ICA NÄRA SOLNA;;Kortköp;6245,50;SEK\n' +
        '2024-01-31;25000;;LÖN JANUARI;Arbetsgivaren AB;Lön;31245,50;SEK',
    ],
    [
      'commas, point decimals and clearing and account numbers',
      'Radnummer,Clearingnummer,Kontonummer,Produkt,Valuta,Bokföringsdag,Transaktionsdag,Valutadag,Referens,Beskrivning,Belopp,Bokfört saldo\n' +
        '1,1234-5,9143123456,Privatkonto,SEK,2024-01-31,2024-01-31,2024-01-31,LÖN,LÖN JANUARI,25000.00,31245.50\n' +
        '2,1234-5,9143123456,Privatkonto,SEK,2024-01-28,2024-01-27,2024-01-28,ICA NÄRA,ICA NÄRA SOLNA,-1234.50,6245.50',
    ],
    [
      'quoted fields, day-first dates and points between thousands',
      '"Datum";"Text";"Belopp";"Saldo"\n' +
        '"31/01/2024";"LÖN JANUARI";"25.000,00";"31.245,50"\n' +
        '"28/01/2024";"ICA NÄRA SOLNA";"-1.234,50";"6.245,50"',
    ],
    [
      'commas with quoted amounts, compact dates and a trailing minus',
      'Transaktionsdatum,Beskrivning,Belopp,Valuta\n' +
        '20240131,LÖN JANUARI,"25 000,00 kr",SEK\n' +
        '20240128,ICA NÄRA SOLNA,"1 234,50-",SEK',
    ],
  ])('reads the layout with %s', (_name, text) => {
    expect(parseBankCsv(text)).toEqual({ transactions: expected, errors: [] });
  });

  it.each([
    [
      'a title line',
      '* Transaktionsrapport Period 2024-01-01 – 2024-01-31 Skapad 2024-02-01 10:02\n' +
        'Radnummer,Clearingnummer,Kontonummer,Produkt,Valuta,Bokföringsdag,Transaktionsdag,Valutadag,Referens,Beskrivning,Belopp,Bokfört saldo\n' +
        '1,1234-5,9143123456,Privatkonto,SEK,2024-01-31,2024-01-31,2024-01-31,LÖN,LÖN JANUARI,25000.00,31245.50',
    ],
    [
      'an account line',
      'Kontonummer;Kontonamn;;Saldo;Tillgängligt belopp\n' +
        '1234 56 78901;Lönekonto;;31 245,50;31 245,50\n' +
        '\n' +
        'Bokföringsdag;Text;Belopp;Saldo\n' +
        '2024-01-31;LÖN JANUARI;25 000,00;31 245,50',
    ],
  ])('refuses %s above the headings', (_name, text) => {
    expect(parseBankCsv(text)).toEqual({ transactions: [], errors: ['Kunde inte hitta datumkolumn i CSV-filen'] });
  });
});

describe('the parser on arbitrary text', () => {
  // Characters that steer the parser, so that generated lines reach every branch.
  const csvCharacter = fc.constantFrom(...';,"\r\n \t-\u2212():.+0123456789/ kr\u00A0\uFEFFDatumTextBelopp'.split(''));
  const anyText = fc.oneof(fc.string({ unit: 'binary' }), fc.string({ unit: csvCharacter, maxLength: 200 }));
  const withHeading = fc.string({ unit: csvCharacter, maxLength: 200 }).map((rest) => `Datum;Text;Belopp\n${rest}`);

  it('never throws and gives only well-formed rows', () => {
    fc.assert(
      fc.property(fc.oneof(anyText, withHeading), (text) => {
        const { transactions, errors } = parseBankCsv(text);
        const lineCount = text.split(/\r\n|\r|\n/).length;
        expect(transactions.length + errors.length).toBeLessThanOrEqual(Math.max(lineCount - 1, 1));
        for (const row of transactions) {
          expect(row.date).toMatch(/^\d{4}-\d{2}-\d{2}$/);
          expect(Number.isFinite(row.amount)).toBe(true);
        }
      }),
      { numRuns: 2000 },
    );
  });

  it('reads every amount and date text as a finite number, a date or none', () => {
    fc.assert(
      fc.property(anyText, (text) => {
        const amount = parseBankAmount(text);
        expect(amount === null || Number.isFinite(amount)).toBe(true);
        const date = parseBankDate(text);
        expect(date === null || /^\d{4}-\d{2}-\d{2}$/.test(date)).toBe(true);
      }),
      { numRuns: 2000 },
    );
  });
});
