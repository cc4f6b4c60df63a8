import { describe, expect, it } from 'vitest';
import type { Transaction } from './documents';
import { importButtonText, moreRowsText, parseImport, previewInfo, withoutDuplicates } from './bankImportPreview';

const EXPORT = [
  'Bokföringsdag;Valutadag;Text;Belopp',
  '2025-03-02;2025-03-02;ICA MAXI;-250,00',
  'igår;2025-03-03;Trasig rad;-10,00',
  '2025-03-25;2025-03-25;Lön;25 000,00',
  '2025-03-02;2025-03-02;ICA MAXI;-250,00',
].join('\r\n');

const parsed = (text: string, accountId = 'lon') => {
  const result = parseImport(text, accountId);
  if (result.kind !== 'parsed') throw new Error(`stopped: ${result.messages.join(' | ')}`);
  return result;
};

const stored = (extra: Partial<Transaction>): Transaction => ({
  id: 's1',
  date: '2025-03-02',
  amount: -250,
  description: 'ICA MAXI',
  accountId: 'spar',
  ...extra,
});

describe('parsing for the preview', () => {
  it.each([
    ['a blank text', ' \n\t', 'lon', ['Klistra in CSV-data först']],
    ['no account', EXPORT, '', ['Välj eller skapa ett konto först']],
    ['a text of one line', 'Datum;Text;Belopp', 'lon', ['CSV-filen verkar vara tom eller saknar data']],
    ['headings and no data', 'Datum;Text;Belopp\n', 'lon', ['Inga transaktioner hittades i CSV-datan']],
    ['every line refused', 'Datum;Text;Belopp\nx;a;1\n2025-01-01;b;abc', 'lon', ['Rad 2: Ogiltigt datumformat "x"', 'Rad 3: Ogiltigt belopp "abc"']],
  ])('stops on %s with its messages', (_case, text, accountId, messages) => {
    expect(parseImport(text, accountId)).toEqual({ kind: 'stopped', messages });
  });

  it('gives the rows newest first in the chosen account, without category, beside the refused lines', () => {
    const result = parsed(EXPORT);
    expect(result.messages).toEqual(['Rad 3: Ogiltigt datumformat "igår"']);
    expect(result.imported.map(({ date, amount, description, accountId }) => [date, amount, description, accountId])).toEqual([
      ['2025-03-25', 25000, 'Lön', 'lon'],
      ['2025-03-02', -250, 'ICA MAXI', 'lon'],
      ['2025-03-02', -250, 'ICA MAXI', 'lon'],
    ]);
    for (const transaction of result.imported) {
      expect(Object.keys(transaction).sort()).toEqual(['accountId', 'amount', 'date', 'description', 'id']);
    }
    expect(new Set(result.imported.map((transaction) => transaction.id)).size).toBe(3);
  });
});

describe('leaving out what is stored', () => {
  it('keeps two equal lines of one export when nothing stored equals them', () => {
    const { imported } = parsed(EXPORT);
    const result = withoutDuplicates(imported, [stored({ description: 'ica maxi' })]);
    expect(result.duplicateCount).toBe(0);
    expect(result.preview).toEqual(imported);
  });

  it('leaves out every row equal to a stored transaction of any account, and keeps the order', () => {
    const { imported } = parsed(EXPORT);
    const result = withoutDuplicates(imported, [stored({ categoryId: 'cat-mat', isTransfer: true })]);
    expect(result.duplicateCount).toBe(2);
    expect(result.preview).toEqual([imported[0]]);
  });
});

describe('the preview texts', () => {
  const withAmounts = (...amounts: number[]) => amounts.map((amount) => stored({ amount }));

  it('counts incomes and expenses, an amount of 0 as neither', () => {
    expect(previewInfo(withAmounts(100, -5, 0, -7))).toBe('4 transaktioner att importera (1 inkomster,2 utgifter)');
  });

  it.each([
    [0, null, 'Importera'],
    [20, null, 'Importera (20)'],
    [21, '... och 1 till', 'Importera (21)'],
    [25, '... och 5 till', 'Importera (25)'],
  ])('a preview of %s rows: last table row %s, button %s', (size, more, button) => {
    expect(moreRowsText(size)).toBe(more);
    expect(importButtonText(size)).toBe(button);
  });
});
