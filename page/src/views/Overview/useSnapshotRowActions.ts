import { useCallback, useState } from 'react';
import { useErrorReport } from '../../components/ErrorBoundary';
import { useBusyAction } from '../../hooks/useBusyAction';
import type { Account, FinanceData, Snapshot } from '../../lib/documents';
import { dateOf, idOf, shownText } from '../../lib/fields';
import { copiedSnapshotRow, emptySnapshotRow } from '../../lib/snapshotRows';
import { deleteSnapshot, saveSnapshot } from '../../services/financeService';
import { changedOrReported, type ChangeFailure } from '../reportedChange';
import { ADD_ROW_FAILED, COPY_ROW_FAILED, DELETE_ROW_FAILED } from './changeFailures';

export interface PendingDelete {
  id: string;
  date: string;
}

// Adding, copying and deleting whole rows of the table; the table then shows the document
// as the change answers it.
export function useSnapshotRowActions(accounts: Account[], snapshots: Snapshot[], show: (data: FinanceData) => void) {
  const [pendingDelete, setPendingDelete] = useState<PendingDelete>();

  // One row action at a time: two new rows started together would get the same date.
  // what a row action throws past its own failure handling ends in the view's error boundary
  const report = useErrorReport();
  const [runRowAction, busy] = useBusyAction(async (action: () => Promise<void>) => action().catch(report));

  // A new row is saved by its date.
  const saveNewRow = (row: Snapshot, failure: ChangeFailure) =>
    runRowAction(async () => {
      await changedOrReported(async () => show(await saveSnapshot(row)), failure);
    });

  const addRow = () => saveNewRow(emptySnapshotRow(accounts, snapshots, crypto.randomUUID()), ADD_ROW_FAILED);

  const copyNewestRow = () => saveNewRow(copiedSnapshotRow(snapshots, crypto.randomUUID()), COPY_ROW_FAILED);

  const askToDelete = useCallback(
    (snapshot: Snapshot) => setPendingDelete({ id: idOf(snapshot) ?? '', date: shownText(dateOf(snapshot)) }),
    [],
  );

  const deletePendingRow = () =>
    runRowAction(async () => {
      if (!pendingDelete) return;
      if (!(await changedOrReported(async () => show(await deleteSnapshot(pendingDelete.id)), DELETE_ROW_FAILED))) return;
      setPendingDelete(undefined);
    });

  const cancelDelete = () => setPendingDelete(undefined);

  return { busy, addRow, copyNewestRow, pendingDelete, askToDelete, deletePendingRow, cancelDelete };
}
