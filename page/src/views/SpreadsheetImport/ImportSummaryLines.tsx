import type { ImportSummary } from '../../lib/spreadsheetImport';

export function ImportSummaryLines({ summary }: { summary: ImportSummary }) {
  const { newAccounts, newSnapshots, updatedSnapshots } = summary;
  return (
    <div className="import-summary">
      {newAccounts.length > 0 && (
        <div className="summary-item">
          • {newAccounts.length} nya konton skapas: {newAccounts.join(', ')}
        </div>
      )}
      {newSnapshots > 0 && <div className="summary-item">• {newSnapshots} nya månadskollar skapas</div>}
      {updatedSnapshots > 0 && (
        <div className="summary-item">• {updatedSnapshots} befintliga månadskollar uppdateras</div>
      )}
    </div>
  );
}
