// The table of hostile documents (page/src/test/hostileDocuments.mjs) in the real program: each
// document, with descriptions, names and dates of a megabyte, is opened in every view that it
// feeds; the frame stays ("Logga ut" included), the visible records are right, and one ordinary
// edit afterwards leaves every record that it did not touch byte for byte as it was on disk.
// One test per view, each going through the whole table.

import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { describe, test } from 'node:test';
import { By, Key } from 'selenium-webdriver';
import { click, eventually, find, invoke, kr, runScript, TRANSACTIONS_SHOWN, type, withApp } from './harness.mjs';
import { documentText, hostileDocuments, lostTexts, NEVER_SHOWN } from '../../page/src/test/hostileDocuments.mjs';


const pad = (n) => String(n).padStart(2, '0');
const now = new Date();
const MONTH = `${now.getFullYear()}-${pad(now.getMonth() + 1)}`;
const CASES = hostileDocuments(MONTH, 1 << 20).map((document, i) => ({ ...document, user: `fall-${i + 1}` }));
const first40 = (text) => (text ?? '').slice(0, 40);

const button = (text) => By.xpath(`//button[normalize-space(.)=${JSON.stringify(text)}]`);
const card = (name) => By.xpath(`//button[contains(@class,'user-card')][.//*[@class='user-name' and .=${JSON.stringify(name)}]]`);
const nav = (label) => By.xpath(`//nav//button[.//*[@class='nav-label' and .=${JSON.stringify(label)}]]`);

const fileOf = (app, user, name) => path.join(app.dataDir, 'users', user, name);
const storedText = (app, user, name) => readFile(fileOf(app, user, name), 'utf8');

// Every case as its own profile, written through the bridge as the page writes documents.
async function writeCases(app) {
  for (const { user, finance, transactions } of CASES) {
    for (const [command, content] of [['write_finance_data', finance], ['write_transaction_data', transactions]]) {
      const answer = await invoke(app.driver, command, { userName: user, data: documentText(content), password: null });
      assert.deepEqual(answer, { ok: true, value: null }, `${user}: ${command}`);
    }
  }
  await app.driver.navigate().refresh();
}

// Opens every case's profile in one program in turn, runs the view's checks on it, and logs out.
async function eachCase(check) {
  await withApp({ configToml: TRANSACTIONS_SHOWN }, async (app) => {
    await writeCases(app);
    for (const document of CASES) {
      const what = `${document.user} (${document.name})`;
      await openCase(app, document);
      await check(app, document, what);
      await logOut(app.driver, what);
    }
  });
}

async function openCase(app, { user }) {
  await click(app.driver, card(user), `the card of ${user}`);
  await find(app.driver, By.css('.app-layout'), `the frame of ${user}`);
  await waitLoaded(app.driver, user);
}

const waitLoaded = (driver, what) =>
  eventually(
    () => runScript(driver, `const main = document.querySelector('.main-content'); return !!main && !main.textContent.includes('Laddar...')`),
    `${what} loaded`,
  );

// The frame stands with an enabled "Logga ut", no view fell back on its error boundary, and
// nothing unreadable is on the screen.
async function assertSoundFrame(driver, what) {
  const state = await runScript(
    driver,
    `const logout = document.querySelector('.logout-btn');
     return { sidebar: !!document.querySelector('.sidebar'), logout: !!logout && !logout.disabled,
       text: document.body.innerText };`,
  );
  assert.ok(state.sidebar && state.logout, `${what}: the sidebar and "Logga ut"`);
  assert.ok(!state.text.includes('Vyn kunde inte visas.'), `${what}: a view fell back on its error boundary`);
  for (const word of NEVER_SHOWN) assert.ok(!state.text.includes(word), `${what}: "${word}" is shown`);
}

async function logOut(driver, what) {
  await click(driver, By.css('.logout-btn'), `"Logga ut" in ${what}`);
  await find(driver, By.css('.user-card'), 'the landing page');
}

// Waits until the stored document holds every untouched text of the case's content again.
async function assertNothingLost(app, user, name, content, changed) {
  const text = await eventually(async () => {
    const stored = await storedText(app, user, name);
    return changed(stored) && stored;
  }, `${user}: the edit stored in ${name}`);
  assert.deepEqual(lostTexts(content, text), [], `${user}: ${name} lost untouched records`);
}

