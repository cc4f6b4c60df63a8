// Hostile sizes, under a display: xvfb-run -a node bench/hostile_sizes.mjs [runs]
// Profiles that a foreign program could write, opened in the real program; each figure is taken
// on the page's own clock, from the click on a sidebar entry (or tab) until the view stands with
// its rows laid out:
//  - 1,000 and 10,000 accounts over 24 monthly snapshots holding an entry for every account:
//    "Översikt" (from "Hjälp") and "Konton";
//  - 10,000 transactions in the current month: "Transaktioner";
//  - two descriptions of 1 MB of words (one categorized) at the top of 50 others: "Transaktioner",
//    and each switch between its tabs "Sammanfattning" and "Transaktioner".
// Reported: the median and the fastest run per figure, in ms. No figure is asserted.

import { startApp, invoke, TRANSACTIONS_SHOWN } from '../tests/e2e/harness.mjs';

const runs = Number(process.argv[2] ?? 5);

const pad = (n) => String(n).padStart(2, '0');
const now = new Date();
const MONTH = `${now.getFullYear()}-${pad(now.getMonth() + 1)}`;
const envelope = (content) => JSON.stringify({ version: 1, data: content }, null, 2);

function manyAccounts(count) {
  const accounts = Array.from({ length: count }, (_, i) => ({
    id: `acc-${i}`,
    name: `Konto ${i + 1}`,
    type: i % 10 === 9 ? 'liability' : 'asset',
    ...(i % 10 === 9 ? {} : { subtype: i % 3 === 0 ? 'equity' : 'cash' }),
    order: i,
  }));
  const snapshots = Array.from({ length: 24 }, (_, k) => {
    const date = new Date(now.getFullYear(), now.getMonth() - k, 5);
    return {
      id: `snap-${k}`,
      date: `${date.getFullYear()}-${pad(date.getMonth() + 1)}-05`,
      balances: accounts.map((account, i) => ({ accountId: account.id, amount: 100 * i + k })),
    };
  });
  return { finance: envelope({ accounts, balances: [], snapshots }), transactions: envelope({ transactions: [], categories: [] }) };
}

// A text of words of about this many characters.
const words = (length, phrase) => phrase.repeat(Math.ceil(length / phrase.length)).slice(0, length);

const bank = { id: 'bank', name: 'Lönekonto', type: 'asset', subtype: 'cash', order: 0 };

function manyTransactions(count, long = []) {
  const words = ['ICA Maxi', 'Coop', 'SL', 'Spotify', 'Hyra', 'Lön', 'Apotek', 'Systembolaget'];
  const transactions = Array.from({ length: count }, (_, i) => ({
    id: `t-${i}`,
    date: `${MONTH}-${pad(28 - (i % 28))}`,
    amount: i % 7 === 0 ? 1000 + i : -(10 + (i % 500)),
    description: `${words[i % words.length]} ${i % 97}`,
    accountId: 'bank',
    ...(i % 3 === 0 ? { categoryId: 'cat-mat' } : {}),
  }));
  // at the top of the table, which sorts newest first; the first categorized, the second not
  long.forEach((description, i) =>
    transactions.unshift({
      id: `long-${i}`,
      date: `${MONTH}-28`,
      amount: -5,
      description,
      accountId: 'bank',
      ...(i === 0 ? { categoryId: 'cat-mat' } : {}),
    }),
  );
  return {
    finance: envelope({ accounts: [bank], balances: [], snapshots: [] }),
    transactions: envelope({ transactions, categories: [] }),
  };
}

const ALL_PROFILES = {
  'accounts-1000': () => manyAccounts(1_000),
  'accounts-10000': () => manyAccounts(10_000),
  'transactions-10000': () => manyTransactions(10_000),
  'descriptions-1mb': () => manyTransactions(50, [words(1 << 20, 'Kortköp ICA Maxi Stormarknad Lund 1234 '), words(1 << 20, 'Swish betalning till Anna Svensson ')]),
};
// BENCH_ONLY=name,name runs only those profiles
const only = process.env.BENCH_ONLY?.split(',');
const PROFILES = Object.fromEntries(
  Object.entries(ALL_PROFILES)
    .filter(([name]) => !only || only.includes(name))
    .map(([name, make]) => [name, make()]),
);

const TIMED = `
  const done = arguments[arguments.length - 1];
  const [action, check] = [arguments[0], arguments[1]].map((source) => new Function('return (' + source + ')()'));
  const start = performance.now();
  action();
  const observer = new MutationObserver(poll);
  observer.observe(document.body, { childList: true, subtree: true, characterData: true, attributes: true });
  const timer = setTimeout(() => { observer.disconnect(); done('not reached within 60 s'); }, 60000);
  function poll() {
    if (!check()) return;
    clearTimeout(timer);
    observer.disconnect();
    document.body.offsetHeight;
    // the frame after the layout: what the user sees
    requestAnimationFrame(() => done(performance.now() - start));
  }
  poll();`;

