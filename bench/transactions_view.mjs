// Transactions view benchmark in the real program, under a display:
//   xvfb-run -a node bench/transactions_view.mjs [runs]
// Writes a generated profile of 25,000 transactions over ten years (500 of them in the current
// month, about 4.5 MB of document, a fifth uncategorized so that suggestions have work) into a
// fresh HOME, opens it in build/fickel-automation through WebDriver and times on the page's
// own clock (performance.now()):
//  - opening the view: the sidebar click to the table of the current month on screen;
//  - showing the month of 500 rows: the click on "→" from the month before (about 200 rows)
//    until the table of 500 rows has its rows in view in the document ("rows"; the table draws
//    only the rows in view and a margin), and until the frame after ("frame");
//  - choosing a category for one row (first scrolled into view): the click on its button until
//    the picker is in the document and the frame after, when the user sees it; then the click
//    on a category in the picker until the row shows it; beside it the commands alone that the
//    choice sends (update: read both documents, write; reload: read both again), invoked
//    from the page with the same texts: the difference is the page's own work.
// The machine may be shared: beside each wall-clock figure the bench gives the CPU time that
// the web process (the page) and the program (the commands) spent on the action, from the
// schedulers' counters of all their threads, which load on other processes hardly changes.
// Each figure is the median with the range over the runs.

import { readFileSync } from 'node:fs';
import { startApp } from '../tests/e2e/harness.mjs';
import { pageAndProgram, withCpu } from './processCpu.mjs';
import { seededRandom } from './seededRandom.mjs';

const runs = Math.max(Number(process.argv[2] ?? 9), 1);
const USER = 'bench';
const TOTAL = 25_000;
const CURRENT_MONTH_ROWS = 500;
const MONTHS = 120;

const { next, pick } = seededRandom(20260101);

const PLACES = ['Stockholm', 'Göteborg', 'Malmö', 'Uppsala', 'Solna', 'Västerås', 'Örebro', 'Linköping'];
const SHOPS = [
  ['ICA MAXI', 'cat-mat'], ['ICA NÄRA', 'cat-mat'], ['MATBUTIKEN', 'cat-mat'], ['LIVSMEDELSHALLEN', 'cat-mat'], ['SALUHALLEN', 'cat-mat'],
  ['VINBUTIKEN', 'cat-noje'], ['BIOGRAFEN', 'cat-noje'], ['RESEKORTET', 'cat-transport'],
  ['BENSINMACKEN', 'cat-transport'], ['TÅGRESOR', 'cat-transport'], ['APOTEKET', 'cat-halsa'],
  ['VARUHUSET CITY', 'cat-klader'], ['KLÄDHUSET', 'cat-klader'], ['BYGGVARUHUSET', 'cat-boende'],
];
const INCOMES = [['LÖN Arbetsgivaren', 'cat-lon', 32500], ['Barnbidrag', 'cat-bidrag', 1250]];
const ACCOUNTS = [
  { id: 'acc-lon', name: 'Lönekonto', type: 'asset', subtype: 'cash', order: 0 },
  { id: 'acc-spar', name: 'Sparkonto', type: 'asset', subtype: 'cash', order: 1 },
  { id: 'acc-kort', name: 'Kortkonto', type: 'asset', subtype: 'cash', order: 2 },
];
const CATEGORIES = [
  ['cat-lon', 'Lön', 'income'], ['cat-bidrag', 'Bidrag', 'income'], ['cat-aterbetalning', 'Återbetalning', 'income'],
  ['cat-ranta', 'Ränta', 'income'], ['cat-ovrigt-income', 'Övrigt', 'income'], ['cat-boende', 'Boende', 'expense'],
  ['cat-mat', 'Mat', 'expense'], ['cat-transport', 'Transport', 'expense'], ['cat-noje', 'Nöje', 'expense'],
  ['cat-klader', 'Kläder', 'expense'], ['cat-halsa', 'Hälsa', 'expense'], ['cat-ovrigt-expense', 'Övrigt', 'expense'],
].map(([id, name, type]) => ({ id, name, type }));

