// The snapshot table as comma-separated text for a spreadsheet program: one column per asset
// and per liability account (hidden ones included), then the three totals; one row per snapshot,
// in the order given.
import type { Account, Snapshot } from './documents';
import { guardFormula } from './formulaGuard';
import { accountsById, calculateTotals, storedAmount } from './snapshotTotals';
import { dateOf, idOf, nameOf, recordsIn } from './fields';

const TOTAL_COLUMNS = ['Tillgångar totalt', 'Skulder totalt', 'Nettoförmögenhet'];

// A tab is quoted too: the import takes a tab outside quotes for its separator.
const NEEDS_QUOTES = /[",\t\r\n]/;

// Free text: kept from running as a formula, and quoted when it holds a separator, a quote or a
// line break, so that it stays one cell.
function textCell(text: string): string {
  const safe = guardFormula(text);
  return NEEDS_QUOTES.test(safe) ? `"${safe.replaceAll('"', '""')}"` : safe;
}

// A number as the shortest text that reads back to it: 0.30000000000000004, 1e+21, -50. A
// document from elsewhere may hold text where an amount belongs; that is written as text.
function amountCell(value: unknown): string {
  return typeof value === 'number' ? String(value) : textCell(String(value));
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
    // text where a number belongs is written as text rather than dropped; the totals count numbers only
    const amounts = columns.map((account) => {
      const amount = storedAmount(snapshot, idOf(account) ?? '');
      return amount === undefined || amount === null ? '' : amountCell(amount);
    });
    const { assets, liabilities, netWorth } = calculateTotals(snapshot, byId);
    return line([textCell(dateOf(snapshot)), ...amounts, ...[assets, liabilities, netWorth].map(amountCell)]);
  });
  return header + rows.join('');
}
