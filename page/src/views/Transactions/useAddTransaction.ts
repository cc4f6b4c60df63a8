import { useState } from 'react';
import { addedTransaction, emptyAddForm } from '../../lib/addedTransaction';
import type { Account } from '../../lib/documents';
import { usableRecords } from '../../lib/fields';
import { localDateText } from '../../lib/months';
import { saveTransaction } from '../../services/transactionService';
import { changedOrReported } from '../reportedChange';
import type { ChangeRunner } from './changeRunner';
import { ADD_TRANSACTION_FAILED } from './changeFailures';

// The dialog that adds a transaction by hand: whether it is open, its fields, and the adding.
// The fields stay between openings until a transaction is added.
export function useAddTransaction(accounts: readonly Account[], { runChange, reload }: ChangeRunner) {
  const [dialogOpen, setDialogOpen] = useState(false);
  const [form, setForm] = useState(() => emptyAddForm(localDateText()));

  // proposes the first account
  const openDialog = () => {
    const first = usableRecords(accounts)[0];
    if (form.accountId === '' && first !== undefined) setForm({ ...form, accountId: first.id });
    setDialogOpen(true);
  };

  const add = () =>
    void runChange(async () => {
      const transaction = addedTransaction(form, crypto.randomUUID());
      if ('error' in transaction) {
        alert(transaction.error);
        return;
      }
      if (!(await changedOrReported(() => saveTransaction(transaction), ADD_TRANSACTION_FAILED))) return;
      await reload();
      setDialogOpen(false);
      setForm((current) => emptyAddForm(localDateText(), current.accountId));
    });

  return { dialogOpen, openDialog, closeDialog: () => setDialogOpen(false), form, setForm, add };
}