const pad = (n) => String(n).padStart(2, '0');
const monthText = (date) => `${date.getFullYear()}-${pad(date.getMonth() + 1)}`;

function transaction(index, month) {
  const day = pad(1 + Math.floor(next() * 28));
  const date = `${month}-${day}`;
  const id = `tx-${String(index).padStart(5, '0')}`;
  const accountId = pick(ACCOUNTS).id;
  const categorized = next() >= 0.2;
  let row;
  if (next() < 0.05) {
    const [description, categoryId, amount] = pick(INCOMES);
    row = { id, date, description, amount, accountId, categoryId };
  } else {
    const [shop, categoryId] = pick(SHOPS);
    const stamp = next() < 0.25 ? `Kortköp ${date.slice(5).replaceAll('-', '')} ` : '';
    const description = `${stamp}${shop} ${pick(PLACES)}`;
    row = { id, date, description, amount: -Math.round(next() * 150000) / 100, accountId, categoryId };
  }
  if (!categorized) delete row.categoryId;
  return row;
}

// 500 rows in the current month, the rest spread over the 119 months before it; newest first.
function generatedTransactions(today) {
  const transactions = [];
  const perOlderMonth = (TOTAL - CURRENT_MONTH_ROWS) / (MONTHS - 1);
  for (let back = 0; back < MONTHS; back++) {
    const month = monthText(new Date(today.getFullYear(), today.getMonth() - back, 1));
    const count = back === 0 ? CURRENT_MONTH_ROWS : Math.round(perOlderMonth * back) - Math.round(perOlderMonth * (back - 1));
    for (let i = 0; i < count; i++) transactions.push(transaction(transactions.length + 1, month));
  }
  return transactions.sort((a, b) => (a.date < b.date ? 1 : a.date > b.date ? -1 : 0));
}

// The document texts as the page writes them: the envelope, two-space JSON.
const documentText = (data) => JSON.stringify({ version: 1, data }, null, 2);

async function invoke(driver, name, args) {
  const answer = await driver.executeAsyncScript(
    `const done = arguments[arguments.length - 1];
     window.__fickel.invoke(arguments[0], arguments[1]).then(() => done({ ok: true }), (error) => done({ error: String(error) }));`,
    name,
    args,
  );
  if (!answer.ok) throw new Error(`${name}: ${answer.error}`);
}

// In-page helpers: waits on DOM changes, so a figure ends in the microtask after the change.
// Every click comes from a task of the page (after nextFrame), as a user's click does, and not
// from within the driver's evaluation of the script, whose own work would count too.
const UNTIL = `
  const until = (check) => new Promise((resolve) => {
    const first = check();
    if (first) return resolve(first);
    const observer = new MutationObserver(() => {
      const value = check();
      if (value) { observer.disconnect(); resolve(value); }
    });
    observer.observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true });
  });
  const nextFrame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
  // the rows of the whole table, and those drawn (in view and a margin)
  const rowCount = () => Number(document.querySelector('.transaction-table')?.getAttribute('aria-rowcount') ?? 1) - 1;
  const drawnRows = () => document.querySelectorAll('.transaction-table tbody tr[data-row]');
  const drawnFromTop = () => drawnRows()[0]?.getAttribute('aria-rowindex') === '2';`;

async function pageTimed(driver, body, ...args) {
  return driver.executeAsyncScript(
    `const done = arguments[arguments.length - 1];
     ${UNTIL}
     (async () => { ${body} })().then(done, (error) => done({ error: String(error) }));`,
    ...args,
  );
}

const openView = (driver) =>
  pageTimed(
    driver,
    `await nextFrame();
     const t0 = performance.now();
     [...document.querySelectorAll('.sidebar-nav .nav-item')].find((b) => b.textContent.includes('Transaktioner')).click();
     await until(() => drawnFromTop());
     return { shown: performance.now() - t0, rows: rowCount() };`,
  );

