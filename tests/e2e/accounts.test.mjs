// The accounts view in the real program on the demonstration profile: the orders given at
// the first visit, then adding, editing, moving, hiding, showing and deleting accounts,
// each checked in balances.json read back from disk, and a save that the folder refuses.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { chmod, readFile } from 'node:fs/promises';
import path from 'node:path';
import { describe, test } from 'node:test';
import { By, Key, error as webdriverError, until } from 'selenium-webdriver';
import { eventually, withApp } from './harness.mjs';

const TIMEOUT = 10_000;

const demoDir = (app) => path.join(app.dataDir, 'users', 'demo');
const balancesFile = (app) => path.join(demoDir(app), 'balances.json');

// The finance content on disk, with or without the envelope.
async function storedFinance(app) {
  const parsed = JSON.parse(await readFile(balancesFile(app), 'utf8'));
  return parsed.data ?? parsed;
}

const accountIn = (finance, id) => finance.accounts.find((account) => account.id === id);

// Waits until the stored document passes the check and returns it.
async function storedWhen(app, check, what) {
  let last;
  try {
    return await eventually(async () => {
      last = await storedFinance(app).catch(() => undefined);
      return last && check(last) ? last : null;
    }, what, TIMEOUT);
  } catch (error) {
    error.message += `\nstored accounts: ${JSON.stringify(last?.accounts)}`;
    throw error;
  }
}

// What a reload or a re-render can throw at a step that finds its elements afresh.
const RETRIED = [
  webdriverError.StaleElementReferenceError,
  webdriverError.NoSuchElementError,
  webdriverError.ElementNotInteractableError,
  webdriverError.ElementClickInterceptedError,
  webdriverError.NoSuchFrameError,
  webdriverError.JavascriptError,
];

