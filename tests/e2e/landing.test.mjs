// The landing page and the frame in the real program: profiles on disk, lock marks,
// the password prompt, the demonstration profile and logging out.

import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { readdir, readFile } from 'node:fs/promises';
import path from 'node:path';
import { describe, test } from 'node:test';
import { By, Key } from 'selenium-webdriver';
import { click, eventually, find, invoke, runScript, type, withApp } from './harness.mjs';

const byText = (tag, text) => By.xpath(`//${tag}[normalize-space(.)=${JSON.stringify(text)}]`);
const userCard = (name) =>
  By.xpath(`//button[contains(@class,'user-card')][.//*[@class='user-name' and .=${JSON.stringify(name)}]]`);

// The text as the page holds it (WebDriver's visible text drops the ellipsis-cut label).
function textOf(driver, css) {
  return runScript(driver, 'return document.querySelector(arguments[0])?.textContent ?? null', css);
}

const onLandingPage = (driver) =>
  runScript(driver, `return !!document.querySelector('.landing-page') && !document.querySelector('.app-layout')`);

async function waitForFrameOf(driver, name) {
  await eventually(async () => (await textOf(driver, '.user-indicator-label')) === name, `the frame of ${name}`);
  assert.equal(await textOf(driver, '.nav-item.active .nav-label'), 'Översikt');
}

async function createProfile(driver, typed) {
  await click(driver, byText('button', '+ Ny användare'), 'the new-profile button');
  await (await find(driver, By.css('.new-user-dialog input'), 'the name field')).clear();
  await type(driver, By.css('.new-user-dialog input'), 'the name field', typed, Key.ENTER);
}

const sessionPassword = (driver) =>
  runScript(driver, 'return window.__fickelServices.financeService.getSessionPassword()');

const usersDir = (app) => path.join(app.dataDir, 'users');

describe('the landing page', () => {
  test('starts empty, creates "Anna" on disk and opens her frame; "Logga ut" and a reload return to it', async () => {
    await withApp({}, async (app) => {
      const { driver } = app;
      await find(driver, byText('p', 'Inga användare finns ännu.'), 'the empty list');
      assert.equal(await onLandingPage(driver), true);

      await createProfile(driver, 'Anna');
      await waitForFrameOf(driver, 'Anna');
      // the first document: three empty snapshots, with or without the version envelope
      const stored = JSON.parse(await readFile(path.join(usersDir(app), 'Anna', 'balances.json'), 'utf8'));
      assert.equal((stored.data ?? stored).snapshots.length, 3);

      await click(driver, By.css('.logout-btn'), 'the logout button');
      await eventually(() => onLandingPage(driver), 'the landing page after logging out');

      // currentUser now names Anna; a new load still starts on the landing page
      await click(driver, userCard('Anna'), 'the card of Anna');
      await waitForFrameOf(driver, 'Anna');
      assert.equal(await runScript(driver, 'return localStorage.getItem("currentUser")'), 'Anna');
      await driver.navigate().refresh();
      await find(driver, userCard('Anna'), 'the card of Anna after a reload');
      assert.equal(await onLandingPage(driver), true);
    });
  });

  test('refuses a taken name in another letter case and writes nothing', async () => {
    await withApp({}, async (app) => {
      const { driver } = app;
      await createProfile(driver, 'Anna');
      await waitForFrameOf(driver, 'Anna');
      const balances = path.join(usersDir(app), 'Anna', 'balances.json');
      const before = await readFile(balances, 'utf8');
      await click(driver, By.css('.logout-btn'), 'the logout button');

      await createProfile(driver, 'aNNA');
      const error = await find(driver, By.css('.new-user-dialog .new-user-error'), 'the error of the dialog');
      assert.equal(await error.getText(), "Användaren 'aNNA' finns redan");
      assert.equal(await onLandingPage(driver), true);
      assert.deepEqual(await readdir(usersDir(app)), ['Anna']);
      assert.equal(await readFile(balances, 'utf8'), before);
    });
  });

  test('asks for the password of a protected profile', async () => {
    await withApp({}, async ({ driver }) => {
      assert.deepEqual(await invoke(driver, 'set_user_password', { userName: 'Bertil', password: 'rätt lösen' }), {
        ok: true,
        value: null,
      });
      await driver.navigate().refresh();
      await eventually(async () => (await textOf(driver, '.user-card .user-icon')) === '🔒', 'the lock mark of Bertil');

      await click(driver, userCard('Bertil'), 'the card of Bertil');
      const field = By.css('.password-dialog input[type=password]');
      await type(driver, field, 'the password field', 'fel', Key.ENTER);
      const error = await find(driver, By.css('.password-error'), 'the password error');
      assert.equal(await error.getText(), 'Fel lösenord');
      assert.equal(await (await find(driver, field, 'the password field')).getAttribute('value'), '');

      await type(driver, field, 'the password field', 'rätt lösen', Key.ENTER);
      await waitForFrameOf(driver, 'Bertil');
      assert.equal(await sessionPassword(driver), 'rätt lösen');
    });
  });

  test('"Ladda demo" writes and opens the profile demo', async () => {
    await withApp({}, async (app) => {
      const { driver } = app;
      await click(driver, byText('button', 'Ladda demo'), 'the demo button');
      await waitForFrameOf(driver, 'demo');
      assert.equal(await sessionPassword(driver), null);
      assert.equal(existsSync(path.join(usersDir(app), 'demo', 'balances.json')), true);
      assert.equal(await runScript(driver, 'return localStorage.getItem("currentUser")'), 'demo');
    });
  });
});
