// View switch benchmark in the real program, under a display:
//   xvfb-run -a -s "-screen 0 1600x1000x24" node bench/view_switches.mjs [runs] [program]
// (program: another build of build/fickel-automation to compare with)
// Three unprotected profiles in one window of 1400 × 800: the demonstration profile
// (load_demo_user), 120 monthly snapshots over 15 accounts, and 5,000 snapshots over the same.
// Each figure is taken on the page's own clock, from a click made in a task of the page (as a
// user's click is) until the first frame after the view's content is in place: the content is
// seen by a mutation observer, then one requestAnimationFrame and the task after it, so the
// frame's own style, layout and paint count too. Measured, with the median of the runs:
//  - the switch to Hjälp (from Inställningar, a view that costs little to leave), the
//    reference of the ratios: the same run pays the same machine;
//  - the switches from Hjälp to Översikt, Konton, Transaktioner and Inställningar;
//  - the Diagram tab of the overview, until all three charts have their whole line, dots and axes;
//  - a cell save: Enter in an amount cell until the row's net worth shows the new total;
//  - with 5,000 snapshots, the Diagram tab and the longest gap between two frames meanwhile
//    (the longest time the page was frozen).
// Beside each figure the CPU time the web process spent on it: on a shared machine the wall
// clock waits for other processes too, the CPU time hardly does.

import { readFileSync } from 'node:fs';
import { invoke, startApp } from '../tests/e2e/harness.mjs';
import { pageAndProgram, withCpu } from './processCpu.mjs';
import { ACCOUNTS, snapshotDocumentText } from './snapshotProfile.mjs';

const runs = Math.max(Number(process.argv[2] ?? 5), 1);
const binary = process.argv[3];

// What "in place" means for each view: its loaded form, not its "Laddar...".
const READY = {
  Hjälp: `() => document.querySelector('.main-content .help h1')`,
  Översikt: `() => document.querySelector('.overview .dashboard-cards') && document.querySelector('.overview .overview-table tbody tr[data-row]')`,
  Konton: `() => document.querySelector('.accounts h1')`,
  Transaktioner: `() => document.querySelector('.transactions .transactions-header')`,
  Inställningar: `() => document.querySelector('.settings h1')`,
  Diagram: `() => {
    const cards = [...document.querySelectorAll('.diagram .chart-container')];
    // the whole line: while it is drawn in, a dash pattern hides its rest
    return cards.length === 3 && cards.every((card) =>
      card.querySelector('.recharts-line-curve')?.getAttribute('d') &&
      !card.querySelector('.recharts-line-curve').hasAttribute('stroke-dasharray') &&
      card.querySelector('.recharts-line-dot') &&
      card.querySelector('.recharts-yAxis-tick-labels .recharts-cartesian-axis-tick-value'));
  }`,
};

const clickNav = (label) => `() => [...document.querySelectorAll('.sidebar-nav .nav-item')]
  .find((button) => button.querySelector('.nav-label')?.textContent === ${JSON.stringify(label)}).click()`;
const clickDiagram = `() => [...document.querySelectorAll('.overview .tab-buttons button')].find((b) => b.textContent === 'Diagram').click()`;

// Runs `action` in a task of the page after a frame, then waits for `ready` and the frame
// after it; meanwhile a frame loop notes the longest gap between two frames.
const TIMED = `
  const done = arguments[arguments.length - 1];
  const [action, ready] = [arguments[0], arguments[1]].map((source) => new Function('return (' + source + ')')());
  const until = (check) => new Promise((resolve) => {
    if (check()) return resolve();
    const observer = new MutationObserver(() => {
      if (check()) { observer.disconnect(); resolve(); }
    });
    observer.observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true });
  });
  const nextFrame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
  (async () => {
    await nextFrame();
    let watching = true;
    let last = performance.now();
    let longestGap = 0;
    const tick = () => {
      const now = performance.now();
      longestGap = Math.max(longestGap, now - last);
      last = now;
      if (watching) requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
    const start = performance.now();
    action();
    await until(ready);
    const content = performance.now() - start;
    await nextFrame();
    const frame = performance.now() - start;
    watching = false;
    longestGap = Math.max(longestGap, performance.now() - last);
    return { content, frame, longestGap };
  })().then(done, (error) => done({ error: String(error) }));`;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function waitFor(driver, check, what, timeout = 60_000) {
  const deadline = Date.now() + timeout;
  while (!(await driver.executeScript(`return Boolean((${check})())`))) {
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await sleep(50);
  }
}

async function timed(driver, processes, action, ready) {
  const result = await withCpu(processes, () => driver.executeAsyncScript(TIMED, action, ready));
  if (result.error) throw new Error(result.error);
  // what the page still does after the frame (effects, a second load) belongs to this action
  await sleep(400);
  return result;
}

