// The overview in the real program on the demonstration profile: its table and cards, cell
// editing with the keyboard, new, copied and deleted rows, and refused values, each checked
// against balances.json on disk.

import assert from 'node:assert/strict';
import { watch } from 'node:fs';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { describe, test } from 'node:test';
import { By, Key } from 'selenium-webdriver';
import { acceptAlertOf, click, eventually, kr, runScript, withApp } from './harness.mjs';

const ASSETS = ['acc-lonekonto', 'acc-sparkonto', 'acc-isk'];
const LIABILITY = 'acc-bolan';
// table columns of the demonstration accounts (none has an order, so document order)
const COLUMN_OF = { date: 0, 'acc-lonekonto': 1, 'acc-sparkonto': 2, 'acc-isk': 3, 'acc-bolan': 4 };

const balancesFile = (app) => path.join(app.dataDir, 'users', 'demo', 'balances.json');

async function storedDocument(app) {
  const stored = JSON.parse(await readFile(balancesFile(app), 'utf8'));
  return stored.data ?? stored;
}

// Rows count from 0 for the newest snapshot; aria-rowindex counts the two header rows too.
const rowSelector = (row) => `.overview-table tr[aria-rowindex="${row + 3}"]`;

// The rendered rows as the page holds them, and where the editor stands.
function tableState(driver) {
  return runScript(
    driver,
    `const rows = [...document.querySelectorAll('.overview-table tbody tr[data-row]')];
    const input = document.querySelector('.cell-input');
    return {
      rows: rows.map((row) => [...row.children].map((cell) => cell.textContent)),
      editor: input && {
        row: Number(input.closest('tr').getAttribute('aria-rowindex')) - 3,
        column: input.closest('td').cellIndex,
        value: input.value,
        focused: document.activeElement === input,
      },
    };`,
  );
}

// The number of snapshot rows: the table renders only the rows in view and a margin.
const rowCount = (driver) =>
  runScript(driver, `return document.querySelector('.overview-table')?.getAttribute('aria-rowcount') - 2`);

// The texts of every row, read as the user scrolls the table down; it is back at the top afterwards.
async function allRows(driver) {
  const count = await rowCount(driver);
  const rows = new Map();
  for (let index = 0; index < count; ) {
    const rendered = await eventually(
      () =>
        driver.executeScript(
          `const table = document.querySelector('.overview-table');
           if (!table.querySelector('tr[aria-rowindex="' + (arguments[0] + 3) + '"]')) {
             table.parentElement.scrollTop = arguments[0] * 37;
             return null;
           }
           return [...table.querySelectorAll('tbody tr[data-row]')].map((row) =>
             [Number(row.getAttribute('aria-rowindex')) - 3, [...row.children].map((cell) => cell.textContent)]);`,
          index,
        ),
      `row ${index} in view`,
    );
    for (const [i, texts] of rendered) rows.set(i, texts);
    while (rows.has(index)) index += 1;
  }
  await runScript(driver, `document.querySelector('.table-container').scrollTop = 0`);
  await eventually(async () => (await tableState(driver)).rows[0]?.[0] === rows.get(0)[0], 'the top row');
  return [...Array(count).keys()].map((i) => rows.get(i));
}

// Runs body with a count of the writes of balances.json from now on: each write replaces the
// file by renaming a new one onto it, and a read of a document in the current format writes nothing.
async function countingWrites(app, body) {
  let count = 0;
  const watcher = watch(path.dirname(balancesFile(app)), (type, name) => {
    if (type === 'rename' && name === 'balances.json') count += 1;
  });
  try {
    await body({ count: () => count });
  } finally {
    watcher.close();
  }
}

async function openDemo(driver) {
  await click(driver, By.css('.load-demo'), 'the demo button');
  await eventually(
    async () => (await rowCount(driver)) === 18 && (await tableState(driver)).rows.length > 0,
    'the 18 rows of the demonstration profile',
  );
}

