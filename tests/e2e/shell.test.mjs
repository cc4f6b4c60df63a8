// The program's window, bridge, permissions, link opener and first start, driven
// through WebDriver in a real window.

import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { describe, test } from 'node:test';
import { By, Key } from 'selenium-webdriver';
import { eventually, invoke, todaysLogFile, withApp, xWindows } from './harness.mjs';

const smallWindowConfig = `[paths]
data_directory = "~/.fickel"

[window]
default_width = 1000
default_height = 600
`;

describe('the window', () => {
  test('is titled "Ficklunden" and 1400 × 800 inside whatever config.toml says', async () => {
    await withApp({ configToml: smallWindowConfig }, async ({ driver }) => {
      await driver.executeScript('document.title = "Another title"');
      const inner = await driver.executeScript('return [window.innerWidth, window.innerHeight]');
      assert.deepEqual(inner, [1400, 800]);
      assert.deepEqual(await invoke(driver, 'plugin:window|title', {}), { ok: true, value: 'Ficklunden' });
      assert.deepEqual(await invoke(driver, 'plugin:window|inner_size', {}), {
        ok: true,
        value: { width: 1400, height: 800 },
      });
      assert.deepEqual(xWindows(), [{ title: 'Ficklunden', width: 1400, height: 800 }]);
      assert.equal(await driver.executeScript('return location.href'), 'app://localhost/index.html');
    });
  });

  test('shows the embedded page, serving index.html for unknown paths and no security policy', async () => {
    await withApp({}, async ({ driver }) => {
      const root = await driver.findElement(By.id('root'));
      assert.notEqual((await root.getText()).trim(), '');
      const served = await driver.executeAsyncScript(`const done = arguments[arguments.length - 1];
        const script = document.querySelector('script[type=module]').getAttribute('src');
        Promise.all(['/index.html', '/no/such/page', script].map((p) => fetch(p).then(async (r) => [
          r.status, r.headers.get('content-type'), r.headers.get('content-security-policy'), (await r.text()).length])))
          .then(done, (e) => done(String(e)));`);
      const [index, unknown, script] = served;
      assert.deepEqual(index.slice(0, 3), [200, 'text/html', null]);
      assert.deepEqual(unknown, index);
      assert.deepEqual(script.slice(0, 3), [200, 'text/javascript', null]);
      assert.ok(script[3] > 1000);
    });
  });
});

describe('the bridge', () => {
  test('answers greet and rejects with plain error texts', async () => {
    await withApp({}, async ({ driver }) => {
      const greeting = await invoke(driver, 'greet', { name: 'Ada' });
      assert.equal(greeting.ok, true);
      assert.match(greeting.value, /^Hello, Ada!/);

      assert.deepEqual(await invoke(driver, 'greet', { name: 7 }), {
        ok: false,
        type: 'string',
        error: 'invalid args `name` for command `greet`: invalid type: integer `7`, expected a borrowed string',
      });
      assert.deepEqual(await invoke(driver, 'X', {}), { ok: false, type: 'string', error: 'Command X not found' });
      const bytes = await driver.executeAsyncScript(`const done = arguments[arguments.length - 1];
        window.__fickel.invoke('greet', new Uint8Array([65, 100, 97])).then(done, (error) => done(error));`);
      assert.equal(bytes, 'invalid args `name` for command `greet`: command greet expected a value for key name ' +
        'but the IPC call used a bytes payload');
      assert.deepEqual(await invoke(driver, 'greet ', { name: 'Ada' }), {
        ok: false,
        type: 'string',
        error: 'Command greet  not found',
      });
    });
  });

  test('refuses shell commands outside the permissions and addresses outside the opener scope', async () => {
    await withApp({}, async (app) => {
      assert.deepEqual(await invoke(app.driver, 'plugin:fs|read_text_file', { path: '/etc/hostname' }), {
        ok: false,
        type: 'string',
        error: "Command plugin:fs|read_text_file is not allowed for window main by the application's permissions",
      });
      assert.deepEqual(await invoke(app.driver, 'plugin:opener|open_url', { url: 'file:///etc/hostname' }), {
        ok: false,
        type: 'string',
        error: "Not allowed to open file:///etc/hostname: it is outside the opener's URL scope",
      });
      assert.deepEqual(await invoke(app.driver, 'plugin:opener|open_url', { url: 'tel:+46812345' }), {
        ok: true,
        value: null,
      });
      assert.deepEqual(await app.openedUrls(), ['tel:+46812345']);
    });
  });

  test('writes a text file only to the path the save dialog answered', async () => {
    await withApp({}, async (app) => {
      const chosen = path.join(app.home, 'export-1.csv');
      const refused = await invoke(app.driver, 'plugin:fs|write_text_file', { path: chosen, contents: 'x' });
      assert.equal(refused.ok, false);
      assert.equal(existsSync(chosen), false);
    });
    const folder = await mkdtemp(path.join(tmpdir(), 'fickel-e2e-export-'));
    const answer = path.join(folder, 'export-2.csv');
    await withApp({ saveDialogAnswer: answer }, async ({ driver }) => {
      const saved = await invoke(driver, 'plugin:dialog|save', {
        defaultPath: 'export-2.csv',
        filters: [{ name: 'CSV', extensions: ['csv'] }],
      });
      assert.deepEqual(saved, { ok: true, value: answer });
      const text = 'Datum,Tillgångar totalt\n2025-11-05,1\n';
      assert.deepEqual(await invoke(driver, 'plugin:fs|write_text_file', { path: answer, contents: text }), {
        ok: true,
        value: null,
      });
      assert.equal(await readFile(answer, 'utf8'), text);
    }).finally(() => rm(folder, { recursive: true, force: true }));
  });
});