const stepMonth = (driver, label, rows) =>
  pageTimed(
    driver,
    `const [label, rows] = arguments;
     const button = document.querySelector(label === 'next' ? 'button[aria-label="Nästa månad"]' : 'button[aria-label="Föregående månad"]');
     const before = document.querySelector('.current-month').textContent;
     await nextFrame();
     const t0 = performance.now();
     button.click();
     await until(() => document.querySelector('.current-month').textContent !== before && rowCount() === rows && drawnFromTop());
     const committed = performance.now() - t0;
     await nextFrame();
     return { rows: committed, frame: performance.now() - t0, drawn: drawnRows().length };`,
    label,
    rows,
  );

// Chooses for the index-th row of the month a category of its sign other than its own.
const chooseCategory = (driver, index) =>
  pageTimed(
    driver,
    `const [index] = arguments;
     // the order is by date and stays, so the row keeps its place after the reload
     const row = () => document.querySelector('.transaction-table tbody tr[aria-rowindex="' + (index + 2) + '"]');
     // scrolled to as the user would, before the clock starts
     const scroller = document.querySelector('.main-content');
     while (!row()) {
       scroller.scrollTop += scroller.clientHeight / 2;
       await nextFrame();
     }
     row().scrollIntoView({ block: 'center' });
     await nextFrame();
     const t0 = performance.now();
     row().querySelector('.category-picker-btn').click();
     const pills = await until(() => {
       const found = [...document.querySelectorAll('.category-picker-popup .category-pill:not(.internal):not(.clear)')];
       return found.length > 0 && found;
     });
     const opened = performance.now() - t0;
     // the user sees the popup before choosing in it
     await nextFrame();
     const openedFrame = performance.now() - t0;
     const choice = pills.find((pill) => !pill.classList.contains('active'));
     const name = choice.textContent;
     const t1 = performance.now();
     choice.click();
     await until(
       () => !document.querySelector('.category-picker-popup') && row().querySelector('.category-picker-btn').textContent === name,
     );
     const end = performance.now();
     return { opened, openedFrame, chosen: end - t1, total: end - t0 };`,
    index,
  );

// The commands of one choice alone, with texts of the same size: read both, write, read both.
const commandsOfAChoice = (driver) =>
  pageTimed(
    driver,
    `const user = { userName: '${USER}', password: null };
     const call = (name, args) => window.__fickel.invoke(name, args);
     const t0 = performance.now();
     await call('read_finance_data', user);
     const text = await call('read_transaction_data', user);
     await call('write_transaction_data', { ...user, data: text });
     await call('read_finance_data', user);
     await call('read_transaction_data', user);
     return { commands: performance.now() - t0 };`,
  );

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const summary = (values) =>
  `median ${median(values).toFixed(1)} ms (${Math.min(...values).toFixed(1)}–${Math.max(...values).toFixed(1)})`;

const today = new Date();
const transactions = generatedTransactions(today);
const previousMonth = monthText(new Date(today.getFullYear(), today.getMonth() - 1, 1));
const previousMonthRows = transactions.filter((t) => t.date.startsWith(previousMonth)).length;
const transactionText = documentText({ transactions, categories: CATEGORIES });
console.log(`${runs} runs; load average at the start: ${readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ')}`);
console.log(
  `profile: ${transactions.length} transactions over ${MONTHS} months, ${CURRENT_MONTH_ROWS} in the current month, ` +
    `${transactions.filter((t) => !t.categoryId).length} uncategorized, document ${(transactionText.length / 1e6).toFixed(2)} MB`,
);

