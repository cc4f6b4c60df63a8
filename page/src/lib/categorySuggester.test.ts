import { describe, expect, it } from 'vitest';
import fc from 'fast-check';
import type { Transaction } from './documents';
import { STOP_WORDS, descriptionSimilarity, suggestCategories, suggestCategory, tokenizeDescription } from './categorySuggester';

describe('tokenizeDescription', () => {
  it.each([
    ['Kortköp 31 ICA NÄRA', ['ica', 'nära']],
    ['SWISH Till Hyresvärd', ['hyresvärd']],
    ['AB & CO', []],
    ['ICA-MAXI', ['ica', 'maxi']],
    ['ICA12MAXI', ['icamaxi']],
    ['KAFÉ BÄRSTEN', ['kaf', 'bärsten']],
    ['Kiosken kiosken TB', ['kiosken', 'kiosken']],
    ['snake_case\tord\u00A0två', ['snake_case', 'ord', 'två']],
    ['240131 1234,50 på i av', []],
    ['', []],
  ])('splits %j into %j', (description, tokens) => {
    expect(tokenizeDescription(description)).toEqual(tokens);
  });

  it('drops every stop word, whatever its letter case', () => {
    expect(STOP_WORDS.size).toBe(28);
    expect(tokenizeDescription([...STOP_WORDS].join(' ').toUpperCase())).toEqual([]);
  });
});

describe('descriptionSimilarity', () => {
  it.each([
    ['ICA MAXI Stockholm', 'ICA MAXI Göteborg', 2 / 4],
    ['ICA NÄRA', 'ICA MAXI', 1 / 3],
    ['ica nära', 'ICA NÄRA', 1],
    ['Kiosken Kiosken', 'Kiosken', 2],
    ['Kiosken', 'Kiosken Kiosken', 1],
    ['Kortköp 12 på ICA', 'Swish till ICA', 1],
    ['123 på TB', 'TB', 0],
    ['ICA MAXI', '', 0],
    ['Hyra', 'Lön', 0],
  ])('compares %j with %j as %d', (a, b, similarity) => {
    expect(descriptionSimilarity(a, b)).toBe(similarity);
  });
});

let nextId = 0;
const transaction = (description: string, amount: number, categoryId?: string, extra: Partial<Transaction> = {}): Transaction => ({
  id: `t${nextId++}`,
  date: '2024-01-05',
  amount,
  description,
  accountId: 'lonekonto',
  ...(categoryId === undefined ? {} : { categoryId }),
  ...extra,
});
const repeat = (count: number, description: string, amount: number, categoryId: string) =>
  Array.from({ length: count }, () => transaction(description, amount, categoryId));