const clickCell = (driver, row, column) =>
  click(driver, By.css(`${rowSelector(row)} > td:nth-child(${column + 1})`), `cell ${row}, ${column}`);

async function waitForEditor(driver, row, column) {
  return eventually(async () => {
    const { editor } = await tableState(driver);
    return editor?.row === row && editor.column === column && editor.focused && editor;
  }, `the editor on cell ${row}, ${column}`);
}

const waitForNoEditor = (driver) => eventually(async () => (await tableState(driver)).editor === null, 'the editor to close');

const press = (driver, ...keys) => driver.actions().sendKeys(...keys).perform();

// Presses keys that make the page show an alert, reads it and closes it.
const pressForAlert = (driver, ...keys) => acceptAlertOf(driver, () => press(driver, ...keys));

const amountOf = (snapshot, accountId) => snapshot.balances.find((entry) => entry.accountId === accountId)?.amount;

function withAmount(document, row, accountId, amount) {
  const copy = structuredClone(document);
  copy.snapshots[row].balances.find((entry) => entry.accountId === accountId).amount = amount;
  return copy;
}

// Waits for the number of writes, then for the stored document to be the expected one.
async function expectStored(app, writes, count, expected) {
  await eventually(() => writes.count() >= count, `${count} writes`);
  await eventually(async () => JSON.stringify(await storedDocument(app)) === JSON.stringify(expected), 'the stored change');
  assert.equal(writes.count(), count);
}

function sums(snapshot) {
  const sum = (ids) => snapshot.balances.filter((entry) => ids.includes(entry.accountId)).reduce((a, e) => a + e.amount, 0);
  const assets = sum(ASSETS);
  const liabilities = sum([LIABILITY]);
  return { assets, equity: sum(['acc-isk']), cash: sum(ASSETS.slice(0, 2)), liabilities, netWorth: assets - liabilities };
}

const nextMonthFifth = (date) => {
  const [year, month] = date.split('-').map(Number);
  return month === 12 ? `${year + 1}-01-05` : `${year}-${String(month + 1).padStart(2, '0')}-05`;
};

