// Proposes a category for an uncategorized transaction from the user's own earlier choices:
// categorized transactions of the same sign whose descriptions share enough words with it.
import type { Transaction } from './documents';
import { amountOfRecord, categoryIdOf, descriptionOf, idOf, isRecord } from './fields';

export const STOP_WORDS: ReadonlySet<string> = new Set([
  'köp',
  'betalning',
  'kortköp',
  'swish',
  'överföring',
  'insättning',
  'uttag',
  'ab',
  'aktiebolag',
  'kb',
  'hb',
  'i',
  'och',
  'på',
  'av',
  'för',
  'till',
  'med',
  'den',
  'det',
  'en',
  'ett',
  'som',
  'är',
  'var',
  'har',
  'hade',
  'kommer',
]);

const MIN_SIMILARITY = 0.4;
const MIN_CANDIDATES = 2;
const MIN_SHARE = 0.8;

// Digit runs vanish without leaving a gap (ICA12MAXI is one word); every other character but
// ASCII letters, the underscore and å, ä, ö splits words.
export function tokenizeDescription(description: string): string[] {
  return description
    .toLowerCase()
    .replace(/[0-9]+/g, '')
    .split(/[^a-z_åäö]+/)
    .filter((token) => token.length >= 3 && !STOP_WORDS.has(token));
}

// A description's tokens with their distinct set, made once and compared many times.
interface TokenBag {
  tokens: string[];
  distinct: Set<string>;
}

function tokenBag(description: string): TokenBag {
  const tokens = tokenizeDescription(description);
  return { tokens, distinct: new Set(tokens) };
}

// Repeats in the first description count in the numerator only, so the measure is not
// symmetric and can exceed 1.
function bagSimilarity(a: TokenBag, b: TokenBag): number {
  if (a.tokens.length === 0 || b.tokens.length === 0) return 0;
  let shared = 0;
  for (const token of a.tokens) {
    if (b.distinct.has(token)) shared++;
  }
  let common = 0;
  for (const token of a.distinct) {
    if (b.distinct.has(token)) common++;
  }
  return similarityOfCounts(shared, common, a, b);
}

// shared: the tokens of a, repeats counted, found in b; common: the distinct tokens of both.
function similarityOfCounts(shared: number, common: number, a: TokenBag, b: TokenBag): number {
  return shared / (a.distinct.size + b.distinct.size - common);
}

export function descriptionSimilarity(a: string, b: string): number {
  return bagSimilarity(tokenBag(a), tokenBag(b));
}

type Sign = 'income' | 'expense';

// An amount of exactly 0 counts with the incomes; no amount has no sign.
function signOf(transaction: unknown): Sign | null {
  const amount = amountOfRecord(transaction);
  if (amount === undefined) return null;
  if (amount >= 0) return 'income';
  if (amount < 0) return 'expense';
  return null;
}

// Candidates counted per category, with the list position of each category's first one.
type Tally = Map<string, { count: number; first: number }>;

function addToTally(tally: Tally, categoryId: string, count: number, position: number): void {
  const entry = tally.get(categoryId);
  if (!entry) {
    tally.set(categoryId, { count, first: position });
    return;
  }
  entry.count += count;
  entry.first = Math.min(entry.first, position);
}

// The category with most candidates leads, an earlier first candidate breaking ties; it is
// the answer when it holds a large enough share of enough candidates.
function leadingCategory(tally: Tally, minCandidates: number, minShare: number): string | null {
  let total = 0;
  let leader: string | null = null;
  let best = { count: 0, first: Infinity };
  for (const [categoryId, entry] of tally) {
    total += entry.count;
    if (entry.count > best.count || (entry.count === best.count && entry.first < best.first)) {
      leader = categoryId;
      best = entry;
    }
  }
  if (total < minCandidates || leader === null) return null;
  return best.count / total >= minShare ? leader : null;
}

export function suggestCategory(
  transaction: Transaction,
  transactions: readonly Transaction[],
  minCandidates = MIN_CANDIDATES,
  minShare = MIN_SHARE,
): string | null {
  const sign = signOf(transaction);
  if (categoryIdOf(transaction) || sign === null) return null;
  const bag = tokenBag(descriptionOf(transaction));
  const tally: Tally = new Map();
  const id = idOf(transaction);
  transactions.forEach((other, position) => {
    const categoryId = categoryIdOf(other);
    if (!categoryId || (id !== undefined && idOf(other) === id) || signOf(other) !== sign) return;
    if (bagSimilarity(bag, tokenBag(descriptionOf(other))) >= MIN_SIMILARITY) {
      addToTally(tally, categoryId, 1, position);
    }
  });
  return leadingCategory(tally, minCandidates, minShare);
}

