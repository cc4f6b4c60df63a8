// The spreadsheet import in the real program: rows pasted as a spreadsheet copies them,
// reached through the overview's "Importera", previewed, imported and checked in the overview
// and in balances.json on disk; and the overview's CSV export read back into a fresh profile.

import assert from 'node:assert/strict';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { describe, test } from 'node:test';
import { By, Key } from 'selenium-webdriver';
import { holdClipboard } from './clipboard.mjs';
import { acceptAlertOf, click, eventually, find, invoke, kr, runScript, type, withApp } from './harness.mjs';

const byText = (tag, text) => By.xpath(`//${tag}[normalize-space(.)=${JSON.stringify(text)}]`);

const balancesFile = (app, user) => path.join(app.dataDir, 'users', user, 'balances.json');

async function storedFinance(app, user) {
  const stored = JSON.parse(await readFile(balancesFile(app, user), 'utf8'));
  return stored.data ?? stored;
}

async function createProfile(driver, name) {
  await click(driver, byText('button', '+ Ny användare'), 'the new-profile button');
  await (await find(driver, By.css('.new-user-dialog input'), 'the name field')).clear();
  await type(driver, By.css('.new-user-dialog input'), 'the name field', name, Key.ENTER);
  await eventually(
    async () => (await runScript(driver, `return document.querySelector('.user-indicator-label')?.textContent`)) === name,
    `the frame of ${name}`,
  );
  await find(driver, By.css('.overview-table'), 'the overview table');
}

async function openImport(driver) {
  await click(driver, By.css('.header-import-btn'), 'the overview\'s "Importera"');
  await find(driver, By.css('.spreadsheet-import .tsv-textarea'), 'the import text field');
}

// The web view refuses the clipboard to scripts; inserting the text into the focused field is
// what a paste does to it (one input event with the whole text).
async function paste(driver, text) {
  await eventually(
    () =>
      driver.executeScript(
        `const field = document.querySelector('.spreadsheet-import .tsv-textarea');
         if (!field) return false;
         field.focus();
         field.select();
         return document.execCommand('insertText', false, arguments[0]) && field.value === arguments[0];`,
        text,
      ),
    'the pasted text in the field',
  );
}

// The preview table as texts, header first.
const previewRows = (driver) =>
  runScript(
    driver,
    `return [...document.querySelectorAll('.preview-table tr')].map((row) =>
       [...row.children].map((cell) => cell.textContent))`,
  );

// Clicks the import button and answers the alert that ends the import.
async function importForAlert(driver) {
  const button = await find(driver, By.css('.import-btn:not([disabled])'), 'the enabled import button');
  return acceptAlertOf(driver, () => button.click(), 'the alert of the import');
}

// The overview's account headers and its rows (date and the account cells).
async function overviewTable(driver, accountCount) {
  return runScript(
    driver,
    `const table = document.querySelector('.overview-table');
     if (!table) return null;
     const names = [...table.querySelectorAll('thead tr:nth-child(2) th')].slice(1, 1 + arguments[0]).map((cell) => cell.textContent);
     const rows = [...table.querySelectorAll('tbody tr[data-row]')].map((row) =>
       [...row.children].slice(0, 1 + arguments[0]).map((cell) => cell.textContent));
     return { names, rows };`,
    accountCount,
  );
}

const amountIn = (finance, snapshot, name) => {
  const account = finance.accounts.find((candidate) => candidate.name === name);
  return snapshot.balances.find((entry) => entry.accountId === account.id)?.amount;
};

const showOverview = (driver) =>
  click(driver, By.xpath(`//button[contains(@class,'nav-item')][.//*[.='Översikt']]`), 'the overview button');

// A profile's accounts and snapshots written as its stored document, in the stored form.
async function writeFinance(app, driver, user, finance) {
  const stored = JSON.parse(await readFile(balancesFile(app, user), 'utf8'));
  const text = JSON.stringify(stored.data ? { ...stored, data: finance } : finance);
  assert.deepEqual(await invoke(driver, 'write_finance_data', { userName: user, data: text, password: null }), {
    ok: true,
    value: null,
  });
}

