// Texts through the real bridge, both ways: documents with every kind of character that
// JSON escapes come back byte for byte, a text that is no JSON is refused as its read would,
// what the bridge refused before it still refuses with the same answer, and a wrong password
// carries its kind beside its text for the page's callers that ask.

import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { test } from 'node:test';
import { invoke, withApp } from './harness.mjs';

// Every control character, quotes, backslashes, the two JavaScript line separators,
// characters outside the Basic Multilingual Plane, and the Swedish letters.
const controls = Array.from({ length: 32 }, (_, code) => String.fromCharCode(code)).join('') + '\u007f';
const awkward = `${controls}"\\/'\u2028\u2029\ud83d\ude00\ud834\udd1e åäöÅÄÖ \ufeff\uffff`;

// As the page writes a document: two-space JSON, so raw line breaks and indentation,
// escaped control characters, raw U+2028 and raw astral characters.
function transactionDocument(rows) {
  const transactions = Array.from({ length: rows }, (_, i) => ({
    id: `t-${i}`,
    date: '2025-01-05',
    amount: -(i + 0.25),
    description: `${awkward} ${i}`,
    accountId: 'konto',
  }));
  return JSON.stringify({ version: 1, data: { transactions, categories: [] } }, null, 2);
}

test('a document with every character JSON escapes is written and read back byte for byte', async () => {
  await withApp({}, async ({ driver, dataDir }) => {
    const stored = path.join(dataDir, 'users', 'Bo', 'transactions.json');
    for (const document of [transactionDocument(1), transactionDocument(4000)]) {
      assert.deepEqual(await invoke(driver, 'write_transaction_data', { userName: 'Bo', data: document, password: null }), {
        ok: true,
        value: null,
      });
      assert.ok((await readFile(stored)).equals(Buffer.from(document, 'utf8')));
      const read = await invoke(driver, 'read_transaction_data', { userName: 'Bo' });
      assert.equal(read.ok, true);
      assert.ok(read.value === document, `read back ${read.value.length} characters of ${document.length}`);
    }
  });
});

test('a text that is no JSON is refused with the reader\'s message, NUL included, and nothing is stored', async () => {
  await withApp({}, async ({ driver, dataDir }) => {
    const text = `x${awkward}`;
    assert.deepEqual(await invoke(driver, 'write_finance_data', { userName: 'Bo', data: text }), {
      ok: false,
      type: 'string',
      error: "Failed to parse finance data: syntax error while parsing value - invalid literal; last read: 'x' at line 1 column 1",
    });
    assert.equal(existsSync(path.join(dataDir, 'users', 'Bo')), false);

    // A text answer carries the same characters back.
    assert.deepEqual(await invoke(driver, 'greet', { name: awkward }), {
      ok: true,
      value: `Hello, ${awkward}! You've been greeted from the native side.`,
    });
  });
});

test('lone surrogates and argument errors are answered as before', async () => {
  await withApp({}, async ({ driver, dataDir }) => {
    const malformed = { ok: false, type: 'string', error: 'Malformed command call: not JSON' };
    for (const data of ['\ud800', `${awkward}\udc00`, '\ude00\ud83d']) {
      assert.deepEqual(await invoke(driver, 'write_finance_data', { userName: 'Bo', data }), malformed);
    }
    assert.deepEqual(await invoke(driver, 'greet', { name: 'A\ud800' }), malformed);
    assert.equal(existsSync(path.join(dataDir, 'users', 'Bo', 'balances.json')), false);

    const rejected = (error) => ({ ok: false, type: 'string', error });
    assert.deepEqual(
      await invoke(driver, 'write_finance_data', { data: '{}' }),
      rejected(
        'invalid args `userName` for command `write_finance_data`: command write_finance_data missing required key userName',
      ),
    );
    assert.deepEqual(
      await invoke(driver, 'write_transaction_data', { userName: 'Bo', data: '{}', password: 7 }),
      rejected('invalid args `password` for command `write_transaction_data`: invalid type: integer `7`, expected a string'),
    );
    assert.deepEqual(
      await invoke(driver, 'write_finance_data', { userName: 'Bo', data: 7 }),
      rejected('invalid args `data` for command `write_finance_data`: invalid type: integer `7`, expected a string'),
    );
    assert.deepEqual(
      await invoke(driver, 'write_finance_data', { userName: ' Bo', data: '{}' }),
      rejected('Username cannot have leading or trailing whitespace'),
    );
  });
});

test('a wrong password is refused with its text, and with its kind beside it when the call asks for it', async () => {
  await withApp({}, async ({ driver }) => {
    assert.deepEqual(await invoke(driver, 'set_user_password', { userName: 'Bo', password: 'rätt' }), {
      ok: true,
      value: null,
    });
    const wrong = { userName: 'Bo', currentPassword: 'fel', newPassword: 'ny' };
    assert.deepEqual(await invoke(driver, 'change_user_password', wrong), {
      ok: false,
      type: 'string',
      error: 'Incorrect password',
    });
    assert.deepEqual(await invoke(driver, 'change_user_password', wrong, { withKind: true }), {
      ok: false,
      type: 'object',
      error: { text: 'Incorrect password', kind: 'wrong_password' },
    });
    assert.deepEqual(await invoke(driver, 'write_finance_data', { userName: 'Bo', data: '{}' }, { withKind: true }), {
      ok: false,
      type: 'object',
      error: { text: 'Password required for encrypted user', kind: null },
    });
  });
});
