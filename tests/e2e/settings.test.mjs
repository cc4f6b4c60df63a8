// The settings view in the real program: password protection, the transactions switch,
// renaming and deleting a profile, each checked in the window and on disk.

import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { describe, test } from 'node:test';
import { By, Key } from 'selenium-webdriver';
import { click, eventually, find, invoke, runScript, type, withApp } from './harness.mjs';

const PLAIN_TRANSACTIONS = '{\n  "version": 1,\n  "data": {\n    "transactions": [],\n    "categories": []\n  }\n}';

const userDir = (app, name) => path.join(app.dataDir, 'users', name);
const documentTexts = (app, name) =>
  Promise.all(['balances.json', 'transactions.json'].map((file) => readFile(path.join(userDir(app, name), file), 'utf8')));

function byText(css, text) {
  return By.xpath(`//*[contains(concat(' ', normalize-space(@class), ' '), ' ${css} ')][normalize-space(.)=${JSON.stringify(text)}]`);
}

const button = (text) => By.xpath(`//button[normalize-space(.)=${JSON.stringify(text)}]`);
const card = (name) => By.xpath(`//button[contains(@class,'user-card')][.//*[@class='user-name' and .=${JSON.stringify(name)}]]`);

async function waitForLanding(driver) {
  await find(driver, By.css('.landing-page'), 'the landing page');
}

const cards = (driver) =>
  runScript(
    driver,
    `return [...document.querySelectorAll('.user-card')].map((c) =>
      [c.querySelector('.user-name').textContent, c.querySelector('.user-icon').textContent])`,
  );

// Waits until the landing page's cards show these names and marks, and checks them.
async function expectCards(driver, expected) {
  const wanted = JSON.stringify(expected);
  const shown = await eventually(async () => {
    const now = await cards(driver);
    return JSON.stringify(now) === wanted && now;
  }, `the profile cards ${wanted}`).catch(() => cards(driver));
  assert.deepEqual(shown, expected);
}

// Creates a profile from the landing page; it opens at once.
async function createProfile(driver, name) {
  await waitForLanding(driver);
  await click(driver, button('+ Ny användare'), 'the new-profile button');
  await type(driver, By.css('.new-user-dialog input'), 'the name field', name, Key.ENTER);
  await find(driver, By.css('.app-layout'), `the frame of ${name}`);
}

async function logOut(driver) {
  await click(driver, By.css('.logout-btn'), 'the logout button');
  await waitForLanding(driver);
}

const passwordField = By.css('.password-dialog input');

// Chooses a card and, for a protected profile, types the password.
async function openProfile(driver, name, password) {
  await waitForLanding(driver);
  await click(driver, card(name), `the card of ${name}`);
  if (password !== undefined) await type(driver, passwordField, 'the password field', password, Key.ENTER);
  await find(driver, By.css('.app-layout'), `the frame of ${name}`);
}

async function openSettings(driver) {
  await click(driver, By.xpath(`//nav//button[.//*[@class='nav-label' and .='Inställningar']]`), 'the settings button');
  await find(driver, By.xpath(`//div[@class='settings']/h1[.='Inställningar']`), 'the settings view');
}

// Fills the password dialog (the current password only in change mode) and saves.
async function savePassword(driver, { current, next }) {
  const field = (label) => By.css(`.set-password-dialog input[placeholder="${label}"]`);
  if (current !== undefined) await type(driver, field('Nuvarande lösenord'), 'the current password', current);
  await type(driver, field('Nytt lösenord'), 'the new password', next);
  await type(driver, field('Bekräfta lösenord'), 'the confirmation', next);
  await click(driver, button('Spara'), '"Spara"');
}

const navLabels = (driver) =>
  runScript(
    driver,
    `return [...document.querySelectorAll('.sidebar-nav .nav-item:not(.logout-btn) .nav-label')].map((l) => l.textContent)`,
  );

const storedUser = (driver) => runScript(driver, `return localStorage.getItem('currentUser')`);

// The two documents as the native side answers them with this password, or null when a read fails.
async function readDocuments(driver, name, password) {
  const answers = await Promise.all(
    ['read_finance_data', 'read_transaction_data'].map((command) => invoke(driver, command, { userName: name, password })),
  );
  return answers.every((answer) => answer.ok) ? answers.map((answer) => answer.value) : null;
}

// Each stored text is one line of standard Base64 holding salt, nonce, ciphertext and tag of its plain text.
function assertEncryptedForms(stored, plain) {
  assert.equal(stored.length, plain.length);
  stored.forEach((text, i) => {
    assert.match(text, /^[A-Za-z0-9+/]+={0,2}$/);
    assert.equal(text.length, 4 * Math.ceil((44 + Buffer.byteLength(plain[i])) / 3));
  });
}

