// The snapshot table as comma-separated text for a spreadsheet program: one column per asset
// and per liability account (hidden ones included), then the three totals; newest row first.
import type { Account, Snapshot } from './documents';
import { accountsById, calculateTotals, snapshotAmount } from './snapshotTotals';
import { dateOf, idOf, nameOf, recordsIn } from './fields';

const TOTAL_COLUMNS = ['Tillgångar totalt', 'Skulder totalt', 'Nettoförmögenhet'];

// A leading = + - @ would make a spreadsheet program run the text as a formula.
const FORMULA_START = /^[=+\-@]/;
const NEEDS_QUOTES = /[",\r\n]/;

// Free text: kept from running as a formula, and quoted when it holds a separator, a quote or a
// line break, so that it stays one cell.
function textCell(text: string): string {
  const safe = FORMULA_START.test(text) ? `'${text}` : text;
  return NEEDS_QUOTES.test(safe) ? `"${safe.replaceAll('"', '""')}"` : safe;
}

// The shortest text that reads back to the same number: 0.30000000000000004, 1e+21, -50.
function numberCell(value: number): string {
  return String(value);
}

function line(cells: string[]): string {
  return `${cells.join(',')}\n`;
}

export function snapshotCsv(accounts: readonly Account[], snapshots: readonly Snapshot[]): string {
  // entries that are no records are skipped, and a field of another type counts as empty
  const records = recordsIn<Account>(accounts);
  const columns = [
    ...records.filter((account) => account.type === 'asset'),
    ...records.filter((account) => account.type === 'liability'),
  ];
  const byId = accountsById(records);
  const header = line(['Datum', ...columns.map((account) => textCell(nameOf(account))), ...TOTAL_COLUMNS]);
  const rows = recordsIn<Snapshot>(snapshots).map((snapshot) => {
    const amounts = columns.map((account) => {
      const amount = snapshotAmount(snapshot, idOf(account) ?? '');
      return amount === undefined ? '' : numberCell(amount);
    });
    const { assets, liabilities, netWorth } = calculateTotals(snapshot, byId);
    return line([textCell(dateOf(snapshot)), ...amounts, ...[assets, liabilities, netWorth].map(numberCell)]);
  });
  return header + rows.join('');
}
