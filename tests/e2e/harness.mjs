// The end-to-end harness: each app gets its own temporary HOME and XDG folders, its
// own WebKitWebDriver, and one WebDriver session on build/fickel-automation. Needs a
// display (scripts/test runs the tests under xvfb-run).

import { spawn } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { mkdir, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import net from 'node:net';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { Builder } from 'selenium-webdriver';

export const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const automationBinary = path.join(repoRoot, 'build', 'fickel-automation');

// Drivers and programs still running when the test process ends (after a failed or
// cancelled test) end with it: a program outlives its driver otherwise.
const live = new Set();
process.on('exit', () => {
  for (const end of live) end();
});

function childrenOf(pid) {
  try {
    return readFileSync(`/proc/${pid}/task/${pid}/children`, 'utf8').split(' ').filter(Boolean).map(Number);
  } catch {
    return [];
  }
}

function killQuietly(pid) {
  try {
    process.kill(pid);
  } catch {
    // already ended
  }
}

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
  const deadline = Date.now() + 10_000;
  while (Date.now() < deadline) {
    if (driverProcess.exitCode !== null) throw new Error(`WebKitWebDriver ended with ${driverProcess.exitCode}`);
    try {
      const response = await fetch(`http://127.0.0.1:${port}/status`);
      if (response.ok) return;
    } catch {
      // not listening yet
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error('WebKitWebDriver did not start');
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
 * Starts the program in a session.
 * options.configToml: text written to ~/.fickel/config.toml before the start.
 * options.saveDialogAnswer: the path the save dialog answers ('' cancels); unset: the real dialog.
 * Every address open_url is given is recorded in a file instead of being opened.
 */
export async function startApp(options = {}) {
  if (!existsSync(automationBinary)) throw new Error(`${automationBinary} is missing: run scripts/build first`);
  const { home, env: homeEnv } = await makeHome();
  if (options.configToml !== undefined) {
    await mkdir(path.join(home, '.fickel'), { recursive: true });
    await writeFile(path.join(home, '.fickel', 'config.toml'), options.configToml);
  }
  const openedUrlsFile = path.join(home, 'opened-urls.txt');
  const env = { ...process.env, ...homeEnv, FICKEL_RECORD_OPENED_URLS: openedUrlsFile };
  if (options.saveDialogAnswer !== undefined) env.FICKEL_SAVE_DIALOG_ANSWER = options.saveDialogAnswer;

  const port = await freePort();
  const driverProcess = spawn('WebKitWebDriver', [`--port=${port}`], { env, stdio: ['ignore', 'pipe', 'pipe'] });
  let programs = [];
  const end = () => {
    for (const pid of programs) killQuietly(pid);
    driverProcess.kill();
  };
  live.add(end);
  // The program inherits the driver's streams: its standard error arrives here.
  let output = '';
  driverProcess.stdout.on('data', (chunk) => (output += chunk));
  driverProcess.stderr.on('data', (chunk) => (output += chunk));

  let driver;
  try {
    await waitForDriver(port, driverProcess);
    driver = await new Builder()
      .usingServer(`http://127.0.0.1:${port}`)
      .withCapabilities({
        browserName: 'fickel',
        'webkitgtk:browserOptions': { binary: automationBinary, args: [] },
      })
      .build();
    await driver.wait(
      () => driver.executeScript('return document.readyState === "complete" && !!window.__fickel'),
      10_000,
      'the page did not load',
    );
    programs = childrenOf(driverProcess.pid);
  } catch (error) {
    programs = childrenOf(driverProcess.pid);
    end();
    live.delete(end);
    await rm(home, { recursive: true, force: true });
    throw new Error(`${error.message}\n${output}`);
  }

  return {
    driver,
    home,
    dataDir: path.join(home, '.fickel'),
    driverPid: driverProcess.pid,
    output: () => output,
    async openedUrls() {
      return existsSync(openedUrlsFile) ? (await readFile(openedUrlsFile, 'utf8')).split('\n').filter(Boolean) : [];
    },
    async close() {
      try {
        await driver.quit();
      } finally {
        end();
        live.delete(end);
        await rm(home, { recursive: true, force: true });
      }
    },
  };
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
export function invoke(driver, name, args) {
  return driver.executeAsyncScript(
    `const done = arguments[arguments.length - 1];
     window.__fickel.invoke(arguments[0], arguments[1]).then(
       (value) => done({ ok: true, value }),
       (error) => done({ ok: false, error, type: typeof error }));`,
    name,
    args,
  );
}

/** Waits until check() answers something truthy and returns it. */
export async function eventually(check, what, timeout = 5_000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}