describe('suggestCategory', () => {
  const icaMaxi = [transaction('ICA MAXI Stockholm', -300, 'cat-mat'), transaction('ICA MAXI Göteborg', -200, 'cat-mat')];

  it.each([
    ['two similar expenses of one category', transaction('ICA MAXI Uppsala', -150), icaMaxi, 'cat-mat'],
    ['a transaction that has a category', transaction('ICA MAXI Uppsala', -150, 'cat-noje'), icaMaxi, null],
    ['only one similar transaction', transaction('ICA MAXI Uppsala', -150), icaMaxi.slice(0, 1), null],
    ['a share of 0.75', transaction('ICA MAXI', -1), [...repeat(3, 'ICA MAXI', -1, 'cat-mat'), ...repeat(1, 'ICA MAXI', -1, 'cat-noje')], null],
    ['a share of 0.8', transaction('ICA MAXI', -1), [...repeat(4, 'ICA MAXI', -1, 'cat-mat'), ...repeat(1, 'ICA MAXI', -1, 'cat-noje')], 'cat-mat'],
    ['an income against expenses', transaction('ICA MAXI Uppsala', 150), icaMaxi, null],
    ['an amount of 0 against incomes', transaction('Lön Arbetsgivaren', 0), repeat(2, 'Lön Arbetsgivaren', 25000, 'cat-lon'), 'cat-lon'],
    ['an amount of 0 against expenses', transaction('ICA MAXI Uppsala', 0), icaMaxi, null],
    ['uncategorized and empty-category neighbours', transaction('ICA MAXI', -1), [transaction('ICA MAXI', -1), transaction('ICA MAXI', -1, ''), ...icaMaxi], 'cat-mat'],
    // 2 shared of 5 distinct tokens is exactly 0.4; 1 of 3 is below it.
    ['a similarity of exactly 0.4', transaction('ICA MAXI Solna', -1), repeat(2, 'ICA MAXI Kista Centrum', -1, 'cat-mat'), 'cat-mat'],
    ['a similarity of a third', transaction('ICA MAXI', -1), repeat(2, 'ICA NÄRA', -1, 'cat-mat'), null],
    ['a description of digits, stop words and short words', transaction('Kortköp 1234 på SL', -1), repeat(3, 'Kortköp 1234 på SL', -1, 'cat-transport'), null],
    ['an uncategorized transfer', transaction('ICA MAXI Uppsala', -150, undefined, { isTransfer: true }), icaMaxi, 'cat-mat'],
  ])('with %s suggests %j', (_name, judged, others, expected) => {
    expect(suggestCategory(judged, [judged, ...others])).toBe(expected);
  });

  it('never counts a categorized transaction that carries the judged one\u2019s id', () => {
    const judged = transaction('ICA MAXI', -1);
    const twin = { ...transaction('ICA MAXI', -1, 'cat-mat'), id: judged.id };
    const list = [judged, twin, transaction('ICA MAXI', -1, 'cat-mat')];
    expect(suggestCategory(judged, list)).toBeNull();
    expect(suggestCategories(list).has(judged.id)).toBe(false);
  });

  it('lets the category whose first candidate comes earlier lead a tie', () => {
    const judged = transaction('ICA MAXI', -1);
    const list = [
      transaction('ICA MAXI', -1, 'cat-noje'),
      ...repeat(2, 'ICA MAXI', -1, 'cat-mat'),
      transaction('ICA MAXI', -1, 'cat-noje'),
    ];
    expect(suggestCategory(judged, list)).toBeNull();
    expect(suggestCategory(judged, list, 2, 0.5)).toBe('cat-noje');
    expect(suggestCategory(judged, [...list.slice(1), list[0]], 2, 0.5)).toBe('cat-mat');
  });
});

describe('suggestCategories', () => {
  it('maps each uncategorized transaction that gets a suggestion to its category', () => {
    const list = [
      transaction('ICA MAXI Uppsala', -150),
      transaction('ICA MAXI Stockholm', -300, 'cat-mat'),
      transaction('Hyra januari', -8000),
      transaction('ICA MAXI Göteborg', -200, 'cat-mat'),
      transaction('ICA MAXI Solna', -120),
    ];
    expect([...suggestCategories(list)]).toEqual([
      [list[0].id, 'cat-mat'],
      [list[4].id, 'cat-mat'],
    ]);
  });

  it('gives what suggestCategory gives for each transaction against the whole list', () => {
    const words = ['ICA', 'MAXI', 'NÄRA', 'Livs', 'Hyra', 'Lön', 'TB', 'Swish', 'på', '12', 'Solna', 'KAFÉ', 'ica'];
    const generated = fc.record({
      id: fc.oneof(fc.uuid(), fc.constantFrom('a', 'b')),
      description: fc.array(fc.constantFrom(...words), { maxLength: 4 }).map((parts) => parts.join(' ')),
      amount: fc.constantFrom(-100, -5, 0, 5, 100),
      categoryId: fc.option(fc.constantFrom('cat-mat', 'cat-noje', 'cat-lon', ''), { nil: undefined }),
    });
    fc.assert(
      fc.property(fc.array(generated, { maxLength: 40 }), (records) => {
        const list = records.map(({ categoryId, ...rest }) => ({
          ...rest,
          date: '2024-01-05',
          accountId: 'lonekonto',
          ...(categoryId === undefined ? {} : { categoryId }),
        }));
        const expected = new Map<string, string>();
        for (const judged of list) {
          const suggestion = suggestCategory(judged, list);
          if (suggestion !== null) expected.set(judged.id, suggestion);
        }
        expect([...suggestCategories(list)]).toEqual([...expected]);
      }),
      { numRuns: 1000 },
    );
  });
});