// A new profile with both documents on disk, the transaction document written without a password.
async function createProfileWithDocuments(driver, name) {
  await createProfile(driver, name);
  const written = await invoke(driver, 'write_transaction_data', { userName: name, data: PLAIN_TRANSACTIONS, password: null });
  assert.deepEqual(written, { ok: true, value: null });
}

describe('password protection', () => {
  test('set, change and remove: the lock mark, the passwords that open the profile, the files on disk', async () => {
    await withApp({}, async (app) => {
      const { driver } = app;
      await createProfileWithDocuments(driver, 'Anna');
      const plainTexts = await documentTexts(app, 'Anna');

      // set: back on the landing page, which marks the profile as protected
      await openSettings(driver);
      await click(driver, By.css('.set-password-btn'), '"Ställ in lösenord"');
      await savePassword(driver, { next: 'första' });
      await waitForLanding(driver);
      await expectCards(driver, [['Anna', '🔒']]);
      assertEncryptedForms(await documentTexts(app, 'Anna'), plainTexts);
      assert.equal(await readDocuments(driver, 'Anna', null), null);

      await openProfile(driver, 'Anna', 'första');
      // a read brings the documents to the current format, so later texts are compared with its answer
      const contents = await readDocuments(driver, 'Anna', 'första');
      assert.notEqual(contents, null);

      // change: only the new password opens the profile afterwards
      await openSettings(driver);
      await click(driver, By.css('.change-password-btn'), '"Ändra lösenord"');
      await savePassword(driver, { current: 'första', next: 'andra' });
      await waitForLanding(driver);
      await expectCards(driver, [['Anna', '🔒']]);
      assertEncryptedForms(await documentTexts(app, 'Anna'), contents);
      assert.equal(await readDocuments(driver, 'Anna', 'första'), null);
      assert.deepEqual(await readDocuments(driver, 'Anna', 'andra'), contents);

      await click(driver, card('Anna'), 'the card of Anna');
      await type(driver, passwordField, 'the password field', 'första', Key.ENTER);
      await find(driver, byText('password-error', 'Fel lösenord'), '"Fel lösenord"');
      await type(driver, passwordField, 'the password field', 'andra', Key.ENTER);
      await find(driver, By.css('.app-layout'), 'the frame of Anna');

      // remove: the user stays in the view, and the files are the plain texts again
      await openSettings(driver);
      await click(driver, By.css('.remove-password-btn'), '"Ta bort lösenordsskydd"');
      await click(driver, button('Ta bort skydd'), '"Ta bort skydd"');
      await find(driver, By.css('.set-password-btn'), '"Ställ in lösenord"');
      assert.equal(await driver.findElements(By.css('.landing-page')).then((found) => found.length), 0);
      assert.equal(await driver.findElements(By.css('[role="dialog"]')).then((found) => found.length), 0);
      assert.deepEqual(await documentTexts(app, 'Anna'), contents);
      assert.deepEqual(await readDocuments(driver, 'Anna', null), contents);

      await logOut(driver);
      await expectCards(driver, [['Anna', '👤']]);
    });
  });

  test('a wrong current password is refused in the dialog and changes nothing', async () => {
    await withApp({}, async (app) => {
      const { driver } = app;
      await createProfileWithDocuments(driver, 'Anna');
      await openSettings(driver);
      await click(driver, By.css('.set-password-btn'), '"Ställ in lösenord"');
      await savePassword(driver, { next: 'första' });
      await openProfile(driver, 'Anna', 'första');
      const before = await documentTexts(app, 'Anna');

      await openSettings(driver);
      await click(driver, By.css('.change-password-btn'), '"Ändra lösenord"');
      await savePassword(driver, { current: 'fel!', next: 'andra' });
      await find(driver, byText('password-error', 'Fel nuvarande lösenord'), '"Fel nuvarande lösenord"');
      assert.deepEqual(await documentTexts(app, 'Anna'), before);
      assert.notEqual(await readDocuments(driver, 'Anna', 'första'), null);
    });
  });
});

