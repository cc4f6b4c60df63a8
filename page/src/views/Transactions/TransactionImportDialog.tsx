import { useLayoutEffect, useRef, useState } from 'react';
import { Dialog } from '../../components/Dialog';
import { PastedTextField } from '../../components/PastedTextField';
import type { Account, Transaction } from '../../lib/documents';
import { importButtonText, parseImport, withoutDuplicates } from '../../lib/bankImportPreview';
import { useBusyAction } from '../../hooks/useBusyAction';
import { createCashAccount, loadTransactionData, saveTransactions } from '../../services/transactionService';
import { changedOrReported } from '../reportedChange';
import { CREATE_ACCOUNT_FAILED, IMPORT_FAILED } from './changeFailures';
import { ImportAccountSection } from './ImportAccountSection';
import { ImportPreviewTable } from './ImportPreviewTable';
import { ImportWarnings } from './ImportWarnings';
import { revealImportResults } from './revealImportResults';
import './transactionImportDialog.css';

interface TransactionImportDialogProps {
  // the cash accounts, in stored order
  accounts: readonly Account[];
  onClose: () => void;
  // with the imported transactions: the view closes the dialog and reloads
  onImportComplete: (imported: readonly Transaction[]) => void;
  // the view reloads while the dialog stays open, so that `accounts` holds the new account
  onAccountCreated: () => Promise<void> | void;
}

export function TransactionImportDialog({ accounts, onClose, onImportComplete, onAccountCreated }: TransactionImportDialogProps) {
  const [chosenAccountId, setChosenAccountId] = useState('');
  const [formShown, setFormShown] = useState(accounts.length === 0);
  const [newName, setNewName] = useState('');
  const [text, setText] = useState('');
  const [preview, setPreview] = useState<Transaction[]>([]);
  const [messages, setMessages] = useState<string[]>([]);
  const [duplicateCount, setDuplicateCount] = useState(0);
  // counts the edits of text and account, so that a preview that was still reading the stored
  // transactions when one came is not shown for input that is no longer on screen
  const edits = useRef(0);
  // counts the previews made, each of which brings its results into view
  const [previewsMade, setPreviewsMade] = useState(0);
  const textSection = useRef<HTMLDivElement>(null);
  useLayoutEffect(() => {
    if (previewsMade > 0 && textSection.current !== null) revealImportResults(textSection.current);
  }, [previewsMade]);

  // create, preview and import each read or write a document: one at a time
  const [run, busy] = useBusyAction((action: () => Promise<void>) => action());

  // A preview holds its account and text: after either changes it must be made again.
  function forgetPreview() {
    edits.current++;
    setPreview([]);
    setMessages([]);
  }

  function chooseAccount(accountId: string) {
    setChosenAccountId(accountId);
    forgetPreview();
  }

  function changeText(newText: string) {
    setText(newText);
    forgetPreview();
  }

  function refusePaste(problem: string) {
    forgetPreview();
    setMessages([problem]);
  }

  const createAccount = () =>
    run(async () => {
      const name = newName.trim();
      if (name === '') return;
      const account: Account = { id: crypto.randomUUID(), name, type: 'asset', subtype: 'cash' };
      if (!(await changedOrReported(() => createCashAccount(account), CREATE_ACCOUNT_FAILED))) return;
      chooseAccount(account.id);
      setFormShown(false);
      setNewName('');
      await onAccountCreated();
    });

  const makePreview = () =>
    run(async () => {
      const parsed = parseImport(text, chosenAccountId);
      if (parsed.kind === 'stopped') {
        setPreview([]);
        setMessages(parsed.messages);
        setPreviewsMade((count) => count + 1);
        return;
      }
      const editsBefore = edits.current;
      let stored: Transaction[];
      try {
        stored = (await loadTransactionData()).transactions;
      } catch (error) {
        // the previous preview, messages and count stay
        console.error('Failed to load transaction data:', error);
        return;
      }
      if (edits.current !== editsBefore) return;
      const result = withoutDuplicates(parsed.imported, stored);
      setDuplicateCount(result.duplicateCount);
      setPreview(result.preview);
      setMessages(parsed.messages);
      setPreviewsMade((count) => count + 1);
    });

  const importPreview = () =>
    run(async () => {
      if (preview.length === 0) return;
      if (!(await changedOrReported(() => saveTransactions(preview), IMPORT_FAILED))) return;
      onImportComplete(preview);
    });

  return (
    <Dialog className="import-dialog" onBackdropClick={onClose}>
      <h2>Importera transaktioner</h2>

      <ImportAccountSection
        accounts={accounts}
        chosenAccountId={chosenAccountId}
        onChoose={chooseAccount}
        formShown={formShown}
        onShowForm={setFormShown}
        newName={newName}
        onNewNameChange={setNewName}
        onCreate={() => void createAccount()}
        busy={busy}
      />

      <div className="dialog-section" ref={textSection}>
        <label htmlFor="import-csv-text">CSV-data från SEB</label>
        <PastedTextField
          id="import-csv-text"
          className="csv-textarea"
          rows={8}
          placeholder="Klistra in CSV-data från din bankexport här..."
          text={text}
          onChange={changeText}
          onRefused={refusePaste}
        />
        <button
          type="button"
          className="preview-btn"
          disabled={busy || text.trim() === '' || chosenAccountId === ''}
          onClick={() => void makePreview()}
        >
          Förhandsgranska
        </button>
      </div>

      {messages.length > 0 && <ImportWarnings messages={messages} />}

      {duplicateCount > 0 && (
        <div className="duplicate-notice" role="status">
          <strong>{duplicateCount} dubbletter</strong> hittades och kommer inte importeras.
        </div>
      )}

      {preview.length > 0 && <ImportPreviewTable preview={preview} />}

      <div className="dialog-actions">
        <button type="button" className="cancel-btn" onClick={onClose}>
          Avbryt
        </button>
        <button
          type="button"
          className="confirm-import-btn"
          disabled={busy || preview.length === 0}
          onClick={() => void importPreview()}
        >
          {importButtonText(preview.length)}
        </button>
      </div>
    </Dialog>
  );
}
