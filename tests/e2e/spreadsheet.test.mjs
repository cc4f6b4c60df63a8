// The spreadsheet import in the real program: rows pasted as a spreadsheet copies them,
// reached through the overview's "Importera", previewed, imported and checked in the overview
// and in balances.json on disk.

import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { describe, test } from 'node:test';
import { By, Key } from 'selenium-webdriver';
import { acceptAlertOf, click, eventually, find, runScript, type, withApp } from './harness.mjs';

const byText = (tag, text) => By.xpath(`//${tag}[normalize-space(.)=${JSON.stringify(text)}]`);

const money = new Intl.NumberFormat('sv-SE', {
  style: 'currency',
  currency: 'SEK',
  minimumFractionDigits: 0,
  maximumFractionDigits: 0,
});
const kr = (amount) => money.format(amount);

const balancesFile = (app, user) => path.join(app.dataDir, 'users', user, 'balances.json');

async function storedFinance(app, user) {
  const stored = JSON.parse(await readFile(balancesFile(app, user), 'utf8'));
  return stored.data ?? stored;
}

async function createProfile(driver, name) {
  await click(driver, byText('button', '+ Ny användare'), 'the new-profile button');
  await (await find(driver, By.css('.new-user-dialog input'), 'the name field')).clear();
  await type(driver, By.css('.new-user-dialog input'), 'the name field', name, Key.ENTER);
  await eventually(
    async () => (await runScript(driver, `return document.querySelector('.user-indicator-label')?.textContent`)) === name,
    `the frame of ${name}`,
  );
  await find(driver, By.css('.overview-table'), 'the overview table');
}

async function openImport(driver) {
  await click(driver, By.css('.header-import-btn'), 'the overview\'s "Importera"');
  await find(driver, By.css('.spreadsheet-import .tsv-textarea'), 'the import text field');
}

// The web view refuses the clipboard to scripts; inserting the text into the focused field is
// what a paste does to it (one input event with the whole text).
async function paste(driver, text) {
  await eventually(
    () =>
      driver.executeScript(
        `const field = document.querySelector('.spreadsheet-import .tsv-textarea');
         if (!field) return false;
         field.focus();
         field.select();
         return document.execCommand('insertText', false, arguments[0]) && field.value === arguments[0];`,
        text,
      ),
    'the pasted text in the field',
  );
}

// The preview table as texts, header first.
const previewRows = (driver) =>
  runScript(
    driver,
    `return [...document.querySelectorAll('.preview-table tr')].map((row) =>
       [...row.children].map((cell) => cell.textContent))`,
  );

// Clicks the import button and answers the alert that ends the import.
async function importForAlert(driver) {
  const button = await find(driver, By.css('.import-btn:not([disabled])'), 'the enabled import button');
  return acceptAlertOf(driver, () => button.click(), 'the alert of the import');
}

// The overview's account headers and its rows (date and the account cells).
async function overviewTable(driver, accountCount) {
  return runScript(
    driver,
    `const table = document.querySelector('.overview-table');
     if (!table) return null;
     const names = [...table.querySelectorAll('thead tr:nth-child(2) th')].slice(1, 1 + arguments[0]).map((cell) => cell.textContent);
     const rows = [...table.querySelectorAll('tbody tr[data-row]')].map((row) =>
       [...row.children].slice(0, 1 + arguments[0]).map((cell) => cell.textContent));
     return { names, rows };`,
    accountCount,
  );
}

const amountIn = (finance, snapshot, name) => {
  const account = finance.accounts.find((candidate) => candidate.name === name);
  return snapshot.balances.find((entry) => entry.accountId === account.id)?.amount;
};

describe('the spreadsheet import', () => {
  test('a pasted sheet with a decimal comma, a digit-group space and an empty cell is previewed, imported and stored', async () => {
    await withApp({}, async (app) => {
      const { driver } = app;
      await createProfile(driver, 'Anna');
      const before = await storedFinance(app, 'Anna');
      // one row on a date the profile has already, one on a new date
      const storedDate = before.snapshots[0].date;
      const sheet =
        '\tLönekonto\tBolån\tISK\r\n' +
        `${storedDate}\t12 345,50\t1 500 000\t\n` +
        '2020-01-31\t9 999,25\t1 510 000\t42 000\r\n';

      await openImport(driver);
      await paste(driver, sheet);
      assert.deepEqual(await eventually(() => previewRows(driver), 'the preview'), [
        ['Datum', 'Lönekonto', 'Bolån', 'ISK'],
        [storedDate, kr(12345.5), kr(1500000), '-'],
        ['2020-01-31', kr(9999.25), kr(1510000), kr(42000)],
      ]);
      const summary = await runScript(
        driver,
        `return [...document.querySelectorAll('.import-summary .summary-item')].map((item) => item.textContent)`,
      );
      assert.deepEqual(summary, [
        '• 3 nya konton skapas: Lönekonto, Bolån, ISK',
        '• 1 nya månadskollar skapas',
        '• 1 befintliga månadskollar uppdateras',
      ]);
      // the loan is a liability, the fund account a security
      await (await find(driver, By.css('[aria-label="Kontotyp för Bolån"]'))).sendKeys('Skuld');
      await (await find(driver, By.css('[aria-label="Tillgångstyp för ISK"]'))).sendKeys('Värdepapper');

      assert.equal(await importForAlert(driver), 'Import klar! 3 nya konton och 1 nya månadskollar importerade.');

      const after = await eventually(async () => {
        const finance = await storedFinance(app, 'Anna');
        return finance.accounts.length === 3 && finance;
      }, 'the three accounts on disk');
      assert.deepEqual(
        after.accounts.map(({ name, type, subtype }) => ({ name, type, subtype })),
        [
          { name: 'Lönekonto', type: 'asset', subtype: 'cash' },
          { name: 'Bolån', type: 'liability', subtype: undefined },
          { name: 'ISK', type: 'asset', subtype: 'equity' },
        ],
      );
      assert.equal(after.snapshots.length, before.snapshots.length + 1);
      const onStoredDate = after.snapshots.find((snapshot) => snapshot.date === storedDate);
      const onNewDate = after.snapshots.find((snapshot) => snapshot.date === '2020-01-31');
      assert.deepEqual(
        ['Lönekonto', 'Bolån', 'ISK'].map((name) => amountIn(after, onStoredDate, name)),
        [12345.5, 1500000, undefined],
      );
      assert.deepEqual(
        ['Lönekonto', 'Bolån', 'ISK'].map((name) => amountIn(after, onNewDate, name)),
        [9999.25, 1510000, 42000],
      );

      // the overview shows the new accounts and amounts; assets come before the liability
      await click(driver, By.xpath(`//button[contains(@class,'nav-item')][.//*[.='Översikt']]`), 'the overview button');
      const table = await eventually(async () => {
        const shown = await overviewTable(driver, 3);
        return shown?.names.length === 3 && shown.rows.length === after.snapshots.length && shown;
      }, 'the overview with the imported accounts');
      assert.deepEqual(table.names, ['Lönekonto', 'ISK', 'Bolån']);
      assert.deepEqual(
        table.rows.find((row) => row[0] === storedDate),
        [storedDate, kr(12345.5), '', kr(1500000)],
      );
      assert.deepEqual(table.rows.at(-1), ['2020-01-31', kr(9999.25), kr(42000), kr(1510000)]);
    });
  });
});
