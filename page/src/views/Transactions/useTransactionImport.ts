import { useState } from 'react';
import type { Transaction } from '../../lib/documents';
import { dateOf } from '../../lib/fields';
import type { ChangeRunner } from './changeRunner';

// The import dialog: whether it is open, and what the view does with an import.
export function useTransactionImport(showLatestOf: (dates: readonly string[]) => void, { runChange, reload }: ChangeRunner) {
  const [dialogOpen, setDialogOpen] = useState(false);
  return {
    dialogOpen,
    openDialog: () => setDialogOpen(true),
    closeDialog: () => setDialogOpen(false),
    imported: (imported: readonly Transaction[]) => {
      setDialogOpen(false);
      // the rows imported are shown, however long ago their month was
      showLatestOf(imported.map(dateOf));
      void runChange(reload);
    },
    accountCreated: () => runChange(reload),
  };
}
