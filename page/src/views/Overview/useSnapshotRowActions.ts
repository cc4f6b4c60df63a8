import { useCallback, useState } from 'react';
import { useErrorReport } from '../../components/ErrorBoundary';
import { useBusyAction } from '../../hooks/useBusyAction';
import type { Account, Snapshot } from '../../lib/documents';
import { dateOf, idOf, shownText } from '../../lib/fields';
import { copiedSnapshotRow, emptySnapshotRow } from '../../lib/snapshotRows';
import { deleteSnapshot, saveSnapshot } from '../../services/financeService';
import { changedOrReported, type ChangeFailure } from '../reportedChange';
import { ADD_ROW_FAILED, COPY_ROW_FAILED, DELETE_ROW_FAILED } from './changeFailures';

export interface PendingDelete {
  id: string;
  date: string;
}

// Adding, copying and deleting whole rows of the table, each followed by a new load.
export function useSnapshotRowActions(accounts: Account[], snapshots: Snapshot[], reload: () => Promise<void>) {
  const [pendingDelete, setPendingDelete] = useState<PendingDelete>();

  // One row action at a time: two new rows started together would get the same date.
  // what a row action throws past its own failure handling ends in the view's error boundary
  const report = useErrorReport();
  const [runRowAction, busy] = useBusyAction(async (action: () => Promise<void>) => action().catch(report));

  // A new row is saved by its date, then the table loads again.
  const saveNewRow = (row: Snapshot, failure: ChangeFailure) =>
    runRowAction(async () => {
      if (await changedOrReported(() => saveSnapshot(row), failure)) await reload();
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
      if (!(await changedOrReported(() => deleteSnapshot(pendingDelete.id), DELETE_ROW_FAILED))) return;
      await reload();
      setPendingDelete(undefined);
    });

  const cancelDelete = () => setPendingDelete(undefined);

  return { busy, addRow, copyNewestRow, pendingDelete, askToDelete, deletePendingRow, cancelDelete };
}