describe('the transactions switch', () => {
  test('writes the setting and reloads to the landing page; the navigation follows it', async () => {
    await withApp({}, async (app) => {
      const { driver } = app;
      await createProfile(driver, 'Anna');
      assert.ok(!(await navLabels(driver)).includes('Transaktioner'));

      for (const enabled of [true, false]) {
        await openSettings(driver);
        const checkbox = By.css('.settings input[type="checkbox"]');
        assert.equal(await (await find(driver, checkbox, 'the transactions switch')).isSelected(), !enabled);
        await click(driver, checkbox, 'the transactions switch');
        await waitForLanding(driver);
        const config = await readFile(path.join(app.dataDir, 'config.toml'), 'utf8');
        assert.match(config, new RegExp(`^show_transactions = ${enabled}$`, 'm'));
        assert.equal(await storedUser(driver), 'Anna');

        await openProfile(driver, 'Anna');
        assert.equal((await navLabels(driver)).includes('Transaktioner'), enabled);
      }
    });
  });
});

describe('renaming and deleting', () => {
  async function renameTo(driver, newName) {
    await openSettings(driver);
    await click(driver, By.css('.rename-user-btn'), '"Byt namn på användare"');
    await (await find(driver, By.css('.rename-input'), 'the rename field')).clear();
    await type(driver, By.css('.rename-input'), 'the rename field', newName);
    await click(driver, button('Byt namn'), '"Byt namn"');
  }

  test('a rename lists the new name on the landing page and stores it as the current user', async () => {
    await withApp({}, async (app) => {
      const { driver } = app;
      await createProfile(driver, 'Anna');
      await renameTo(driver, '  Anna Berg ');
      await waitForLanding(driver);
      await expectCards(driver, [['Anna Berg', '👤']]);
      assert.equal(await storedUser(driver), 'Anna Berg');
      assert.equal(existsSync(userDir(app, 'Anna')), false);
      assert.equal(existsSync(path.join(userDir(app, 'Anna Berg'), 'balances.json')), true);
    });
  });

  test('the rename dialog keeps Tab and Shift+Tab inside and gives the focus back to its button', async () => {
    await withApp({}, async ({ driver }) => {
      await createProfile(driver, 'Anna');
      await openSettings(driver);
      await click(driver, By.css('.rename-user-btn'), '"Byt namn på användare"');
      const focused = () =>
        runScript(
          driver,
          `const e = document.activeElement;
           return [e.closest('.dialog-box') ? 'dialog' : 'outside', e.className || e.textContent];`,
        );
      await eventually(async () => (await focused())[1] === 'rename-input', 'the focus in the rename field');
      const seen = [];
      for (let i = 0; i < 4; i++) {
        await driver.actions().sendKeys(Key.TAB).perform();
        seen.push(await focused());
      }
      for (let i = 0; i < 4; i++) {
        await driver.actions().keyDown(Key.SHIFT).sendKeys(Key.TAB).keyUp(Key.SHIFT).perform();
        seen.push(await focused());
      }
      const cancel = ['dialog', 'cancel-btn'];
      const confirm = ['dialog', 'delete-btn'];
      const field = ['dialog', 'rename-input'];
      assert.deepEqual(seen, [cancel, confirm, field, cancel, field, confirm, cancel, field]);

      await click(driver, button('Avbryt'), '"Avbryt"');
      await eventually(async () => (await focused())[1] === 'rename-user-btn', 'the focus back on "Byt namn på användare"');
    });
  });

  test('a rename to a taken name shows the native text and keeps both profiles', async () => {
    await withApp({}, async (app) => {
      const { driver } = app;
      await createProfile(driver, 'Bertil');
      await logOut(driver);
      await createProfile(driver, 'Anna');
      await renameTo(driver, 'Bertil');
      const error = await find(driver, By.css('.confirm-dialog .dialog-error'), 'the rename error');
      assert.equal(await error.getText(), "Användaren 'Bertil' finns redan");
      assert.equal(await storedUser(driver), 'Anna');
      assert.ok(existsSync(userDir(app, 'Anna')) && existsSync(userDir(app, 'Bertil')));
    });
  });

  test('deleting removes the profile folder; the last profile cannot be deleted', async () => {
    await withApp({}, async (app) => {
      const { driver } = app;
      await createProfile(driver, 'Bertil');
      await openSettings(driver);
      assert.equal(await (await find(driver, By.css('.delete-user-btn'), 'the delete button')).isEnabled(), false);
      await logOut(driver);

      await createProfile(driver, 'Anna');
      await openSettings(driver);
      await click(driver, By.css('.delete-user-btn'), 'the delete button');
      await click(driver, button('Ta bort'), '"Ta bort"');
      await waitForLanding(driver);
      await expectCards(driver, [['Bertil', '👤']]);
      assert.equal(existsSync(userDir(app, 'Anna')), false);
      assert.equal(existsSync(userDir(app, 'Bertil')), true);
    });
  });
});