// Categorized transactions of one sign and one token list: they score alike against anything.
interface CategorizedGroup {
  bag: TokenBag;
  tally: Tally;
}

// Groups the categorized transactions and indexes the groups by sign and token. A description
// then counts its shared tokens with each group along the index, so only groups that share a
// word with it are visited; all others score 0.
class CategorizedIndex {
  readonly ids = new Set<string>();
  private readonly groups: CategorizedGroup[] = [];
  private readonly groupByKey = new Map<string, number>();
  private readonly groupsByToken = new Map<string, number[]>();
  // Per group, the counts of the description being tallied; zero again after each tally.
  private shared = new Int32Array(0);
  private common = new Int32Array(0);

  add(transaction: Transaction, categoryId: string, sign: Sign, bag: TokenBag, position: number): void {
    const id = idOf(transaction);
    if (id !== undefined) this.ids.add(id);
    if (bag.tokens.length === 0) return;
    const key = `${sign} ${bag.tokens.join(' ')}`;
    let group = this.groupByKey.get(key);
    if (group === undefined) {
      group = this.groups.push({ bag, tally: new Map() }) - 1;
      this.groupByKey.set(key, group);
      for (const token of bag.distinct) {
        const listed = this.groupsByToken.get(`${sign} ${token}`);
        if (listed) listed.push(group);
        else this.groupsByToken.set(`${sign} ${token}`, [group]);
      }
    }
    addToTally(this.groups[group].tally, categoryId, 1, position);
  }

  // The candidates of a description, tallied over every similar enough group.
  tally(sign: Sign, bag: TokenBag): Tally {
    if (this.shared.length < this.groups.length) {
      this.shared = new Int32Array(this.groups.length);
      this.common = new Int32Array(this.groups.length);
    }
    const repeats = new Map<string, number>();
    for (const token of bag.tokens) repeats.set(token, (repeats.get(token) ?? 0) + 1);
    const reached: number[] = [];
    for (const [token, count] of repeats) {
      for (const group of this.groupsByToken.get(`${sign} ${token}`) ?? []) {
        if (this.common[group] === 0) reached.push(group);
        this.common[group]++;
        this.shared[group] += count;
      }
    }
    const tally: Tally = new Map();
    for (const group of reached) {
      const { bag: groupBag, tally: groupTally } = this.groups[group];
      const similarity = similarityOfCounts(this.shared[group], this.common[group], bag, groupBag);
      this.shared[group] = 0;
      this.common[group] = 0;
      if (similarity < MIN_SIMILARITY) continue;
      for (const [categoryId, entry] of groupTally) addToTally(tally, categoryId, entry.count, entry.first);
    }
    return tally;
  }
}

// Gives for each transaction exactly what suggestCategory gives against the whole list,
// without comparing every pair: each description is tokenised once, and uncategorized
// transactions of one sign and token list share one answer.
export function suggestCategories(transactions: readonly Transaction[]): Map<string, string> {
  const bags = new Map<string, TokenBag>();
  const bagOf = (description: string) => {
    let bag = bags.get(description);
    if (!bag) {
      bag = tokenBag(description);
      bags.set(description, bag);
    }
    return bag;
  };

  const index = new CategorizedIndex();
  // entries that are no records take no part; their places still count for the ties
  transactions.forEach((transaction, position) => {
    const sign = signOf(transaction);
    const categoryId = categoryIdOf(transaction);
    if (categoryId && sign !== null) {
      index.add(transaction, categoryId, sign, bagOf(descriptionOf(transaction)), position);
    }
  });

  const answers = new Map<string, string | null>();
  const suggestionFor = (transaction: Transaction, id: string): string | null => {
    // A categorized transaction with this one's id must not count for it; such lists are rare.
    if (index.ids.has(id)) return suggestCategory(transaction, transactions);
    const sign = signOf(transaction);
    const bag = bagOf(descriptionOf(transaction));
    if (sign === null || bag.tokens.length === 0) return null;
    const key = `${sign} ${bag.tokens.join(' ')}`;
    let answer = answers.get(key);
    if (answer === undefined) {
      answer = leadingCategory(index.tally(sign, bag), MIN_CANDIDATES, MIN_SHARE);
      answers.set(key, answer);
    }
    return answer;
  };

  // Suggestions are looked up by id: a transaction without a usable id gets none.
  const suggestions = new Map<string, string>();
  for (const transaction of transactions) {
    const id = idOf(transaction);
    if (!isRecord(transaction) || categoryIdOf(transaction) || id === undefined) continue;
    const suggestion = suggestionFor(transaction, id);
    if (suggestion !== null) suggestions.set(id, suggestion);
  }
  return suggestions;
}