async function openProfile(driver, name) {
  if (await driver.executeScript(`return Boolean(document.querySelector('.logout-btn'))`)) {
    await driver.executeScript(`document.querySelector('.logout-btn').click()`);
  }
  await waitFor(driver, `() => [...document.querySelectorAll('.user-card')].some((card) => card.textContent.includes(${JSON.stringify(name)}))`, 'the landing page');
  await driver.executeScript(
    `[...document.querySelectorAll('.user-card')].find((card) => card.textContent.includes(arguments[0])).click()`,
    name,
  );
  await waitFor(driver, READY.Översikt, `the overview of ${name}`);
}

async function switchTo(driver, processes, label) {
  return timed(driver, processes, clickNav(label), READY[label]);
}

// Enter in the top row's first amount cell, typed anew, until its row's net worth changes.
async function cellSave(driver, processes, amount) {
  const row = `document.querySelector('.overview-table tr[aria-rowindex="3"]')`;
  await driver.executeScript(`${row}.querySelector('.asset-col.editable-cell').click()`);
  await waitFor(driver, `() => document.activeElement?.classList.contains('cell-input')`, 'the editor');
  await driver.executeScript(`document.activeElement.select()`);
  await driver.actions().sendKeys(String(amount)).perform();
  const before = await driver.executeScript(`return ${row}.querySelector('.net-worth').textContent`);
  const pressEnter = `() => document.querySelector('.cell-input')
    .dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', code: 'Enter', bubbles: true }))`;
  const saved = `() => !document.querySelector('.cell-input') && ${row}.querySelector('.net-worth').textContent !== ${JSON.stringify(before)}`;
  return timed(driver, processes, pressEnter, saved);
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const loadAverage = () => readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');

const PROFILES = [
  { name: 'demo', label: 'the demonstration profile' },
  { name: 'bench120', label: `120 snapshots × ${ACCOUNTS} accounts`, months: 120 },
  { name: 'bench5000', label: `5,000 snapshots × ${ACCOUNTS} accounts`, months: 5000, diagramOnly: true },
];
const SWITCHES = ['Översikt', 'Konton', 'Transaktioner', 'Inställningar'];

console.log(`${runs} runs; load average at the start: ${loadAverage()}`);
const app = await startApp({ binary });
try {
  const { driver } = app;
  // a slow draw of 5,000 snapshots is a figure too, not a failure
  await driver.manage().setTimeouts({ script: 180_000 });
  const processes = pageAndProgram(app);
  const demo = await invoke(driver, 'load_demo_user', {});
  if (!demo.ok) throw new Error(`load_demo_user: ${demo.error}`);
  for (const { name, months } of PROFILES.filter((profile) => profile.months)) {
    const written = await invoke(driver, 'write_finance_data', { userName: name, data: snapshotDocumentText(months), password: null });
    if (!written.ok) throw new Error(`could not write ${name}: ${written.error}`);
  }
  const shown = await invoke(driver, 'set_show_transactions', { enabled: true });
  if (!shown.ok) throw new Error(`set_show_transactions: ${shown.error}`);
  await driver.navigate().refresh();

  for (const profile of PROFILES) {
    await openProfile(driver, profile.name);
    const figures = {};
    const record = (key, result) => (figures[key] ??= []).push(result);
    for (let run = 0; run < runs; run++) {
      if (!profile.diagramOnly) {
        await switchTo(driver, processes, 'Inställningar');
        record('Hjälp', await switchTo(driver, processes, 'Hjälp'));
        for (const label of SWITCHES) {
          record(label, await switchTo(driver, processes, label));
          await switchTo(driver, processes, 'Hjälp');
        }
        await switchTo(driver, processes, 'Översikt');
        record('cell save', await cellSave(driver, processes, 1_000_000 + run));
      }
      record('Diagram', await timed(driver, processes, clickDiagram, READY.Diagram));
      if (profile.diagramOnly) {
        // back to the table: the overview starts on it each time it is shown
        await switchTo(driver, processes, 'Hjälp');
        await switchTo(driver, processes, 'Översikt');
      }
    }

    console.log(`\n${profile.label} (load average ${loadAverage()}):`);
    const reference = figures.Hjälp && median(figures.Hjälp.map((f) => f.frame));
    for (const [key, results] of Object.entries(figures)) {
      const frames = results.map((f) => f.frame);
      const ratio = reference ? `  ${(median(frames) / reference).toFixed(2)}× Hjälp` : '';
      console.log(
        `  ${key.padEnd(14)} frame ${median(frames).toFixed(0).padStart(5)} ms (${Math.min(...frames).toFixed(0)}–${Math.max(...frames).toFixed(0)})` +
          `  content ${median(results.map((f) => f.content)).toFixed(0).padStart(5)} ms` +
          `  web CPU ${median(results.map((f) => f.pageCpu)).toFixed(0).padStart(5)} ms` +
          `  longest frame gap ${median(results.map((f) => f.longestGap)).toFixed(0).padStart(5)} ms${ratio}`,
      );
    }
  }
} finally {
  await app.close();
}
