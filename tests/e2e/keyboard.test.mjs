// Keyboard users and small screens in the real program: the focus ring that a Tab walk shows,
// measured in screenshots; Escape in every kind of dialog and in the export menu; a cell of the
// demonstration profile edited by keyboard alone; dialogs and the window on small screens; and
// Swedish number fields under a C locale.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { describe, test } from 'node:test';
import { By, Key } from 'selenium-webdriver';
import { LANDING_DIALOGS, VIEW_DIALOGS, VIEW_ROOTS } from './dialogs.mjs';
import { TRANSACTIONS_SHOWN as TRANSACTIONS_ON, click, eventually, find, invoke, runScript, type, withApp } from './harness.mjs';

const C_LOCALE = { LANG: 'C.UTF-8', LC_ALL: 'C.UTF-8', LANGUAGE: '' };

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const press = (driver, ...keys) => driver.actions().sendKeys(...keys).perform();
const exists = (driver, css) => runScript(driver, 'return document.querySelector(arguments[0]) !== null', css);

async function storedDocument(app, file) {
  const stored = JSON.parse(await readFile(path.join(app.dataDir, 'users', 'demo', file), 'utf8'));
  return stored.data ?? stored;
}

async function storedWhen(app, file, check, what) {
  return eventually(async () => {
    const stored = await storedDocument(app, file).catch(() => null);
    return stored && check(stored) ? stored : null;
  }, what);
}

async function openDemo(driver) {
  await click(driver, By.css('.load-demo'), '"Ladda demo"');
  await eventually(
    () => runScript(driver, `return document.querySelector('.overview-table')?.getAttribute('aria-rowcount') === '20'`),
    'the 18 rows of the demonstration profile',
  );
}

const navButton = (label) => By.xpath(`//nav//button[.//*[@class='nav-label' and .='${label}']]`);

async function openView(driver, label, css) {
  await click(driver, navButton(label), `the entry "${label}"`);
  await find(driver, By.css(css), `the view ${label}`);
}

