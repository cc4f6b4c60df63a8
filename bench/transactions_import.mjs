// Bank export import and category suggestion benchmark: `npm run bench` in page/
// (or node --expose-gc bench/transactions_import.mjs [runs] after `npm ci` in page/).
// Bundles the page's parser and suggester with Vite, then times on generated Swedish-looking data:
//  - parsing a 10,000-line export, turning it into transactions and checking them against
//    10,000 stored transactions (half of the export is already stored);
//  - suggestCategories over 10,000 transactions of which half are categorized,
//    once on everyday descriptions and once where every description is distinct.
// Each figure is the median and the fastest of the timed runs; the machine's load is printed
// with them, since a shared machine slows the median most.

import { NAMES, SURNAMES, asTransactions, everydayRow, exportText, pick, rows } from './bankExport.mjs';
import { timer, withPageModules } from './pageModules.mjs';

const time = timer(Number(process.argv[2] ?? 30));

await withPageModules(['bankCsvParser', 'categorySuggester'], ({ bankCsvParser: parser, categorySuggester: suggester }) => {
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
});