const app = await startApp();
const figures = {};
const record = (name, value) => (figures[name] ??= []).push(value);
try {
  const { driver } = app;
  const processes = pageAndProgram(app);

  await invoke(driver, 'write_finance_data', {
    userName: USER,
    data: documentText({ accounts: ACCOUNTS, balances: [], snapshots: [] }),
    password: null,
  });
  await invoke(driver, 'write_transaction_data', { userName: USER, data: transactionText, password: null });
  await invoke(driver, 'set_show_transactions', { enabled: true });
  // after a reload the landing page lists the new profile and the frame offers the view;
  // the profile has no password
  await driver.navigate().refresh();
  const opened = await pageTimed(
    driver,
    `const card = await until(() => [...document.querySelectorAll('.user-card')].find((b) => b.textContent.includes(arguments[0])));
     card.click();
     await until(() => document.querySelector('.app-layout'));
     return {};`,
    USER,
  );
  if (opened.error) throw new Error(opened.error);

  const checked = (result) => {
    if (result.error) throw new Error(result.error);
    return result;
  };
  for (let run = 0; run < runs; run++) {
    const view = checked(await withCpu(processes, () => openView(driver)));
    if (view.rows !== CURRENT_MONTH_ROWS) throw new Error(`the view shows ${view.rows} rows`);
    // the suggestions follow the first render; let them finish before the next figure
    await new Promise((resolve) => setTimeout(resolve, 1500));
    record('open', view.shown);
    record('open page CPU', view.pageCpu);

    checked(await stepMonth(driver, 'previous', previousMonthRows));
    const month = checked(await withCpu(processes, () => stepMonth(driver, 'next', CURRENT_MONTH_ROWS)));
    record('rows', month.rows);
    record('frame', month.frame);
    record('rows page CPU', month.pageCpu);
    record('drawn', month.drawn);

    const choice = checked(await withCpu(processes, () => chooseCategory(driver, 7 + run * 13)));
    await new Promise((resolve) => setTimeout(resolve, 1500));
    const commands = checked(await withCpu(processes, () => commandsOfAChoice(driver)));
    record('picker', choice.opened);
    record('picker frame', choice.openedFrame);
    record('choice', choice.chosen);
    record('button to row', choice.total);
    record('choice page CPU', choice.pageCpu);
    record('choice program CPU', choice.programCpu);
    record('commands', commands.commands);
    record('beyond commands', choice.chosen - commands.commands);
    record('commands page CPU', commands.pageCpu);
    record('commands program CPU', commands.programCpu);
    console.log(
      `run ${run + 1}: open ${view.shown.toFixed(0)} ms; 500 rows ${month.rows.toFixed(1)} ms (${month.drawn} drawn; frame ${month.frame.toFixed(1)} ms, ` +
        `page CPU ${month.pageCpu.toFixed(1)} ms); picker ${choice.opened.toFixed(0)} ms (frame ${choice.openedFrame.toFixed(0)} ms); ` +
        `choice ${choice.chosen.toFixed(0)} ms (both clicks ${choice.total.toFixed(0)} ms, page CPU ${choice.pageCpu.toFixed(0)} ms, ` +
        `program CPU ${choice.programCpu.toFixed(0)} ms); its commands alone ${commands.commands.toFixed(0)} ms ` +
        `(page CPU ${commands.pageCpu.toFixed(0)} ms, program CPU ${commands.programCpu.toFixed(0)} ms)`,
    );

    // Leave and come back, so that every run opens the view afresh.
    checked(
      await pageTimed(
        driver,
        `[...document.querySelectorAll('.sidebar-nav .nav-item')].find((b) => b.textContent.includes('Konton')).click();
         await until(() => !document.querySelector('.transactions'));
         return {};`,
      ),
    );
  }
} finally {
  await app.close();
}

const line = (label, name) => console.log(`${label.padEnd(58)} ${summary(figures[name])}`);
console.log(`load average at the end: ${readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ')}`);
line('opening the view, click to the month on screen', 'open');
line('  web process CPU (load and first render)', 'open page CPU');
line('a month of 500 rows, click to rows in the document', 'rows');
line('a month of 500 rows, click to the frame after', 'frame');
line('  web process CPU', 'rows page CPU');
line('opening the picker, click to the popup in the document', 'picker');
line('opening the picker, click to the frame after', 'picker frame');
line('choosing a category, click to the re-rendered row', 'choice');
line('the row\'s button to the re-rendered row, both clicks', 'button to row');
line('  web process CPU (both)', 'choice page CPU');
line('  program CPU (both)', 'choice program CPU');
line('its commands alone (read both, write, read both)', 'commands');
line('the choice less its commands alone, per run', 'beyond commands');
line('  web process CPU', 'commands page CPU');
line('  program CPU', 'commands program CPU');
