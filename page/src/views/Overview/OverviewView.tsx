import { startTransition, useCallback, useEffect, useMemo, useState } from 'react';
import clsx from 'clsx';
import { ConfirmDialog } from '../../components/ConfirmDialog';
import { useBusyAction } from '../../hooks/useBusyAction';
import type { Account, FinanceData, Snapshot } from '../../lib/documents';
import { forgetPreloaded, preloadView, takePreloaded } from '../../viewPreload';
import { dashboardCards } from '../../lib/dashboardCards';
import { netWorthChanges } from '../../lib/netWorthChanges';
import { longChangeSpan, overviewColumns } from '../../lib/overviewColumns';
import { copiedSnapshotRow, emptySnapshotRow } from '../../lib/snapshotRows';
import type { RowData } from '../../lib/overviewTable';
import { accountsById, calculateTotals } from '../../lib/snapshotTotals';
import { dateOf, idOf, shownText } from '../../lib/fields';
import { LoadError } from '../../components/LoadError';
import { useErrorReport } from '../../components/ErrorBoundary';
import { exportCsv, exportJsonBackup } from '../../services/exportService';
import { deleteSnapshot, loadFinanceData, saveSnapshot } from '../../services/financeService';
import { changedOrReported, type ChangeFailure } from '../reportedChange';
import { ADD_ROW_FAILED, COPY_ROW_FAILED, DELETE_ROW_FAILED } from './changeFailures';
import { DashboardCardsView } from './DashboardCardsView';
import { DiagramView } from './DiagramView';
import { ExportMenu } from './ExportMenu';
import { OverviewTable } from './OverviewTable';
import { useCellEditor } from './useCellEditor';
import './overview.css';

/** The views the overview links to; the frame decides how they are shown. */
type OverviewLink = 'import' | 'accounts';

interface OverviewViewProps {
  onNavigate?: (view: OverviewLink) => void;
}

type Tab = 'tabell' | 'diagram';

interface PendingDelete {
  id: string;
  date: string;
}

interface Loaded {
  accounts: Account[];
  snapshots: Snapshot[];
}

