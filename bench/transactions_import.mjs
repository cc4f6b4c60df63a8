// Bank export import and category suggestion benchmark: `npm run bench` in page/
// (or node --expose-gc bench/transactions_import.mjs [runs] after `npm ci` in page/).
// Bundles the page's parser and suggester with Vite, then times on generated Swedish-looking data:
//  - parsing a 10,000-line export, turning it into transactions and checking them against
//    10,000 stored transactions (half of the export is already stored);
//  - suggestCategories over 10,000 transactions of which half are categorized,
//    once on everyday descriptions and once where every description is distinct.
// Each figure is the median and the fastest of the timed runs, after warm-up runs, each run
// on a collected heap (with --expose-gc, as `npm run bench` gives); the machine's load is
// printed with them, since a shared machine slows the median most.

import { createRequire } from 'node:module';
import { mkdtempSync, rmSync } from 'node:fs';
import { cpus, loadavg, tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { seededRandom } from './seededRandom.mjs';

const runs = Number(process.argv[2] ?? 30);
const pageDir = fileURLToPath(new URL('../page/', import.meta.url));
const outDir = mkdtempSync(join(tmpdir(), 'fickel-bench-'));

async function bundle() {
  const vite = await import(pathToFileURL(createRequire(join(pageDir, 'package.json')).resolve('vite')).href);
  await vite.build({
    configFile: false,
    publicDir: false,
    root: pageDir,
    logLevel: 'warn',
    build: {
      outDir,
      emptyOutDir: true,
      minify: true,
      lib: {
        entry: {
          bankCsvParser: join(pageDir, 'src/lib/bankCsvParser.ts'),
          categorySuggester: join(pageDir, 'src/lib/categorySuggester.ts'),
        },
        formats: ['es'],
      },
    },
  });
  const load = (name) => import(pathToFileURL(join(outDir, `${name}.js`)).href);
  return { parser: await load('bankCsvParser'), suggester: await load('categorySuggester') };
}

const { next, pick } = seededRandom(20240131);

const PLACES = ['Stockholm', 'Göteborg', 'Malmö', 'Uppsala', 'Solna', 'Västerås', 'Örebro', 'Linköping', 'Sundbyberg', 'Nacka'];
const SHOPS = [
  ['ICA MAXI', 'cat-mat'], ['ICA NÄRA', 'cat-mat'], ['MATBUTIKEN', 'cat-mat'], ['LIVSMEDELSHALLEN', 'cat-mat'], ['SALUHALLEN', 'cat-mat'],
  ['BAGERIET', 'cat-mat'], ['VINBUTIKEN', 'cat-noje'], ['KIOSKEN', 'cat-noje'], ['BIOGRAFEN', 'cat-noje'],
  ['RESEKORTET', 'cat-transport'], ['BENSINMACKEN', 'cat-transport'], ['LADDSTATIONEN', 'cat-transport'], ['TÅGRESOR', 'cat-transport'],
  ['APOTEKET', 'cat-halsa'], ['VÅRDCENTRALEN', 'cat-halsa'], ['VARUHUSET CITY', 'cat-klader'], ['KLÄDHUSET', 'cat-klader'],
  ['SKOAFFÄREN', 'cat-klader'], ['BYGGVARUHUSET', 'cat-boende'], ['MÖBELVARUHUSET', 'cat-boende'],
];
const BILLS = [
  ['Bostadsrättsföreningen Solrosen', 'cat-boende', -4850], ['Elbolaget Norr', 'cat-boende', -780], ['Bredband Öst', 'cat-boende', -399],
  ['Hemförsäkring Trygg', 'cat-boende', -189], ['Musiktjänsten', 'cat-noje', -119], ['Filmtjänsten Play', 'cat-noje', -139],
];
const INCOMES = [['LÖN Arbetsgivaren', 'cat-lon', 32500], ['Barnbidrag', 'cat-bidrag', 1250], ['Ränta sparkonto', 'cat-ranta', 42]];
const NAMES = ['Anna', 'Erik', 'Maria', 'Lars', 'Karin', 'Johan', 'Sara', 'Nils', 'Elin', 'Olof'];
const SURNAMES = ['Andersson', 'Johansson', 'Karlsson', 'Nilsson', 'Eriksson', 'Larsson', 'Olsson', 'Persson', 'Svensson', 'Gustafsson'];

// One everyday bank line: card purchases with a date stamp, bills, incomes, Swish payments.
function everydayRow(date) {
  const kind = next();
  if (kind < 0.7) {
    const [shop, category] = pick(SHOPS);
    const stamp = date.slice(2).replaceAll('-', '');
    return { date, description: `Kortköp ${stamp} ${shop} ${pick(PLACES)}`, amount: -Math.round(next() * 150000) / 100, category };
  }
  if (kind < 0.85) {
    const [payee, category, amount] = pick(BILLS);
    return { date, description: `Betalning ${payee}`, amount, category };
  }
  if (kind < 0.93) {
    const [payer, category, amount] = pick(INCOMES);
    return { date, description: payer, amount, category };
  }
  const amount = Math.round((next() - 0.6) * 1000);
  return { date, description: `Swish ${amount < 0 ? 'till' : 'från'} ${pick(NAMES)} ${pick(SURNAMES)}`, amount, category: amount < 0 ? 'cat-noje' : 'cat-aterbetalning' };
}

function dateOfDay(day) {
  return new Date(Date.UTC(2021, 0, 1) + day * 86400000).toISOString().slice(0, 10);
}

// Rows spread over about three years, oldest first as a bank lists them.
function rows(count, makeRow) {
  return Array.from({ length: count }, (_, i) => makeRow(dateOfDay(Math.floor((i * 1100) / count)), i));
}

const swedishAmount = (amount) => {
  const [whole, decimals] = Math.abs(amount).toFixed(2).split('.');
  return `${amount < 0 ? '-' : ''}${whole.replace(/\B(?=(\d{3})+$)/g, ' ')},${decimals}`;
};

function exportText(list) {
  const lines = list.map((row, i) => `${row.date};${row.date};${5484381400 + i};${row.description};${swedishAmount(row.amount)};0,00`);
  return ['Bokföringsdatum;Valutadatum;Verifikationsnummer;Text;Belopp;Saldo', ...lines].join('\r\n');
}

function asTransactions(list, categorizedShare) {
  return list.map((row, i) => ({
    id: `t-${i}`,
    date: row.date,
    amount: row.amount,
    description: row.description,
    accountId: 'lonekonto',
    ...(next() < categorizedShare ? { categoryId: row.category } : {}),
  }));
}

function time(label, work) {
  for (let i = 0; i < 3; i++) work();
  const times = [];
  for (let i = 0; i < runs; i++) {
    // Each run starts on a collected heap, as an import does after the user's pause, and
    // pays for the collections its own garbage causes, not for the garbage of earlier runs.
    global.gc?.();
    const start = process.hrtime.bigint();
    work();
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
  }
  times.sort((a, b) => a - b);
  const median = times[Math.floor(times.length / 2)];
  console.log(`${label.padEnd(58)} median ${median.toFixed(1).padStart(7)} ms   fastest ${times[0].toFixed(1).padStart(7)} ms`);
}

const { parser, suggester } = await bundle();
console.log(`${cpus().length} × ${cpus()[0].model}, load average ${loadavg().map((load) => load.toFixed(1)).join(' ')}`);
try {
  // The export's older half is already stored, beside 5,000 older transactions.
  const exported = rows(10000, everydayRow);
  const older = rows(5000, everydayRow).map((row) => ({ ...row, date: row.date.replace(/^20/, '19') }));
  const stored = asTransactions([...exported.slice(0, 5000), ...older], 0.5);
  const text = exportText(exported);
  console.log(`export: ${exported.length} lines, ${(text.length / 1024).toFixed(0)} KiB; stored: ${stored.length} transactions`);

  const check = parser.findDuplicates(parser.toImportedTransactions(parser.parseBankCsv(text).transactions, 'lonekonto'), stored);
  console.log(`duplicates found: ${check.length}`);
  time('parseBankCsv (10,000 lines)', () => parser.parseBankCsv(text));
  const parsed = parser.parseBankCsv(text).transactions;
  time('toImportedTransactions (10,000 rows)', () => parser.toImportedTransactions(parsed, 'lonekonto'));
  const imported = parser.toImportedTransactions(parsed, 'lonekonto');
  time('findDuplicates (10,000 against 10,000)', () => parser.findDuplicates(imported, stored));
  time('all three, as the import dialog calls them', () =>
    parser.findDuplicates(parser.toImportedTransactions(parser.parseBankCsv(text).transactions, 'lonekonto'), stored));
  // For scale: Node builds each random UUID as a rope of some twenty pieces (about 480 bytes
  // held per id), which the collector must copy; the web view makes them natively.
  time('10,000 crypto.randomUUID() in Node, for scale', () => Array.from({ length: 10000 }, () => crypto.randomUUID()));
  // For scale: the page reads the stored document with JSON.parse on every load.
  const storedText = JSON.stringify({ version: 1, data: { transactions: stored, categories: [] } }, null, 2);
  time(`JSON.parse of the stored document (${(storedText.length / 1024).toFixed(0)} KiB), for scale`, () => JSON.parse(storedText));

  const everyday = asTransactions(rows(10000, everydayRow), 0.5);
  console.log(`suggestions on everyday descriptions: ${suggester.suggestCategories(everyday).size} of ${everyday.filter((t) => !t.categoryId).length} uncategorized`);
  time('suggestCategories (10,000, half categorized, everyday)', () => suggester.suggestCategories(everyday));

  // Every description distinct and each sharing one word with thousands of others: the
  // token index then finds many groups, and the work grows with the square of the count.
  const distinct = asTransactions(
    rows(10000, (date, i) => {
      const row = everydayRow(date);
      return { ...row, description: `Swish till ${pick(NAMES)} ${pick(SURNAMES)} ref${String.fromCharCode(97 + (i % 26), 97 + ((i / 26) % 26 | 0), 97 + ((i / 676) % 26 | 0))}` };
    }),
    0.5,
  );
  console.log(`suggestions on distinct descriptions: ${suggester.suggestCategories(distinct).size}`);
  time('suggestCategories (10,000, half categorized, all distinct)', () => suggester.suggestCategories(distinct));

  global.gc?.();
  const before = process.memoryUsage().heapUsed;
  const kept = parser.parseBankCsv(text);
  global.gc?.();
  console.log(`heap held by one parse result: ${((process.memoryUsage().heapUsed - before) / 1048576).toFixed(1)} MiB (${kept.transactions.length} rows)`);
} finally {
  rmSync(outDir, { recursive: true, force: true });
}
