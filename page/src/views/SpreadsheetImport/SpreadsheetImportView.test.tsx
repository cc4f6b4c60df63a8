import { afterEach, beforeEach, describe, expect, it, type MockInstance } from 'vitest';
import { render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { SpreadsheetImportView } from './SpreadsheetImportView';
import { documentSlot, snapshot, storedDocument } from '../../test/documentFixtures';
import { failWith, installRecordingBridge, type Answer } from '../../test/recordingBridge';
import { leavePage, signInWithoutPassword } from '../../test/signedInPage';

const STORED = {
  accounts: [{ id: 'spar', name: 'Sparkonto', type: 'asset', subtype: 'cash' }],
  balances: [],
  snapshots: [snapshot('s1', '2025-10-05', { spar: 40000 })],
};

const findHeading = () =>
  screen.findByRole('heading', { level: 1, name: 'Importera från kalkylblad' }, { timeout: 5000 });

async function renderImport(answers: Record<string, Answer> = {}) {
  const slot = documentSlot(storedDocument(STORED));
  const bridge = installRecordingBridge({ read_finance_data: slot.read, write_finance_data: slot.write, ...answers });
  render(<SpreadsheetImportView />);
  await findHeading();
  return { bridge, slot };
}

const textArea = () => screen.getByLabelText('Klistra in data (TSV eller CSV):') as HTMLTextAreaElement;
const button = (name: string) => screen.getByRole('button', { name });
const previewCells = () =>
  [...document.querySelectorAll('.preview-table tr')].map((row) => [...row.children].map((cell) => cell.textContent));
const summaryLines = () => [...document.querySelectorAll('.summary-item')].map((item) => item.textContent);
const typeRows = () =>
  [...document.querySelectorAll('.account-type-row')].map((row) =>
    [...row.querySelectorAll('select')].map((select) => select.value).join(' '),
  );

async function paste(text: string) {
  const user = userEvent.setup();
  await user.clear(textArea());
  await user.click(textArea());
  await user.paste(text);
}

const tsv = (...lines: string[][]) => lines.map((cells) => cells.join('\t')).join('\n');

let alertBox: MockInstance<typeof window.alert>;
let consoleError: MockInstance<typeof console.error>;

beforeEach(() => {
  ({ alertBox, consoleError } = signInWithoutPassword());
});

afterEach(leavePage);

describe('showing the view', () => {
  it('shows only "Laddar..." until the document is read, then the instructions and both examples', async () => {
    let release!: (text: string) => void;
    installRecordingBridge({ read_finance_data: () => new Promise<string>((resolve) => (release = resolve)) });
    render(<SpreadsheetImportView />);
    await waitFor(() => expect(release).toBeDefined());
    expect(document.querySelector('.spreadsheet-import')).toHaveTextContent(/^Laddar\.\.\.$/);
    release(storedDocument(STORED));
    await findHeading();

    const items = [...document.querySelectorAll('.import-instructions li')].map((item) => item.textContent);
    expect(items).toEqual([
      'Första raden: "Datum", sedan respektive kontonamn',
      'Följande rader: Datum (yyyy-mm-dd), sedan saldot för varje konto',
      'TSV (tab-separerad): Använd komma eller punkt som decimaltecken',
      'CSV (komma-separerad): Använd endast punkt som decimaltecken',
    ]);
    const examples = [...document.querySelectorAll('.import-example')].map((block) => block.textContent);
    expect(examples).toEqual([
      'Datum\tSparkonto\tLönekonto\tBolån\n2025-10-05\t50000\t12500\t1500000\n2025-11-05\t52000,50\t13000\t1495000',
      'Datum,Sparkonto,Lönekonto,Bolån\n2025-10-05,50000,12500,1500000\n2025-11-05,52000.50,13000,1495000',
    ]);
    expect(textArea()).toHaveAttribute('placeholder', 'Klistra in data från Excel/Google Sheets här (TSV eller CSV)...');
    expect(textArea()).toHaveAttribute('rows', '12');
    expect(button('Rensa')).toBeDisabled();
    expect(button('Importera')).toBeDisabled();
  });

  it('writes a failed read to the console and still offers the form', async () => {
    await renderImport({ read_finance_data: failWith('Decryption failed - incorrect password') });
    expect(consoleError.mock.calls).toEqual([['Failed to load data:', 'Decryption failed - incorrect password']]);
    expect(textArea()).toBeInTheDocument();
  });
});

describe('pasting', () => {
  const SEVEN_ROWS = tsv(
    ['Datum', 'Sparkonto', 'ISK', 'Bolån'],
    ['2025-10-05', '50000', '', '1 500 000'],
    ['2025-11-05', '52000,50', '100', '1 495 000'],
    ...['2025-12-05', '2026-01-05', '2026-02-05', '2026-03-05', '2026-04-05'].map((date) => [date, '1']),
  );

  it('previews five rows, sums up the import and offers types for the new names', async () => {
    await renderImport();
    await paste(SEVEN_ROWS);

    expect(previewCells()).toEqual([
      ['Datum', 'Sparkonto', 'ISK', 'Bolån'],
      ['2025-10-05', '50\u00a0000\u00a0kr', '-', '1\u00a0500\u00a0000\u00a0kr'],
      ['2025-11-05', '52\u00a0001\u00a0kr', '100\u00a0kr', '1\u00a0495\u00a0000\u00a0kr'],
      ['2025-12-05', '1\u00a0kr', '-', '-'],
      ['2026-01-05', '1\u00a0kr', '-', '-'],
      ['2026-02-05', '1\u00a0kr', '-', '-'],
      ['... och 2 rader till'],
    ]);
    expect(summaryLines()).toEqual([
      '• 2 nya konton skapas: ISK, Bolån',
      '• 6 nya månadskollar skapas',
      '• 1 befintliga månadskollar uppdateras',
    ]);
    expect(typeRows()).toEqual(['asset cash', 'asset cash']);
    expect(button('Importera')).toBeEnabled();
  });

  it('previews and sums up a name twice and a date twice as the one account and one snapshot it writes', async () => {
    const user = userEvent.setup();
    const { slot } = await renderImport();
    await paste(tsv(['Datum', 'Ny', 'Sparkonto', 'Ny'], ['2025-12-05', '1', '2', '3'], ['2025-12-05', '', '20']));
    expect(previewCells()).toEqual([
      ['Datum', 'Ny', 'Sparkonto'],
      ['2025-12-05', '3\u00a0kr', '20\u00a0kr'],
    ]);
    expect(summaryLines()).toEqual(['• 1 nya konton skapas: Ny', '• 1 nya månadskollar skapas']);
    expect(typeRows()).toEqual(['asset cash']);

    await user.click(button('Importera'));
    await waitFor(() => expect(alertBox).toHaveBeenCalledWith('Import klar! 1 nya konton och 1 nya månadskollar importerade.'));
    const written = slot.content();
    const newId = written.accounts[1].id;
    expect(written.accounts.map((account: { name: string }) => account.name)).toEqual(['Sparkonto', 'Ny']);
    expect(written.snapshots[0]).toEqual({ id: expect.any(String), date: '2025-12-05', balances: [{ accountId: newId, amount: 3 }, { accountId: 'spar', amount: 20 }] });
  });

  it('refuses a paste of too many rows at once, keeping the text there', async () => {
    await renderImport();
    await paste(tsv(['Datum', 'Sparkonto'], ['2025-12-05', '7']));
    const kept = textArea().value;
    await userEvent.setup().paste(`\n${'2025-12-05\t1\n'.repeat(100_001)}`);
    expect(screen.getByRole('alert')).toHaveTextContent('Texten har för många rader: högst 100 000 rader kan importeras åt gången');
    expect(textArea()).toHaveValue(kept);
    expect(document.querySelector('.preview-section')).toBeNull();
    expect(button('Importera')).toBeDisabled();
  });

  it('reads and imports the whole of a text too long for the field to show', async () => {
    const user = userEvent.setup();
    const { slot } = await renderImport();
    const months = Array.from({ length: 1500 }, (_, i) => [`${1000 + Math.floor(i / 12)}-${String((i % 12) + 1).padStart(2, '0')}-05`, String(i)]);
    await paste(tsv(['Datum', 'Sparkonto'], ...months));
    expect(textArea()).toHaveAttribute('readonly');
    expect(textArea().value.split('\n')).toHaveLength(1000);
    expect(summaryLines()).toEqual(['• 1500 nya månadskollar skapas']);
    await user.click(button('Importera'));
    await waitFor(() => expect(alertBox).toHaveBeenCalledWith('Import klar! 0 nya konton och 1500 nya månadskollar importerade.'));
    expect(slot.content().snapshots).toHaveLength(1501);
    expect(textArea()).toHaveValue('');
    expect(textArea()).not.toHaveAttribute('readonly');
  });

  it('hides the subtype for a liability and resets every choice when the text changes', async () => {
    const user = userEvent.setup();
    await renderImport();
    await paste(SEVEN_ROWS);
    await user.selectOptions(screen.getByLabelText('Tillgångstyp för ISK'), 'equity');
    await user.selectOptions(screen.getByLabelText('Kontotyp för Bolån'), 'liability');
    expect(typeRows()).toEqual(['asset equity', 'liability']);

    await user.type(textArea(), '\n');
    expect(typeRows()).toEqual(['asset cash', 'asset cash']);
  });

  it('shows the first error in place of the preview and keeps the import disabled until the text parses', async () => {
    const user = userEvent.setup();
    await renderImport();
    await paste('Datum\tA\n2025-10-05\tx\n20251105\t1');
    expect(screen.getByRole('alert')).toHaveTextContent('Ogiltigt belopp i rad 2, kolumn "A": "x"');
    expect(document.querySelector('.preview-section')).toBeNull();
    expect(button('Importera')).toBeDisabled();

    await paste('Datum\tA\n2025-10-05\t1');
    expect(screen.queryByRole('alert')).toBeNull();
    expect(button('Importera')).toBeEnabled();

    await user.click(button('Rensa'));
    expect(textArea()).toHaveValue('');
    expect(document.querySelector('.preview-section')).toBeNull();
    expect(button('Rensa')).toBeDisabled();
    expect(button('Importera')).toBeDisabled();
  });
});

describe('importing', () => {
  it('writes the document once with the new accounts and merged snapshots, then empties the form', async () => {
    const user = userEvent.setup();
    const { bridge, slot } = await renderImport();
    await paste(tsv(['Datum', 'Sparkonto', 'Bolån'], ['2025-10-05', '', '-1 500 000'], ['2025-11-05', '52000,5', '-1495000']));
    await user.selectOptions(screen.getByLabelText('Kontotyp för Bolån'), 'liability');
    await user.click(button('Importera'));

    await waitFor(() => expect(alertBox).toHaveBeenCalledWith('Import klar! 1 nya konton och 1 nya månadskollar importerade.'));
    expect(bridge.argsOf('write_finance_data')).toHaveLength(1);
    expect(bridge.argsOf('write_finance_data')[0]).toMatchObject({ userName: 'Anna', password: null });
    const written = slot.content();
    const loanId = written.accounts[1].id;
    expect(written.accounts).toEqual([STORED.accounts[0], { id: loanId, name: 'Bolån', type: 'liability' }]);
    expect(loanId).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    expect(written.snapshots).toEqual([
      { id: expect.any(String), date: '2025-11-05', balances: [{ accountId: 'spar', amount: 52000.5 }, { accountId: loanId, amount: -1495000 }] },
      snapshot('s1', '2025-10-05', { spar: 40000, [loanId]: -1500000 }),
    ]);

    // read to import, then read again for the summary of the next paste
    expect(bridge.argsOf('read_finance_data')).toHaveLength(3);
    expect(textArea()).toHaveValue('');
    expect(document.querySelector('.preview-section')).toBeNull();
    await paste(tsv(['Datum', 'Bolån'], ['2025-11-05', '1']));
    expect(summaryLines()).toEqual(['• 1 befintliga månadskollar uppdateras']);
  });

  it('reports a failed write and keeps the text, the preview and the choices', async () => {
    const user = userEvent.setup();
    await renderImport({ write_finance_data: failWith('Disk full (os error 28)') });
    const text = tsv(['Datum', 'Nytt'], ['2025-12-05', '7']);
    await paste(text);
    await user.selectOptions(screen.getByLabelText('Tillgångstyp för Nytt'), 'equity');
    await user.click(button('Importera'));

    await waitFor(() => expect(alertBox).toHaveBeenCalledWith('Kunde inte importera data'));
    expect(consoleError).toHaveBeenCalledWith('Failed to import:', 'Disk full (os error 28)');
    expect(textArea()).toHaveValue(text);
    expect(previewCells()).toEqual([['Datum', 'Nytt'], ['2025-12-05', '7\u00a0kr']]);
    expect(typeRows()).toEqual(['asset equity']);
    expect(button('Importera')).toBeEnabled();
  });

  it('imports once however often the button is pressed while the import runs', async () => {
    let releaseWrite!: () => void;
    const slot = documentSlot(storedDocument(STORED));
    const { bridge } = await renderImport({
      read_finance_data: slot.read,
      write_finance_data: (args: Record<string, unknown>) =>
        new Promise((resolve) => (releaseWrite = () => resolve(slot.write(args)))),
    });
    const user = userEvent.setup();
    await paste(tsv(['Datum', 'Sparkonto'], ['2025-12-05', '7']));
    await user.click(button('Importera'));
    await waitFor(() => expect(bridge.argsOf('write_finance_data')).toHaveLength(1));
    expect(button('Importera')).toBeDisabled();
    await user.click(button('Importera'));
    releaseWrite();
    await waitFor(() => expect(alertBox).toHaveBeenCalledTimes(1));
    expect(bridge.argsOf('write_finance_data')).toHaveLength(1);
  });
});
