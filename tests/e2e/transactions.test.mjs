// The transactions view in the real program on the demonstration profile, with the view
// switched on in config.toml: the month's rows, categorising, marking a transfer, adding and
// deleting a transaction, and a category created, used and deleted, each checked in
// transactions.json read back from disk.

import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { describe, test } from 'node:test';
import { By, Key, until } from 'selenium-webdriver';
import { TRANSACTIONS_SHOWN, WAIT_TIMEOUT, click, eventually, find, runScript, type, withApp } from './harness.mjs';

const TRANSACTIONS_ON = TRANSACTIONS_SHOWN;

const transactionsFile = (app) => path.join(app.dataDir, 'users', 'demo', 'transactions.json');

// The transaction content on disk, with or without the envelope.
async function storedTransactions(app) {
  const parsed = JSON.parse(await readFile(transactionsFile(app), 'utf8'));
  return parsed.data ?? parsed;
}

// Waits until the stored document passes the check and returns it.
async function storedWhen(app, check, what) {
  let last;
  try {
    return await eventually(async () => {
      last = await storedTransactions(app).catch(() => undefined);
      return last && check(last) ? last : null;
    }, what);
  } catch (error) {
    error.message += `\nstored: ${JSON.stringify(last)?.slice(0, 2000)}`;
    throw error;
  }
}

// Waits until the script answers something truthy; an answer lost to a reload counts as none.
const pageState = (driver, script, what, ...args) => eventually(() => driver.executeScript(script, ...args), what);

// Answers the alert or confirm box that opens and returns its text.
async function answerBox(driver, accept = true) {
  await driver.wait(until.alertIsPresent(), WAIT_TIMEOUT, 'no alert or confirm box opened');
  const box = await driver.switchTo().alert();
  const text = await box.getText();
  await (accept ? box.accept() : box.dismiss());
  return text;
}

const rowWith = (description) => `//tr[.//div[@class='description-text' and .=${JSON.stringify(description)}]]`;
const categoryButton = (description) => By.xpath(`${rowWith(description)}//button[contains(@class,'category-picker-btn')]`);
const pickerChoice = (name) =>
  By.xpath(`//div[contains(@class,'category-picker-popup')]//button[normalize-space(.)=${JSON.stringify(name)}]`);

// The descriptions of the table's rows, top to bottom.
const SHOWN = `[...document.querySelectorAll('.transaction-table tbody .description-text')].map((cell) => cell.textContent)`;

async function expectShown(driver, expected) {
  const want = JSON.stringify(expected);
  await pageState(driver, `return JSON.stringify(${SHOWN}) === arguments[0]`, `the rows ${want}`, want).catch(() => {});
  assert.deepEqual(await runScript(driver, `return ${SHOWN}`), expected);
}

// The text of a row's category button, once the row shows `text`.
const buttonTextIs = (driver, description, text) =>
  pageState(
    driver,
    `const row = [...document.querySelectorAll('.transaction-table tbody tr')]
       .find((tr) => tr.querySelector('.description-text')?.textContent === arguments[0]);
     return row?.querySelector('.category-picker-btn')?.textContent === arguments[1];`,
    `"${description}" to show "${text}"`,
    description,
    text,
  );

const pad = (n) => String(n).padStart(2, '0');
const monthOf = (date) => `${date.getFullYear()}-${pad(date.getMonth() + 1)}`;

// The demonstration profile's transactions view; on the 1st to the 4th the current month is
// still empty, so the view then steps back to the month before, which is always whole.
async function openDemoTransactions(app) {
  const { driver } = app;
  await click(driver, By.css('.load-demo'), '"Ladda demo"');
  await find(driver, By.css('.app-layout'), 'the frame');
  await click(driver, By.xpath(`//nav//button[.//*[@class='nav-label' and .='Transaktioner']]`), 'the entry "Transaktioner"');
  await find(driver, By.css('.transactions h1'), 'the loaded view');
  const stored = await storedWhen(app, (data) => data.transactions.length > 0, 'the demonstration transactions');
  const now = new Date();
  let month = monthOf(now);
  if (!stored.transactions.some((transaction) => transaction.date.startsWith(month))) {
    month = monthOf(new Date(now.getFullYear(), now.getMonth() - 1, 1));
    await click(driver, By.css('button[aria-label="Föregående månad"]'), '"←"');
  }
  const rows = stored.transactions.filter((transaction) => transaction.date.startsWith(month));
  return { month, rows };
}

