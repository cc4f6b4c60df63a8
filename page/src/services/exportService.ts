// The overview's two exports: the finance content as a JSON backup and the snapshot table as CSV.
// Each reports its own outcome in an alert; a cancelled dialog ends it without a word.
import type { Account, Snapshot } from '../lib/documents';
import { bareFinanceDocumentText } from '../lib/documentText';
import { exportFileName } from '../lib/exportFileName';
import { snapshotCsv } from '../lib/snapshotCsv';
import { loadStoredFinanceDocument } from './financeService';
import { saveTextFileAs } from './saveFileService';

// Read afresh, not the view's copy, so the backup holds what is stored.
export async function exportJsonBackup(): Promise<void> {
  try {
    // the stored lists entry for entry (members the page does not know stay out of the backup)
    const { data } = await loadStoredFinanceDocument();
    const name = exportFileName('backup', 'json', new Date());
    if (await saveTextFileAs(name, { name: 'JSON', extensions: ['json'] }, bareFinanceDocumentText(data))) {
      window.alert('Backup sparad!');
    }
  } catch (error) {
    console.error('Failed to export JSON:', error);
    window.alert('Kunde inte exportera backup');
  }
}

// From the accounts and snapshots the overview shows.
export async function exportCsv(accounts: readonly Account[], snapshots: readonly Snapshot[]): Promise<void> {
  try {
    const name = exportFileName('export', 'csv', new Date());
    if (await saveTextFileAs(name, { name: 'CSV', extensions: ['csv'] }, snapshotCsv(accounts, snapshots))) {
      window.alert('CSV exporterad!');
    }
  } catch (error) {
    console.error('Failed to export CSV:', error);
    window.alert('Kunde inte exportera CSV');
  }
}