describe('the overview on the demonstration profile', () => {
  test('18 rows newest first, the two header rows, and the cards and totals its document gives', async () => {
    await withApp({}, async (app) => {
      const { driver } = app;
      await openDemo(driver);
      const { snapshots } = await storedDocument(app);
      const rows = await allRows(driver);
      assert.deepEqual(
        rows.map((row) => row[0]),
        snapshots.map((snapshot) => snapshot.date),
      );
      assert.deepEqual([...rows.map((row) => row[0])].sort().reverse(), rows.map((row) => row[0]));

      const headers = await runScript(
        driver,
        `return [...document.querySelectorAll('.overview-table thead tr')].map((row) =>
          [...row.children].map((cell) => cell.textContent + (cell.colSpan > 1 ? '/' + cell.colSpan : '')));`,
      );
      assert.deepEqual(headers, [
        ['Datum', 'Tillgångar/3', 'Skulder', 'Totalt/4', 'Nettoförmögenhet/3', ''],
        ['-', 'Lönekonto', 'Sparkonto', 'ISK Avanza', 'Bolån', 'Kontanter', 'Värdepapper', 'Tillgångar', 'Skulder',
          'Netto', 'Månadsförändr.', 'Årsförändr.', ''],
      ]);

      const totals = snapshots.map(sums);
      rows.forEach((row, i) => {
        const t = totals[i];
        assert.deepEqual(row.slice(5, 10), [kr(t.cash), kr(t.equity), kr(t.assets), kr(t.liabilities), kr(t.netWorth)]);
      });

      const [t0, t1, t12] = [totals[0], totals[1], totals[12]];
      const change = t0.netWorth - t1.netWorth;
      const sign = (value) => (value > 0 ? '+' : '');
      const moved = (value) => `${value >= 0 ? 'Ökat' : 'Minskat'} ${kr(Math.abs(value))} senaste året`;
      const share = (part) => Math.round((part / t0.assets) * 100);
      const cards = await runScript(
        driver,
        `return [...document.querySelectorAll('.dashboard-card')].map((card) =>
           [card.className, ...[...card.children].map((line) => line.innerText)])`,
      );
      assert.deepEqual(cards, [
        ['dashboard-card primary-card', 'Nettoförmögenhet', kr(t0.netWorth), snapshots[0].date],
        [`dashboard-card ${change >= 0 ? 'positive' : 'negative'}-card`, 'Förändring', sign(change) + kr(change),
          moved(t0.netWorth - t12.netWorth)],
        ['dashboard-card', 'Tillgångar', kr(t0.assets),
          `Värdepapper: ${kr(t0.equity)} (${share(t0.equity)} %)\nKontanter: ${kr(t0.cash)} (${share(t0.cash)} %)`],
        ['dashboard-card', 'Skulder', kr(t0.liabilities), moved(t0.liabilities - t12.liabilities)],
      ]);
    });
  });

  test('editing with the keyboard writes exactly one change per save; arrows do not step a number', async () => {
    await withApp({}, async (app) => {
      const { driver } = app;
      await openDemo(driver);
      await countingWrites(app, async (writes) => {
        let expected = await storedDocument(app);
        const { snapshots } = expected;

        // Tab along the first row: a typed amount replaces the whole selected text
        await clickCell(driver, 0, COLUMN_OF['acc-lonekonto']);
        assert.equal((await waitForEditor(driver, 0, 1)).value, String(amountOf(snapshots[0], 'acc-lonekonto')));
        await press(driver, '1111', Key.TAB);
        assert.equal((await waitForEditor(driver, 0, 2)).value, String(amountOf(snapshots[0], 'acc-sparkonto')));
        expected = withAmount(expected, 0, 'acc-lonekonto', 1111);
        await expectStored(app, writes, 1, expected);

        await press(driver, '2222.5', Key.TAB);
        await waitForEditor(driver, 0, 3);
        expected = withAmount(expected, 0, 'acc-sparkonto', 2222.5);
        await expectStored(app, writes, 2, expected);

        // Shift+Tab goes back; an unchanged value is written as it is
        await driver.actions().keyDown(Key.SHIFT).sendKeys(Key.TAB).keyUp(Key.SHIFT).perform();
        assert.equal((await waitForEditor(driver, 0, 2)).value, '2222.5');
        await expectStored(app, writes, 3, expected);

        // ArrowDown and ArrowUp move along the column and leave the numbers as they were
        await press(driver, Key.ARROW_DOWN);
        assert.equal((await waitForEditor(driver, 1, 2)).value, String(amountOf(snapshots[1], 'acc-sparkonto')));
        await expectStored(app, writes, 4, expected);
        await press(driver, Key.ARROW_DOWN);
        await waitForEditor(driver, 2, 2);
        await press(driver, Key.ARROW_UP);
        assert.equal((await waitForEditor(driver, 1, 2)).value, String(amountOf(snapshots[1], 'acc-sparkonto')));
        await expectStored(app, writes, 6, expected);

        // Escape drops the typed text without a write
        await press(driver, '3333', Key.ESCAPE);
        await waitForNoEditor(driver);
        assert.equal((await tableState(driver)).rows[1][2], kr(amountOf(snapshots[1], 'acc-sparkonto')));

        // Enter saves and closes
        await clickCell(driver, 2, COLUMN_OF['acc-bolan']);
        await waitForEditor(driver, 2, 4);
        await press(driver, '1500000', Key.ENTER);
        await waitForNoEditor(driver);
        expected = withAmount(expected, 2, 'acc-bolan', 1500000);
        await expectStored(app, writes, 7, expected);
        assert.equal((await tableState(driver)).rows[2][4], kr(1500000));
        assert.equal((await tableState(driver)).rows[0][1], kr(1111));
      });
    });
  });

  test('"Kopiera senaste raden", "+ Lägg till rad" and deleting a row', async () => {
    await withApp({}, async (app) => {
      const { driver } = app;
      await openDemo(driver);
      const before = await storedDocument(app);
      const newest = before.snapshots[0];
      const clickButton = (text) => click(driver, By.xpath(`//button[normalize-space(.)=${JSON.stringify(text)}]`), text);
      const rowsNumber = (count) => eventually(async () => (await rowCount(driver)) === count, `${count} rows`);

      // the demonstration profile has the current month, so the copy goes to the next
      await clickButton('Kopiera senaste raden');
      await rowsNumber(19);
      const copied = (await storedDocument(app)).snapshots[0];
      assert.equal(copied.date, nextMonthFifth(newest.date));
      assert.deepEqual(copied.balances, newest.balances);
      assert.notEqual(copied.id, newest.id);

      await clickButton('+ Lägg till rad');
      await rowsNumber(20);
      const added = await storedDocument(app);
      assert.equal(added.snapshots[0].date, nextMonthFifth(copied.date));
      assert.deepEqual(added.snapshots[0].balances, [...ASSETS, LIABILITY].map((accountId) => ({ accountId, amount: 0 })));
      assert.match(added.snapshots[0].id, /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
      assert.deepEqual((await tableState(driver)).rows[0].slice(0, 5), [added.snapshots[0].date, '', '', '', '']);

      // delete the copied row, now the second
      const deleteButton = `${rowSelector(1)} .delete-row-btn`;
      // the table scrolls sideways inside its container, which WebDriver does not scroll
      const scrollTo = `document.querySelector(arguments[0]).scrollIntoView({ block: 'center', inline: 'center' })`;
      await runScript(driver, scrollTo, deleteButton);
      await click(driver, By.css(deleteButton), 'the × of the second row');
      const question = await eventually(
        () => driver.executeScript(`return document.querySelector('.confirm-dialog p')?.textContent`),
        'the confirmation',
      );
      assert.equal(question, `Är du säker på att du vill ta bort månadskollen från ${copied.date}?`);
      await clickButton('Ta bort');
      await rowsNumber(19);
      const after = await storedDocument(app);
      const ids = (document) => document.snapshots.map((snapshot) => snapshot.id);
      assert.deepEqual(ids(after), ids(added).filter((id) => id !== copied.id));
      assert.equal(await runScript(driver, `return document.querySelector('.confirm-dialog')`), null);
    });
  });

  test('an invalid date and an emptied amount are refused with their alerts and write nothing', async () => {
    await withApp({}, async (app) => {
      const { driver } = app;
      await openDemo(driver);
      await countingWrites(app, async (writes) => {
        const storedText = await readFile(balancesFile(app), 'utf8');

        await clickCell(driver, 0, COLUMN_OF.date);
        await waitForEditor(driver, 0, 0);
        assert.equal(await pressForAlert(driver, '2025-3-5', Key.ENTER), 'Ogiltigt datumformat. Använd yyyy-mm-dd');
        // the cell stays open with the refused text (the driver's alert does not blur the input, so
        // the window losing focus is checked in the page tests)
        assert.equal((await waitForEditor(driver, 0, 0)).value, '2025-3-5');
        await press(driver, Key.ESCAPE);
        await waitForNoEditor(driver);

        await clickCell(driver, 1, COLUMN_OF['acc-isk']);
        await waitForEditor(driver, 1, 3);
        assert.equal(await pressForAlert(driver, Key.BACK_SPACE, Key.ENTER), 'Ogiltigt belopp');
        assert.equal((await waitForEditor(driver, 1, 3)).value, '');

        // left with Tab: the alert again, and the next cell opens
        assert.equal(await pressForAlert(driver, Key.TAB), 'Ogiltigt belopp');
        await waitForEditor(driver, 1, 4);
        await press(driver, Key.ESCAPE);
        await waitForNoEditor(driver);

        assert.equal(writes.count(), 0);
        assert.equal(await readFile(balancesFile(app), 'utf8'), storedText);
      });
    });
  });
});