// Runs a step that finds elements afresh each time until it succeeds, so that a reload of the
// page or a re-render in between only costs another try.
async function retried(step, what) {
  const deadline = Date.now() + TIMEOUT;
  for (;;) {
    try {
      return await step();
    } catch (error) {
      if (!RETRIED.some((type) => error instanceof type) || Date.now() > deadline) {
        error.message = `${what}: ${error.message}`;
        throw error;
      }
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

async function click(driver, locator, what) {
  await retried(async () => {
    const element = await driver.findElement(locator);
    if (!(await element.isEnabled())) throw new webdriverError.ElementNotInteractableError('disabled');
    await element.click();
  }, what);
}

// Waits until the script answers something truthy; an answer lost to a reload counts as none.
const pageState = (driver, script, what) =>
  eventually(() => driver.executeScript(script).catch(() => null), what, TIMEOUT);

const textOf = (driver, css) => retried(async () => driver.findElement(By.css(css)).getText(), css);

const button = (text) => By.xpath(`//button[normalize-space(.)=${JSON.stringify(text)}]`);
const rowButton = (name, title) =>
  By.xpath(`//tr[td[@class='account-name' and .=${JSON.stringify(name)}]]//button[@title=${JSON.stringify(title)} or normalize-space(.)=${JSON.stringify(title)}]`);

// The names in the visible table, or in the hidden one.
const tableNames = (driver, hidden = false) =>
  driver.executeScript(
    `return [...document.querySelectorAll(arguments[0])].map((cell) => cell.textContent)`,
    `.accounts-table-container${hidden ? '.hidden' : ':not(.hidden)'} tbody .account-name`,
  );

async function expectNames(driver, expected, hidden = false) {
  await eventually(
    async () => JSON.stringify(await tableNames(driver, hidden).catch(() => null)) === JSON.stringify(expected),
    `the table to show ${expected.join(', ')}`,
    TIMEOUT,
  ).catch(() => {});
  assert.deepEqual(await tableNames(driver, hidden), expected);
}

// Answers the alert or confirm box that opens and returns its text.
async function answerBox(driver, accept = true) {
  await driver.wait(until.alertIsPresent(), TIMEOUT, 'no alert or confirm box opened');
  const box = await driver.switchTo().alert();
  const text = await box.getText();
  await (accept ? box.accept() : box.dismiss());
  return text;
}

async function loadDemo(driver) {
  await click(driver, By.css('.load-demo'), '"Ladda demo"');
  await pageState(driver, `return document.querySelector('.app-layout') !== null`, 'the frame');
}

const openAccounts = (driver) =>
  click(driver, By.xpath(`//nav//button[.//*[@class='nav-label' and .='Konton']]`), 'the entry "Konton"');

async function openDemoAccounts(driver) {
  await loadDemo(driver);
  await openAccounts(driver);
}

// Opens the add dialog, fills it and presses Enter in the name field.
async function submitNewAccount(driver, name, type) {
  await click(driver, button('+ Lägg till konto'), '"+ Lägg till konto"');
  if (type) await click(driver, By.css(`.add-account-dialog #type option[value="${type}"]`), `the type ${type}`);
  await retried(async () => driver.findElement(By.css('.add-account-dialog #name')).sendKeys(name, Key.ENTER), 'the name field');
}

async function addAccount(driver, name, type) {
  await submitNewAccount(driver, name, type);
  await pageState(driver, `return document.querySelector('.add-account-dialog') === null`, 'the add dialog to close');
}

const DEMO_IDS = ['acc-lonekonto', 'acc-sparkonto', 'acc-isk', 'acc-bolan'];

describe('the accounts view', () => {
  test('on the demonstration profile: orders at the first visit, then every change on disk', async () => {
    await withApp({}, async (app) => {
      const { driver } = app;
      await loadDemo(driver);
      assert.deepEqual((await storedFinance(app)).accounts.map((account) => account.order), [undefined, undefined, undefined, undefined]);
      await openAccounts(driver);
      await expectNames(driver, ['Lönekonto', 'Sparkonto', 'ISK Avanza', 'Bolån']);
      let stored = await storedWhen(app, (data) => data.accounts.every((a) => a.order !== undefined), 'the four orders');
      assert.deepEqual(
        stored.accounts.map((account) => [account.id, account.order]),
        [['acc-lonekonto', 0], ['acc-sparkonto', 1], ['acc-isk', 2], ['acc-bolan', 0]],
      );
      const snapshotCount = stored.snapshots.length;
      assert.equal(snapshotCount, 18);

      // Adding: an asset after orders 0 to 2, and a liability without subtype.
      await addAccount(driver, 'Buffert');
      await addAccount(driver, 'Billån', 'liability');
      await expectNames(driver, ['Lönekonto', 'Sparkonto', 'ISK Avanza', 'Buffert', 'Bolån', 'Billån']);
      stored = await storedWhen(app, (data) => data.accounts.length === 6, 'the two new accounts');
      const [buffert, billan] = stored.accounts.slice(4);
      assert.deepEqual(buffert, { id: buffert.id, name: 'Buffert', type: 'asset', subtype: 'cash', order: 3 });
      assert.deepEqual(billan, { id: billan.id, name: 'Billån', type: 'liability', order: 1 });

      // Editing: an asset used in every snapshot becomes a liability and loses its subtype.
      await click(driver, rowButton('ISK Avanza', 'Redigera'), '"Redigera"');
      assert.equal(await textOf(driver, '.edit-dialog .warning-message'), 'Detta konto används i 18 månadskollar. Att ändra typen kommer påverka all historisk data.');
      await click(driver, By.css('.edit-dialog #edit-type option[value="liability"]'), 'the type Skuld');
      await click(driver, By.css('.edit-dialog .save-btn'), '"Spara"');
      assert.equal(
        await answerBox(driver),
        'Detta konto används i 18 månadskollar. Att ändra typen kommer påverka all historisk data. Vill du fortsätta?',
      );
      assert.equal(await answerBox(driver), 'Konto uppdaterat');
      stored = await storedWhen(app, (data) => accountIn(data, 'acc-isk').type === 'liability', 'the type change');
      assert.deepEqual(accountIn(stored, 'acc-isk'), { id: 'acc-isk', name: 'ISK Avanza', type: 'liability', order: 2 });
      assert.ok(stored.snapshots.every((snapshot) => snapshot.balances.some((b) => b.accountId === 'acc-isk')));
      await expectNames(driver, ['Lönekonto', 'Sparkonto', 'Buffert', 'Bolån', 'Billån', 'ISK Avanza']);

      // Moving: "↑" swaps the orders of Sparkonto and Lönekonto.
      await click(driver, rowButton('Sparkonto', 'Flytta upp'), '"↑"');
      await expectNames(driver, ['Sparkonto', 'Lönekonto', 'Buffert', 'Bolån', 'Billån', 'ISK Avanza']);
      stored = await storedWhen(app, (data) => accountIn(data, 'acc-sparkonto').order === 0, 'the move');
      assert.equal(accountIn(stored, 'acc-lonekonto').order, 1);

      // Hiding and showing keep the order.
      await click(driver, rowButton('Sparkonto', 'Dölj konto'), '"Dölj"');
      await expectNames(driver, ['Lönekonto', 'Buffert', 'Bolån', 'Billån', 'ISK Avanza']);
      stored = await storedWhen(app, (data) => accountIn(data, 'acc-sparkonto').hidden === true, 'the hidden account');
      assert.equal(accountIn(stored, 'acc-sparkonto').order, 0);
      await click(driver, button('Visa dolda konton (1)'), 'the hidden section');
      await expectNames(driver, ['Sparkonto'], true);
      await click(driver, rowButton('Sparkonto', 'Visa konto'), '"Visa"');
      await expectNames(driver, ['Sparkonto', 'Lönekonto', 'Buffert', 'Bolån', 'Billån', 'ISK Avanza']);
      stored = await storedWhen(app, (data) => accountIn(data, 'acc-sparkonto').hidden === false, 'the shown account');
      assert.equal(accountIn(stored, 'acc-sparkonto').order, 0);

      // Deleting: the account and its amounts go, the snapshots stay.
      await click(driver, rowButton('Bolån', '×'), '"×"');
      assert.equal(await textOf(driver, '.delete-confirm-dialog .delete-confirm-message'), 'Är du säker på att du vill radera kontot Bolån?');
      await click(driver, By.css('.delete-confirm-btn'), '"Radera"');
      await expectNames(driver, ['Sparkonto', 'Lönekonto', 'Buffert', 'Billån', 'ISK Avanza']);
      stored = await storedWhen(app, (data) => !accountIn(data, 'acc-bolan'), 'the deletion');
      assert.equal(stored.snapshots.length, snapshotCount);
      assert.ok(stored.snapshots.every((snapshot) => snapshot.balances.every((b) => b.accountId !== 'acc-bolan')));
      assert.ok(stored.snapshots.every((snapshot) => snapshot.balances.length === 3));
      assert.deepEqual(
        stored.accounts.map((account) => account.id),
        [...DEMO_IDS.filter((id) => id !== 'acc-bolan'), buffert.id, billan.id],
      );
    });
  });

  test('a save the profile folder refuses shows the alert and leaves the file as it was', async () => {
    await withApp({}, async (app) => {
      const { driver } = app;
      await openDemoAccounts(driver);
      await expectNames(driver, ['Lönekonto', 'Sparkonto', 'ISK Avanza', 'Bolån']);
      await storedWhen(app, (data) => data.accounts.every((a) => a.order !== undefined), 'the four orders');
      const before = await readFile(balancesFile(app), 'utf8');

      const undo = await makeReadOnly(demoDir(app));
      try {
        await click(driver, rowButton('Lönekonto', 'Dölj konto'), '"Dölj"');
        assert.match(await answerBox(driver), /^Kunde inte uppdatera konto: .+ \(os error \d+\)$/);

        await submitNewAccount(driver, 'Buffert');
        assert.equal(await answerBox(driver), 'Kunde inte lägga till konto');
        await pageState(driver, `return document.querySelector('.add-account-dialog #name')?.value === 'Buffert'`, 'the dialog kept open');
        assert.equal(await readFile(balancesFile(app), 'utf8'), before);
      } finally {
        await undo();
      }
      await expectNames(driver, ['Lönekonto', 'Sparkonto', 'ISK Avanza', 'Bolån']);
    });
  });
});

// Root passes every permission check, so for root the folder is made immutable instead.
async function makeReadOnly(folder) {
  if (process.getuid() === 0) {
    execFileSync('chattr', ['+i', folder]);
    return async () => execFileSync('chattr', ['-i', folder]);
  }
  await chmod(folder, 0o555);
  return () => chmod(folder, 0o755);
}
