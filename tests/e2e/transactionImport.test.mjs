// The bank-export import and the summary tab of the transactions view in the real program, on
// the demonstration profile with the view switched on: an export is typed into
// the paste area, previewed and imported, and its rows are read back from transactions.json on
// disk; the same export again is wholly duplicates and writes nothing; the summary draws its
// cards and charts from the stored rows.

import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { describe, test } from 'node:test';
import { By, Key } from 'selenium-webdriver';
import { click, eventually, invoke, runScript, type, withApp } from './harness.mjs';

const CASH_ACCOUNTS = ['acc-lonekonto', 'acc-sparkonto'];

const transactionsFile = (app) => path.join(app.dataDir, 'users', 'demo', 'transactions.json');
const storedText = (app) => readFile(transactionsFile(app), 'utf8');

async function storedTransactions(app) {
  const parsed = JSON.parse(await storedText(app));
  return parsed.data ?? parsed;
}

// Waits until the stored document passes the check and returns it.
async function storedWhen(app, check, what) {
  return eventually(async () => {
    const stored = await storedTransactions(app).catch(() => null);
    return stored && check(stored) ? stored : null;
  }, what);
}

// Waits until the script answers something truthy; a script cut off by a reload is asked again.
const pageState = (driver, script, what, ...args) => eventually(() => driver.executeScript(script, ...args), what);

const byCss = (css) => By.css(css);

// Types the lines as a paste would put them, each ended by a line break.
const typeLines = (driver, css, what, lines) =>
  type(driver, byCss(css), what, ...lines.flatMap((line) => [line, Key.ENTER]));

const texts = (driver, css) =>
  runScript(driver, `return [...document.querySelectorAll(arguments[0])].map((element) => element.textContent)`, css);

const pad = (n) => String(n).padStart(2, '0');
const monthOf = (date) => `${date.getFullYear()}-${pad(date.getMonth() + 1)}`;
const kronor = new Intl.NumberFormat('sv-SE', {
  style: 'currency',
  currency: 'SEK',
  minimumFractionDigits: 0,
  maximumFractionDigits: 0,
});

// Switches the view on as the settings view does (the file rewritten, the page loaded again),
// then opens it on the demonstration profile.
async function openDemoTransactions(app) {
  const { driver } = app;
  assert.deepEqual(await invoke(driver, 'set_show_transactions', { enabled: true }), { ok: true, value: null });
  await driver.navigate().refresh();
  await click(driver, byCss('.load-demo'), '"Ladda demo"');
  await pageState(driver, `return document.querySelector('.app-layout') !== null`, 'the frame');
  await click(driver, By.xpath(`//nav//button[.//*[@class='nav-label' and .='Transaktioner']]`), 'the entry "Transaktioner"');
  await pageState(driver, `return document.querySelector('.transactions h1') !== null`, 'the loaded view');
  return storedWhen(app, (data) => data.transactions.length > 0, 'the demonstration transactions');
}

// A bank export of the current month: three rows, and a line whose date cannot be read.
function bankExport(month) {
  return [
    'Bokföringsdag;Valutadag;Verifikationsnummer;Text/mottagare;Belopp;Saldo',
    `${month}-03;${month}-03;5001;E2E Bokhandel;-1 234,50;8 765,50`,
    `${month}-02;${month}-02;5002;E2E Återbetalning;250,00;10 000,00`,
    `igår;${month}-02;5003;E2E Oläslig;-1,00;9 750,00`,
    `${month}-02;${month}-02;5004;E2E Kafé;-45,00;9 750,00`,
  ];
}

async function previewExport(driver, accountId, lines) {
  await click(driver, byCss('.import-btn'), '"Importera"');
  await click(driver, byCss(`#import-account option[value="${accountId}"]`), 'the account');
  await typeLines(driver, '.import-dialog .csv-textarea', 'the paste area', lines);
  await click(driver, byCss('.import-dialog .preview-btn'), '"Förhandsgranska"');
}

const WARNINGS = '.import-error li';

