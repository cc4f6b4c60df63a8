import { useEffect, useRef, useState } from 'react';
import { flushSync } from 'react-dom';
import { useBusyAction } from '../../hooks/useBusyAction';
import type { Account, Snapshot } from '../../lib/documents';
import {
  applyImport,
  defaultChoices,
  parseSpreadsheet,
  summarizeImport,
  type AccountChoices,
  type ImportSummary,
  type ParseResult,
} from '../../lib/spreadsheetImport';
import { PastedTextField } from '../../components/PastedTextField';
import { changeFinanceData, loadFinanceData } from '../../services/financeService';
import { changedOrReported, type ChangeFailure } from '../reportedChange';
import { ImportInstructions } from './ImportInstructions';
import { ImportPreview } from './ImportPreview';
import { ImportSummaryLines } from './ImportSummaryLines';
import { NewAccountTypes } from './NewAccountTypes';
import './spreadsheetImport.css';
import { loadErrorText } from '../../components/LoadError';

const NO_CHOICES = defaultChoices([]);

const IMPORT_FAILED: ChangeFailure = {
  consoleLabel: 'Failed to import:',
  alertText: () => 'Kunde inte importera data',
};

export function SpreadsheetImportView() {
  const [accounts, setAccounts] = useState<Account[]>([]);
  const [snapshots, setSnapshots] = useState<Snapshot[]>([]);
  const [loading, setLoading] = useState(true);
  const [text, setText] = useState('');
  const [result, setResult] = useState<ParseResult | null>(null);
  const [summary, setSummary] = useState<ImportSummary | null>(null);
  const [error, setError] = useState('');
  const [choices, setChoices] = useState<AccountChoices>(NO_CHOICES);
  const shown = useRef(true);

  async function load() {
    try {
      const data = await loadFinanceData();
      if (!shown.current) return;
      setAccounts(data.accounts);
      setSnapshots(data.snapshots);
    } catch (loadError) {
      console.error('Failed to load data:', loadError);
      // shown, so that a summary is never taken from an empty profile
      if (shown.current) setError(loadErrorText(loadError));
    } finally {
      if (shown.current) setLoading(false);
    }
  }

  useEffect(() => {
    shown.current = true;
    void load();
    return () => {
      shown.current = false;
    };
  }, []);

  function clearParse() {
    setResult(null);
    setSummary(null);
    setError('');
    setChoices(NO_CHOICES);
  }

  function clearAll() {
    setText('');
    clearParse();
  }

  function changeText(newText: string) {
    setText(newText);
    if (newText.trim() === '') {
      clearParse();
      return;
    }
    const outcome = parseSpreadsheet(newText);
    if (outcome.result) {
      const newSummary = summarizeImport(outcome.result, accounts, snapshots);
      setResult(outcome.result);
      setSummary(newSummary);
      setError('');
      setChoices(defaultChoices(newSummary.newAccounts));
    } else {
      setResult(null);
      setSummary(null);
      setError(outcome.error);
      setChoices(NO_CHOICES);
    }
  }

  function refusePaste(problem: string) {
    clearParse();
    setError(problem);
  }

  const [runImport, importing] = useBusyAction(async () => {
    if (!result || !summary) return;
    const merge = () => changeFinanceData((data) => applyImport(data, result, choices, () => crypto.randomUUID()));
    if (!(await changedOrReported(merge, IMPORT_FAILED))) return;
    await load();
    // the alert blocks the page: the emptied form should be on screen behind it
    flushSync(clearAll);
    alert(`Import klar! ${summary.newAccounts.length} nya konton och ${summary.newSnapshots} nya månadskollar importerade.`);
  });

  if (loading) return <div className="spreadsheet-import">Laddar...</div>;

  return (
    <div className="spreadsheet-import">
      <h1>Importera från kalkylblad</h1>
      <ImportInstructions />

      <div className="import-form">
        <label htmlFor="tsv-input">Klistra in data (TSV eller CSV):</label>
        <PastedTextField
          id="tsv-input"
          className="tsv-textarea"
          rows={12}
          placeholder="Klistra in data från Excel/Google Sheets här (TSV eller CSV)..."
          text={text}
          onChange={changeText}
          onRefused={refusePaste}
        />
      </div>

      {error !== '' && (
        <div className="import-error dialog-error" role="alert">
          {error}
        </div>
      )}

      {result && summary && (
        <>
          <ImportPreview result={result} />
          <ImportSummaryLines summary={summary} />
          {summary.newAccounts.length > 0 && (
            <NewAccountTypes
              names={summary.newAccounts}
              choices={choices}
              onTypeChange={(name, type) =>
                setChoices((current) => ({ ...current, types: new Map(current.types).set(name, type) }))
              }
              onSubtypeChange={(name, subtype) =>
                setChoices((current) => ({ ...current, subtypes: new Map(current.subtypes).set(name, subtype) }))
              }
            />
          )}
        </>
      )}

      <div className="import-actions">
        <button className="clear-btn" disabled={text === ''} onClick={clearAll}>
          Rensa
        </button>
        <button className="import-btn" disabled={!result || error !== '' || importing} onClick={() => void runImport()}>
          Importera
        </button>
      </div>
    </div>
  );
}
