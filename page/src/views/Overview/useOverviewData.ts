import { useCallback, useEffect, useMemo, useState } from 'react';
import type { Account, FinanceData, Snapshot } from '../../lib/documents';
import { dashboardCards } from '../../lib/dashboardCards';
import { dateOf } from '../../lib/fields';
import { netWorthChanges } from '../../lib/netWorthChanges';
import { overviewColumns } from '../../lib/overviewColumns';
import type { RowData } from '../../lib/overviewTable';
import { accountsById, calculateTotals } from '../../lib/snapshotTotals';
import { loadFinanceData } from '../../services/financeService';
import { takePreloaded } from '../../viewPreload';

interface Loaded {
  accounts: Account[];
  snapshots: Snapshot[];
}

// The finance document of the overview, and what the table and the cards derive from it.
export function useOverviewData() {
  // the document as the frame read it just before showing the view, if it did
  const [first] = useState(() => takePreloaded<FinanceData>('overview'));
  const [{ accounts, snapshots }, setLoaded] = useState<Loaded>(first ?? { accounts: [], snapshots: [] });
  const [loading, setLoading] = useState(first === undefined);
  // a failed read shows its error in place of the table: never an empty profile
  const [loadError, setLoadError] = useState<{ error: unknown } | null>(null);

  // a document as a change answers it, or as read
  const show = useCallback((data: FinanceData) => {
    setLoaded({ accounts: data.accounts, snapshots: data.snapshots });
    setLoadError(null);
  }, []);

  const reload = useCallback(async () => {
    try {
      show(await loadFinanceData());
    } catch (error) {
      console.error('Failed to load data:', error);
      setLoadError({ error });
    }
  }, [show]);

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

  return { accounts, snapshots, loading, loadError, show, columns, rows, cards };
}
