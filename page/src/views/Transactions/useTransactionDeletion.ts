import { useState } from 'react';
import type { Transaction } from '../../lib/documents';
import { deleteTransaction } from '../../services/transactionService';
import { changedOrReported } from '../reportedChange';
import type { ChangeRunner } from './changeRunner';
import { DELETE_TRANSACTION_FAILED } from './changeFailures';

// The transaction whose deletion is being confirmed, and the deletion. `ask` keeps its identity.
export function useTransactionDeletion({ runChange, reload }: ChangeRunner) {
  const [deleting, setDeleting] = useState<Transaction | null>(null);

  const confirmDelete = () =>
    void runChange(async () => {
      if (deleting === null) return;
      const transactionId = deleting.id;
      if (!(await changedOrReported(() => deleteTransaction(transactionId), DELETE_TRANSACTION_FAILED))) return;
      setDeleting(null);
      await reload();
    });

  return { deleting, ask: setDeleting, confirmDelete, cancel: () => setDeleting(null) };
}
