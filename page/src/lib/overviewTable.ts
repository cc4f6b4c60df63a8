// The columns of the overview table from the date to the long change, each with its header,
// classes and cell text, and the widths that keep the columns still while rows come and go.
import type { Account, Snapshot } from './documents';
import { dateOf, idOf, nameOf, recordKeys, SHORT_TEXT_LENGTH, shownText } from './fields';
import { formatCurrency } from './currency';
import { changeClass, formatChange, type RowChanges } from './netWorthChanges';
import { DATE_FIELD, longChangeHeader, type OverviewColumns } from './overviewColumns';
import { snapshotAmount, type Totals } from './snapshotTotals';

export interface RowData {
  snapshot: Snapshot;
  totals: Totals;
  changes: RowChanges;
}

export interface TableColumn {
  key: string;
  header: string;
  headerClass: string;
  cellClass: string;
  // the editable field of the column's cells: "date" or an account id
  field?: string;
  text: (row: RowData) => string;
  sign?: (row: RowData) => 'positive' | 'negative';
}

// An empty cell for 0 or no amount; the totals show 0 as well.
const amountText = (amount: number | undefined) => (amount ? formatCurrency(amount) : '');

export function tableColumns(columns: OverviewColumns, longChangeSpan: number): TableColumn[] {
  const editable = new Set(columns.editableFields.slice(1));
  // Only the first column of an id edits its entry; an account without a usable id shows no amount.
  const account = (key: string, record: Account, cellClass: string): TableColumn => {
    const id = idOf(record) ?? '';
    const field = editable.delete(id) ? id : undefined;
    return {
      key: `account${key}`,
      header: shownText(nameOf(record)),
      headerClass: 'account-col',
      cellClass,
      field,
      text: (row) => amountText(snapshotAmount(row.snapshot, id)),
    };
  };
  const accountKeys = recordKeys([...columns.assets, ...columns.liabilities]);
  const assetKeys = accountKeys.slice(0, columns.assets.length);
  const liabilityKeys = accountKeys.slice(columns.assets.length);
  const hidden = (key: string, sum: (totals: Totals) => number): TableColumn => ({
    key,
    header: 'Övrigt',
    headerClass: 'account-col ovrigt-col',
    cellClass: 'amount-col ovrigt-cell',
    text: (row) => amountText(sum(row.totals)),
  });
  const total = (key: string, header: string, cellClass: string, value: (totals: Totals) => number): TableColumn => ({
    key,
    header,
    headerClass: 'summary-col',
    cellClass: `summary-col ${cellClass}`,
    text: (row) => formatCurrency(value(row.totals)),
  });
  const change = (key: string, header: string, cellClass: string, value: (changes: RowChanges) => number | undefined) => ({
    key,
    header,
    headerClass: 'summary-col',
    cellClass: `summary-col ${cellClass}`,
    text: (row: RowData) => formatChange(value(row.changes)),
    sign: (row: RowData) => changeClass(value(row.changes)),
  });
  return [
    {
      key: DATE_FIELD,
      header: '-',
      headerClass: 'sticky-col',
      cellClass: 'sticky-col date-col',
      field: DATE_FIELD,
      text: (row) => shownText(dateOf(row.snapshot), SHORT_TEXT_LENGTH),
    },
    ...columns.assets.map((a, i) => account(assetKeys[i], a, 'amount-col asset-col')),
    ...(columns.hiddenAssetColumn ? [hidden('hidden-assets', (t) => t.hiddenAssets)] : []),
    ...columns.liabilities.map((a, i) => account(liabilityKeys[i], a, 'amount-col liability-col')),
    ...(columns.hiddenLiabilityColumn ? [hidden('hidden-liabilities', (t) => t.hiddenLiabilities)] : []),
    total('cash', 'Kontanter', 'total-cash', (t) => t.cash),
    ...(columns.equityColumn ? [total('equity', 'Värdepapper', 'total-equity', (t) => t.equity)] : []),
    total('assets', 'Tillgångar', 'total-assets', (t) => t.assets),
    total('liabilities', 'Skulder', 'total-liabilities', (t) => t.liabilities),
    total('net-worth', 'Netto', 'net-worth', (t) => t.netWorth),
    change('monthly', 'Månadsförändr.', 'net-change', (c) => c.monthly),
    change('long', longChangeHeader(longChangeSpan), 'net-change-12m', (c) => c.long),
  ];
}

// Per column, the length in characters of its longest cell text over all rows. The table
// shows only the rows in view; a column at least this wide does not change its width when
// other rows come into view.
export function longestTexts(texts: readonly (readonly string[])[], columnCount: number): number[] {
  const longest = new Array<number>(columnCount).fill(0);
  for (const row of texts) {
    row.forEach((text, column) => {
      longest[column] = Math.max(longest[column], text.length);
    });
  }
  return longest;
}
