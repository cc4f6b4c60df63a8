import { formatCurrency } from '../../lib/currency';
import { importedNames, type ParseResult } from '../../lib/spreadsheetImport';

const PREVIEW_ROWS = 5;

export function ImportPreview({ result }: { result: ParseResult }) {
  const names = importedNames(result);
  const hiddenRows = result.rows.length - PREVIEW_ROWS;
  return (
    <div className="preview-section">
      <h3>Förhandsgranska:</h3>
      <div className="preview-table-container">
        <table className="preview-table">
          <thead>
            <tr>
              <th>Datum</th>
              {names.map((name, column) => (
                <th key={column}>{name}</th>
              ))}
            </tr>
          </thead>
          <tbody>
            {result.rows.slice(0, PREVIEW_ROWS).map((row, index) => (
              <tr key={index}>
                <td>{row.date}</td>
                {names.map((name, column) => {
                  const amount = row.balances.get(name);
                  return <td key={column}>{amount === undefined ? '-' : formatCurrency(amount)}</td>;
                })}
              </tr>
            ))}
            {hiddenRows > 0 && (
              <tr>
                <td colSpan={names.length + 1} style={{ textAlign: 'center', fontStyle: 'italic' }}>
                  ... och {hiddenRows} rader till
                </td>
              </tr>
            )}
          </tbody>
        </table>
      </div>
    </div>
  );
}
