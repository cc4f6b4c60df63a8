// What a user sees of the views in the real window at 1400 × 800 and 1024 × 700, measured from
// the DOM against the window: the overview table's scroll box and its cell editor; every dialog
// with its fields, where it scrolls and where not, and the focus back on its opener; the import's
// preview brought into view, and the month it lands in.

import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { describe, test } from 'node:test';
import { By, Key } from 'selenium-webdriver';
import { LANDING_DIALOGS, VIEW_DIALOGS, VIEW_ROOTS } from './dialogs.mjs';
import { TRANSACTIONS_SHOWN, click, eventually, find, invoke, runScript, type, withApp } from './harness.mjs';

const SIZES = [
  { screen: '1400x800', width: 1400, height: 800 },
  { screen: '1024x700', width: 1024, height: 700 },
];

const press = (driver, ...keys) => driver.actions().sendKeys(...keys).perform();
const navButton = (label) => By.xpath(`//nav//button[.//*[@class='nav-label' and .='${label}']]`);

async function openView(driver, label, css) {
  await click(driver, navButton(label), `the entry "${label}"`);
  await find(driver, By.css(css), `the view ${label}`);
}

async function openDemo(driver) {
  await click(driver, By.css('.load-demo'), '"Ladda demo"');
  await eventually(
    () => runScript(driver, `return document.querySelector('.overview-table')?.getAttribute('aria-rowcount') === '20'`),
    'the 18 rows of the demonstration profile',
  );
}

// In the page: the rectangle of an element, and whether one lies inside another.
const GEOMETRY = `
  const rect = (element) => {
    const r = element.getBoundingClientRect();
    return { top: r.top, bottom: r.bottom, left: r.left, right: r.right };
  };
  const inside = (r, view) =>
    r.top >= view.top - 0.5 && r.bottom <= view.bottom + 0.5 && r.left >= view.left - 0.5 && r.right <= view.right + 0.5;
  const windowRect = { top: 0, left: 0, bottom: window.innerHeight, right: window.innerWidth };
  // the part of a scroll box that shows its content: inside its borders and beside its scrollbars
  const viewOf = (box) => {
    const r = box.getBoundingClientRect();
    const top = r.top + box.clientTop;
    const left = r.left + box.clientLeft;
    return { top, left, bottom: top + box.clientHeight, right: left + box.clientWidth };
  };
  const scrolls = (box) => ({ sideways: box.scrollWidth > box.clientWidth, down: box.scrollHeight > box.clientHeight });
  const pageScrolls = () =>
    document.scrollingElement.scrollHeight > window.innerHeight ||
    [...document.querySelectorAll('.main-content')].some((main) => main.scrollHeight > main.clientHeight);
`;

describe('the overview table', () => {
  for (const size of SIZES) {
    test(`at ${size.screen} its scroll box ends inside the window, and the cell editor shows 13 characters whole`, async () => {
      await withApp({ screen: size.screen }, async (app) => {
        const { driver } = app;
        assert.deepEqual(await runScript(driver, 'return [window.innerWidth, window.innerHeight]'), [size.width, size.height]);
        await openDemo(driver);
        const table = await runScript(
          driver,
          `${GEOMETRY}
           const box = document.querySelector('.table-container');
           const netto = [...box.querySelectorAll('thead th')].find((th) => th.textContent === 'Netto');
           return {
             box: rect(box), inWindow: inside(rect(box), windowRect), scrolls: scrolls(box), pageScrolls: pageScrolls(),
             nettoInView: inside(rect(netto), viewOf(box)),
           };`,
        );
        // both of its scrollbars are there and lie inside the window, and the page itself has none
        assert.ok(table.inWindow, `the scroll box inside the window: ${JSON.stringify(table.box)}`);
        assert.deepEqual(table.scrolls, { sideways: true, down: true });
        assert.equal(table.pageScrolls, false);
        // where the columns up to it fit, the net worth shows without scrolling sideways
        if (size.width === 1400) assert.ok(table.nettoInView, 'the column Netto in view');

        await click(driver, By.css('.overview-table tbody tr[data-row] td.asset-col'), 'the first account cell');
        await eventually(() => runScript(driver, `return document.activeElement?.matches('.cell-input')`), 'the editor');
        await press(driver, '−1 809 877,55');
        const editor = await runScript(
          driver,
          `${GEOMETRY}
           const input = document.activeElement;
           return { text: input.scrollWidth <= input.clientWidth, inWindow: inside(rect(input), windowRect) };`,
        );
        assert.deepEqual(editor, { text: true, inWindow: true });
        await press(driver, Key.ESCAPE);
      });
    });
  }
});