// The X server's geometry of the program's shown window.
function windowGeometry(display) {
  const tree = execFileSync('xwininfo', ['-root', '-tree', '-display', display], { encoding: 'utf8' });
  const id = /(0x[0-9a-f]+) "Ficklunden": \("fickel-automation"/.exec(tree)?.[1];
  if (!id) return null;
  const info = execFileSync('xwininfo', ['-id', id, '-display', display], { encoding: 'utf8' });
  const value = (name) => Number(new RegExp(`${name}:\\s+(-?\\d+)`).exec(info)[1]);
  return { x: value('Absolute upper-left X'), y: value('Absolute upper-left Y'), width: value('Width'), height: value('Height') };
}

// The window's pixels as the X server shows them (the driver's own screenshot does not
// answer here), one pixel per CSS pixel, addressed in the page's coordinates.
function screenshot(app) {
  const window = windowGeometry(app.display);
  const root = execFileSync('xwininfo', ['-root', '-display', app.display], { encoding: 'utf8' });
  const screenWidth = Number(/Width:\s+(\d+)/.exec(root)[1]);
  const rgba = execFileSync('import', ['-display', app.display, '-window', 'root', '-depth', '8', 'rgba:-'], {
    maxBuffer: 64 << 20,
  });
  const at = (x, y) => ((window.y + y) * screenWidth + window.x + x) * 4;
  return { width: window.width, height: window.height, pixel: (x, y) => rgba.subarray(at(x, y), at(x, y) + 3) };
}

function luminance([r, g, b]) {
  const channel = (c) => {
    const s = c / 255;
    return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
  };
  return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}

function contrast(a, b) {
  const [high, low] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (high + 0.05) / (low + 0.05);
}

// The focused element's box and its outline as the page computes them.
const focusedElement = (driver) =>
  runScript(
    driver,
    `const element = document.activeElement;
     if (!element || element === document.body) return null;
     const box = element.getBoundingClientRect();
     const style = getComputedStyle(element);
     return {
       name: element.className || element.tagName, text: element.textContent.trim().slice(0, 30),
       place: [...document.querySelectorAll('*')].indexOf(element),
       left: Math.round(box.left), top: Math.round(box.top), right: Math.round(box.right), bottom: Math.round(box.bottom),
       ring: { width: parseFloat(style.outlineWidth), style: style.outlineStyle, offset: parseFloat(style.outlineOffset) },
     };`,
  );

// Along each side of the box, where the ring is drawn (its offset outside the edge, or inside
// for a negative one), the share of places whose pixel differs from the unfocused picture by a
// contrast of at least 3:1.
function ringCoverage(before, after, element) {
  const { left, top, right, bottom, ring } = element;
  const distances = [ring.offset, ring.offset + 1];
  const sides = {
    top: (t, d) => [t, top - 1 - d],
    bottom: (t, d) => [t, bottom + d],
    left: (t, d) => [left - 1 - d, t],
    right: (t, d) => [right + d, t],
  };
  const coverage = {};
  for (const [side, at] of Object.entries(sides)) {
    const [from, to] = side === 'top' || side === 'bottom' ? [left + 3, right - 3] : [top + 3, bottom - 3];
    let ringed = 0;
    for (let t = from; t < to; t += 1) {
      const best = Math.max(
        ...distances.map((d) => {
          const [x, y] = at(t, d);
          if (x < 0 || y < 0 || x >= after.width || y >= after.height) return 0;
          return contrast(before.pixel(x, y), after.pixel(x, y));
        }),
      );
      if (best >= 3) ringed += 1;
    }
    coverage[side] = to > from ? ringed / (to - from) : 0;
  }
  return coverage;
}

// Tabs from the page's start through its controls (until the focus comes round again, leaves
// the page or has been moved maxSteps times) and measures the ring of each against a picture without any focus.
async function tabWalk(app, maxSteps) {
  const { driver } = app;
  await runScript(driver, 'document.activeElement?.blur()');
  await sleep(400);
  const before = screenshot(app);
  const seen = [];
  for (let step = 0; step < maxSteps; step += 1) {
    await press(driver, Key.TAB);
    await sleep(350);
    const element = await focusedElement(driver);
    if (element === null) break;
    const key = `${element.name}|${element.text}|${element.place}`;
    // a date field takes a Tab stop for each of its parts
    if (seen.at(-1)?.key === key) continue;
    if (seen.some((s) => s.key === key)) break;
    const coverage = ringCoverage(before, screenshot(app), element);
    seen.push({ key, element, coverage });
  }
  assert.ok(seen.length > 1, `Tab reaches the controls: ${JSON.stringify(seen.map((s) => s.key))}`);
  for (const { key, element, coverage } of seen) {
    assert.ok(element.ring.width >= 2 && element.ring.style !== 'none', `${key}: a ring of 2 px or more`);
    for (const [side, share] of Object.entries(coverage)) {
      assert.ok(share >= 0.8, `${key}: the ring shows along its ${side} side (${Math.round(share * 100)} %)`);
    }
  }
  return seen.map(({ element }) => element);
}

// The box of an element against the window's.
const boxOf = (driver, css) =>
  runScript(
    driver,
    `const element = document.querySelector(arguments[0]);
     if (!element) return null;
     const box = element.getBoundingClientRect();
     return { top: box.top, left: box.left, bottom: box.bottom, right: box.right,
              windowWidth: window.innerWidth, windowHeight: window.innerHeight };`,
    css,
  );

async function assertInsideWindow(driver, css) {
  const box = await eventually(() => boxOf(driver, css), css);
  assert.ok(
    box.top >= 0 && box.left >= 0 && box.bottom <= box.windowHeight && box.right <= box.windowWidth,
    `${css} inside the window: ${JSON.stringify(box)}`,
  );
}

// Presses Tab until the focus is on a cell of the overview table.
async function tabIntoTable(driver) {
  await runScript(driver, 'document.activeElement?.blur()');
  for (let step = 0; step < 30; step += 1) {
    await press(driver, Key.TAB);
    if (await runScript(driver, `return document.activeElement?.matches('.overview-table tbody [data-grid]')`)) return;
  }
  assert.fail('Tab reached no cell of the table');
}

// Edits the cell of the oldest row in the last account column by keyboard alone; answers the
// cell's box against the table's visible box below its header rows and right of the date column.
async function editLastCellByKeyboard(driver, typed) {
  await tabIntoTable(driver);
  // the end of the row, then down a page at a time to the last row
  await press(driver, Key.END, Key.PAGE_DOWN, Key.PAGE_DOWN);
  await eventually(
    () =>
      runScript(
        driver,
        `const element = document.activeElement;
         return element?.classList.contains('delete-row-btn') && element.closest('tr').getAttribute('aria-rowindex') === '20'`,
      ),
    'the delete button of the last row',
  );
  await press(driver, Key.ARROW_LEFT, Key.ENTER);
  const placement = await eventually(
    () =>
      runScript(
        driver,
        `const input = document.querySelector('.cell-input');
         if (!input || document.activeElement !== input) return null;
         const cell = input.closest('td').getBoundingClientRect();
         const container = document.querySelector('.table-container');
         const view = container.getBoundingClientRect();
         const head = container.querySelector('thead').offsetHeight;
         const date = container.querySelector('tbody .sticky-col').offsetWidth;
         return {
           row: Number(input.closest('tr').getAttribute('aria-rowindex')) - 3,
           column: input.closest('td').cellIndex,
           inside: cell.top >= view.top + container.clientTop + head - 0.5 &&
             cell.bottom <= view.top + container.clientTop + container.clientHeight + 0.5 &&
             cell.left >= view.left + container.clientLeft + date - 0.5 &&
             cell.right <= view.left + container.clientLeft + container.clientWidth + 0.5 &&
             cell.bottom <= window.innerHeight && cell.right <= window.innerWidth,
         };`,
      ),
    'the editor on the cell',
  );
  // the editor opens with its whole text selected: typing replaces it
  await press(driver, typed, Key.ENTER);
  return placement;
}

describe('keyboard focus', () => {
  test('Tab shows a ring on every control of the landing page, the overview and the add dialog', async () => {
    await withApp({ configToml: TRANSACTIONS_ON }, async (app) => {
      const { driver } = app;
      assert.deepEqual(await invoke(driver, 'write_finance_data', { userName: 'Anna', data: '{"version":1,"data":{}}' }), {
        ok: true,
        value: null,
      });
      await driver.navigate().refresh();
      await find(driver, By.css('.user-card'), 'the card of Anna');
      const landing = await tabWalk(app, 12);
      assert.ok(landing.some((element) => element.text.includes('Ladda demo')), 'the walk reaches "Ladda demo"');

      await openDemo(driver);
      const overview = await tabWalk(app, 25);
      const names = overview.map((element) => element.name);
      for (const wanted of ['nav-item', 'export-btn', 'add-row-btn']) {
        assert.ok(names.some((name) => name.includes(wanted)), `the walk reaches ${wanted}: ${names}`);
      }
      // the table is one stop
      assert.equal(names.filter((name) => name.includes('editable-cell')).length, 1, names.join(', '));

      await openView(driver, 'Transaktioner', '.transactions h1');
      await click(driver, By.css('.add-btn'), '"Lägg till"');
      await find(driver, By.css('.add-transaction-dialog'), 'the add dialog');
      // filled in, so that "Lägg till" is enabled and a Tab stop
      await type(driver, By.css('.add-transaction-dialog input[placeholder="T.ex. ICA MAXI"]'), 'the description', 'E2E');
      await type(driver, By.css('#add-amount'), 'the amount', '1');
      const dialog = await tabWalk(app, 20);
      assert.ok(
        dialog.some((element) => element.name.includes('confirm-import-btn')),
        `the walk reaches "Lägg till": ${dialog.map((element) => element.name || element.text)}`,
      );
    });
  });
});

describe('Escape', () => {
  // the category picker is a popup of its own beside the dialogs
  const DIALOGS = {
    ...VIEW_DIALOGS,
    Transaktioner: [...VIEW_DIALOGS.Transaktioner, ['the category picker', '.category-picker-btn', '.category-picker-popup']],
  };

  async function escapeCloses(driver, [what, opener, shown]) {
    await click(driver, By.css(opener), `the opener of ${what}`);
    await find(driver, By.css(shown), what);
    await press(driver, Key.ESCAPE);
    await eventually(async () => !(await exists(driver, shown)) && !(await exists(driver, '.modal-backdrop')), `${what} to close`);
  }

  test('closes each kind of dialog as its backdrop does, and the export menu with the focus back on its button', async () => {
    await withApp({ configToml: TRANSACTIONS_ON }, async (app) => {
      const { driver } = app;
      // a protected profile besides the demonstration profile, which can then be deleted
      assert.deepEqual(await invoke(driver, 'set_user_password', { userName: 'Bertil', password: 'lösen' }), {
        ok: true,
        value: null,
      });
      await driver.navigate().refresh();
      await eventually(() => runScript(driver, `return document.querySelector('.user-card')?.textContent.includes('🔒')`), 'the lock of Bertil');
      for (const kind of LANDING_DIALOGS) await escapeCloses(driver, kind);
      await openDemo(driver);

      // the row deletion, opened from the keyboard: the delete column may lie right of the view
      await tabIntoTable(driver);
      await press(driver, Key.END, Key.ENTER);
      await find(driver, By.css('.confirm-dialog'), 'the row deletion');
      await press(driver, Key.ESCAPE);
      await eventually(async () => !(await exists(driver, '.modal-backdrop')), 'the row deletion to close');
      await click(driver, By.css('.export-btn'), '"Exportera ▾"');
      await find(driver, By.css('.export-menu'), 'the export menu');
      await press(driver, Key.TAB, Key.ESCAPE);
      await eventually(
        async () => !(await exists(driver, '.export-menu')) && runScript(driver, `return document.activeElement.matches('.export-btn')`),
        'the menu closed and its button focused',
      );
      await click(driver, By.css('.export-btn'), '"Exportera ▾"');
      await find(driver, By.css('.export-menu'), 'the export menu');
      await click(driver, By.css('.dashboard-cards'), 'the cards beside the menu');
      await eventually(async () => !(await exists(driver, '.export-menu')), 'a click outside to close the menu');

      for (const [view, dialogs] of Object.entries(DIALOGS)) {
        await openView(driver, view, VIEW_ROOTS[view]);
        for (const kind of dialogs) await escapeCloses(driver, kind);
      }
      // every dialog closed without a change
      assert.equal((await storedDocument(app, 'balances.json')).snapshots.length, 18);
      assert.equal((await storedDocument(app, 'balances.json')).accounts.length, 4);
    });
  });
});

describe('a keyboard-only edit and Swedish number fields under a C locale', () => {
  test('the last cell of the oldest row is reached, shown and written with a decimal comma; "149,50" adds -149.5', async () => {
    await withApp({ configToml: TRANSACTIONS_ON, env: C_LOCALE }, async (app) => {
      const { driver } = app;
      await openDemo(driver);
      const { row, column, inside } = await editLastCellByKeyboard(driver, '12345,50');
      assert.deepEqual({ row, column, inside }, { row: 17, column: 4, inside: true });
      const stored = await storedWhen(
        app,
        'balances.json',
        (data) => data.snapshots[17].balances.find((entry) => entry.accountId === 'acc-bolan').amount === 12345.5,
        'the amount written from the keyboard',
      );
      assert.equal(stored.snapshots.length, 18);
      await eventually(() => runScript(driver, `return document.activeElement?.matches('td[data-grid]')`), 'the focus back on the cell');

      await openView(driver, 'Transaktioner', '.transactions h1');
      const before = (await storedDocument(app, 'transactions.json')).transactions.length;
      await click(driver, By.css('.add-btn'), '"Lägg till"');
      await assertInsideWindow(driver, '.add-transaction-dialog .cancel-btn');
      await assertInsideWindow(driver, '.add-transaction-dialog .confirm-import-btn');
      await type(driver, By.css('.add-transaction-dialog input[placeholder="T.ex. ICA MAXI"]'), 'the description', 'E2E KOMMA');
      await type(driver, By.css('#add-amount'), 'the amount', '149,50');
      await click(driver, By.css('.add-transaction-dialog .confirm-import-btn'), 'the dialog\'s "Lägg till"');
      const added = await storedWhen(app, 'transactions.json', (data) => data.transactions.length === before + 1, 'the added row');
      assert.equal(added.transactions.find((transaction) => transaction.description === 'E2E KOMMA').amount, -149.5);
    });
  });
});

describe('a small screen', () => {
  test('at 1024 × 700 the window lies inside the screen, and dialogs and the last cell are in reach', async () => {
    await withApp({ configToml: TRANSACTIONS_ON, screen: '1024x700' }, async (app) => {
      const { driver } = app;
      const geometry = await eventually(() => windowGeometry(app.display), 'the window on the small screen');
      assert.deepEqual(geometry, { x: 0, y: 0, width: 1024, height: 700 });
      assert.deepEqual(await runScript(driver, 'return [window.innerWidth, window.innerHeight]'), [1024, 700]);

      await openDemo(driver);
      const { row, column, inside } = await editLastCellByKeyboard(driver, '777');
      assert.deepEqual({ row, column, inside }, { row: 17, column: 4, inside: true });

      await openView(driver, 'Transaktioner', '.transactions h1');
      await click(driver, By.css('.add-btn'), '"Lägg till"');
      await assertInsideWindow(driver, '.add-transaction-dialog h2');
      await assertInsideWindow(driver, '.add-transaction-dialog .confirm-import-btn');
      await press(driver, Key.ESCAPE);

      const month = new Date().toISOString().slice(0, 7);
      await click(driver, By.css('.import-btn'), '"Importera"');
      await click(driver, By.css('#import-account option[value="acc-lonekonto"]'), 'the account');
      const lines = ['Bokföringsdag;Valutadag;Verifikationsnummer;Text/mottagare;Belopp;Saldo'];
      for (let day = 1; day <= 25; day += 1) {
        const date = `${month}-${String(day).padStart(2, '0')}`;
        lines.push(`${date};${date};${6000 + day};E2E Rad ${day} med en mycket lång beskrivning av köpet;-${day},00;0,00`);
      }
      await type(driver, By.css('.import-dialog .csv-textarea'), 'the paste area', ...lines.flatMap((line) => [line, Key.ENTER]));
      await click(driver, By.css('.import-dialog .preview-btn'), '"Förhandsgranska"');
      await find(driver, By.css('.import-dialog .preview-section'), 'the preview');
      await assertInsideWindow(driver, '.import-dialog h2');
      await assertInsideWindow(driver, '.import-dialog .confirm-import-btn');
      const description = await boxOf(driver, '.preview-table tbody .description-col .description-text');
      assert.ok(description.right - description.left <= 300, `the description column at most 300 px: ${JSON.stringify(description)}`);
    });
  });
});
