import clsx from 'clsx';
import type { OverviewTab } from './useOverviewTab';

interface OverviewToolbarProps {
  tab: OverviewTab;
  onShowTable: () => void;
  onShowDiagram: () => void;
  onAddAccount: () => void;
  // copying needs a row, a new row needs an account; neither while a row action runs
  canCopyRow: boolean;
  canAddRow: boolean;
  onCopyRow: () => void;
  onAddRow: () => void;
}

// The tabs of table and charts, and the actions on the table's rows.
export function OverviewToolbar({
  tab,
  onShowTable,
  onShowDiagram,
  onAddAccount,
  canCopyRow,
  canAddRow,
  onCopyRow,
  onAddRow,
}: OverviewToolbarProps) {
  return (
    <div className="tab-and-actions">
      <div className="tab-buttons">
        <button type="button" className={clsx(tab === 'tabell' && 'active')} onClick={onShowTable}>
          Tabell
        </button>
        <button type="button" className={clsx(tab === 'diagram' && 'active')} onClick={onShowDiagram}>
          Diagram
        </button>
      </div>
      <div className="table-actions">
        <button type="button" className="add-account-btn" title="Gå till Konton för att lägga till konto" onClick={onAddAccount}>
          + Lägg till konto
        </button>
        <button
          type="button"
          className="copy-row-btn"
          title="Kopiera senaste månadskoll"
          disabled={!canCopyRow}
          onClick={onCopyRow}
        >
          Kopiera senaste raden
        </button>
        <button type="button" className="add-row-btn" title="Lägg till ny månadskoll" disabled={!canAddRow} onClick={onAddRow}>
          + Lägg till rad
        </button>
      </div>
    </div>
  );
}