describe('the link opener', () => {
  test('hands _blank and Ctrl/Shift-clicked web, mail and phone links to the system, nothing else', async () => {
    await withApp({}, async (app) => {
      const { driver } = app;
      await driver.executeScript(`
        const box = document.createElement('div');
        box.style.cssText = 'position:fixed;top:0;left:0;z-index:10;background:#fff;display:flex;gap:20px;padding:20px';
        box.innerHTML =
          '<a id="blank-https" href="https://example.org/new" target="_blank">blank https</a>' +
          '<a id="blank-file" href="file:///etc/hostname" target="_blank">blank file</a>' +
          '<a id="plain-mailto" href="mailto:ada@example.org">plain mailto</a>' +
          '<a id="plain-https" href="https://example.org/plain">plain https</a>' +
          '<a id="cancelled" href="https://example.org/cancelled" target="_blank">cancelled</a>';
        box.querySelector('#cancelled').addEventListener('click', (event) => event.preventDefault());
        document.body.prepend(box);`);
      const link = (id) => driver.findElement(By.id(id));
      const clickWith = async (key, id) =>
        driver.actions().keyDown(key).click(await link(id)).keyUp(key).perform();

      // Left to the web view: none of these may be recorded.
      await link('blank-file').then((el) => el.click());
      // WebDriver's release of the middle button arrives as a left one, so the page sends it.
      await driver.executeScript(`document.getElementById('blank-https').dispatchEvent(
        new MouseEvent('click', { button: 1, bubbles: true, cancelable: true, composed: true }))`);
      await clickWith(Key.ALT, 'blank-https');
      await clickWith(Key.META, 'blank-https');
      await link('cancelled').then((el) => el.click());
      await link('plain-https').then((el) => el.click());
      // Handed to the system.
      await clickWith(Key.CONTROL, 'plain-mailto');
      await clickWith(Key.SHIFT, 'plain-https');
      await link('blank-https').then((el) => el.click());

      const opened = await eventually(async () => {
        const urls = await app.openedUrls();
        return urls.length >= 3 && urls;
      }, 'three recorded addresses');
      assert.deepEqual(opened, ['mailto:ada@example.org', 'https://example.org/plain', 'https://example.org/new']);
      assert.equal(await driver.executeScript('return location.href'), 'app://localhost/index.html');
    });
  });
});

describe('start-up', () => {
  test('the first start writes config.toml with the defaults and the day\'s log file', async () => {
    await withApp({}, async (app) => {
      const config = await readFile(path.join(app.dataDir, 'config.toml'), 'utf8');
      for (const line of ['data_directory = "~/.fickel"', 'default_width = 1400', 'default_height = 800',
        'show_transactions = false']) {
        assert.ok(config.includes(line), `config.toml lacks ${line}:\n${config}`);
      }
      const log = await eventually(async () => {
        const file = todaysLogFile(app.dataDir);
        return existsSync(file) && (await readFile(file, 'utf8'));
      }, 'the log file');
      assert.match(log, /fickel_lib::logging/);
      assert.doesNotMatch(app.output(), /Warning: Failed/);
    });
  });

  test('a config.toml that does not parse gives the warning on stderr and the window still opens', async () => {
    const broken = '[window\ndefault_width = "wide"\n';
    await withApp({ configToml: broken }, async (app) => {
      assert.match(app.output(), /^Warning: Failed to initialize config: .+\. Using defaults\.$/m);
      assert.deepEqual(xWindows(), [{ title: 'Ficklunden', width: 1400, height: 800 }]);
      assert.match((await invoke(app.driver, 'greet', { name: 'Ada' })).value, /^Hello, Ada!/);
      assert.equal(await readFile(path.join(app.dataDir, 'config.toml'), 'utf8'), broken);
      await eventually(() => existsSync(todaysLogFile(app.dataDir)), 'the log file in the default data directory');
    });
  });
});
