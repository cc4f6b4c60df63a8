// One program per data folder: a second start on the same HOME brings the first
// program's window to the front and ends without touching the profiles; a program killed
// outright leaves nothing that holds a new start back; two HOMEs run side by side.

import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { describe, test } from 'node:test';
import {
  automationBinary,
  eventually,
  invoke,
  makeHome,
  removeHome,
  startApp,
  todaysLogFile,
  withApp,
  xWindows,
} from './harness.mjs';
import { endProcesses, processTree, signal } from './processes.mjs';

const financeText = (accountName) =>
  JSON.stringify({
    version: 1,
    data: { accounts: [{ id: 'lon', name: accountName, type: 'asset', subtype: 'cash', order: 0 }], balances: [], snapshots: [] },
  });
const transactionText = JSON.stringify({
  version: 1,
  data: {
    transactions: [{ id: 't1', date: '2025-01-25', amount: 25000, description: 'Lön', accountId: 'lon', categoryId: 'cat-lon' }],
    categories: [{ id: 'cat-lon', name: 'Lön', type: 'income' }],
  },
});

const documentFiles = (dataDir, user) =>
  ['balances.json', 'transactions.json'].map((name) => path.join(dataDir, 'users', user, name));
const readAll = (files) => Promise.all(files.map((file) => readFile(file)));

async function expectOk(answer) {
  const answered = await answer;
  assert.equal(answered.ok, true, JSON.stringify(answered));
  return answered.value;
}

async function writeDocuments(driver, user, accountName) {
  await expectOk(invoke(driver, 'write_finance_data', { userName: user, data: financeText(accountName) }));
  await expectOk(invoke(driver, 'write_transaction_data', { userName: user, data: transactionText }));
}

const titles = () => xWindows().map((window) => window.title);

/**
 * Starts the program once more with the app's environment (its HOME and display), as a
 * second click on the menu entry does, and waits up to `timeout` ms for it to end;
 * answers its exit code and output. One that is still running then is ended.
 */
async function startAgain(app, timeout) {
  const later = spawn(automationBinary, [], { env: app.env, stdio: ['ignore', 'pipe', 'pipe'] });
  let output = '';
  later.stdout.on('data', (chunk) => (output += chunk));
  later.stderr.on('data', (chunk) => (output += chunk));
  try {
    await eventually(() => later.exitCode !== null || later.signalCode !== null, 'the second start to end', timeout);
  } finally {
    await endProcesses(processTree(later.pid), 0);
  }
  return { code: later.exitCode, output };
}

describe('a second start', () => {
  test('on the same HOME ends with 0 and leaves one window, the documents as they were and the first saving', async () => {
    await withApp({}, async (app) => {
      await writeDocuments(app.driver, 'Anna', 'Lönekonto');
      const files = documentFiles(app.dataDir, 'Anna');
      const before = await readAll(files);
      const startLines = async () =>
        (await readFile(todaysLogFile(app.dataDir), 'utf8')).match(/Logging initialized/g)?.length ?? 0;
      await eventually(async () => (await startLines()) === 1, "the first program's log");

      const later = await startAgain(app, 5_000);
      assert.equal(later.code, 0, later.output);
      assert.deepEqual(titles(), ['Ficklunden']);
      assert.equal((await app.driver.getAllWindowHandles()).length, 1);
      assert.deepEqual(await readAll(files), before);
      assert.equal(await startLines(), 1, 'the second start wrote into the log');

      await writeDocuments(app.driver, 'Anna', 'Sparkonto');
      assert.equal(await readFile(files[0], 'utf8'), financeText('Sparkonto'));
    });
  });

  test('after the first program was killed with SIGKILL opens at once on its documents', async () => {
    const home = await makeHome();
    try {
      const first = await startApp({ home });
      try {
        await writeDocuments(first.driver, 'Anna', 'Lönekonto');
        // The driver's one child is the program; its web processes follow it.
        const [, program] = processTree(first.driverPid);
        signal(program, 'SIGKILL');
        await endProcesses([program], 5_000);
      } finally {
        await first.close();
      }

      await withApp({ home }, async (again) => {
        const read = await expectOk(invoke(again.driver, 'read_finance_data', { userName: 'Anna' }));
        assert.equal(read, financeText('Lönekonto'));
        assert.deepEqual(titles(), ['Ficklunden']);
      });
    } finally {
      await removeHome(home.home);
    }
  });

  test('on another HOME runs beside the first', async () => {
    const started = await Promise.allSettled([startApp(), startApp()]);
    const apps = started.filter((result) => result.status === 'fulfilled').map((result) => result.value);
    try {
      assert.equal(apps.length, 2, started.find((result) => result.status === 'rejected')?.reason?.message);
      const users = ['Anna', 'Bertil'];
      for (const [index, app] of apps.entries()) await writeDocuments(app.driver, users[index], `Konto ${index}`);
      assert.deepEqual(titles(), ['Ficklunden', 'Ficklunden']);
      for (const [index, app] of apps.entries()) {
        assert.deepEqual(await expectOk(invoke(app.driver, 'list_users', {})), [users[index]]);
        const read = await expectOk(invoke(app.driver, 'read_finance_data', { userName: users[index] }));
        assert.equal(read, financeText(`Konto ${index}`));
      }
    } finally {
      await Promise.all(apps.map((app) => app.close()));
    }
  });
});
