// Both imports at their largest accepted paste, 100,000 rows each: `npm run bench:imports` in
// page/ (or node --expose-gc bench/large_imports.mjs [runs] after `npm ci` in page/).
//  - spreadsheet: 100,000 dated rows of six accounts with grouped Swedish amounts, pasted
//    as tab-separated and as comma-separated text into a profile of 120 snapshots: the parse
//    and summary that every change of the text runs, and the merge that "Importera" runs;
//  - bank export: 100,000 lines, half of them already among 20,000 stored transactions: the
//    preview (parse, duplicates, its counts) and the merge that the import saves.
// Each figure is the median and the fastest of the timed runs.

import { asTransactions, everydayRow, exportText, rows } from './bankExport.mjs';
import { timer, withPageModules } from './pageModules.mjs';
import { seededRandom } from './seededRandom.mjs';

const time = timer(Number(process.argv[2] ?? 7), 1);
const ROWS = 100000;
const { next } = seededRandom(20251105);

const NAMES = ['Sparkonto', 'Lönekonto', 'Buffert', 'ISK', 'Bolån', 'Billån'];
const day = (index) => new Date(Date.UTC(1760, 0, 5) + index * 86400000).toISOString().slice(0, 10);
const grouped = (amount) => amount.toFixed(2).replace(/\B(?=(\d{3})+\.)/g, ' ').replace('.', ',');

function sheetText(separator, cell) {
  const lines = [['Datum', ...NAMES].join(separator)];
  for (let i = 0; i < ROWS; i++) {
    const cells = NAMES.map(() => cell(Math.round(next() * 300000000) / 100));
    lines.push([day(i), ...cells].join(separator));
  }
  return lines.join('\n');
}

await withPageModules(['spreadsheetImport', 'bankImportPreview', 'transactionRules'], (page) => {
  const { applyImport, defaultChoices, parseSpreadsheet, summarizeImport } = page.spreadsheetImport;
  const stored = {
    accounts: NAMES.slice(0, 4).map((name, i) => ({ id: `konto-${i}`, name, type: 'asset', subtype: 'cash' })),
    balances: [],
    snapshots: Array.from({ length: 120 }, (_, i) => ({
      id: `s-${i}`,
      date: day(ROWS - 1 - i * 30),
      balances: [0, 1, 2, 3].map((a) => ({ accountId: `konto-${a}`, amount: a * 1000 })),
    })),
  };
  for (const [label, text] of [
    ['tab-separated', sheetText('\t', grouped)],
    ['comma-separated', sheetText(',', (amount) => String(amount))],
  ]) {
    const { result, error } = parseSpreadsheet(text);
    if (error) throw new Error(error);
    console.log(`${label}: ${(text.length / 1048576).toFixed(1)} MiB, ${result.rows.length} rows`);
    time(`spreadsheet ${label}: parse and summary`, () => summarizeImport(parseSpreadsheet(text).result, stored.accounts, stored.snapshots));
    const choices = defaultChoices(summarizeImport(result, stored.accounts, stored.snapshots).newAccounts);
    let id = 0;
    time(`spreadsheet ${label}: applyImport`, () => applyImport(stored, result, choices, () => `ny-${++id}`));
  }

  const { parseImport, previewInfo, withoutDuplicates } = page.bankImportPreview;
  const exported = rows(ROWS, everydayRow);
  const older = rows(ROWS / 10, everydayRow).map((row) => ({ ...row, date: row.date.replace(/^20/, '19') }));
  const transactions = asTransactions([...exported.slice(0, ROWS / 10), ...older], 0.5);
  const text = exportText(exported);
  console.log(`bank export: ${(text.length / 1048576).toFixed(1)} MiB, ${exported.length} lines; stored: ${transactions.length}`);
  const preview = () => {
    const parsed = parseImport(text, 'lonekonto');
    const shown = withoutDuplicates(parsed.imported, transactions);
    previewInfo(shown.preview);
    return shown.preview;
  };
  time('bank export: preview (parse, duplicates, counts)', preview);
  const previewed = preview();
  const data = { accounts: [], categories: [], transactions };
  time('bank export: withTransactions (the import)', () => page.transactionRules.withTransactions(data, previewed));
});