const clickNav = (label) => `() => [...document.querySelectorAll('.nav-item')]
  .find((button) => button.querySelector('.nav-label')?.textContent === ${JSON.stringify(label)}).click()`;
const clickPill = (label) => `() => [...document.querySelectorAll('.tab-pill')].find((b) => b.textContent === ${JSON.stringify(label)}).click()`;

async function waitFor(driver, script, what) {
  const deadline = Date.now() + 30_000;
  while (!(await driver.executeScript(script))) {
    if (Date.now() > deadline) {
      const shown = await driver.executeScript(`const body = document.querySelector('.transaction-table tbody'); return JSON.stringify({ rows: body && [...body.rows].map((row) => row.dataset.row === undefined ? 'spacer ' + row.firstChild.style.height : row.offsetHeight), top: body?.getBoundingClientRect().top, scroll: document.querySelector('.main-content')?.scrollTop, text: document.querySelector('.main-content')?.innerText.slice(0, 100) })`);
      throw new Error(`timed out waiting for ${what}; the view shows: ${shown}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const round = (ms) => Math.round(ms);

const overviewShown = `() => !!document.querySelector('.overview-table tbody tr[data-row] td')`;
const accountsShown = `() => !!document.querySelector('.accounts-table tbody tr .account-name')`;
const transactionsShown = `() => !!document.querySelector('.transaction-table tbody tr[data-row] .description-text')`;
const summaryShown = `() => !!document.querySelector('.summary-tab .transaction-summary')`;

const app = await startApp({ configToml: TRANSACTIONS_SHOWN });
const { driver } = app;
const results = [];
try {
  for (const [user, documents] of Object.entries(PROFILES)) {
    for (const [command, data] of [['write_finance_data', documents.finance], ['write_transaction_data', documents.transactions]]) {
      const written = await invoke(driver, command, { userName: user, data, password: null });
      if (!written.ok) throw new Error(`${user}: ${command}: ${written.error}`);
    }
  }
  await driver.navigate().refresh();
  for (const [user, documents] of Object.entries(PROFILES)) {
    await waitFor(driver, `return document.querySelectorAll('.user-card').length === ${Object.keys(PROFILES).length}`, 'the landing page');
    await driver.executeScript(
      `[...document.querySelectorAll('.user-card')].find((card) => card.textContent.includes(arguments[0])).click()`,
      user,
    );
    await waitFor(driver, `return !!document.querySelector('.app-layout') && !document.querySelector('.main-content')?.textContent.includes('Laddar...')`, 'the frame');
    const steps = user.startsWith('accounts')
      ? [
          ['Översikt (from Hjälp)', clickNav('Hjälp'), `() => !document.querySelector('.overview')`, clickNav('Översikt'), overviewShown],
          ['Konton (from Hjälp)', clickNav('Hjälp'), `() => !document.querySelector('.accounts')`, clickNav('Konton'), accountsShown],
        ]
      : [
          ['Transaktioner (from Hjälp)', clickNav('Hjälp'), `() => !document.querySelector('.transactions')`, clickNav('Transaktioner'), transactionsShown],
          ...(user === 'descriptions-1mb'
            ? [
                ['tab Sammanfattning', clickPill('Transaktioner'), transactionsShown, clickPill('Sammanfattning'), summaryShown],
                ['tab Transaktioner', clickPill('Sammanfattning'), summaryShown, clickPill('Transaktioner'), transactionsShown],
              ]
            : []),
        ];
    for (const [name, before, ready, action, check] of steps) {
      const times = [];
      for (let run = 0; run < runs; run++) {
        await driver.executeScript(`(${before})()`);
        await waitFor(driver, `return (${ready})()`, `${user}: before ${name}`);
        const time = await driver.executeAsyncScript(TIMED, action, check);
        if (typeof time !== 'number') throw new Error(`${user}: ${name}: ${time}`);
        times.push(time);
      }
      results.push(`  ${user.padEnd(19)} ${name.padEnd(28)} median ${round(median(times))}, fastest ${round(Math.min(...times))}  (${times.map(round).join(' ')})`);
      console.log(results.at(-1));
    }
    const sizes = `${(documents.finance.length / 1024).toFixed(0)} KiB + ${(documents.transactions.length / 1024).toFixed(0)} KiB`;
    console.log(`  ${user.padEnd(19)} (documents ${sizes})`);
    await driver.executeScript(`document.querySelector('.logout-btn').click()`);
  }
} finally {
  await app.close();
}
