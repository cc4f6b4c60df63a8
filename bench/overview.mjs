// Overview benchmark, under a display: xvfb-run -a node bench/overview.mjs [runs]
// A profile with ten years of monthly snapshots over fifteen accounts (120 rows) is written
// through the bridge and opened in the real program. Each figure is taken on the page's own
// clock, from the action until the table is laid out afterwards:
//  - open: a click on "Översikt" (from the help view) until the table stands (the rows in view
//    rendered, the others held by spacers of their height);
//  - edit: Enter in an open amount cell until the table shows the new amount, editor closed.
// The native side's share is the time between each command's message and its answer, taken
// in the same action; the page's own time is the rest. Reported: the median and the fastest
// run, which a busy machine disturbs least.

import { startApp, invoke } from '../tests/e2e/harness.mjs';
import { ACCOUNTS, snapshotDocumentText } from './snapshotProfile.mjs';

const runs = Number(process.argv[2] ?? 10);
const USER = 'bench';
const MONTHS = 120;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const round = (ms) => Math.round(ms * 10) / 10;

// Adds up, in window.__nativeMs, the time from each command's message to its answer.
const COUNT_NATIVE_TIME = `
  const channel = window.webkit.messageHandlers.fickel;
  const post = channel.postMessage;
  window.__nativeMs = 0;
  channel.postMessage = function (text) {
    const start = performance.now();
    return post.call(this, text).finally(() => (window.__nativeMs += performance.now() - start));
  };`;

// Resolves with [total, native] ms from running action until check holds, layout included.
const TIMED_ACTION = `
  const done = arguments[arguments.length - 1];
  window.__nativeMs = 0;
  const [action, check] = [arguments[0], arguments[1]].map((source) => new Function('return (' + source + ')()'));
  const start = performance.now();
  action();
  // checked after every change of the page, as soon as it is made
  const observer = new MutationObserver(poll);
  observer.observe(document.body, { childList: true, subtree: true, characterData: true });
  const timer = setTimeout(() => {
    observer.disconnect();
    done('not reached within 20 s');
  }, 20000);
  function poll() {
    if (check()) {
      clearTimeout(timer);
      observer.disconnect();
      document.querySelector('.overview-table').offsetHeight;
      done([performance.now() - start, window.__nativeMs]);
    }
  }`;

async function waitFor(driver, script, what) {
  const deadline = Date.now() + 20_000;
  while (!(await driver.executeScript(script))) {
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// A script that clicks the sidebar button with this label.
const clickNav = (label) => `() => [...document.querySelectorAll('.nav-item')]
  .find((button) => button.querySelector('.nav-label')?.textContent === ${JSON.stringify(label)}).click()`;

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
  const text = snapshotDocumentText(MONTHS);
  const written = await invoke(driver, 'write_finance_data', { userName: USER, data: text, password: null });
  if (!written.ok) throw new Error(`could not write the bench profile: ${written.error}`);
  await driver.navigate().refresh();
  await waitFor(driver, `return document.querySelectorAll('.user-card').length === 1`, 'the landing page');
  await driver.executeScript(`document.querySelector('.user-card').click()`);
  await waitFor(driver, `return (${rowsShown})()`, 'the table');

  await driver.executeScript(COUNT_NATIVE_TIME);
  const figures = { open: [], edit: [] };
  for (let run = 0; run < runs; run++) {
    await driver.executeScript(`(${clickNav('Hjälp')})()`);
    await waitFor(driver, `return !document.querySelector('.overview')`, 'the help view');
    figures.open.push(await driver.executeAsyncScript(TIMED_ACTION, clickNav('Översikt'), rowsShown));

    // open the first amount cell of one of the top rows, which are in view (rows count from 1
    // with the two header rows), type a new amount, then time Enter
    const amount = 50_000 + run;
    const row = run % 10;
    await driver.executeScript(
      `document.querySelector('.overview-table tr[aria-rowindex="' + (arguments[0] + 3) + '"] .asset-col').click()`,
      row,
    );
    await waitFor(driver, `return document.activeElement?.classList.contains('cell-input')`, 'the editor');
    await driver.actions().sendKeys(String(amount)).perform();
    const edited = `() => !document.querySelector('.cell-input') &&
      document.querySelector('.overview-table tr[aria-rowindex="${row + 3}"] .asset-col').textContent.replace(/\\s/g, '') === '${amount.toLocaleString('sv-SE').replace(/\s/g, '')}kr'`;
    const pressEnter = `() => document.querySelector('.cell-input')
      .dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', code: 'Enter', bubbles: true }))`;
    figures.edit.push(await driver.executeAsyncScript(TIMED_ACTION, pressEnter, edited));
  }

  for (const [name, values] of Object.entries(figures)) {
    if (values.some((value) => !Array.isArray(value))) throw new Error(`${name}: ${values.join('; ')}`);
  }
  const page = ([total, native]) => total - native;
  const line = (name, values) => {
    const pages = values.map(page);
    const sorted = [...values].sort((a, b) => page(a) - page(b));
    const [total, native] = sorted[Math.floor(sorted.length / 2)];
    console.log(
      `  ${name}: page median ${round(median(pages))}, fastest ${round(Math.min(...pages))}` +
        ` (median run: ${round(total)} total, of it native ${round(native)})`,
    );
  };
  console.log(`${MONTHS} rows × ${ACCOUNTS} accounts, ${(text.length / 1024).toFixed(0)} KiB, ${runs} runs (ms):`);
  line('open the overview', figures.open);
  line('edit one cell    ', figures.edit);
  console.log(`  page per run: open ${figures.open.map(page).map(round).join(' ')}; edit ${figures.edit.map(page).map(round).join(' ')}`);
} finally {
  await app.close();
}
