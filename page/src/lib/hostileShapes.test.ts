// The pure functions that read record fields, on the shapes a foreign program or a hand edit
// writes: wrong types in every field, missing fields and ids, null entries, unknown members,
// very long texts, huge and negative numbers, numbers as texts. None throws, none answers NaN,
// and a record without a usable id is never matched to another by id.
import { describe, expect, it } from 'vitest';
import type { Account, Category, FinanceData, Snapshot, Transaction } from './documents';
import { hostileDocuments } from '../test/hostileDocuments.mjs';
import {
  accountIdOf,
  amountOf,
  idOf,
  recordKeys,
  recordsIn,
  sameUsableId,
  shownRecords,
  shownText,
  SHOWN_TEXT_LENGTH,
  textOf,
  usableRecords,
  wellFormed,
} from './fields';
import { accountForm, snapshotUseCounts } from './accountEdits';
import { accountTables, movedAccounts, nextOrder, orderOf, withLoadOrders } from './accountOrder';
import { findDuplicates } from './bankCsvParser';
import { categoryLineData } from './categoryLineData';
import { categoryButtonLabel, pickerEntries } from './categoryPicker';
import { suggestCategories } from './categorySuggester';
import { categoriesById, categoryTotals } from './categoryTotals';
import { chartPoints } from './chartPoints';
import { formatCurrency } from './currency';
import { dashboardCards } from './dashboardCards';
import { withAccount, withoutAccount, withSnapshot } from './financeRules';
import { calculateMonthTotals, filterByMonth } from './monthTotals';
import { netWorthChanges } from './netWorthChanges';
import { overviewColumns } from './overviewColumns';
import { tableColumns } from './overviewTable';
import { replaceOrAppend, sameId, sortNewestFirst, withoutId } from './records';
import { cellChange, cellEditText } from './snapshotCells';
import { snapshotCsv } from './snapshotCsv';
import { copiedSnapshotRow, emptySnapshotRow } from './snapshotRows';
import { calculateTotals, snapshotAmount } from './snapshotTotals';
import { INITIAL_SORT, shownRows } from './shownRows';
import { applyImport, defaultChoices, parseSpreadsheet, summarizeImport } from './spreadsheetImport';
import { cashAccounts, withDefaultCategories, withoutCategory } from './transactionRules';

const MONTH = '2025-03';
const CASES = hostileDocuments(MONTH, 10_000);
const UNREADABLE = /NaN|undefined|null|\[object Object\]/;

// Lists as a document may hold them; the types say what the page writes, not what it reads.
const loose = <T>(list: unknown): T[] => list as T[];
const financeOf = (content: Record<string, unknown>): FinanceData => ({
  accounts: loose(content.accounts),
  balances: loose(content.balances),
  snapshots: loose(content.snapshots),
});
const transactionsOf = (content: Record<string, unknown>) => ({
  transactions: loose<Transaction>(content.transactions),
  categories: loose<Category>(content.categories),
});

describe('the field readers', () => {
  it('take an absent, null or differently typed field as empty', () => {
    expect([textOf(undefined), textOf(null), textOf(5), textOf({}), textOf('ok')]).toEqual(['', '', '', '', 'ok']);
    expect([amountOf('100'), amountOf(null), amountOf(NaN), amountOf(Infinity), amountOf(-2.5)]).toEqual([
      undefined,
      undefined,
      undefined,
      undefined,
      -2.5,
    ]);
    expect(accountIdOf({ accountId: 5 })).toBe('');
    expect([idOf({ id: '' }), idOf({ id: 5 }), idOf(null), idOf({}), idOf({ id: 'a' })]).toEqual([
      undefined,
      undefined,
      undefined,
      undefined,
      'a',
    ]);
  });

  it('never match two records without a usable id', () => {
    expect(sameUsableId({}, {})).toBe(false);
    expect(sameUsableId({ id: '' }, { id: '' })).toBe(false);
    expect(sameUsableId({ id: 'a' }, { id: 'a' })).toBe(true);
    const a = { name: 'Sparkonto A' };
    const b = { name: 'Sparkonto B' };
    const [x, y] = loose<{ id: string }>([a, b]);
    expect(replaceOrAppend([x], y, sameId(y))).toEqual([a, b]);
    expect(withoutId([x, { id: 'x' }], undefined as unknown as string)).toEqual([a, { id: 'x' }]);
  });

  it('skip entries that are no records, and keep a list of records as it is for the views', () => {
    const list = [null, 1, 'x', [], { id: 'a' }];
    expect(recordsIn(list)).toEqual([{ id: 'a' }]);
    expect(recordsIn('list')).toEqual([]);
    expect(shownRecords(list)).toBe(shownRecords(list));
    const records = [{ id: 'a' }];
    expect(shownRecords(records)).toBe(records);
  });

  it('give rows unique keys and offer each usable id once', () => {
    expect(recordKeys([{ id: 'a' }, {}, { id: 'a' }, null])).toEqual(['#a', '@1', '@2', '@3']);
    expect(usableRecords([{ id: 'a', n: 1 }, { id: 'a', n: 2 }, { id: '' }, null])).toEqual([{ id: 'a', n: 1 }]);
  });

  it('cut a long text for display without splitting a surrogate pair', () => {
    const long = 'a'.repeat(SHOWN_TEXT_LENGTH - 1) + '😀' + 'b';
    const shown = shownText(long);
    expect(shown.endsWith('…')).toBe(true);
    expect(wellFormed(shown)).toBe(shown);
    expect(shownText('kort')).toBe('kort');
    expect(shownText(5)).toBe('');
  });

  it('make lone surrogates U+FFFD and keep pairs', () => {
    expect(wellFormed('a\ud83db')).toBe('a\ufffdb');
    expect(wellFormed('\ude00x')).toBe('\ufffdx');
    expect(wellFormed('😀')).toBe('😀');
  });
});