// The dialog's box, heading and button row against the window; which of its fields lie out of
// view (outside the window, or scrolled out of its body); and what scrolls.
const dialogGeometry = (driver, css) =>
  runScript(
    driver,
    `${GEOMETRY}
     const box = document.querySelector(arguments[0]);
     if (!box) return null;
     const body = box.querySelector(':scope > .dialog-body');
     const viewFor = (field) => viewOf(body?.contains(field) ? body : box);
     const fields = [...box.querySelectorAll('label, input, select, textarea, button')].filter((field) => {
       const r = field.getBoundingClientRect();
       return r.width > 0 && r.height > 0;
     });
     const name = (field) => field.textContent.trim() || field.placeholder || field.id || field.tagName;
     const outOfView = fields.filter((field) => !inside(rect(field), windowRect) || !inside(rect(field), viewFor(field)));
     const actions = box.querySelector('.dialog-actions');
     return {
       box: rect(box),
       inWindow: [box, box.querySelector('h2'), actions].every((element) => inside(rect(element), windowRect)),
       outOfView: outOfView.map(name),
       outOfViewInBody: outOfView.every((field) => body?.contains(field)),
       boxScrolls: scrolls(box),
       bodySideways: body ? scrolls(body).sideways : false,
     };`,
    css,
  );

async function checkDialog(driver, size, [what, opener, css]) {
  await click(driver, By.css(opener), `the opener of ${what}`);
  await find(driver, By.css(css), what);
  // the open dialog has taken the focus
  await eventually(() => runScript(driver, `return document.activeElement?.closest(arguments[0]) !== null`, css), `the focus in ${what}`);
  const geometry = await dialogGeometry(driver, css);
  const shown = `${what} at ${size.screen}: ${JSON.stringify(geometry)}`;
  assert.ok(geometry.inWindow, `box, heading and buttons inside the window: ${shown}`);
  assert.deepEqual(geometry.boxScrolls, { sideways: false, down: false }, shown);
  assert.equal(geometry.bodySideways, false, shown);
  // every field in view where the window is the default one; in a smaller one the body scrolls
  if (size.width === 1400) assert.deepEqual(geometry.outOfView, [], shown);
  else assert.ok(geometry.outOfViewInBody, shown);
  await press(driver, Key.ESCAPE);
  await eventually(() => runScript(driver, `return document.querySelector(arguments[0]) === null`, css), `${what} to close`);
  await eventually(
    () => runScript(driver, `return document.activeElement?.closest(arguments[0]) !== null`, opener),
    `the focus back on the opener of ${what}`,
  );
}

// A bank export of March 2024, and one row that is stored already.
function olderExport(stored) {
  const lines = ['Bokföringsdag;Valutadag;Verifikationsnummer;Text/mottagare;Belopp;Saldo'];
  const amount = (value) => value.toFixed(2).replace('.', ',');
  lines.push(`${stored.date};${stored.date};7000;${stored.description};${amount(stored.amount)};0,00`);
  for (let day = 25; day >= 1; day -= 1) {
    const date = `2024-03-${String(day).padStart(2, '0')}`;
    lines.push(`${date};${date};${7000 + day};E2E Mars ${day} med en lång beskrivning av köpet;-${day},50;0,00`);
  }
  return lines;
}