export function OverviewView({ onNavigate }: OverviewViewProps) {
  // the document as the frame read it just before showing the view, if it did
  const [first] = useState(() => takePreloaded<FinanceData>('overview'));
  const [{ accounts, snapshots }, setLoaded] = useState<Loaded>(first ?? { accounts: [], snapshots: [] });
  const [loading, setLoading] = useState(first === undefined);
  // a failed read shows its error in place of the table: never an empty profile
  const [loadError, setLoadError] = useState<{ error: unknown } | null>(null);
  const [exportMenuOpen, setExportMenuOpen] = useState(false);
  const [pendingDelete, setPendingDelete] = useState<PendingDelete>();
  const [tab, setTab] = useState<Tab>('tabell');

  const reload = useCallback(async () => {
    try {
      const data = await loadFinanceData();
      setLoaded({ accounts: data.accounts, snapshots: data.snapshots });
      setLoadError(null);
    } catch (error) {
      console.error('Failed to load data:', error);
      setLoadError({ error });
    }
  }, []);

  useEffect(() => {
    if (first === undefined) void reload().finally(() => setLoading(false));
  }, [reload, first]);

  // Derived once per load, not per keystroke in the open cell.
  const columns = useMemo(() => overviewColumns(accounts), [accounts]);
  const rows = useMemo<RowData[]>(() => {
    const byId = accountsById(accounts);
    const totals = snapshots.map((snapshot) => calculateTotals(snapshot, byId));
    const changes = netWorthChanges(totals.map((item) => item.netWorth));
    return snapshots.map((snapshot, i) => ({ snapshot, totals: totals[i], changes: changes[i] }));
  }, [accounts, snapshots]);
  const cards = useMemo(
    () => dashboardCards(rows.map((row) => row.totals), snapshots.length > 0 ? dateOf(snapshots[0]) : undefined),
    [rows, snapshots],
  );

  const { editor, openCell, setText, keyDown, blur } = useCellEditor(snapshots, columns.editableFields, reload);
  const handlers = useMemo(() => ({ openCell, setText, keyDown, blur }), [openCell, setText, keyDown, blur]);

  // One row action at a time: two new rows started together would get the same date.
  // what a row action throws past its own failure handling ends in the view's error boundary
  const report = useErrorReport();
  const [runRowAction, rowActionBusy] = useBusyAction(async (action: () => Promise<void>) => action().catch(report));

  // A new row is saved by its date, then the table loads again.
  const saveNewRow = (row: Snapshot, failure: ChangeFailure) =>
    runRowAction(async () => {
      if (await changedOrReported(() => saveSnapshot(row), failure)) await reload();
    });

  const addRow = () => saveNewRow(emptySnapshotRow(accounts, snapshots, crypto.randomUUID()), ADD_ROW_FAILED);

  const copyNewestRow = () => saveNewRow(copiedSnapshotRow(snapshots, crypto.randomUUID()), COPY_ROW_FAILED);

  const deletePendingRow = () =>
    runRowAction(async () => {
      if (!pendingDelete) return;
      if (!(await changedOrReported(() => deleteSnapshot(pendingDelete.id), DELETE_ROW_FAILED))) return;
      await reload();
      setPendingDelete(undefined);
    });

  // One export at a time; the menu closes when it has ended, however it ended.
  const [runExport, exportBusy] = useBusyAction(async (action: () => Promise<void>) => {
    try {
      await action();
    } finally {
      setExportMenuOpen(false);
    }
  });

  const showTable = () => {
    // the charts, still reading for an earlier click, are not shown after all
    forgetPreloaded();
    setTab('tabell');
  };

  // The charts read the document by themselves; read first, they are drawn at once with it.
  const showDiagram = () => {
    if (tab === 'diagram') return;
    startTransition(async () => {
      if (await preloadView('diagram', loadFinanceData)) startTransition(() => setTab('diagram'));
    });
  };

  const askToDelete = useCallback(
    (snapshot: Snapshot) => setPendingDelete({ id: idOf(snapshot) ?? '', date: shownText(dateOf(snapshot)) }),
    [],
  );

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

  return (
    <div className="overview">
      <div className="overview-header">
        <h1>Översikt</h1>
        <div className="header-buttons">
          <button type="button" className="header-import-btn" title="Importera data" onClick={() => onNavigate?.('import')}>
            Importera
          </button>
          <ExportMenu
            open={exportMenuOpen}
            onOpenChange={setExportMenuOpen}
            busy={exportBusy}
            onJsonBackup={() => runExport(exportJsonBackup)}
            onCsvExport={() => runExport(() => exportCsv(accounts, snapshots))}
          />
        </div>
      </div>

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

      <div className="tab-and-actions">
        <div className="tab-buttons">
          <button type="button" className={clsx(tab === 'tabell' && 'active')} onClick={showTable}>
            Tabell
          </button>
          <button type="button" className={clsx(tab === 'diagram' && 'active')} onClick={showDiagram}>
            Diagram
          </button>
        </div>
        <div className="table-actions">
          <button
            type="button"
            className="add-account-btn"
            title="Gå till Konton för att lägga till konto"
            onClick={() => onNavigate?.('accounts')}
          >
            + Lägg till konto
          </button>
          <button
            type="button"
            className="copy-row-btn"
            title="Kopiera senaste månadskoll"
            disabled={snapshots.length === 0 || rowActionBusy}
            onClick={copyNewestRow}
          >
            Kopiera senaste raden
          </button>
          <button
            type="button"
            className="add-row-btn"
            title="Lägg till ny månadskoll"
            disabled={accounts.length === 0 || rowActionBusy}
            onClick={addRow}
          >
            + Lägg till rad
          </button>
        </div>
      </div>

      {tab === 'tabell' ? (
        <OverviewTable
          columns={columns}
          rows={rows}
          longChangeSpan={longChangeSpan(snapshots.length)}
          editor={editor}
          handlers={handlers}
          onDelete={askToDelete}
        />
      ) : (
        <DiagramView />
      )}

      {pendingDelete && (
        <ConfirmDialog
          title="Ta bort månadskoll"
          message={`Är du säker på att du vill ta bort månadskollen från ${pendingDelete.date}?`}
          confirmLabel="Ta bort"
          onConfirm={deletePendingRow}
          onCancel={() => setPendingDelete(undefined)}
          busy={rowActionBusy}
        />
      )}
    </div>
  );
}