describe.each(CASES.map((entry) => [entry.name, entry] as const))('%s', (_name, entry) => {
  const finance = financeOf(entry.finance);
  const { transactions, categories } = transactionsOf(entry.transactions);
  const records = recordsIn<Transaction>(transactions);

  it('totals, columns, cards and charts read every snapshot without NaN', () => {
    const accounts = recordsIn<Account>(finance.accounts);
    const snapshots = recordsIn<Snapshot>(finance.snapshots);
    const totals = snapshots.map((snapshot) => calculateTotals(snapshot, finance.accounts));
    const changes = netWorthChanges(totals.map((item) => item.netWorth));
    const cards = dashboardCards(totals, snapshots.length > 0 ? (snapshots[0].date as unknown as string) : undefined);
    expect(JSON.stringify(cards)).not.toMatch(UNREADABLE);
    expect(cards.netWorth.value).toBe(formatCurrency(entry.shows.netWorth));
    const columns = overviewColumns(finance.accounts);
    const shown = tableColumns(columns, snapshots.length - 1);
    expect(new Set(shown.map((column) => column.key)).size).toBe(shown.length);
    for (const [i, snapshot] of snapshots.entries()) {
      for (const column of shown) {
        const text = column.text({ snapshot, totals: totals[i], changes: changes[i] });
        expect(text).not.toMatch(UNREADABLE);
        expect(text.length).toBeLessThanOrEqual(SHOWN_TEXT_LENGTH + 1);
      }
    }
    expect(shown.every((column) => column.header.length <= SHOWN_TEXT_LENGTH + 1)).toBe(true);
    expect(chartPoints(finance.accounts, finance.snapshots)).toHaveLength(entry.shows.overviewRows);
    expect(snapshotCsv(finance.accounts, finance.snapshots)).not.toMatch(/NaN|undefined|\[object Object\]/);
    expect(accounts.length).toBeGreaterThan(0);
  });

  it('the accounts view lists every account once and numbers only those its id names alone', () => {
    const tables = accountTables(finance.accounts);
    expect(tables.visible.map((account) => textOf(account.name).slice(0, 40))).toEqual(
      entry.shows.accounts.map((name) => name.slice(0, 40)),
    );
    expect(tables.hidden).toHaveLength(entry.shows.hiddenAccounts);
    const { accounts, numbered } = withLoadOrders(finance.accounts);
    expect(accounts).toHaveLength(finance.accounts.length);
    for (const account of numbered) expect(idOf(account)).toBeDefined();
    for (const account of tables.visible) {
      expect(Number.isFinite(orderOf(account))).toBe(true);
      expect(accountForm(account).type).toMatch(/^(asset|liability)$/);
    }
    expect(Number.isFinite(nextOrder(finance.accounts, 'asset'))).toBe(true);
    const counts = snapshotUseCounts(finance.snapshots);
    expect([...counts.keys()].every((id) => id !== '')).toBe(true);
    if (tables.visible.length > 1) movedAccounts(finance.accounts, tables.visible[1], 'up');
  });

  it('finance changes keep every other entry as it was, and refuse an account without a usable id', () => {
    const added: Account = { id: 'new', name: 'Nytt', type: 'asset', subtype: 'cash' };
    const withNew = withAccount(finance, added);
    expect(withNew.accounts.slice(0, -1)).toEqual(finance.accounts);
    expect(() => withAccount(finance, { name: 'Utan id' } as Account)).toThrow();
    const withoutBank = withoutAccount(finance, 'bank');
    expect(withoutBank.snapshots).toHaveLength(finance.snapshots.length);
    const row = emptySnapshotRow(finance.accounts, finance.snapshots, 'row');
    expect(row.balances.every((balance) => typeof balance.accountId === 'string' && balance.amount === 0)).toBe(true);
    const saved = withSnapshot(finance, row);
    expect(saved.snapshots).toHaveLength(finance.snapshots.length + 1);
    for (const snapshot of finance.snapshots) expect(saved.snapshots).toContain(snapshot);
    if (recordsIn(finance.snapshots).length > 0) {
      const copy = copiedSnapshotRow(finance.snapshots, 'copy');
      expect(copy.balances.every((balance) => Number.isFinite(balance.amount))).toBe(true);
    }
    for (const snapshot of recordsIn<Snapshot>(finance.snapshots)) {
      expect(cellEditText(snapshot, 'date')).not.toMatch(UNREADABLE);
      expect(cellEditText(snapshot, 'bank')).not.toMatch(UNREADABLE);
      const typedFive = cellChange('bank', '5');
      expect(typedFive.ok && snapshotAmount(typedFive.change(snapshot), 'bank')).toBe(5);
    }
  });

  it('the month, its sort, totals and summary read every transaction', () => {
    const month = filterByMonth(transactions, MONTH);
    for (const key of ['date', 'description', 'amount'] as const) {
      for (const direction of ['asc', 'desc'] as const) {
        const rows = shownRows(transactions, { month: MONTH, selectedAccounts: new Set(), onlyUncategorized: false }, { key, direction });
        expect(rows).toHaveLength(month.length);
      }
    }
    const bankRows = shownRows(transactions, { month: MONTH, selectedAccounts: new Set(['bank']), onlyUncategorized: false }, INITIAL_SORT);
    expect(bankRows.map((row) => textOf(row.description).slice(0, 40))).toEqual(
      entry.shows.transactions.map((text) => text.slice(0, 40)),
    );
    const totals = calculateMonthTotals(bankRows);
    expect(totals.income).toBe(entry.shows.income);
    expect(totals.expense).toBe(entry.shows.expense);
    const byCategory = categoryTotals(bankRows, categories);
    expect(byCategory.every((total) => Number.isFinite(total.amount) && typeof total.categoryName === 'string')).toBe(true);
    const lines = categoryLineData(transactions, categories, MONTH);
    expect(lines.rows.every((row) => row.spending.every((value) => !Number.isNaN(value)))).toBe(true);
  });

  it('suggestions, the picker and the duplicate check read every transaction', () => {
    const suggestions = suggestCategories(transactions);
    for (const id of suggestions.keys()) expect(id).not.toBe('');
    const byId = categoriesById(categories);
    for (const transaction of records) {
      const label = categoryButtonLabel(transaction, byId, suggestions);
      expect(label.text).not.toMatch(UNREADABLE);
      const entries = pickerEntries(transaction, categories, byId, suggestions);
      expect(entries.categories.every((category) => idOf(category) !== undefined)).toBe(true);
    }
    const imported: Transaction[] = [{ id: 'i', date: `${MONTH}-02`, amount: -120, description: 'ICA Maxi', accountId: 'bank' }];
    const duplicates = findDuplicates(imported, transactions);
    expect(duplicates.length).toBeLessThanOrEqual(1);
    const { categories: withDefaults } = withDefaultCategories(categories);
    expect(withDefaults.slice(0, categories.length)).toEqual(categories);
    const data = { accounts: cashAccounts(finance.accounts), transactions, categories };
    expect(withoutCategory(data, 'cat-mat').transactions).toHaveLength(transactions.length);
  });

  it('the spreadsheet import merges into the stored snapshots without naming a missing id', () => {
    const parsed = parseSpreadsheet(`Datum\tLönekonto\tNytt\n${MONTH}-05\t5\t6`);
    const result = parsed.result!;
    const summary = summarizeImport(result, finance.accounts, finance.snapshots);
    expect(summary.newSnapshots + summary.updatedSnapshots).toBe(1);
    let ids = 0;
    const applied = applyImport(finance, result, defaultChoices(summary.newAccounts), () => `id-${ids++}`);
    for (const snapshot of recordsIn<Snapshot>(applied.snapshots)) {
      if (textOf(snapshot.date) !== `${MONTH}-05`) continue;
      expect(snapshot.balances.every((balance) => typeof balance.accountId === 'string' && balance.accountId !== '')).toBe(true);
    }
  });
});

describe('sorting newest first', () => {
  it('puts entries without a date text after every dated one, keeping their order', () => {
    const list = loose<{ id: string; date: string }>([null, { id: 'a', date: '2025-01-05' }, { id: 'b' }, { id: 'c', date: '2025-03-05' }]);
    expect(sortNewestFirst(list)).toEqual([{ id: 'c', date: '2025-03-05' }, { id: 'a', date: '2025-01-05' }, null, { id: 'b' }]);
  });
});

describe('the money format', () => {
  it('shows no amount for NaN, and infinity as it is', () => {
    expect(formatCurrency(NaN)).toBe('');
    expect(formatCurrency(Infinity)).not.toMatch(/NaN/);
  });
});
