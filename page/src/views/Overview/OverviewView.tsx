import { useMemo } from 'react';
import { ConfirmDialog } from '../../components/ConfirmDialog';
import { LoadError } from '../../components/LoadError';
import { longChangeSpan } from '../../lib/overviewColumns';
import { DashboardCardsView } from './DashboardCardsView';
import { DiagramView } from './DiagramView';
import { OverviewHeader } from './OverviewHeader';
import { OverviewTable } from './OverviewTable';
import { OverviewToolbar } from './OverviewToolbar';
import { useCellEditor } from './useCellEditor';
import { useOverviewData } from './useOverviewData';
import { useOverviewExports } from './useOverviewExports';
import { useOverviewTab } from './useOverviewTab';
import { useSnapshotRowActions } from './useSnapshotRowActions';
import './overview.css';

/** The views the overview links to; the frame decides how they are shown. */
type OverviewLink = 'import' | 'accounts';

interface OverviewViewProps {
  onNavigate?: (view: OverviewLink) => void;
}

export function OverviewView({ onNavigate }: OverviewViewProps) {
  const { accounts, snapshots, loading, loadError, show, columns, rows, cards } = useOverviewData();
  const { editor, openCell, setText, keyDown, blur } = useCellEditor(snapshots, columns.editableFields, show);
  const handlers = useMemo(() => ({ openCell, setText, keyDown, blur }), [openCell, setText, keyDown, blur]);
  const rowActions = useSnapshotRowActions(accounts, snapshots, show);
  const exports = useOverviewExports(accounts, snapshots);
  const { tab, showTable, showDiagram } = useOverviewTab();

  if (loading) {
    return <div className="overview">Laddar...</div>;
  }

  if (loadError !== null) {
    return (
      <div className="overview">
        <h1>Översikt</h1>
        <LoadError error={loadError.error} />
      </div>
    );
  }

  const { pendingDelete } = rowActions;
  return (
    <div className="overview">
      <OverviewHeader onImport={() => onNavigate?.('import')} exports={exports} />

      <DashboardCardsView cards={cards} />

      {accounts.length === 0 && (
        <p className="no-accounts-message">
          Inga konton ännu. Skapa konton under{' '}
          <button type="button" className="inline-link" onClick={() => onNavigate?.('accounts')}>
            "Konton"-fliken
          </button>{' '}
          för att komma igång.
        </p>
      )}

      <OverviewToolbar
        tab={tab}
        onShowTable={showTable}
        onShowDiagram={showDiagram}
        onAddAccount={() => onNavigate?.('accounts')}
        canCopyRow={snapshots.length > 0 && !rowActions.busy}
        canAddRow={accounts.length > 0 && !rowActions.busy}
        onCopyRow={rowActions.copyNewestRow}
        onAddRow={rowActions.addRow}
      />

      {tab === 'tabell' ? (
        <OverviewTable
          columns={columns}
          rows={rows}
          longChangeSpan={longChangeSpan(snapshots.length)}
          editor={editor}
          handlers={handlers}
          onDelete={rowActions.askToDelete}
        />
      ) : (
        <DiagramView />
      )}

      {pendingDelete && (
        <ConfirmDialog
          title="Ta bort månadskoll"
          message={`Är du säker på att du vill ta bort månadskollen från ${pendingDelete.date}?`}
          confirmLabel="Ta bort"
          onConfirm={rowActions.deletePendingRow}
          onCancel={rowActions.cancelDelete}
          busy={rowActions.busy}
        />
      )}
    </div>
  );
}
