import { describe, expect, it } from 'vitest';
import { DEFAULT_CATEGORIES, type Category, type Transaction } from './documents';
import {
  categoryButtonLabel,
  pickerEntries,
  pickerPlacement,
  pickerPosition,
  withCategoryChosen,
  withChoiceCleared,
  withTransferToggled,
} from './categoryPicker';

const CATEGORIES: Category[] = [...DEFAULT_CATEGORIES];
const BY_ID = new Map(CATEGORIES.map((category) => [category.id, category]));
const names = (categories: Category[]) => categories.map((category) => category.name);

const expense = (extra: Partial<Transaction> = {}): Transaction => ({
  id: 't1',
  date: '2025-03-20',
  description: 'ICA MAXI',
  amount: -250,
  accountId: 'lon',
  ...extra,
});

describe('the category button', () => {
  it.each([
    ['a transfer, even with a category', { isTransfer: true, categoryId: 'cat-mat' }, 'cat-noje', 'transfer', 'Intern'],
    ['a categorized row, its suggestion ignored', { categoryId: 'cat-mat' }, 'cat-noje', 'categorized', 'Mat'],
    ['a category id that names no category', { categoryId: 'gone' }, undefined, 'categorized', ''],
    ['a suggestion', {}, 'cat-noje', 'suggested', 'Nöje?'],
    ['a suggestion that names no category', {}, 'gone', 'uncategorized', 'Välj kategori'],
    ['nothing at all', { isTransfer: false }, undefined, 'uncategorized', 'Välj kategori'],
  ])('%s', (_case, extra, suggested, variant, text) => {
    const suggestions = new Map(suggested ? [['t1', suggested]] : []);
    expect(categoryButtonLabel(expense(extra), BY_ID, suggestions)).toEqual({ variant, text });
  });
});

describe('the picker entries', () => {
  const entries = (transaction: Transaction, suggested?: string) =>
    pickerEntries(transaction, CATEGORIES, BY_ID, new Map(suggested ? [[transaction.id, suggested]] : []));

  it('offers a suggestion first and leaves it out of the categories of its sign', () => {
    const offered = entries(expense(), 'cat-mat');
    expect(offered.suggestion?.id).toBe('cat-mat');
    expect(offered.categoriesLabel).toBe('Utgiftskategorier');
    expect(names(offered.categories)).toEqual(['Boende', 'Transport', 'Nöje', 'Kläder', 'Hälsa', 'Övrigt']);
    expect(offered.clearOffered).toBe(false);
  });

  it('offers no suggestion to a categorized row, nor one naming no category', () => {
    for (const offered of [entries(expense({ categoryId: 'cat-noje' }), 'cat-mat'), entries(expense(), 'gone')]) {
      expect(offered.suggestion).toBeNull();
      expect(offered.categories).toHaveLength(7);
    }
  });

  it('offers income categories for an amount of 0 or more', () => {
    for (const amount of [0, 25000]) {
      const offered = entries(expense({ amount }));
      expect(offered.categoriesLabel).toBe('Inkomstkategorier');
      expect(names(offered.categories)).toEqual(['Lön', 'Bidrag', 'Återbetalning', 'Ränta', 'Övrigt']);
    }
  });

  it.each([
    [{}, false],
    [{ isTransfer: false }, false],
    [{ categoryId: 'cat-mat' }, true],
    [{ isTransfer: true }, true],
  ])('with %o offers "Rensa": %s', (extra, offered) => {
    expect(entries(expense(extra)).clearOffered).toBe(offered);
  });
});

describe('the choices', () => {
  it.each([
    ['a category keeps the transfer mark', withCategoryChosen(expense({ isTransfer: true }), 'cat-mat'), { isTransfer: true, categoryId: 'cat-mat' }],
    ['marking a categorized row drops its category', withTransferToggled(expense({ categoryId: 'cat-mat' })), { isTransfer: true }],
    ['unmarking keeps a category chosen since, as false', withTransferToggled(expense({ isTransfer: true, categoryId: 'cat-mat' })), { isTransfer: false, categoryId: 'cat-mat' }],
    ['"Rensa" on a transfer removes only the mark', withChoiceCleared(expense({ isTransfer: true, categoryId: 'cat-mat' })), { isTransfer: false, categoryId: 'cat-mat' }],
    ['"Rensa" on a categorized row removes the key', withChoiceCleared(expense({ categoryId: 'cat-mat', isTransfer: false })), { isTransfer: false }],
  ])('%s', (_case, changed, expected) => {
    expect(changed).toStrictEqual({ ...expense(), ...expected });
  });

  it('keeps keys it does not know', () => {
    const stored = { ...expense({ categoryId: 'cat-mat' }), note: 'kvitto' } as Transaction;
    expect(withTransferToggled(stored)).toStrictEqual({ ...expense(), note: 'kvitto', isTransfer: true });
  });
});

describe('pickerPosition', () => {
  it.each([
    [{ bottom: 100, left: 40, width: 120 }, { top: 104, left: 40, width: 250 }],
    [{ bottom: 10.5, left: 0, width: 280 }, { top: 14.5, left: 0, width: 280 }],
  ])('under %o', (rect, position) => {
    expect(pickerPosition(rect)).toEqual(position);
  });
});

describe('pickerPlacement', () => {
  const popup = { width: 250, height: 200 };
  const window = { width: 1180, height: 800 };
  it.each([
    ['fits under its button', { top: 104, left: 40, width: 250 }, 76, window, { top: 104, left: 40 }],
    ['runs past the bottom: above the button', { top: 704, left: 40, width: 250 }, 676, window, { top: 472, left: 40 }],
    ['fits neither under nor above: as high as it fits', { top: 150, left: 40, width: 250 }, 122, { width: 1180, height: 160 }, { top: 0, left: 40 }],
    ['runs past the right edge: moved left', { top: 104, left: 1100, width: 250 }, 76, window, { top: 104, left: 930 }],
  ])('%s', (_case, position, buttonTop, view, placement) => {
    expect(pickerPlacement(position, popup, buttonTop, view)).toEqual(placement);
  });
});
