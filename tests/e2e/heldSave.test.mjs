// A save whose write is still on its way when the user deletes or renames the protected
// profile: the write is held back in the page until the deletion or renaming was asked
// for, then let go. The profile must not come back under its old name, and nothing may be
// stored in plain text.

import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { describe, test } from 'node:test';
import { By, Key } from 'selenium-webdriver';
import { click, eventually, find, invoke, runScript, type, withApp } from './harness.mjs';

const PASSWORD = 'hemligt';
const ACCOUNT = { id: 'lon', name: 'Lönekonto', type: 'asset', subtype: 'cash', order: 0 };
const financeText = (accounts) => JSON.stringify({ version: 1, data: { accounts, balances: [], snapshots: [] } });

const userDir = (app, name) => path.join(app.dataDir, 'users', name);
const button = (text) => By.xpath(`//button[normalize-space(.)=${JSON.stringify(text)}]`);
const card = (name) => By.xpath(`//button[contains(@class,'user-card')][.//*[@class='user-name' and .=${JSON.stringify(name)}]]`);
const navEntry = (label) => By.xpath(`//nav//button[.//*[@class='nav-label' and .=${JSON.stringify(label)}]]`);

async function expectOk(answer) {
  assert.equal((await answer).ok, true, JSON.stringify(await answer));
}

// Anna (protected, one account) and Bertil, so that Anna is not the last profile; Anna opened.
async function openProtectedAnna(driver) {
  await expectOk(invoke(driver, 'write_finance_data', { userName: 'Anna', data: financeText([ACCOUNT]) }));
  await expectOk(invoke(driver, 'write_finance_data', { userName: 'Bertil', data: financeText([]) }));
  await expectOk(invoke(driver, 'set_user_password', { userName: 'Anna', password: PASSWORD }));
  await runScript(driver, 'location.reload()');
  await click(driver, card('Anna'), 'the card of Anna');
  await type(driver, By.css('.password-dialog input'), 'the password field', PASSWORD, Key.ENTER);
  await find(driver, By.css('.app-layout'), 'the frame of Anna');
}

// From now on every finance write waits in the page until releaseWrites.
const holdWrites = (driver) =>
  runScript(
    driver,
    `const channel = window.webkit.messageHandlers.fickel;
     const post = channel.postMessage;
     const held = [];
     window.__writes = { held: 0, answered: 0 };
     channel.postMessage = function (message) {
       const isWrite = typeof message === 'object' && JSON.parse(message.call).name === 'write_finance_data';
       if (!isWrite) return post.call(channel, message);
       window.__writes.held += 1;
       return new Promise((go) => held.push(go))
         .then(() => post.call(channel, message))
         .finally(() => (window.__writes.answered += 1));
     };
     window.__releaseWrites = () => {
       channel.postMessage = post;
       held.splice(0).forEach((go) => go());
     };`,
  );

const writes = (driver) => runScript(driver, 'return window.__writes');

// Hides the account in the accounts view, a save of the whole finance document, and waits
// until its write is held.
async function startHeldSave(driver) {
  await click(driver, navEntry('Konton'), 'the entry "Konton"');
  const hide = By.xpath(`//tr[td[@class='account-name' and .='Lönekonto']]//button[@title='Dölj konto']`);
  await find(driver, hide, 'the hide button of Lönekonto');
  await holdWrites(driver);
  await click(driver, hide, 'the hide button of Lönekonto');
  await eventually(async () => (await writes(driver)).held >= 1, 'the save to reach its write');
  await click(driver, navEntry('Inställningar'), 'the settings button');
  await find(driver, By.xpath(`//div[@class='settings']/h1[.='Inställningar']`), 'the settings view');
}

// Lets the held writes go and waits until each has been answered and the landing page shows.
async function releaseWrites(driver) {
  await runScript(driver, 'window.__releaseWrites()');
  await eventually(async () => {
    const now = await writes(driver);
    return now.answered === now.held;
  }, 'the held writes to be answered');
  await find(driver, By.css('.landing-page'), 'the landing page');
}

const profileNames = async (driver) => (await invoke(driver, 'list_users', {})).value;

describe('a save held back while its profile ends', () => {
  test('a deleted protected profile stays deleted', async () => {
    await withApp({}, async (app) => {
      const { driver } = app;
      await openProtectedAnna(driver);
      await startHeldSave(driver);
      await click(driver, By.css('.delete-user-btn'), 'the delete button');
      await click(driver, button('Ta bort'), '"Ta bort"');
      await releaseWrites(driver);

      assert.deepEqual(await profileNames(driver), ['Bertil']);
      assert.equal(existsSync(userDir(app, 'Anna')), false);
    });
  });

  test('a renamed protected profile gets the edit, encrypted, and its old name stays free', async () => {
    await withApp({}, async (app) => {
      const { driver } = app;
      await openProtectedAnna(driver);
      await startHeldSave(driver);
      await click(driver, By.css('.rename-user-btn'), '"Byt namn på användare"');
      await (await find(driver, By.css('.rename-input'), 'the rename field')).clear();
      await type(driver, By.css('.rename-input'), 'the rename field', 'Cilla');
      await click(driver, button('Byt namn'), '"Byt namn"');
      await releaseWrites(driver);

      assert.deepEqual(await profileNames(driver), ['Bertil', 'Cilla']);
      assert.equal(existsSync(userDir(app, 'Anna')), false);
      const stored = await readFile(path.join(userDir(app, 'Cilla'), 'balances.json'), 'utf8');
      assert.match(stored, /^[A-Za-z0-9+/]+=*$/, 'the document is stored encrypted');
      const read = await invoke(driver, 'read_finance_data', { userName: 'Cilla', password: PASSWORD });
      assert.deepEqual(JSON.parse(read.value).data.accounts, [{ ...ACCOUNT, hidden: true }]);
    });
  });
});
