import { startTransition, useState } from 'react';
import { loadFinanceData } from '../../services/financeService';
import { forgetPreloaded, preloadView } from '../../viewPreload';

export type OverviewTab = 'tabell' | 'diagram';

// Which of the table and the charts is shown.
export function useOverviewTab() {
  const [tab, setTab] = useState<OverviewTab>('tabell');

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

  return { tab, showTable, showDiagram };
}
