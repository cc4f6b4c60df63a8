// The page's document services against the real native side: what saveFinanceData
// writes reads back equal, and a protected profile's document is stored encrypted.

import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { test } from 'node:test';
import { invoke, withApp } from './harness.mjs';

// Runs one service operation in the page: { ok: true, value } or { ok: false, error }.
function service(driver, module, operation, ...args) {
  return driver.executeAsyncScript(
    `const done = arguments[arguments.length - 1];
     const [module, operation, ...args] = arguments;
     Promise.resolve(window.__fickelServices[module][operation](...args)).then(
       (value) => done({ ok: true, value: value === undefined ? null : value }),
       (error) => done({ ok: false, error: String(error) }));`,
    module,
    operation,
    ...args,
  );
}

const finance = {
  accounts: [
    { id: 'a1', name: 'Lönekonto', type: 'asset', subtype: 'cash', order: 0 },
    { id: 'l1', name: 'Bolån', type: 'liability' },
  ],
  balances: [],
  snapshots: [
    { id: 's2', date: '2025-02-05', balances: [{ accountId: 'a1', amount: 1250.5 }, { accountId: 'l1', amount: 900000 }] },
    { id: 's1', date: '2025-01-05', balances: [{ accountId: 'a1', amount: 1000 }] },
  ],
};

test('a finance document saved through the services reads back equal, plain and encrypted', async () => {
  await withApp({}, async ({ driver, dataDir }) => {
    const stored = path.join(dataDir, 'users', 'Bo', 'balances.json');
    await service(driver, 'financeService', 'setCurrentUser', 'Bo');

    assert.deepEqual(await service(driver, 'financeService', 'saveFinanceData', finance), { ok: true, value: null });
    assert.deepEqual(await service(driver, 'financeService', 'loadFinanceData'), { ok: true, value: finance });
    assert.deepEqual(JSON.parse(await readFile(stored, 'utf8')), { version: 1, data: finance });

    assert.deepEqual(await invoke(driver, 'set_user_password', { userName: 'Bo', password: 'hemligt' }), {
      ok: true,
      value: null,
    });
    await service(driver, 'financeService', 'setSessionPassword', 'hemligt');
    const changed = { ...finance, accounts: [...finance.accounts, { id: 'e1', name: 'Fonder', type: 'asset', subtype: 'equity' }] };
    assert.deepEqual(await service(driver, 'financeService', 'saveFinanceData', changed), { ok: true, value: null });
    assert.deepEqual(await service(driver, 'financeService', 'loadFinanceData'), { ok: true, value: changed });

    const onDisk = await readFile(stored, 'utf8');
    assert.match(onDisk, /^[A-Za-z0-9+/]+={0,2}$/);
    assert.doesNotMatch(onDisk, /Fonder|version/);

    await service(driver, 'financeService', 'setSessionPassword', 'fel');
    const refused = await service(driver, 'financeService', 'loadFinanceData');
    assert.deepEqual(refused, { ok: false, error: 'Decryption failed - incorrect password' });
  });
});
