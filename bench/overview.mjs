// Overview benchmark, under a display: xvfb-run -a node bench/overview.mjs [runs]
// A profile with ten years of monthly snapshots over fifteen accounts (120 rows) is written
// through the bridge and opened in the real program. Each figure is taken on the page's own
// clock, from the action to the table laid out afterwards, and reported as a median:
//  - open: a click on "Översikt" (from the help view) until the table is laid out (the rows in
//    view rendered, the others standing as spacers of their height);
//  - edit: Enter in an open amount cell until the table shows the new amount, editor closed;
//  - read and write: the native document commands alone, as the view calls them.
// The page's own time is what remains when the native calls are taken away: one read for
// opening; a read and a write for the save and a read for the fresh load of an edit.

import { startApp, invoke } from '../tests/e2e/harness.mjs';

const runs = Number(process.argv[2] ?? 10);
const USER = 'bench';
const ACCOUNTS = 15;
const MONTHS = 120;

function benchDocument() {
  const accounts = Array.from({ length: ACCOUNTS }, (_, i) => ({
    id: `acc-${i}`,
    name: `Konto ${i + 1}`,
    type: i < 12 ? 'asset' : 'liability',
    ...(i < 12 ? { subtype: i % 3 === 0 ? 'equity' : 'cash' } : {}),
    order: i,
    ...(i === 11 ? { hidden: true } : {}),
  }));
  const snapshots = Array.from({ length: MONTHS }, (_, k) => {
    const year = 2025 - Math.floor(k / 12);
    const month = 12 - (k % 12);
    return {
      id: `snap-${k}`,
      date: `${year}-${String(month).padStart(2, '0')}-05`,
      balances: accounts.map((account, i) => ({ accountId: account.id, amount: 1000 * (i + 1) + 17 * (MONTHS - k) })),
    };
  });
  return JSON.stringify({ version: 1, data: { accounts, balances: [], snapshots } }, null, 2);
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const round = (ms) => Math.round(ms * 10) / 10;

// Resolves with the page time from running action until check holds, layout included.
const TIMED_ACTION = `
  const done = arguments[arguments.length - 1];
  const [action, check] = [arguments[0], arguments[1]].map((source) => new Function('return (' + source + ')()'));
  const start = performance.now();
  action();
  // checked after every change of the page, as soon as it is made
  const observer = new MutationObserver(poll);
  observer.observe(document.body, { childList: true, subtree: true, characterData: true });
  function poll() {
    if (check()) {
      observer.disconnect();
      document.querySelector('.overview-table').offsetHeight;
      done(performance.now() - start);
    }
  }`;

// The page time of one bridge command, as the services call it.
const TIMED_COMMAND = `
  const [name, args, done] = [arguments[0], arguments[1], arguments[arguments.length - 1]];
  const start = performance.now();
  window.__fickel.invoke(name, args).then(() => done(performance.now() - start), (error) => done('failed: ' + error));`;

async function waitFor(driver, script, what) {
  const deadline = Date.now() + 20_000;
  while (!(await driver.executeScript(script))) {
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

const clickNav = (driver, label) =>
  driver.executeScript(
    `[...document.querySelectorAll('.nav-item')].find((b) => b.querySelector('.nav-label')?.textContent === arguments[0]).click()`,
    label,
  );

// The table stands with its newest row at the top and its last row's height in place; it
// renders the rows in view and stands for the others with spacers of their height.
const rowsShown = `() => {
  const table = document.querySelector('.overview-table');
  const first = table?.querySelector('tbody tr[data-row]');
  return first?.firstChild.textContent === '2025-12-05' && table.tBodies[0].offsetHeight >= ${MONTHS} * first.offsetHeight;
}`;

const app = await startApp();
const { driver } = app;
try {
  const text = benchDocument();
  const written = await invoke(driver, 'write_finance_data', { userName: USER, data: text, password: null });
  if (!written.ok) throw new Error(`could not write the bench profile: ${written.error}`);
  await driver.navigate().refresh();
  await waitFor(driver, `return document.querySelectorAll('.user-card').length === 1`, 'the landing page');
  await driver.executeScript(`document.querySelector('.user-card').click()`);
  await waitFor(driver, `return (${rowsShown})()`, 'the table');

  const figures = { open: [], edit: [], read: [], write: [] };
  for (let run = 0; run < runs; run++) {
    await clickNav(driver, 'Hjälp');
    await waitFor(driver, `return !document.querySelector('.overview')`, 'the help view');
    const clickOverview = `() => [...document.querySelectorAll('.nav-item')]
      .find((button) => button.querySelector('.nav-label')?.textContent === 'Översikt').click()`;
    figures.open.push(await driver.executeAsyncScript(TIMED_ACTION, clickOverview, rowsShown));

    // open the first amount cell of row `run`, type a new amount, then time Enter
    const amount = 50_000 + run;
    await driver.executeScript(
      `document.querySelectorAll('.overview-table tbody tr[data-row]')[arguments[0]].querySelector('.asset-col').click()`,
      run,
    );
    await waitFor(driver, `return document.activeElement?.classList.contains('cell-input')`, 'the editor');
    await driver.actions().sendKeys(String(amount)).perform();
    const edited = `() => !document.querySelector('.cell-input') &&
      document.querySelectorAll('.overview-table tbody tr[data-row]')[${run}].querySelector('.asset-col').textContent.replace(/\\s/g, '') === '${amount.toLocaleString('sv-SE').replace(/\s/g, '')}kr'`;
    const pressEnter = `() => document.querySelector('.cell-input')
      .dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', code: 'Enter', bubbles: true }))`;
    figures.edit.push(await driver.executeAsyncScript(TIMED_ACTION, pressEnter, edited));

    figures.read.push(await driver.executeAsyncScript(TIMED_COMMAND, 'read_finance_data', { userName: USER, password: null }));
    const current = await invoke(driver, 'read_finance_data', { userName: USER, password: null });
    figures.write.push(
      await driver.executeAsyncScript(TIMED_COMMAND, 'write_finance_data', { userName: USER, data: current.value, password: null }),
    );
  }

  for (const [name, values] of Object.entries(figures)) {
    if (values.some((value) => typeof value !== 'number')) throw new Error(`${name}: ${values.join(', ')}`);
  }
  const [open, edit, read, write] = [figures.open, figures.edit, figures.read, figures.write].map(median);
  console.log(`${MONTHS} rows × ${ACCOUNTS} accounts, ${(text.length / 1024).toFixed(0)} KiB, median of ${runs} runs (ms):`);
  console.log(`  open the overview: ${round(open)} total, native read ${round(read)}, page ${round(open - read)}`);
  console.log(`  edit one cell:     ${round(edit)} total, native 2 reads + write ${round(2 * read + write)}, page ${round(edit - 2 * read - write)}`);
  console.log(`  all runs: open ${figures.open.map(round).join(' ')}; edit ${figures.edit.map(round).join(' ')}`);
} finally {
  await app.close();
}
