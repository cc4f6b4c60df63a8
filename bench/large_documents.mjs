// Document commands in the real program, under a display:
//   xvfb-run -a node bench/large_documents.mjs [runs]
// Starts build/fickel-automation through WebDriver with a temporary HOME, stores a
// generated profile (ten years of bank rows as the page writes them, two-space JSON
// grown to 4.45 MB; ten years of monthly snapshots of fifteen accounts, compact as the
// native benchmark makes them; both in the version-1 envelope) and times
// window.__fickel.invoke → answer on the page's own clock. The page's clock counts
// whole milliseconds, so a run of a small command times a batch of calls and reports
// the time per call. Each command runs once untimed first; then median and range.

import { mkdir, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { startApp } from '../tests/e2e/harness.mjs';

const runs = Math.max(7, Number(process.argv[2] ?? 9));
const userName = 'Hushållet';

const pad = (n) => String(n).padStart(2, '0');
const accountIds = Array.from({ length: 15 }, (_, a) => `konto-${a}`);

function financeDocument() {
  const accounts = accountIds.map((id, a) => ({
    id,
    name: `Konto ${a}`,
    type: a < 12 ? 'asset' : 'liability',
    ...(a < 12 ? { subtype: a < 6 ? 'cash' : 'equity' } : {}),
    order: a,
  }));
  const snapshots = [];
  for (let month = 119; month >= 0; month--) {
    snapshots.push({
      id: crypto.randomUUID(),
      date: `${2015 + Math.floor(month / 12)}-${pad((month % 12) + 1)}-05`,
      balances: accountIds.map((accountId, a) => ({ accountId, amount: Math.round(1000.5 * (a + 1) + month * 37.25) })),
    });
  }
  return JSON.stringify({ version: 1, data: { accounts, balances: [], snapshots } });
}

const shops = ['ICA Kvantum Östermalm', 'Coop Hägersten', 'SL Åkeshov', 'Systembolaget Väsby', 'Apotek Hjärtat'];
const categories = ['cat-mat', 'cat-transport', 'cat-noje', 'cat-boende', 'cat-halsa', 'cat-lon'];

function transaction(i) {
  const day = new Date(Date.UTC(2025, 0, 1) - Math.floor(i / 7) * 86_400_000);
  const row = {
    id: crypto.randomUUID(),
    date: `${day.getUTCFullYear()}-${pad(day.getUTCMonth() + 1)}-${pad(day.getUTCDate())}`,
    amount: i % 40 === 0 ? 32_500 : -Math.round((i * 7919) % 250_000) / 100,
    description: `Kortköp ${shops[i % shops.length]} ${1000 + (i % 9000)}`,
    accountId: accountIds[i % 6],
  };
  if (i % 3 !== 0) row.categoryId = categories[i % categories.length];
  return row;
}

// As many rows as bring the page's text of the document to about the size.
function transactionDocument(targetBytes) {
  const text = (transactions) => JSON.stringify({ version: 1, data: { transactions, categories: [] } }, null, 2);
  const transactions = Array.from({ length: 1000 }, (_, i) => transaction(i));
  const bytesPerRow = Buffer.byteLength(text(transactions), 'utf8') / transactions.length;
  while (transactions.length < Math.round(targetBytes / bytesPerRow)) transactions.push(transaction(transactions.length));
  return text(transactions);
}

const finance = financeDocument();
const transactions = transactionDocument(4.45e6);
const bytes = (text) => Buffer.byteLength(text, 'utf8');
console.log(`finance document ${(bytes(finance) / 1000).toFixed(0)} KB, ` +
  `transaction document ${(bytes(transactions) / 1e6).toFixed(2)} MB ` +
  `(${JSON.parse(transactions).data.transactions.length} transactions)`);

// One timed run in the page: `batch` calls one after the other, the time per call. The
// last answer is checked so that the work was really done.
async function timeCall(driver, name, args, batch, check) {
  const { ms, ok, value } = await driver.executeAsyncScript(
    `const done = arguments[arguments.length - 1];
     const [name, args, batch] = arguments;
     if (args.data === '__document__') args.data = window.__benchDocument;
     (async () => {
       const started = performance.now();
       let value;
       for (let i = 0; i < batch; i++) value = await window.__fickel.invoke(name, args);
       return { ms: (performance.now() - started) / batch, value };
     })().then(
       ({ ms, value }) => done({ ms, ok: true, value: typeof value === 'string' ? value.length : value }),
       (error) => done({ ms: 0, ok: false, value: String(error) }));`,
    name,
    args,
    batch,
  );
  if (!ok || !check(value)) throw new Error(`${name} answered ${JSON.stringify(value)}`);
  return ms;
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const app = await startApp();
try {
  const profile = path.join(app.dataDir, 'users', userName);
  await mkdir(profile, { recursive: true });
  await writeFile(path.join(profile, 'balances.json'), finance);
  await writeFile(path.join(profile, 'transactions.json'), transactions);
  await app.driver.executeScript('window.__benchDocument = arguments[0];', transactions);

  const measures = [
    ['read_transaction_data', { userName, password: null }, 1, (length) => length === transactions.length],
    ['write_transaction_data', { userName, data: '__document__', password: null }, 1, (value) => value === null],
    ['read_finance_data', { userName, password: null }, 20, (length) => length === finance.length],
    ['get_ui_config', {}, 200, (value) => value && typeof value.show_transactions === 'boolean'],
  ];
  for (const [name, args, batch, check] of measures) {
    await timeCall(app.driver, name, args, batch, check);
    const times = [];
    for (let run = 0; run < runs; run++) times.push(await timeCall(app.driver, name, args, batch, check));
    const per = batch > 1 ? `, each run ${batch} calls` : '';
    console.log(`${name.padEnd(24)} median ${median(times).toFixed(2)} ms ` +
      `(min ${Math.min(...times).toFixed(2)}, max ${Math.max(...times).toFixed(2)}; ${runs} runs${per})`);
  }
} finally {
  await app.close();
}