describe('the transaction import', () => {
  test('an export is previewed and imported; the same export again is wholly duplicates and writes nothing', async () => {
    await withApp({}, async (app) => {
      const { driver } = app;
      const before = (await openDemoTransactions(app)).transactions.length;
      const month = monthOf(new Date());
      const lines = bankExport(month);

      await previewExport(driver, 'acc-lonekonto', lines);
      await pageState(driver, `return document.querySelector('.import-dialog .preview-section') !== null`, 'the preview');
      assert.deepEqual(await texts(driver, WARNINGS), ['Rad 4: Ogiltigt datumformat "igår"']);
      assert.deepEqual(await texts(driver, '.preview-info'), ['3 transaktioner att importera (1 inkomster,2 utgifter)']);
      assert.deepEqual(await texts(driver, '.preview-table tbody td'), [
        `${month}-03`, 'E2E Bokhandel', kronor.format(-1234.5),
        `${month}-02`, 'E2E Återbetalning', kronor.format(250),
        `${month}-02`, 'E2E Kafé', kronor.format(-45),
      ]);
      assert.deepEqual(await texts(driver, '.import-dialog .confirm-import-btn'), ['Importera (3)']);

      await click(driver, byCss('.import-dialog .confirm-import-btn'), '"Importera (3)"');
      await pageState(driver, `return document.querySelector('.import-dialog') === null`, 'the dialog to close');
      const stored = await storedWhen(app, (data) => data.transactions.length === before + 3, 'the imported rows');
      const imported = stored.transactions.filter((transaction) => transaction.description.startsWith('E2E '));
      assert.deepEqual(
        imported.map(({ id, ...rest }) => {
          assert.match(id, /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
          return rest;
        }),
        [
          { date: `${month}-03`, amount: -1234.5, description: 'E2E Bokhandel', accountId: 'acc-lonekonto' },
          { date: `${month}-02`, amount: 250, description: 'E2E Återbetalning', accountId: 'acc-lonekonto' },
          { date: `${month}-02`, amount: -45, description: 'E2E Kafé', accountId: 'acc-lonekonto' },
        ],
      );
      // stored newest first among the demonstration rows
      const dates = stored.transactions.map((transaction) => transaction.date);
      assert.deepEqual(dates, [...dates].sort().reverse());
      await pageState(
        driver,
        `const shown = [...document.querySelectorAll('.transaction-table .description-text')].map((cell) => cell.textContent);
         return ['E2E Bokhandel', 'E2E Återbetalning', 'E2E Kafé'].every((description) => shown.includes(description));`,
        'the imported rows in the table',
      );

      // again, into the other account: every row equals a stored one, whatever its account
      const textAfterImport = await storedText(app);
      await previewExport(driver, 'acc-sparkonto', lines);
      const notice = await pageState(
        driver,
        `return document.querySelector('.import-dialog .duplicate-notice')?.textContent`,
        'the duplicate notice',
      );
      assert.equal(notice, '3 dubbletter hittades och kommer inte importeras.');
      assert.deepEqual(await texts(driver, WARNINGS), ['Rad 4: Ogiltigt datumformat "igår"']);
      assert.equal(await runScript(driver, `return document.querySelector('.import-dialog .preview-section')`), null);
      assert.deepEqual(
        await runScript(driver, `const button = document.querySelector('.import-dialog .confirm-import-btn');
          return [button.disabled, button.textContent]`),
        [true, 'Importera'],
      );
      await click(driver, byCss('.import-dialog .dialog-actions .cancel-btn'), '"Avbryt"');
      await pageState(driver, `return document.querySelector('.import-dialog') === null`, 'the dialog to close');
      assert.equal(await storedText(app), textAfterImport);
    });
  });
});

describe('the summary tab', () => {
  test('draws the cards from the month and the charts from every stored month', async () => {
    await withApp({}, async (app) => {
      const { driver } = app;
      const stored = await openDemoTransactions(app);
      const categories = new Map(stored.categories.map((category) => [category.id, category]));
      const counted = (transaction) => transaction.isTransfer !== true;
      const categorized = (transaction) => counted(transaction) && categories.has(transaction.categoryId);

      // early in a month the demonstration data may have no categorized row yet: the month before has
      const now = new Date();
      let month = monthOf(now);
      await click(driver, byCss('.tab-pill:nth-child(2)'), '"Sammanfattning"');
      if (!stored.transactions.some((transaction) => transaction.date.startsWith(month) && categorized(transaction))) {
        month = monthOf(new Date(now.getFullYear(), now.getMonth() - 1, 1));
        await click(driver, byCss('button[aria-label="Föregående månad"]'), '"←"');
      }
      const rows = stored.transactions.filter(
        (transaction) => transaction.date.startsWith(month) && CASH_ACCOUNTS.includes(transaction.accountId) && counted(transaction),
      );
      const income = rows.filter((row) => row.amount > 0).reduce((sum, row) => sum + row.amount, 0);
      const expense = rows.filter((row) => row.amount <= 0).reduce((sum, row) => sum - row.amount, 0);
      const cards = [kronor.format(income), kronor.format(expense), kronor.format(income - expense)];
      await pageState(
        driver,
        `return JSON.stringify([...document.querySelectorAll('.summary-value')].map((value) => value.textContent)) === arguments[0]`,
        `the cards ${cards}`,
        JSON.stringify(cards),
      );

      // one line per used category, in the order the categories first occur among the stored rows;
      // every slice of the two pies is one category total
      const used = [...new Set(stored.transactions.filter(categorized).map((transaction) => transaction.categoryId))];
      const names = used.map((id) => categories.get(id).name);
      await pageState(
        driver,
        `const count = (css) => document.querySelectorAll(css).length;
         return count('.line-chart-section .recharts-line-curve') === arguments[0]
           && count('.line-chart-section .recharts-legend-item-text') === arguments[0]
           && count('.line-chart-section .recharts-cartesian-axis-tick-value') > 12
           && count('.pie-chart-section .recharts-pie-sector') > 0
           && count('.pie-chart-section .recharts-pie-sector') === count('.category-total-item');`,
        'the drawn charts',
        names.length,
      );
      assert.deepEqual(await texts(driver, '.line-chart-section .recharts-legend-item-text'), names);
      const shortNames = ['jan', 'feb', 'mar', 'apr', 'maj', 'jun', 'jul', 'aug', 'sep', 'okt', 'nov', 'dec'];
      const [year, monthNumber] = month.split('-').map(Number);
      const months = Array.from({ length: 12 }, (_, index) => new Date(year, monthNumber - 12 + index, 1));
      // both axes' ticks are drawn in one layer: the months, then the thousands
      const ticks = await texts(driver, '.line-chart-section .recharts-cartesian-axis-tick-value');
      const thousands = ticks.filter((tick) => /^\d+k$/.test(tick));
      assert.deepEqual(
        ticks.slice(0, ticks.length - thousands.length),
        months.map((date) => shortNames[date.getMonth()]),
      );
      assert.ok(thousands.length > 1, `the value ticks in ${ticks}`);

      assert.equal(await runScript(driver, `return document.querySelector('.summary-tab .empty-state')`), null);
    });
  });
});
