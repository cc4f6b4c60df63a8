// What hostile input and bad luck can do to the real program: error texts that must
// cross the bridge whole, and a write past the file-size limit.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readdir, readFile } from 'node:fs/promises';
import path from 'node:path';
import { test } from 'node:test';
import { invoke, withApp } from './harness.mjs';

test('error texts keep every character across the bridge', async () => {
  await withApp({}, async ({ driver }) => {
    for (const name of ['list_users\u0000', 'a\u0000b"c\\d\ne', '"quoted"', 'ö 😀 \u2028']) {
      assert.deepEqual(await invoke(driver, name, {}), { ok: false, type: 'string', error: `Command ${name} not found` });
    }
  });
});

// The limit is put on the program's own process once it runs, and the large text is
// made in the page: WebKit moves large messages through shared memory files, which
// the limited process could not make.
function limitFileSize(driverPid, bytes) {
  const programs = execFileSync('cat', [`/proc/${driverPid}/task/${driverPid}/children`], { encoding: 'utf8' });
  for (const pid of programs.split(' ').filter(Boolean)) {
    execFileSync('prlimit', ['--pid', pid, `--fsize=${bytes}`]);
  }
}

test('a write past the file-size limit answers its error and keeps the old file', async () => {
  await withApp({}, async ({ driver, dataDir, driverPid }) => {
    const small = JSON.stringify({ version: 1, data: { accounts: [], balances: [], snapshots: [] } });
    assert.deepEqual(await invoke(driver, 'write_finance_data', { userName: 'anna', data: small }), {
      ok: true,
      value: null,
    });
    limitFileSize(driverPid, 2 * 1024 * 1024);
    const answer = await driver.executeAsyncScript(`const done = arguments[arguments.length - 1];
      const data = JSON.stringify({ version: 1, data: { note: 'x'.repeat(3 * 1024 * 1024) } });
      window.__fickel.invoke('write_finance_data', { userName: 'anna', data }).then(
        (value) => done({ ok: true, value }), (error) => done({ ok: false, error }));`);
    assert.deepEqual(answer, { ok: false, error: 'File too large (os error 27)' });
    const profile = path.join(dataDir, 'users', 'anna');
    assert.equal(await readFile(path.join(profile, 'balances.json'), 'utf8'), small);
    assert.deepEqual(await readdir(profile), ['balances.json']);
    assert.deepEqual(await invoke(driver, 'read_finance_data', { userName: 'anna' }), { ok: true, value: small });
  });
});
