import clsx from 'clsx';
import type { Transaction } from '../../lib/documents';
import { formatCurrency } from '../../lib/currency';
import { PREVIEW_TABLE_ROWS, moreRowsText, previewInfo } from '../../lib/bankImportPreview';

// What an import would save: the first rows in preview order and a row naming the rest.
export function ImportPreviewTable({ preview }: { preview: readonly Transaction[] }) {
  const more = moreRowsText(preview.length);
  return (
    <div className="preview-section">
      <h3>Förhandsgranskning</h3>
      <p className="preview-info">{previewInfo(preview)}</p>
      <div className="preview-table-container">
        <table className="preview-table">
          <thead>
            <tr>
              <th>Datum</th>
              <th>Beskrivning</th>
              <th className="amount-col">Belopp</th>
            </tr>
          </thead>
          <tbody>
            {preview.slice(0, PREVIEW_TABLE_ROWS).map((transaction) => (
              <tr key={transaction.id}>
                <td>{transaction.date}</td>
                <td className="description-col">
                  <div className="description-text">{transaction.description}</div>
                </td>
                <td className={clsx('amount-col', transaction.amount >= 0 ? 'positive' : 'negative')}>
                  {formatCurrency(transaction.amount)}
                </td>
              </tr>
            ))}
            {more !== null && (
              <tr className="more-rows">
                <td colSpan={3}>{more}</td>
              </tr>
            )}
          </tbody>
        </table>
      </div>
    </div>
  );
}
