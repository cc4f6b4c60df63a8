// The page's alert and confirm in the product's own message box, in the product itself: build/fickel
// allows no WebDriver (the automation build keeps the engine's box, which WebDriver's alert
// commands answer). So the page is reached as an assistive tool reaches it, through the
// accessibility bus (tests/e2e/accessibility.py), and the box as a person meets it: a window
// of its own on the screen, found by its title, with its text and buttons, answered with
// the keys Enter and Escape.

import assert from 'node:assert/strict';
import { execFile, spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { mkdir, readdir, readFile, rm, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { describe, test } from 'node:test';
import { promisify } from 'node:util';
import { eventually, makeHome, repoRoot, startScreen, TRANSACTIONS_SHOWN } from './harness.mjs';
import { endProcesses, processTree } from './processes.mjs';

const productBinary = path.join(repoRoot, 'build', 'fickel');
const helper = path.join(repoRoot, 'tests', 'e2e', 'accessibility.py');
const run = promisify(execFile);

// A demonstration profile protected by a password: "Ladda demo" must not write plain files
// under it, so the page alerts "Kunde inte ladda demo-användare: " and the reason.
const PROTECTED = JSON.stringify({
  password_hash: '$argon2id$v=19$m=19456,t=2,p=1$c2FsdHNhbHRzYWx0c2FsdA$ckg+rF93kKmOs27xCVC4dwGjRbW6yQ+j5DCyv8A23Y8',
  encrypted: true,
});

// A session bus of its own, on which the accessibility bus starts when the program asks for it.
async function startBus(env) {
  const bus = spawn('dbus-daemon', ['--session', '--nofork', '--nopidfile', '--print-address=1'], {
    env,
    stdio: ['ignore', 'pipe', 'ignore'],
  });
  let address = '';
  bus.stdout.on('data', (chunk) => (address += chunk));
  await eventually(() => {
    if (bus.exitCode !== null) throw new Error(`dbus-daemon ended with ${bus.exitCode}`);
    return address.includes('\n');
  }, 'the session bus');
  return { pid: bus.pid, address: address.trim() };
}

// Runs body with the product started on a screen and a session bus of its own, in a HOME
// that prepare(dataDir) has filled; everything it started ends afterwards.
async function withProduct(prepare, body) {
  if (!existsSync(productBinary)) throw new Error(`${productBinary} is missing: run scripts/build first`);
  const { home, env: homeEnv } = await makeHome();
  const dataDir = path.join(home, '.fickel');
  await mkdir(dataDir);
  await prepare(dataDir);
  const screen = await startScreen('1600x1000');
  const env = { ...process.env, ...homeEnv, DISPLAY: screen.display };
  delete env.XAUTHORITY;
  delete env.NO_AT_BRIDGE;
  let bus;
  let program;
  try {
    bus = await startBus(env);
    env.DBUS_SESSION_BUS_ADDRESS = bus.address;
    program = spawn(productBinary, [], { env, stdio: ['ignore', 'ignore', 'pipe'] });
    let output = '';
    program.stderr.on('data', (chunk) => (output += chunk));
    const app = { env, pid: program.pid, dataDir, output: () => output };
    await body(app);
  } finally {
    // The program and its web processes, then the buses and what they started.
    if (program) await endProcesses(processTree(program.pid), 0);
    if (bus) await endProcesses(processTree(bus.pid), 0);
    await screen.stop();
    await rm(home, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  }
}

async function accessibility(app, ...args) {
  const { stdout } = await run('/usr/bin/python3', [helper, String(app.pid), ...args], { env: app.env });
  return JSON.parse(stdout);
}

// Presses the page's button, again while the page cannot tell it yet.
const press = (app, name) => eventually(() => accessibility(app, 'press', name), `a press of "${name}"`);

const pressKey = (app, key) => run('/usr/bin/python3', [helper, 'key', key], { env: app.env });

// The page's button of that name, once it is showing and enabled. The page's part of the
// tree answers only while the page does not wait on a box.
const pageButtonReady = (app, name) =>
  eventually(
    async () => (await accessibility(app, 'buttons'))?.some((b) => b.name === name && b.states.includes('enabled')),
    `the page's button "${name}"`,
  );

// The screen's windows with this title, as the X server lists them.
async function windowsTitled(app, title) {
  const { stdout } = await run('xwininfo', ['-root', '-tree'], { env: app.env });
  const quoted = JSON.stringify(title);
  return stdout
    .split('\n')
    .map((line) => line.trim().split(' '))
    .filter(([id, ...rest]) => id.startsWith('0x') && rest.join(' ').startsWith(`${quoted}:`))
    .map(([id]) => id);
}

async function property(app, id, name) {
  const { stdout } = await run('xprop', ['-id', id, name], { env: app.env });
  return stdout.trim();
}

// The sizes of the icon the window gives the task bar ("16 x 16", ...); xprop reads only a
// part of a long property unless told its length.
async function iconSizes(app, id) {
  const { stdout } = await run('xprop', ['-len', '1000000', '-id', id, '_NET_WM_ICON'], {
    env: app.env,
    maxBuffer: 64 * 1024 * 1024,
  });
  return [...stdout.matchAll(/Icon \((\d+ x \d+)\)/g)].map((match) => match[1]);
}

// The window titled "Ficklunden" that belongs to another one titled so: the box over the main window.
async function openBox(app) {
  const titled = await windowsTitled(app, 'Ficklunden');
  for (const id of titled) {
    const owner = /window id # (0x[0-9a-f]+)/.exec(await property(app, id, 'WM_TRANSIENT_FOR'))?.[1];
    if (owner !== undefined && titled.includes(owner)) return { id, owner };
  }
  return null;
}

// How many transactions of the stored document are sorted into the category.
const usesOf = (document, id) => document.data.transactions.filter((t) => t.categoryId === id).length;

// The widgets of the tree in reading order.
function flatten(node) {
  return [node, ...node.children.flatMap(flatten)];
}

// The one box the program has open, as the accessibility bus shows it: its title, states,
// texts and buttons. Checked beside it: the box is a window of its own, named by its title,
// a dialog that belongs to the main window and keeps it from input.
async function boxShown(app) {
  const box = await eventually(() => openBox(app), 'the box');
  assert.match(await property(app, box.id, '_NET_WM_WINDOW_TYPE'), /_NET_WM_WINDOW_TYPE_DIALOG/);
  assert.match(await property(app, box.id, '_NET_WM_STATE'), /_NET_WM_STATE_MODAL/);
  const dialogs = (await accessibility(app, 'windows')).filter((w) => w.role === 'dialog');
  assert.equal(dialogs.length, 1);
  const widgets = flatten(dialogs[0]);
  const labels = widgets.filter((w) => w.role === 'label');
  const buttons = widgets.filter((w) => w.role === 'push button');
  return {
    ...box,
    title: dialogs[0].name,
    states: dialogs[0].states,
    texts: labels.map((w) => w.text),
    wrapped: labels.every((w) => w.states.includes('multi-line')),
    buttons: buttons.map((b) => b.name),
    // Enter answers the button that has the focus: the default one.
    focusedDefault: buttons.filter((b) => b.states.includes('focused') && b.states.includes('is-default')).map((b) => b.name),
  };
}

// Answers the box with the key and waits until it is gone and the page answers again.
async function answerBox(app, box, key) {
  await pressKey(app, key);
  await eventually(async () => (await openBox(app)) === null, `the box to close on ${key}`);
  assert.deepEqual(await windowsTitled(app, 'Ficklunden'), [box.owner]);
  await eventually(async () => (await accessibility(app, 'buttons')) !== null, 'the page to answer');
}

describe("the product's own message box", () => {
  test('an alert is a box titled Ficklunden over the window with its text and one OK, closed by Escape and by Enter; both carry every icon', async () => {
    const prepare = async (dataDir) => {
      await mkdir(path.join(dataDir, 'users', 'demo'), { recursive: true });
      await writeFile(path.join(dataDir, 'users', 'demo', 'config.json'), PROTECTED);
    };
    await withProduct(prepare, async (app) => {
      const demo = path.join(app.dataDir, 'users', 'demo');
      await pageButtonReady(app, 'Ladda demo');
      for (const key of ['Escape', 'Return']) {
        await press(app, 'Ladda demo');
        const box = await boxShown(app);
        assert.equal(box.title, 'Ficklunden');
        assert.ok(box.states.includes('modal'), box.states.join(' '));
        assert.deepEqual(box.texts, [
          'Kunde inte ladda demo-användare: Cannot load the demo data: the profile demo is protected by a password',
        ]);
        assert.ok(box.wrapped);
        assert.equal(await accessibility(app, 'select', box.texts[0]), box.texts[0]);
        assert.deepEqual(box.buttons, ['OK']);
        assert.deepEqual(box.focusedDefault, ['OK']);
        // the window, and the box with it, carry the icon in every size
        for (const id of [box.owner, box.id]) {
          assert.deepEqual(await iconSizes(app, id), ['16 x 16', '32 x 32', '128 x 128', '256 x 256']);
        }

        await answerBox(app, box, key);
        // the page's action has ended
        await pageButtonReady(app, 'Ladda demo');
      }
      // the refused load wrote nothing beside the protected profile's own file
      assert.deepEqual(await readdir(demo), ['config.json']);
      assert.equal(await readFile(path.join(demo, 'config.json'), 'utf8'), PROTECTED);
    });
  });

  test('a confirm has Avbryt and OK: Escape keeps a used category, Enter deletes it', async () => {
    const prepare = (dataDir) => writeFile(path.join(dataDir, 'config.toml'), TRANSACTIONS_SHOWN);
    await withProduct(prepare, async (app) => {
      const stored = path.join(app.dataDir, 'users', 'demo', 'transactions.json');
      await pageButtonReady(app, 'Ladda demo');
      await press(app, 'Ladda demo');
      await pageButtonReady(app, 'Transaktioner');
      await press(app, 'Transaktioner');
      await pageButtonReady(app, 'Kategorier');
      await press(app, 'Kategorier');
      await pageButtonReady(app, 'Ta bort Mat');
      const before = await readFile(stored, 'utf8');
      const { data } = JSON.parse(before);
      const mat = data.categories.find((category) => category.name === 'Mat');
      const uses = usesOf({ data }, mat.id);
      assert.ok(uses > 0);

      await press(app, 'Ta bort Mat');
      let box = await boxShown(app);
      assert.equal(box.title, 'Ficklunden');
      assert.deepEqual(box.texts, [`Kategorin "Mat" används av ${uses} transaktioner. Vill du ta bort den ändå?`]);
      assert.deepEqual(box.buttons, ['Avbryt', 'OK']);
      assert.deepEqual(box.focusedDefault, ['OK']);
      await answerBox(app, box, 'Escape');
      // cancelled: nothing was deleted or written
      await pageButtonReady(app, 'Ta bort Mat');
      assert.equal(await readFile(stored, 'utf8'), before);

      await press(app, 'Ta bort Mat');
      box = await boxShown(app);
      assert.deepEqual(box.buttons, ['Avbryt', 'OK']);
      await answerBox(app, box, 'Return');
      // confirmed: the category is deleted, so no transaction is sorted into it any more (a
      // default category itself comes back, empty)
      await eventually(async () => usesOf(JSON.parse(await readFile(stored, 'utf8')), mat.id) === 0, 'the deletion on disk');
    });
  });
});