// After "Förhandsgranska": the duplicate notice, the preview's heading and its first three rows
// inside the dialog's body and the window.
const previewInView = (driver) =>
  runScript(
    driver,
    `${GEOMETRY}
     const body = document.querySelector('.import-dialog > .dialog-body');
     const wanted = [
       document.querySelector('.import-dialog .duplicate-notice'),
       document.querySelector('.import-dialog .preview-section h3'),
       ...[...document.querySelectorAll('.import-dialog .preview-table tbody tr')].slice(0, 3),
     ];
     if (wanted.length < 5 || wanted.includes(null)) return null;
     return wanted.map((element) => inside(rect(element), viewOf(body)) && inside(rect(element), windowRect));`,
  );

async function importOlderExport(app, size) {
  const { driver } = app;
  const file = path.join(app.dataDir, 'users', 'demo', 'transactions.json');
  const stored = JSON.parse(await readFile(file, 'utf8')).data.transactions.find(
    (transaction) => transaction.accountId === 'acc-lonekonto' && !/[;"]/.test(transaction.description),
  );
  await click(driver, By.css('.import-btn'), '"Importera"');
  await click(driver, By.css('#import-account option[value="acc-lonekonto"]'), 'the account');
  await type(driver, By.css('.import-dialog .csv-textarea'), 'the paste area', ...olderExport(stored).flatMap((line) => [line, Key.ENTER]));
  await click(driver, By.css('.import-dialog .preview-btn'), '"Förhandsgranska"');
  const shown = await eventually(() => previewInView(driver), 'the preview');
  assert.deepEqual(shown, [true, true, true, true, true], `the notice, the heading and three rows in view at ${size.screen}`);
  assert.ok((await dialogGeometry(driver, '.import-dialog')).inWindow);

  await click(driver, By.css('.import-dialog .confirm-import-btn'), '"Importera (25)"');
  await eventually(() => runScript(driver, `return document.querySelector('.import-dialog') === null`), 'the dialog to close');
  await eventually(() => runScript(driver, `return document.activeElement?.matches('.import-btn')`), 'the focus back on "Importera"');
  await eventually(
    () =>
      runScript(
        driver,
        `return document.querySelector('.current-month')?.textContent === 'mars 2024' &&
           document.querySelector('.transaction-table .description-text')?.textContent.startsWith('E2E Mars 25')`,
      ),
    'the month of the imported rows',
  );
}

describe('dialogs', () => {
  for (const size of SIZES) {
    test(`at ${size.screen} every dialog fits the window, scrolls only its body and never sideways, and gives the focus back`, async () => {
      await withApp({ configToml: TRANSACTIONS_SHOWN, screen: size.screen }, async (app) => {
        const { driver } = app;
        // a protected profile, whose card opens the password prompt
        assert.deepEqual(await invoke(driver, 'set_user_password', { userName: 'Bertil', password: 'lösen' }), { ok: true, value: null });
        await driver.navigate().refresh();
        await eventually(() => runScript(driver, `return document.querySelector('.user-card')?.textContent.includes('🔒')`), 'the lock');
        for (const kind of LANDING_DIALOGS) await checkDialog(driver, size, kind);

        await openDemo(driver);
        // the delete buttons are in the table's last column, right of its view
        await runScript(driver, `const box = document.querySelector('.table-container'); box.scrollLeft = box.scrollWidth`);
        await checkDialog(driver, size, ['the row deletion', '.delete-row-btn', '.confirm-dialog']);
        for (const [view, dialogs] of Object.entries(VIEW_DIALOGS)) {
          await openView(driver, view, VIEW_ROOTS[view]);
          for (const kind of dialogs) await checkDialog(driver, size, kind);
        }

        await openView(driver, 'Transaktioner', VIEW_ROOTS.Transaktioner);
        await importOlderExport(app, size);
      });
    });
  }
});