// Names with separators and quotes, a hidden account, a negative amount, decimals and a
// missing entry: what the export has to quote and the import has to read back in place.
const SOURCE = {
  accounts: [
    { id: 'a1', name: 'Spar, buffert', type: 'asset', subtype: 'cash' },
    { id: 'a2', name: 'Fond "Global"', type: 'asset', subtype: 'equity' },
    { id: 'a3', name: 'Gammalt konto', type: 'asset', subtype: 'cash', hidden: true },
    { id: 'l1', name: 'Lån, hus', type: 'liability' },
  ],
  balances: [],
  snapshots: [
    { id: 's2', date: '2021-02-28', balances: [{ accountId: 'a1', amount: 1234.56 }, { accountId: 'a2', amount: -50 },
      { accountId: 'l1', amount: 2000000 }] },
    { id: 's1', date: '2021-01-31', balances: [{ accountId: 'a1', amount: 1000 }, { accountId: 'a3', amount: 0.1 },
      { accountId: 'l1', amount: 2010000.5 }] },
  ],
};

// Names a spreadsheet program would run as formulas, which the export guards and the import
// must give back as they were, beside one that only looks guarded; amounts that need every digit.
const GUARDED = {
  accounts: [
    { id: 'g1', name: '=SUMMA(A1)', type: 'asset', subtype: 'cash' },
    { id: 'g2', name: '+46 konto', type: 'asset', subtype: 'equity' },
    { id: 'g3', name: '-Sparkonto', type: 'asset', subtype: 'cash' },
    { id: 'g4', name: '@hem', type: 'asset', subtype: 'cash', hidden: true },
    { id: 'g5', name: '\tFlik', type: 'asset', subtype: 'cash' },
    { id: 'g6', name: '\rRetur', type: 'liability' },
    { id: 'g7', name: "'=Apostrof", type: 'liability' },
  ],
  balances: [],
  snapshots: [
    { id: 's2', date: '2024-02-05', balances: [{ accountId: 'g1', amount: 0.1 }, { accountId: 'g2', amount: -1234.56 },
      { accountId: 'g3', amount: 1e21 }, { accountId: 'g4', amount: 1e-7 }, { accountId: 'g5', amount: 0 },
      { accountId: 'g6', amount: 1495000 }, { accountId: 'g7', amount: 0.30000000000000004 }] },
    { id: 's1', date: '2024-01-05', balances: [{ accountId: 'g3', amount: 52000.5 }, { accountId: 'g6', amount: 1500000 }] },
  ],
};

// A profile written as its stored document and opened again, so the overview reads it.
async function openWritten(app, driver, user, finance) {
  await createProfile(driver, user);
  await writeFinance(app, driver, user, finance);
  await click(driver, By.css('.nav-item.logout-btn'), 'the logout button');
  await click(driver, By.xpath(`//button[contains(@class,'user-card')][.//*[.=${JSON.stringify(user)}]]`), `the card of ${user}`);
  const first = finance.accounts[0].name;
  await eventually(async () => (await overviewTable(driver, 1))?.names.includes(first), 'the written accounts');
}