describe('hostile documents in every view', () => {
  test('Översikt: rows and cards; "+ Lägg till rad" loses nothing', async () => {
    await eachCase(async (app, document, what) => {
      const { driver } = app;
      await assertSoundFrame(driver, what);
      const rows = () => runScript(driver, `return Number(document.querySelector('.overview-table')?.getAttribute('aria-rowcount')) - 2`);
      assert.equal(await rows(), document.shows.overviewRows, `${what}: rows`);
      const netWorth = await runScript(driver, `return document.querySelector('.primary-card .card-value').textContent`);
      assert.equal(netWorth.replace(/\s/g, ' '), kr(document.shows.netWorth).replace(/\s/g, ' '), `${what}: net worth`);
      await click(driver, button('+ Lägg till rad'), '"+ Lägg till rad"');
      await eventually(async () => (await rows()) === document.shows.overviewRows + 1, `${what}: the new row`);
      await assertSoundFrame(driver, what);
      const before = documentText(document.finance);
      await assertNothingLost(app, document.user, 'balances.json', document.finance, (text) => text !== before);
    });
  });

  test('Diagram: the charts or their empty state, in the frame', async () => {
    await eachCase(async (app, document, what) => {
      const { driver } = app;
      await click(driver, button('Diagram'), 'the tab "Diagram"');
      // a document without a single amount has nothing to draw, a chart without one shows so
      await eventually(
        () =>
          runScript(
            driver,
            `const charts = [...document.querySelectorAll('.diagram .chart-container')];
             const empty = document.querySelector('.diagram > .empty-state')?.textContent.startsWith('Inga månadskollar ännu.');
             return empty || (charts.length === 3 && charts.every((chart) => chart.querySelector('svg.recharts-surface, .empty-state')));`,
          ),
        `${what}: three charts or the empty state`,
      );
      await assertSoundFrame(driver, what);
    });
  });

  test('Konton: every account once; an added account loses nothing', async () => {
    await eachCase(async (app, document, what) => {
      const { driver } = app;
      await click(driver, nav('Konton'), '"Konton"');
      await find(driver, By.xpath(`//div[@class='accounts']/h1[.='Konton']`), 'the accounts view');
      await waitLoaded(driver, what);
      await assertSoundFrame(driver, what);
      const names = await runScript(
        driver,
        `return [...document.querySelectorAll('.accounts-table-container:not(.hidden) .account-name')].map((cell) => cell.textContent.slice(0, 40))`,
      );
      assert.deepEqual(names, document.shows.accounts.map(first40), `${what}: the accounts`);
      await click(driver, By.css('.accounts > .add-account-btn'), '"+ Lägg till konto"');
      await type(driver, By.css('.dialog-box input[type="text"]'), 'the name', 'Nytt konto');
      await click(driver, By.css('.dialog-box .save-btn'), '"Lägg till"');
      await assertNothingLost(app, document.user, 'balances.json', document.finance, (text) => text.includes('"name": "Nytt konto"'));
      await eventually(
        () => runScript(driver, `return [...document.querySelectorAll('.account-name')].filter((cell) => cell.textContent === 'Nytt konto').length === 1`),
        `${what}: the new account listed once`,
      );
      await assertSoundFrame(driver, what);
    });
  });

  test('Transaktioner: the month, its summary and sorting; a new category loses nothing', async () => {
    await eachCase(async (app, document, what) => {
      const { driver } = app;
      await click(driver, nav('Transaktioner'), '"Transaktioner"');
      await find(driver, By.css('.transactions h1'), 'the transactions view');
      await waitLoaded(driver, what);
      await assertSoundFrame(driver, what);
      const descriptions = () =>
        runScript(driver, `return [...document.querySelectorAll('.transaction-table .description-text')].map((cell) => cell.textContent.slice(0, 40))`);
      if (document.shows.transactions.length > 0) {
        await eventually(async () => (await descriptions()).length > 0, `${what}: the rows`);
      }
      assert.deepEqual(await descriptions(), document.shows.transactions.map(first40), `${what}: the rows`);
      await click(driver, By.xpath(`//th[contains(.,'Beskrivning')]`), '"Beskrivning"');
      await eventually(async () => (await descriptions()).length === document.shows.transactions.length, `${what}: sorted rows`);
      await click(driver, By.xpath(`//button[contains(@class,'tab-pill') and .='Sammanfattning']`), '"Sammanfattning"');
      const summary = await eventually(
        () => runScript(driver, `return [...document.querySelectorAll('.summary-value')].map((cell) => cell.textContent)`),
        `${what}: the summary`,
      );
      assert.equal(summary[0].replace(/\s/g, ' '), kr(document.shows.income).replace(/\s/g, ' '), `${what}: income`);
      assert.equal(summary[1].replace(/\s/g, ' '), kr(document.shows.expense).replace(/\s/g, ' '), `${what}: expense`);
      await assertSoundFrame(driver, what);
      await click(driver, By.xpath(`//button[contains(@class,'tab-pill') and .='Transaktioner']`), 'the tab "Transaktioner"');
      await click(driver, By.css('.category-btn'), '"Kategorier"');
      await type(driver, By.css('.add-category-form input'), 'the category name', 'Ny kategori', Key.ENTER);
      await assertNothingLost(app, document.user, 'transactions.json', document.transactions, (text) => text.includes('"name": "Ny kategori"'));
      await assertSoundFrame(driver, what);
    });
  });

  test('Inställningar: shows in the frame, and "Logga ut" works', async () => {
    await eachCase(async (app, document, what) => {
      const { driver } = app;
      await click(driver, nav('Inställningar'), '"Inställningar"');
      await find(driver, By.xpath(`//div[@class='settings']/h1[.='Inställningar']`), 'the settings view');
      await assertSoundFrame(driver, what);
    });
  });
});
