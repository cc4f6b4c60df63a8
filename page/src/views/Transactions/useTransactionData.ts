import { useCallback, useEffect, useState, type Dispatch, type SetStateAction } from 'react';
import type { TransactionData } from '../../lib/documents';
import { useBusyAction } from '../../hooks/useBusyAction';
import { loadTransactionData } from '../../services/transactionService';
import { useErrorReport } from '../../components/ErrorBoundary';
import { usableRecords } from '../../lib/fields';
import { LOAD_FAILED } from './changeFailures';
import { takePreloaded } from '../../viewPreload';

const NOTHING_LOADED: TransactionData = { accounts: [], transactions: [], categories: [] };

export interface TransactionDataState {
  loaded: TransactionData;
  // true until the first load has ended
  loading: boolean;
  // a failed read shows its error in place of the view: never an empty profile
  loadError: { error: unknown } | null;
  selectedAccounts: ReadonlySet<string>;
  setSelectedAccounts: Dispatch<SetStateAction<ReadonlySet<string>>>;
  // runs one change at a time, its fresh load included; `busy` while one runs
  runChange: (change: () => Promise<void>) => Promise<void>;
  busy: boolean;
  reload: () => Promise<void>;
}

// A selection that holds an id stays, so accounts that appear later are not selected.
function selectionAfterLoad(selected: ReadonlySet<string>, next: TransactionData): ReadonlySet<string> {
  const ids = usableRecords(next.accounts).map((account) => account.id);
  return selected.size === 0 && ids.length > 0 ? new Set(ids) : selected;
}

// The view's documents, loaded when it is shown and again after each change, and the accounts
// the filter selects.
export function useTransactionData(): TransactionDataState {
  // the documents as the frame read them just before showing the view, if it did
  const [first] = useState(() => takePreloaded<TransactionData>('transaktioner'));
  const [loaded, setLoaded] = useState<TransactionData>(first ?? NOTHING_LOADED);
  const [loading, setLoading] = useState(first === undefined);
  const [loadError, setLoadError] = useState<{ error: unknown } | null>(null);
  const [selectedAccounts, setSelectedAccounts] = useState<ReadonlySet<string>>(() =>
    selectionAfterLoad(new Set(), first ?? NOTHING_LOADED),
  );

  // Every change reads and rewrites the whole document, so one runs at a time, its fresh load included.
  // What a change throws past its own failure handling ends in the view's error boundary.
  const report = useErrorReport();
  const [runChange, busy] = useBusyAction((change: () => Promise<void>) => change().catch(report));

  const reload = useCallback(async () => {
    try {
      const next = await loadTransactionData();
      setLoaded(next);
      setLoadError(null);
      setSelectedAccounts((selected) => selectionAfterLoad(selected, next));
    } catch (error) {
      console.error(LOAD_FAILED, error);
      setLoadError({ error });
    } finally {
      setLoading(false);
    }
  }, []);

  // The load may store missing default categories, so it runs as a change too.
  useEffect(() => {
    if (first === undefined) void runChange(reload);
  }, [runChange, reload, first]);

  return { loaded, loading, loadError, selectedAccounts, setSelectedAccounts, runChange, busy, reload };
}
