import { describe, expect, it } from 'vitest';
import type { Account } from './documents';
import { longChangeHeader, overviewColumns } from './overviewColumns';

const account = (id: string, type: Account['type'], extra: Partial<Account> = {}): Account => ({
  id,
  name: id,
  type,
  ...extra,
});

describe('overviewColumns', () => {
  it('sorts visible accounts by order (missing as 0, ties in document order); edits date, assets, liabilities', () => {
    const columns = overviewColumns([
      account('loan', 'liability', { order: 1 }),
      account('b', 'asset', { order: 2 }),
      account('a', 'asset'),
      account('hiddenFund', 'asset', { subtype: 'equity', hidden: true, order: 0 }),
      account('c', 'asset', { order: 0 }),
      account('car', 'liability', { order: 0 }),
    ]);
    expect(columns.assets.map((a) => a.id)).toEqual(['a', 'c', 'b']);
    expect(columns.liabilities.map((a) => a.id)).toEqual(['car', 'loan']);
    expect(columns.editableFields).toEqual(['date', 'a', 'c', 'b', 'car', 'loan']);
    expect(columns).toMatchObject({
      hiddenAssetColumn: true,
      hiddenLiabilityColumn: false,
      equityColumn: true,
      assetSpan: 4,
      liabilitySpan: 2,
      totalsSpan: 4,
    });
  });

  it('gives no section to a type without columns and three totals without equity', () => {
    expect(overviewColumns([account('car', 'liability', { hidden: true })])).toMatchObject({
      assetSpan: 0,
      liabilitySpan: 1,
      hiddenLiabilityColumn: true,
      totalsSpan: 3,
      editableFields: ['date'],
    });
    expect(overviewColumns([])).toMatchObject({ assetSpan: 0, liabilitySpan: 0, totalsSpan: 3 });
  });
});

describe('longChangeHeader', () => {
  it.each([
    [-1, 'Årsförändr.'],
    [0, 'Årsförändr.'],
    [1, '1 månadsförändr.'],
    [11, '11 månadsförändr.'],
    [12, 'Årsförändr.'],
  ])('span %i reads %s', (span, text) => {
    expect(longChangeHeader(span)).toBe(text);
  });
});