describe('the spreadsheet import', () => {
  test('a pasted sheet with a decimal comma, a digit-group space and an empty cell is previewed, imported and stored', async () => {
    await withApp({}, async (app) => {
      const { driver } = app;
      await createProfile(driver, 'Anna');
      const before = await storedFinance(app, 'Anna');
      // one row on a date the profile has already, one on a new date
      const storedDate = before.snapshots[0].date;
      const sheet =
        '\tLönekonto\tBolån\tISK\r\n' +
        `${storedDate}\t12 345,50\t1 500 000\t\n` +
        '2020-01-31\t9 999,25\t1 510 000\t42 000\r\n';

      await openImport(driver);
      await paste(driver, sheet);
      assert.deepEqual(await eventually(() => previewRows(driver), 'the preview'), [
        ['Datum', 'Lönekonto', 'Bolån', 'ISK'],
        [storedDate, kr(12345.5), kr(1500000), '-'],
        ['2020-01-31', kr(9999.25), kr(1510000), kr(42000)],
      ]);
      const summary = await runScript(
        driver,
        `return [...document.querySelectorAll('.import-summary .summary-item')].map((item) => item.textContent)`,
      );
      assert.deepEqual(summary, [
        '• 3 nya konton skapas: Lönekonto, Bolån, ISK',
        '• 1 nya månadskollar skapas',
        '• 1 befintliga månadskollar uppdateras',
      ]);
      // the loan is a liability, the fund account a security
      await (await find(driver, By.css('[aria-label="Kontotyp för Bolån"]'))).sendKeys('Skuld');
      await (await find(driver, By.css('[aria-label="Tillgångstyp för ISK"]'))).sendKeys('Värdepapper');

      assert.equal(await importForAlert(driver), 'Import klar! 3 nya konton och 1 nya månadskollar importerade.');

      const after = await eventually(async () => {
        const finance = await storedFinance(app, 'Anna');
        return finance.accounts.length === 3 && finance;
      }, 'the three accounts on disk');
      assert.deepEqual(
        after.accounts.map(({ name, type, subtype }) => ({ name, type, subtype })),
        [
          { name: 'Lönekonto', type: 'asset', subtype: 'cash' },
          { name: 'Bolån', type: 'liability', subtype: undefined },
          { name: 'ISK', type: 'asset', subtype: 'equity' },
        ],
      );
      assert.equal(after.snapshots.length, before.snapshots.length + 1);
      const onStoredDate = after.snapshots.find((snapshot) => snapshot.date === storedDate);
      const onNewDate = after.snapshots.find((snapshot) => snapshot.date === '2020-01-31');
      assert.deepEqual(
        ['Lönekonto', 'Bolån', 'ISK'].map((name) => amountIn(after, onStoredDate, name)),
        [12345.5, 1500000, undefined],
      );
      assert.deepEqual(
        ['Lönekonto', 'Bolån', 'ISK'].map((name) => amountIn(after, onNewDate, name)),
        [9999.25, 1510000, 42000],
      );

      // the overview shows the new accounts and amounts; assets come before the liability
      await showOverview(driver);
      const table = await eventually(async () => {
        const shown = await overviewTable(driver, 3);
        return shown?.names.length === 3 && shown.rows.length === after.snapshots.length && shown;
      }, 'the overview with the imported accounts');
      assert.deepEqual(table.names, ['Lönekonto', 'ISK', 'Bolån']);
      assert.deepEqual(
        table.rows.find((row) => row[0] === storedDate),
        [storedDate, kr(12345.5), '', kr(1500000)],
      );
      assert.deepEqual(table.rows.at(-1), ['2020-01-31', kr(9999.25), kr(42000), kr(1510000)]);
    });
  });

  test('a sheet of 20,000 rows pasted with Ctrl+V is read and imported whole while the field shows its start', async () => {
    await withApp({}, async (app) => {
      const { driver } = app;
      await createProfile(driver, 'Ada');
      // a new profile comes with snapshots of its own
      const before = (await storedFinance(app, 'Ada')).snapshots.length;
      await openImport(driver);
      const rows = Array.from({ length: 20_000 }, (_, i) => {
        const month = `${3000 + Math.floor(i / 12)}-${String((i % 12) + 1).padStart(2, '0')}-05`;
        return `${month}\t1 234 567,50\t${i}`;
      });
      const release = await holdClipboard(app.display, ['Datum\tSparkonto\tISK', ...rows].join('\n'));
      try {
        await click(driver, By.css('.spreadsheet-import .tsv-textarea'), 'the import text field');
        await type(driver, By.css('.spreadsheet-import .tsv-textarea'), 'the import text field', Key.chord(Key.CONTROL, 'v'));
        await eventually(
          async () =>
            (await runScript(driver, `return [...document.querySelectorAll('.summary-item')].map((item) => item.textContent)`))
              .join('|') === '• 2 nya konton skapas: Sparkonto, ISK|• 20000 nya månadskollar skapas',
          'the summary of all 20,000 rows',
        );
      } finally {
        release();
      }
      const field = await runScript(
        driver,
        `const field = document.querySelector('.spreadsheet-import .tsv-textarea');
         return { lines: field.value.split('\\n').length, readOnly: field.readOnly,
           note: document.querySelector('.pasted-text-note')?.textContent };`,
      );
      assert.deepEqual(field, {
        lines: 1000,
        readOnly: true,
        note:
          'Texten är för lång för att visas här i sin helhet (20\u00a0001 rader, 588\u00a0909 tecken): fältet visar bara ' +
          'början och kan inte ändras. Hela texten läses in. Töm fältet',
      });
      assert.equal(await importForAlert(driver), 'Import klar! 2 nya konton och 20000 nya månadskollar importerade.');
      const stored = await storedFinance(app, 'Ada');
      assert.equal(stored.snapshots.length, before + 20_000);
      const last = stored.snapshots.find((snapshot) => snapshot.date === '4666-08-05');
      assert.deepEqual([amountIn(stored, last, 'Sparkonto'), amountIn(stored, last, 'ISK')], [1234567.5, 19_999]);
    });
  });

  test("the overview's CSV export of a profile, read into a fresh profile, gives the same amounts under the same names", async () => {
    const folder = await mkdtemp(path.join(tmpdir(), 'fickel-e2e-roundtrip-'));
    const exported = path.join(folder, 'export.csv');
    await withApp({ saveDialogAnswer: exported }, async (app) => {
      const { driver } = app;
      await createProfile(driver, 'Källa');
      await writeFinance(app, driver, 'Källa', SOURCE);
      // the overview reads the document again when it is opened again
      await click(driver, By.css('.nav-item.logout-btn'), 'the logout button');
      await click(driver, By.xpath(`//button[contains(@class,'user-card')][.//*[.='Källa']]`), 'the card of Källa');
      await eventually(async () => (await overviewTable(driver, 4))?.names.includes('Spar, buffert'), 'the written accounts');

      await click(driver, By.css('.export-btn'), 'the export menu');
      const csvButton = await find(driver, byText('button', 'CSV-export'), 'the CSV export');
      assert.equal(await acceptAlertOf(driver, () => csvButton.click(), 'the alert of the export'), 'CSV exporterad!');
      const csv = await readFile(exported, 'utf8');

      await click(driver, By.css('.nav-item.logout-btn'), 'the logout button');
      await createProfile(driver, 'Mål');
      await openImport(driver);
      await paste(driver, csv);
      await find(driver, By.css('.preview-table'), 'the preview');
      assert.equal(
        await acceptAlertOf(driver, async () => (await find(driver, By.css('.import-btn:not([disabled])'))).click()),
        'Import klar! 7 nya konton och 2 nya månadskollar importerade.',
      );

      const imported = await eventually(async () => {
        const finance = await storedFinance(app, 'Mål');
        return finance.accounts.length === 7 && finance;
      }, 'the imported accounts on disk');
      const totals = ['Tillgångar totalt', 'Skulder totalt', 'Nettoförmögenhet'];
      assert.deepEqual(imported.accounts.map((account) => account.name).sort(), [
        ...SOURCE.accounts.map((account) => account.name),
        ...totals,
      ].sort());
      // amounts by date and name, the totals columns as accounts of their own
      const byName = (finance, snapshot, names) =>
        Object.fromEntries(names.map((name) => [name, amountIn(finance, snapshot, name)]));
      const names = SOURCE.accounts.map((account) => account.name);
      for (const source of SOURCE.snapshots) {
        const target = imported.snapshots.find((snapshot) => snapshot.date === source.date);
        assert.deepEqual(byName(imported, target, names), byName(SOURCE, source, names), source.date);
      }
      const [february, january] = SOURCE.snapshots.map((source) =>
        byName(imported, imported.snapshots.find((snapshot) => snapshot.date === source.date), totals));
      // summed in entry order as the overview sums them, the hidden account included
      const sums = (assets, liabilities) => ({
        'Tillgångar totalt': assets,
        'Skulder totalt': liabilities,
        Nettoförmögenhet: assets - liabilities,
      });
      assert.deepEqual(february, sums(1234.56 + -50, 2000000));
      assert.deepEqual(january, sums(1000 + 0.1, 2010000.5));
    }).finally(() => rm(folder, { recursive: true, force: true }));
  });
});

