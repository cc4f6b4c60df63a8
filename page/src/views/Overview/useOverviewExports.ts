import { useState } from 'react';
import { useBusyAction } from '../../hooks/useBusyAction';
import type { Account, Snapshot } from '../../lib/documents';
import { exportCsv, exportJsonBackup } from '../../services/exportService';

// The export menu's state: one export at a time, and the menu closes when it has ended,
// however it ended.
export function useOverviewExports(accounts: Account[], snapshots: Snapshot[]) {
  const [open, setOpen] = useState(false);
  const [runExport, busy] = useBusyAction(async (action: () => Promise<void>) => {
    try {
      await action();
    } finally {
      setOpen(false);
    }
  });
  return {
    open,
    onOpenChange: setOpen,
    busy,
    onJsonBackup: () => runExport(exportJsonBackup),
    onCsvExport: () => runExport(() => exportCsv(accounts, snapshots)),
  };
}
