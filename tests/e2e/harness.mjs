// The end-to-end harness: each app gets its own temporary HOME and XDG folders, its
// own WebKitWebDriver, and one WebDriver session on build/fickel-automation. Needs a
// display (scripts/test runs the tests under xvfb-run).

import { execFileSync, spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { mkdir, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import net from 'node:net';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { Builder } from 'selenium-webdriver';
import { endProcesses, processTree, signal } from './processes.mjs';

export const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const automationBinary = path.join(repoRoot, 'build', 'fickel-automation');

// How long a wait may take before it fails. Generous: a loaded machine is slow, and a
// passing wait ends as soon as its condition holds.
export const WAIT_TIMEOUT = 15_000;

// A configuration that shows the transactions view, in a window large enough for its tables.
export const TRANSACTIONS_SHOWN = `[paths]
data_directory = "~/.fickel"

[window]
default_width = 1400
default_height = 800

[ui]
show_transactions = true
`;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
// A pause that does not keep the test process alive on its own.
const timeLimit = (ms) => new Promise((resolve) => setTimeout(resolve, ms).unref());

// Drivers and programs still running when the test process ends (after a failed or
// cancelled test) end with it: a program outlives its driver otherwise.
const live = new Set();
process.on('exit', () => {
  for (const end of live) end();
});

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.unref();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

async function waitForDriver(port, driverProcess) {
  await eventually(async () => {
    if (driverProcess.exitCode !== null) throw new Error(`WebKitWebDriver ended with ${driverProcess.exitCode}`);
    try {
      return (await fetch(`http://127.0.0.1:${port}/status`)).ok;
    } catch {
      return false; // not listening yet
    }
  }, 'WebKitWebDriver to listen');
}

// Removes a temporary HOME once nothing writes into it any more; a web process that has
// just ended may leave its storage folders behind a moment later, hence the retries.
export async function removeHome(home) {
  await rm(home, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
}

// The folders of a fresh user: HOME, XDG data, cache and config folders.
export async function makeHome() {
  const home = await mkdtemp(path.join(tmpdir(), 'fickel-e2e-'));
  const xdg = {
    XDG_DATA_HOME: path.join(home, '.local', 'share'),
    XDG_CACHE_HOME: path.join(home, '.cache'),
    XDG_CONFIG_HOME: path.join(home, '.config'),
  };
  return { home, env: { HOME: home, ...xdg } };
}

/**
 * Starts an X server of its own with one screen of the size given ("1024x700"); answers its
 * display name and a function that ends it.
 */
export async function startScreen(size) {
  const server = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', `${size}x24`, '-nolisten', 'tcp'], {
    stdio: ['ignore', 'ignore', 'pipe', 'pipe'],
  });
  let errors = '';
  server.stderr.on('data', (chunk) => (errors += chunk));
  let number = '';
  server.stdio[3].on('data', (chunk) => (number += chunk));
  const ended = new Promise((resolve) => server.once('exit', resolve));
  const stop = async () => {
    live.delete(kill);
    if (server.exitCode === null && server.signalCode === null) server.kill('SIGTERM');
    await ended;
  };
  const kill = () => server.kill('SIGKILL');
  live.add(kill);
  try {
    await eventually(() => {
      if (server.exitCode !== null) throw new Error(`Xvfb ended with ${server.exitCode}: ${errors}`);
      return number.includes('\n');
    }, 'Xvfb to name its display');
  } catch (error) {
    await stop();
    throw error;
  }
  return { display: `:${number.trim()}`, stop };
}

/**
 * Starts the program in a session.
 * options.configToml: text written to ~/.fickel/config.toml before the start.
 * options.saveDialogAnswer: the path the save dialog answers ('' cancels); unset: the real dialog.
 * options.binary: another program to drive (benchmarks compare builds); unset: build/fickel-automation.
 * options.env: more environment variables of the program (LANG, say).
 * options.screen: the size of an X screen of the program's own ("1024x700"); unset: the
 * display the tests run on.
 * options.home: a HOME from makeHome to start in, which the caller removes; unset: a fresh
 * one, removed when the app is closed.
 * Every address open_url is given is recorded in a file instead of being opened.
 */
export async function startApp(options = {}) {
  const binary = options.binary ?? automationBinary;
  if (!existsSync(binary)) throw new Error(`${binary} is missing: run scripts/build first`);
  const { home, env: homeEnv } = options.home ?? (await makeHome());
  if (options.configToml !== undefined) {
    await mkdir(path.join(home, '.fickel'), { recursive: true });
    await writeFile(path.join(home, '.fickel', 'config.toml'), options.configToml);
  }
  const openedUrlsFile = path.join(home, 'opened-urls.txt');
  const env = { ...process.env, ...homeEnv, FICKEL_RECORD_OPENED_URLS: openedUrlsFile, ...options.env };
  if (options.saveDialogAnswer !== undefined) env.FICKEL_SAVE_DIALOG_ANSWER = options.saveDialogAnswer;
  const screen = options.screen === undefined ? undefined : await startScreen(options.screen);
  if (screen) {
    env.DISPLAY = screen.display;
    delete env.XAUTHORITY;
  }

  const port = await freePort();
  const driverProcess = spawn('WebKitWebDriver', [`--port=${port}`], { env, stdio: ['ignore', 'pipe', 'pipe'] });
  // The driver, the program and its web processes, as far as they have started.
  const processes = () => processTree(driverProcess.pid);
  const killAll = () => {
    for (const pid of processes().reverse()) signal(pid, 'SIGKILL');
  };
  live.add(killAll);
  // The program inherits the driver's streams: its standard error arrives here.
  let output = '';
  driverProcess.stdout.on('data', (chunk) => (output += chunk));
  driverProcess.stderr.on('data', (chunk) => (output += chunk));

  // Lets the program end through its session, then the driver; the HOME goes last.
  let driver;
  async function shutDown() {
    const tree = processes();
    try {
      if (driver) await Promise.race([driver.quit(), timeLimit(WAIT_TIMEOUT)]);
    } catch {
      // the session is gone already; the processes are ended below
    } finally {
      const [, ...program] = tree;
      await endProcesses(program, 10_000);
      await endProcesses([driverProcess.pid], 0);
      live.delete(killAll);
      await screen?.stop();
      if (!options.home) await removeHome(home);
    }
  }

  try {
    await waitForDriver(port, driverProcess);
    driver = await new Builder()
      .usingServer(`http://127.0.0.1:${port}`)
      .withCapabilities({
        browserName: 'fickel',
        'webkitgtk:browserOptions': { binary, args: [] },
      })
      .build();
    await eventually(
      () => driver.executeScript('return document.readyState === "complete" && !!window.__fickel'),
      'the page to load',
    );
  } catch (error) {
    await shutDown();
    throw new Error(`${error.message}\n${output}`);
  }

  return {
    driver,
    display: env.DISPLAY,
    // The program's environment, for starting it again on the same HOME.
    env,
    home,
    dataDir: path.join(home, '.fickel'),
    driverPid: driverProcess.pid,
    output: () => output,
    async openedUrls() {
      return existsSync(openedUrlsFile) ? (await readFile(openedUrlsFile, 'utf8')).split('\n').filter(Boolean) : [];
    },
    close: shutDown,
  };
}

/** The day's log file in a data folder. */
export const todaysLogFile = (dataDir) =>
  path.join(dataDir, 'logs', `fickel.log.${new Date().toISOString().slice(0, 10)}`);

/** The X server's view of the shown windows of the automation build: title and size. */
export function xWindows() {
  const tree = execFileSync('xwininfo', ['-root', '-tree'], { encoding: 'utf8' });
  return [...tree.matchAll(/(0x[0-9a-f]+) "([^"]*)": \("fickel-automation"[^)]*\)\s+(\d+)x(\d+)/g)]
    .filter((m) => execFileSync('xwininfo', ['-id', m[1]], { encoding: 'utf8' }).includes('Map State: IsViewable'))
    .map((m) => ({ title: m[2], width: Number(m[3]), height: Number(m[4]) }));
}

/** Runs body with a started app (startApp's options) and always closes it. */
export async function withApp(options, body) {
  const app = await startApp(options);
  try {
    await body(app);
  } finally {
    await app.close();
  }
}

/** Calls window.__fickel.invoke in the page: { ok: true, value } or { ok: false, error, type }. */
export function invoke(driver, name, args, options = null) {
  return driver.executeAsyncScript(
    `const done = arguments[arguments.length - 1];
     window.__fickel.invoke(arguments[0], arguments[1], arguments[2] ?? undefined).then(
       (value) => done({ ok: true, value }),
       (error) => done({ ok: false, error, type: typeof error }));`,
    name,
    args,
    options,
  );
}

// What a WebDriver call meets while the page is loaded again: the frame is gone for a
// moment, a script's callback is cut off by the unload, elements found before are stale.
const RELOAD_ERRORS = new Set(['NoSuchFrameError', 'StaleElementReferenceError', 'NoSuchElementError']);

export function isReloadError(error) {
  if (RELOAD_ERRORS.has(error?.name)) return true;
  return error?.name === 'JavascriptError' && /unload|navigat/i.test(error.message);
}

function describeValue(value) {
  try {
    return JSON.stringify(value) ?? String(value);
  } catch {
    return String(value);
  }
}

/**
 * Waits until check() answers something truthy and returns it. A check that fails because
 * the page is being loaded again (isReloadError) is asked again; any other error ends the
 * wait at once. The failure names `what` and the last answer or error.
 */
export async function eventually(check, what, timeout = WAIT_TIMEOUT) {
  const deadline = Date.now() + timeout;
  for (;;) {
    let last;
    try {
      const value = await check();
      if (value) return value;
      last = `last answer ${describeValue(value)}`;
    } catch (error) {
      if (!isReloadError(error)) throw error;
      last = `last error ${error.name}: ${error.message}`;
    }
    if (Date.now() >= deadline) throw new Error(`timed out after ${timeout} ms waiting for ${what} (${last})`);
    await sleep(50);
  }
}

async function firstShown(driver, locator) {
  for (const element of await driver.findElements(locator)) {
    if (await element.isDisplayed()) return element;
  }
  return null;
}

/** Waits for the first shown element of the locator and returns it. */
export function find(driver, locator, what = String(locator)) {
  return eventually(() => firstShown(driver, locator), what);
}

// A click refused with one of these never reached the page: it is tried again.
const CLICK_NOT_DONE = new Set(['StaleElementReferenceError', 'ElementClickInterceptedError', 'ElementNotInteractableError']);

/**
 * Waits for the first shown and enabled element of the locator and clicks it, again when it
 * went stale before the click reached it. A click whose answer is cut off by an unload has
 * started that navigation: it counts as done, and the caller waits for what it leads to.
 */
export async function click(driver, locator, what = String(locator)) {
  await eventually(async () => {
    const element = await firstShown(driver, locator);
    if (element === null || !(await element.isEnabled())) return false;
    try {
      await element.click();
    } catch (error) {
      if (CLICK_NOT_DONE.has(error?.name)) return false;
      if (!isReloadError(error)) throw error;
    }
    return true;
  }, what);
}

/** Waits for the first shown element of the locator and types the keys into it. */
export async function type(driver, locator, what, ...keys) {
  await eventually(async () => {
    const element = await firstShown(driver, locator);
    if (element === null) return false;
    await element.sendKeys(...keys);
    return true;
  }, what);
}

/** Runs a script in the page, again when a reload cut it off, and answers its result. */
export async function runScript(driver, source, ...args) {
  return (await eventually(async () => ({ result: await driver.executeScript(source, ...args) }), `the script ${source}`))
    .result;
}

/** Waits for the page's alert, reads it and accepts it; answers its text. */
export async function acceptAlert(driver, what = 'the alert') {
  const alert = await eventually(
    () => driver.switchTo().alert().catch((error) => (error.name === 'NoSuchAlertError' ? null : Promise.reject(error))),
    what,
  );
  const text = await alert.getText();
  await alert.accept();
  return text;
}

/**
 * Starts an action that makes the page show an alert and answers the alert's text. The
 * action's command may answer only once the alert is gone, so it runs beside the wait.
 */
export async function acceptAlertOf(driver, action, what = 'the alert') {
  const acting = action();
  const text = await acceptAlert(driver, what);
  await acting;
  return text;
}

// The page's money format: whole kronor, as every view shows amounts.
const money = new Intl.NumberFormat('sv-SE', {
  style: 'currency',
  currency: 'SEK',
  minimumFractionDigits: 0,
  maximumFractionDigits: 0,
});
export const kr = (amount) => money.format(amount);