describe('the CSV export read back', () => {
  test('names the export guards as formulas come back byte for byte, with every amount exact', async () => {
    const folder = await mkdtemp(path.join(tmpdir(), 'fickel-e2e-guarded-'));
    const exported = path.join(folder, 'export.csv');
    await withApp({ saveDialogAnswer: exported }, async (app) => {
      const { driver } = app;
      await openWritten(app, driver, 'Källa', GUARDED);
      await click(driver, By.css('.export-btn'), 'the export menu');
      const csvButton = await find(driver, byText('button', 'CSV-export'), 'the CSV export');
      assert.equal(await acceptAlertOf(driver, () => csvButton.click(), 'the alert of the export'), 'CSV exporterad!');
      const csv = await readFile(exported, 'utf8');
      // every guarded name starts with the apostrophe in the file
      const header = csv.slice(0, csv.indexOf('\n'));
      for (const { name } of GUARDED.accounts) assert.ok(header.includes(`'${name}`), `${JSON.stringify(name)} in ${JSON.stringify(header)}`);

      await click(driver, By.css('.nav-item.logout-btn'), 'the logout button');
      await createProfile(driver, 'Mål');
      await openImport(driver);
      await paste(driver, csv);
      const names = GUARDED.accounts.map((account) => account.name);
      const summary = await eventually(
        () => runScript(driver, `return document.querySelector('.import-summary .summary-item')?.textContent`),
        'the summary',
      );
      assert.equal(summary, `• 10 nya konton skapas: ${[...names, 'Tillgångar totalt', 'Skulder totalt', 'Nettoförmögenhet'].join(', ')}`);
      // the loans are liabilities again
      for (const name of ['\rRetur', "'=Apostrof"]) {
        await eventually(
          () =>
            runScript(
              driver,
              `const row = [...document.querySelectorAll('.account-type-row')]
                 .find((candidate) => candidate.querySelector('.account-name-label').textContent === arguments[0] + ':');
               const select = row?.querySelector('.account-type-select');
               if (!select) return false;
               if (select.value !== 'liability') {
                 select.value = 'liability';
                 select.dispatchEvent(new Event('change', { bubbles: true }));
               }
               return row.querySelectorAll('select').length === 1;`,
              name,
            ),
          `${JSON.stringify(name)} chosen as a liability`,
        );
      }
      assert.equal(await importForAlert(driver), 'Import klar! 10 nya konton och 2 nya månadskollar importerade.');

      const imported = await eventually(async () => {
        const finance = await storedFinance(app, 'Mål');
        return finance.accounts.length === 10 && finance;
      }, 'the imported accounts on disk');
      assert.deepEqual(imported.accounts.slice(0, names.length).map((account) => [account.name, account.type]), [
        ...GUARDED.accounts.filter((account) => account.type === 'asset'),
        ...GUARDED.accounts.filter((account) => account.type === 'liability'),
      ].map((account) => [account.name, account.type]));
      const byName = (finance, snapshot) => names.map((name) => [name, amountIn(finance, snapshot, name)]);
      for (const source of GUARDED.snapshots) {
        const target = imported.snapshots.find((snapshot) => snapshot.date === source.date);
        assert.deepEqual(byName(imported, target), byName(GUARDED, source), source.date);
      }
    }).finally(() => rm(folder, { recursive: true, force: true }));
  });
});