describe('the transactions view', () => {
  test("shows the month's rows; categorising and marking a transfer are stored", async () => {
    await withApp({ configToml: TRANSACTIONS_ON }, async (app) => {
      const { driver } = app;
      const { rows } = await openDemoTransactions(app);
      const count = (await storedTransactions(app)).transactions.length;
      // every row is on Lönekonto, and the stored order is newest first as the table's
      await expectShown(driver, rows.map((transaction) => transaction.description));
      assert.deepEqual(
        await runScript(driver, `return [...document.querySelectorAll('.filter-pill.active')].map((p) => p.textContent)`),
        ['Lönekonto', 'Sparkonto'],
      );

      const target = rows.find((transaction) => transaction.categoryId === 'cat-mat' || transaction.categoryId === 'cat-transport');
      assert.ok(target, 'the month has a food or transport row');
      await click(driver, categoryButton(target.description), 'the row\'s category');
      await click(driver, pickerChoice('Nöje'), '"Nöje"');
      await buttonTextIs(driver, target.description, 'Nöje');
      let stored = await storedWhen(app, (data) => data.transactions.find((t) => t.id === target.id).categoryId === 'cat-noje', 'the category');
      assert.deepEqual(stored.transactions.find((t) => t.id === target.id), { ...target, categoryId: 'cat-noje' });

      await click(driver, categoryButton(target.description), 'the row\'s category');
      await click(driver, pickerChoice('Intern överföring'), '"Intern överföring"');
      await buttonTextIs(driver, target.description, 'Intern');
      stored = await storedWhen(app, (data) => data.transactions.find((t) => t.id === target.id).isTransfer === true, 'the transfer');
      const { categoryId: _dropped, ...uncategorized } = target;
      assert.deepEqual(stored.transactions.find((t) => t.id === target.id), { ...uncategorized, isTransfer: true });
      assert.equal(stored.transactions.length, count);
    });
  });

  test('adds an expense of 250 as -250 and deletes it again', async () => {
    await withApp({ configToml: TRANSACTIONS_ON }, async (app) => {
      const { driver } = app;
      const { rows } = await openDemoTransactions(app);
      const before = (await storedTransactions(app)).transactions.length;

      // the dialog proposes today, which lies in the current month
      await click(driver, By.css('.add-btn'), '"Lägg till"');
      await type(driver, By.css('.add-transaction-dialog input[placeholder="T.ex. ICA MAXI"]'), 'the description', 'E2E BIO');
      await type(driver, By.css('#add-amount'), 'the amount', '250');
      await click(driver, By.css('#add-category option[value="cat-noje"]'), 'the category Nöje');
      await click(driver, By.css('.add-transaction-dialog .confirm-import-btn'), 'the dialog\'s "Lägg till"');
      await pageState(driver, `return document.querySelector('.add-transaction-dialog') === null`, 'the dialog to close');
      let stored = await storedWhen(app, (data) => data.transactions.length === before + 1, 'the added transaction');
      const added = stored.transactions.find((transaction) => transaction.description === 'E2E BIO');
      const now = new Date();
      const today = `${monthOf(now)}-${pad(now.getDate())}`;
      assert.deepEqual(added, { id: added.id, date: today, description: 'E2E BIO', amount: -250, accountId: 'acc-lonekonto', categoryId: 'cat-noje' });

      if (!rows.some((transaction) => transaction.date.startsWith(monthOf(now)))) {
        await click(driver, By.css('button[aria-label="Nästa månad"]'), '"→"');
      }
      await pageState(driver, `return ${SHOWN}.includes('E2E BIO')`, 'the added row');
      assert.equal(
        await runScript(
          driver,
          `return [...document.querySelectorAll('.transaction-table tbody tr')]
             .find((tr) => tr.querySelector('.description-text').textContent === 'E2E BIO')
             .querySelector('.amount-col').textContent`,
        ),
        '\u2212250\u00a0kr',
      );

      await click(driver, By.xpath(`${rowWith('E2E BIO')}//td[@title='Ta bort']`), 'the row\'s "×"');
      assert.equal(
        await pageState(driver, `return document.querySelector('.delete-dialog p')?.textContent`, 'the question'),
        'Vill du ta bort "E2E BIO" (\u2212250\u00a0kr)?',
      );
      await click(driver, By.css('.delete-dialog .confirm-delete-btn'), '"Ta bort"');
      stored = await storedWhen(app, (data) => data.transactions.length === before, 'the deletion');
      assert.ok(!stored.transactions.some((transaction) => transaction.id === added.id));
      await pageState(driver, `return !${SHOWN}.includes('E2E BIO')`, 'the row gone');
    });
  });

  test('a category is created, used and deleted with its count confirmed', async () => {
    await withApp({ configToml: TRANSACTIONS_ON }, async (app) => {
      const { driver } = app;
      const { rows } = await openDemoTransactions(app);
      const target = rows.find((transaction) => transaction.amount < 0 && !transaction.isTransfer);

      await click(driver, By.css('.category-btn'), '"Kategorier"');
      await type(driver, By.css('.add-category-form input'), 'the new name', ' Husdjur ', Key.ENTER);
      let stored = await storedWhen(app, (data) => data.categories.some((c) => c.name === 'Husdjur'), 'the new category');
      const created = stored.categories.at(-1);
      assert.deepEqual(created, { id: created.id, name: 'Husdjur', type: 'expense' });
      await pageState(driver, `return document.querySelector('.add-category-form input').value === ''`, 'the name field emptied');

      await click(driver, categoryButton(target.description), 'the row\'s category');
      await click(driver, pickerChoice('Husdjur'), '"Husdjur"');
      await buttonTextIs(driver, target.description, 'Husdjur');
      await storedWhen(app, (data) => data.transactions.find((t) => t.id === target.id).categoryId === created.id, 'the use');

      await click(driver, By.css('.delete-category-btn[aria-label="Ta bort Husdjur"]'), 'the category\'s "×"');
      assert.equal(await answerBox(driver), 'Kategorin "Husdjur" används av 1 transaktioner. Vill du ta bort den ändå?');
      stored = await storedWhen(app, (data) => !data.categories.some((c) => c.id === created.id), 'the deleted category');
      assert.ok(!('categoryId' in stored.transactions.find((t) => t.id === target.id)));
      // uncategorized now, the row shows a suggestion learnt from the other months, or none
      await pageState(
        driver,
        `const row = [...document.querySelectorAll('.transaction-table tbody tr')]
           .find((tr) => tr.querySelector('.description-text')?.textContent === arguments[0]);
         return row?.classList.contains('uncategorized') && !row.querySelector('.category-picker-btn.categorized');`,
        'the row uncategorized',
        target.description,
      );
    });
  });
});
