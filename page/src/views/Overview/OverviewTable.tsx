import { memo } from 'react';
import clsx from 'clsx';
import type { Snapshot } from '../../lib/documents';
import type { OpenCell } from '../../lib/cellEditorKeys';
import { formatCurrency } from '../../lib/currency';
import { changeClass, formatChange, type RowChanges } from '../../lib/netWorthChanges';
import { DATE_FIELD, longChangeHeader, type OverviewColumns } from '../../lib/overviewColumns';
import { snapshotAmount, type Totals } from '../../lib/snapshotTotals';
import { CellEditor } from './CellEditor';
import type { CellEditing, EditorState } from './useCellEditor';

export interface TableRow {
  snapshot: Snapshot;
  totals: Totals;
  changes: RowChanges;
}

type EditorHandlers = Pick<CellEditing, 'openCell' | 'setText' | 'keyDown' | 'blur'>;

interface OverviewTableProps {
  columns: OverviewColumns;
  rows: readonly TableRow[];
  longChangeSpan: number;
  editor: EditorState | undefined;
  handlers: EditorHandlers;
  onDelete: (snapshot: Snapshot) => void;
}

// An empty cell for 0 or no amount; totals show 0 as well.
const amountText = (amount: number | undefined) => (amount ? formatCurrency(amount) : '');

export function OverviewTable({ columns, rows, longChangeSpan, editor, handlers, onDelete }: OverviewTableProps) {
  return (
    <div className="table-container">
      <table className="overview-table">
        <thead>
          <tr>
            <th className="section-header sticky-col">Datum</th>
            {columns.assetSpan > 0 && (
              <th className="section-header asset-header" colSpan={columns.assetSpan}>
                Tillgångar
              </th>
            )}
            {columns.liabilitySpan > 0 && (
              <th className="section-header liability-header" colSpan={columns.liabilitySpan}>
                Skulder
              </th>
            )}
            <th className="section-header totals-header" colSpan={columns.totalsSpan}>
              Totalt
            </th>
            <th className="section-header net-header" colSpan={3}>
              Nettoförmögenhet
            </th>
            <th />
          </tr>
          <tr>
            <th className="sticky-col">-</th>
            {columns.assets.map((account) => (
              <th key={account.id} className="account-col">
                {account.name}
              </th>
            ))}
            {columns.hiddenAssetColumn && <th className="account-col ovrigt-col">Övrigt</th>}
            {columns.liabilities.map((account) => (
              <th key={account.id} className="account-col">
                {account.name}
              </th>
            ))}
            {columns.hiddenLiabilityColumn && <th className="account-col ovrigt-col">Övrigt</th>}
            <th className="summary-col">Kontanter</th>
            {columns.equityColumn && <th className="summary-col">Värdepapper</th>}
            <th className="summary-col">Tillgångar</th>
            <th className="summary-col">Skulder</th>
            <th className="summary-col">Netto</th>
            <th className="summary-col">Månadsförändr.</th>
            <th className="summary-col">{longChangeHeader(longChangeSpan)}</th>
            <th className="action-col" />
          </tr>
        </thead>
        <tbody>
          {rows.map((row) => (
            <SnapshotRow
              key={row.snapshot.id}
              row={row}
              columns={columns}
              editor={editor?.cell.snapshotId === row.snapshot.id ? editor : undefined}
              handlers={handlers}
              onDelete={onDelete}
            />
          ))}
        </tbody>
      </table>
    </div>
  );
}

interface SnapshotRowProps {
  row: TableRow;
  columns: OverviewColumns;
  // only the row of the open cell gets the editor, so the others keep their props
  editor: EditorState | undefined;
  handlers: EditorHandlers;
  onDelete: (snapshot: Snapshot) => void;
}

const SnapshotRow = memo(function SnapshotRow({ row, columns, editor, handlers, onDelete }: SnapshotRowProps) {
  const { snapshot, totals, changes } = row;

  function editableCell(field: string, className: string, text: string) {
    const cell: OpenCell = { snapshotId: snapshot.id, field };
    const open = editor?.cell.field === field;
    return (
      <td key={field} className={clsx(className, 'editable-cell')} onClick={() => handlers.openCell(cell)}>
        {open ? (
          <CellEditor
            key={editor.session}
            field={field}
            text={editor.text}
            onTextChange={handlers.setText}
            onKeyDown={handlers.keyDown}
            onBlur={(event) => handlers.blur(editor.session, event)}
          />
        ) : (
          text
        )}
      </td>
    );
  }

  const accountCell = (accountId: string, className: string) =>
    editableCell(accountId, className, amountText(snapshotAmount(snapshot, accountId)));

  return (
    <tr>
      {editableCell(DATE_FIELD, 'sticky-col date-col', snapshot.date)}
      {columns.assets.map((account) => accountCell(account.id, 'amount-col asset-col'))}
      {columns.hiddenAssetColumn && <td className="amount-col ovrigt-cell">{amountText(totals.hiddenAssets)}</td>}
      {columns.liabilities.map((account) => accountCell(account.id, 'amount-col liability-col'))}
      {columns.hiddenLiabilityColumn && (
        <td className="amount-col ovrigt-cell">{amountText(totals.hiddenLiabilities)}</td>
      )}
      <td className="summary-col total-cash">{formatCurrency(totals.cash)}</td>
      {columns.equityColumn && <td className="summary-col total-equity">{formatCurrency(totals.equity)}</td>}
      <td className="summary-col total-assets">{formatCurrency(totals.assets)}</td>
      <td className="summary-col total-liabilities">{formatCurrency(totals.liabilities)}</td>
      <td className="summary-col net-worth">{formatCurrency(totals.netWorth)}</td>
      <td className={clsx('summary-col net-change', changeClass(changes.monthly))}>{formatChange(changes.monthly)}</td>
      <td className={clsx('summary-col net-change-12m', changeClass(changes.long))}>{formatChange(changes.long)}</td>
      <td className="action-col">
        <button type="button" className="delete-row-btn" title="Ta bort månadskoll" onClick={() => onDelete(snapshot)}>
          ×
        </button>
      </td>
    </tr>
  );
});
