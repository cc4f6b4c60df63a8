import { StrictMode, useState } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi, type MockInstance } from 'vitest';
import { render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { TransactionImportDialog } from './TransactionImportDialog';
import { DEFAULT_CATEGORIES, type Account, type Transaction } from '../../lib/documents';
import { loadTransactionData } from '../../services/transactionService';
import { formatCurrency } from '../../lib/currency';
import { documentSlot, storedDocument } from '../../test/documentFixtures';
import { failWith, installRecordingBridge, type Answer } from '../../test/recordingBridge';
import { leavePage, signInWithoutPassword } from '../../test/signedInPage';

const LON: Account = { id: 'lon', name: 'Lönekonto', type: 'asset', subtype: 'cash' };
const SPAR: Account = { id: 'spar', name: 'Sparkonto', type: 'asset', subtype: 'cash' };
const ISK: Account = { id: 'isk', name: 'ISK', type: 'asset', subtype: 'equity' };

const STORED_ICA: Transaction = { id: 's1', date: '2025-03-02', amount: -250, description: 'ICA MAXI', accountId: 'spar' };

const HEADING = 'Bokföringsdag;Text;Belopp';
const exportOf = (...lines: string[]) => [HEADING, ...lines].join('\n');
const ICA_AND_SALARY = exportOf('2025-03-02;ICA MAXI;-250,00', '2025-03-25;Lön;25 000,00', '2025-03-10;Bio;-120,00');

let alertBox: MockInstance<typeof window.alert>;
let consoleError: MockInstance<typeof console.error>;

beforeEach(() => {
  ({ alertBox, consoleError } = signInWithoutPassword());
});

afterEach(leavePage);

// The dialog as the view holds it: an account created in it reloads the accounts it is given.
function renderDialog(accounts: Account[], stored: Transaction[] = [], answers: Record<string, Answer> = {}) {
  const finance = documentSlot(storedDocument({ accounts, balances: [], snapshots: [] }));
  const transactions = documentSlot(storedDocument({ transactions: stored, categories: [...DEFAULT_CATEGORIES] }));
  const bridge = installRecordingBridge({
    read_finance_data: finance.read,
    write_finance_data: finance.write,
    read_transaction_data: transactions.read,
    write_transaction_data: transactions.write,
    ...answers,
  });
  const onClose = vi.fn();
  const onImportComplete = vi.fn();
  function Host() {
    const [shown, setShown] = useState(accounts.filter((account) => account.subtype === 'cash'));
    return (
      <TransactionImportDialog
        accounts={shown}
        onClose={onClose}
        onImportComplete={onImportComplete}
        onAccountCreated={async () => setShown((await loadTransactionData()).accounts)}
      />
    );
  }
  render(
    <StrictMode>
      <Host />
    </StrictMode>,
  );
  return {
    bridge,
    finance,
    transactions,
    onClose,
    onImportComplete,
    transactionWrites: () => bridge.argsOf('write_transaction_data').length,
  };
}

const dialog = () => within(screen.getByRole('dialog'));
const button = (name: string | RegExp) => dialog().getByRole('button', { name });
const textArea = () => dialog().getByPlaceholderText('Klistra in CSV-data från din bankexport här...');
const importButton = () => dialog().getByRole('button', { name: /^Importera/ });
const warnings = () => [...document.querySelectorAll('.import-error li')].map((item) => item.textContent);
const previewRows = () =>
  [...document.querySelectorAll('.preview-table tbody tr')].map((row) =>
    [...row.querySelectorAll('td')].map((cell) => cell.textContent),
  );
const noticeText = () => document.querySelector('.duplicate-notice')?.textContent ?? null;

async function previewExport(user: ReturnType<typeof userEvent.setup>, text: string, accountName = 'Lönekonto') {
  await user.selectOptions(dialog().getByLabelText('Konto'), accountName);
  await user.click(textArea());
  await user.paste(text);
  await user.click(button('Förhandsgranska'));
}

describe('the account', () => {
  it('opens on the new-account form without "Avbryt" when there is no cash account, and imports into the account created', async () => {
    const user = userEvent.setup();
    const { finance, transactions, onImportComplete } = renderDialog([ISK]);
    const name = dialog().getByRole('textbox', { name: 'Kontonamn (t.ex. SEB Lön)' });
    expect(name).toHaveFocus();
    expect(within(document.querySelector<HTMLElement>('.new-account-form')!).getAllByRole('button').map((b) => b.textContent)).toEqual([
      'Skapa konto',
    ]);
    expect(button('Skapa konto')).toBeDisabled();

    await user.type(name, '  Hushåll  {Enter}');
    const select = await dialog().findByLabelText('Konto');
    const created = finance.content().accounts.find((account: Account) => account.name === 'Hushåll');
    expect(created).toMatchObject({ type: 'asset', subtype: 'cash' });
    expect(created.id).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    expect(select).toHaveValue(created.id);
    expect(within(select).getAllByRole('option').map((option) => option.textContent)).toEqual(['-- Välj konto --', 'Hushåll']);

    await user.click(textArea());
    await user.paste(ICA_AND_SALARY);
    await user.click(button('Förhandsgranska'));
    await user.click(await dialog().findByRole('button', { name: 'Importera (3)' }));
    await waitFor(() => expect(onImportComplete).toHaveBeenCalledOnce());
    const saved = transactions.content().transactions as Transaction[];
    expect(saved.map((transaction) => [transaction.date, transaction.accountId])).toEqual([
      ['2025-03-25', created.id],
      ['2025-03-10', created.id],
      ['2025-03-02', created.id],
    ]);
  });

  it('lists the cash accounts after "-- Välj konto --", and "+ Nytt konto" opens a form that "Avbryt" closes', async () => {
    const user = userEvent.setup();
    renderDialog([LON, ISK, { ...SPAR, hidden: true }]);
    const select = dialog().getByLabelText('Konto');
    expect(within(select).getAllByRole('option').map((option) => option.textContent)).toEqual([
      '-- Välj konto --',
      'Lönekonto',
      'Sparkonto',
    ]);
    expect(select).toHaveValue('');
    await user.click(button('+ Nytt konto'));
    expect(dialog().getByRole('textbox', { name: 'Kontonamn (t.ex. SEB Lön)' })).toHaveFocus();
    await user.click(within(document.querySelector<HTMLElement>('.new-account-form')!).getByRole('button', { name: 'Avbryt' }));
    expect(dialog().getByLabelText('Konto')).toHaveValue('');
  });

  it('keeps the form and its name when the account cannot be saved', async () => {
    const user = userEvent.setup();
    const { transactionWrites } = renderDialog([], [], { write_finance_data: failWith('Disk full') });
    await user.type(dialog().getByRole('textbox', { name: 'Kontonamn (t.ex. SEB Lön)' }), 'Hushåll');
    await user.click(button('Skapa konto'));
    await waitFor(() => expect(alertBox).toHaveBeenCalledWith('Kunde inte skapa konto'));
    expect(consoleError).toHaveBeenCalledWith('Failed to create account:', 'Disk full');
    expect(dialog().getByRole('textbox', { name: 'Kontonamn (t.ex. SEB Lön)' })).toHaveValue('Hushåll');
    expect(transactionWrites()).toBe(0);
  });
});

describe('the preview', () => {
  it('is offered only with a text and an account', async () => {
    const user = userEvent.setup();
    renderDialog([LON]);
    expect(button('Förhandsgranska')).toBeDisabled();
    await user.click(textArea());
    await user.paste('  \n ');
    expect(button('Förhandsgranska')).toBeDisabled();
    await user.paste(ICA_AND_SALARY);
    expect(button('Förhandsgranska')).toBeDisabled();
    await user.selectOptions(dialog().getByLabelText('Konto'), 'Lönekonto');
    expect(button('Förhandsgranska')).toBeEnabled();
    expect(importButton()).toBeDisabled();
    expect(importButton()).toHaveTextContent(/^Importera$/);
  });

  it('shows only the messages when every line is refused', async () => {
    const user = userEvent.setup();
    renderDialog([LON]);
    await previewExport(user, exportOf('igår;ICA;-1', '2025-03-02;ICA;mycket'));
    await screen.findByRole('alert');
    expect(screen.getByRole('alert')).toHaveTextContent(/^Varningar:/);
    expect(warnings()).toEqual(['Rad 2: Ogiltigt datumformat "igår"', 'Rad 3: Ogiltigt belopp "mycket"']);
    expect(document.querySelector('.preview-section')).toBeNull();
    expect(importButton()).toBeDisabled();
  });

  it('lists the first 100 warnings and names the rest, each quoting at most 100 characters of its field', async () => {
    const user = userEvent.setup();
    renderDialog([LON]);
    const refused = Array.from({ length: 150 }, (_, i) => `2025-03-02;Rad ${i};${'x'.repeat(i === 0 ? 300 : 1)}`);
    await previewExport(user, exportOf(...refused, '2025-03-02;ICA;-1'));
    await dialog().findByText('Förhandsgranskning');
    const shown = warnings();
    expect(shown).toHaveLength(101);
    expect(shown[0]).toBe(`Rad 2: Ogiltigt belopp "${'x'.repeat(100)}…"`);
    expect(shown[99]).toBe('Rad 101: Ogiltigt belopp "x"');
    expect(shown[100]).toBe('... och 50 till');
  });

  it('refuses a paste of more than 10 MB at once, leaving the field as it was', async () => {
    const user = userEvent.setup();
    renderDialog([LON]);
    await user.click(textArea());
    await user.paste(`${HEADING}\n2025-03-02;${'x'.repeat(10 * 1024 * 1024)};1`);
    expect(warnings()).toEqual(['Texten är för stor: högst 10 MB kan klistras in åt gången']);
    expect(textArea()).toHaveValue('');
  });

  it('previews and imports the whole of an export too long for the field to show', async () => {
    const user = userEvent.setup();
    const { transactions } = renderDialog([LON]);
    const lines = Array.from({ length: 1500 }, (_, i) => `2025-03-02;Rad ${i};-1`);
    await previewExport(user, exportOf(...lines));
    expect(textArea()).toHaveAttribute('readonly');
    expect((textArea() as HTMLTextAreaElement).value.split('\n')).toHaveLength(1000);
    await user.click(await dialog().findByRole('button', { name: 'Importera (1500)' }));
    await waitFor(() => expect(transactions.content().transactions).toHaveLength(1500));
  });

  it('shows "Varningar:" above the preview when some lines are refused, and counts incomes and expenses', async () => {
    const user = userEvent.setup();
    renderDialog([LON]);
    await previewExport(user, `${ICA_AND_SALARY}\n2025-03-11;Kort\n\n2025-03-12;Noll;0`);
    await dialog().findByText('Förhandsgranskning');
    expect(warnings()).toEqual(['Rad 5: För få kolumner']);
    const alertBoxElement = screen.getByRole('alert');
    expect(alertBoxElement.compareDocumentPosition(document.querySelector('.preview-section')!)).toBe(
      Node.DOCUMENT_POSITION_FOLLOWING,
    );
    expect(document.querySelector('.preview-info')).toHaveTextContent('4 transaktioner att importera (1 inkomster,2 utgifter)');
    expect(previewRows()).toEqual([
      ['2025-03-25', 'Lön', formatCurrency(25000)],
      ['2025-03-12', 'Noll', formatCurrency(0)],
      ['2025-03-10', 'Bio', formatCurrency(-120)],
      ['2025-03-02', 'ICA MAXI', formatCurrency(-250)],
    ]);
    expect([...document.querySelectorAll('.preview-table td.amount-col')].map((cell) => cell.className)).toEqual([
      'amount-col positive',
      'amount-col positive',
      'amount-col negative',
      'amount-col negative',
    ]);
    expect(importButton()).toHaveTextContent('Importera (4)');
  });

  it('reports an export that is wholly stored as duplicates, of any account, and offers nothing to import', async () => {
    const user = userEvent.setup();
    const stored = [STORED_ICA, { ...STORED_ICA, id: 's2', date: '2025-03-25', amount: 25000, description: 'Lön', categoryId: 'cat-lon' }];
    const { transactionWrites } = renderDialog([LON, SPAR], stored);
    await previewExport(user, exportOf('2025-03-02;ICA MAXI;-250,00', '2025-03-25;Lön;25000'));
    await waitFor(() => expect(noticeText()).toBe('2 dubbletter hittades och kommer inte importeras.'));
    expect(document.querySelector('.duplicate-notice strong')).toHaveTextContent('2 dubbletter');
    expect(document.querySelector('.preview-section')).toBeNull();
    expect(document.querySelector('.import-error')).toBeNull();
    expect(importButton()).toBeDisabled();
    expect(transactionWrites()).toBe(0);
  });

  it('shows 20 of 25 new rows and a row naming the other 5, while leaving out the one already stored', async () => {
    const user = userEvent.setup();
    renderDialog([LON], [STORED_ICA]);
    const lines = Array.from({ length: 25 }, (_, index) => `2025-02-${String(index + 1).padStart(2, '0')};Köp ${index + 1};-${index + 1}`);
    await previewExport(user, exportOf(...lines, '2025-03-02;ICA MAXI;-250,00'));
    await dialog().findByRole('button', { name: 'Importera (25)' });
    const rows = previewRows();
    expect(rows).toHaveLength(21);
    expect(rows[0][1]).toBe('Köp 25');
    expect(rows[19][1]).toBe('Köp 6');
    expect(rows[20]).toEqual(['... och 5 till']);
    expect(document.querySelector('.more-rows td')).toHaveAttribute('colspan', '3');
    expect(noticeText()).toBe('1 dubbletter hittades och kommer inte importeras.');
  });

  it.each([
    ['the text is edited', async (user: ReturnType<typeof userEvent.setup>) => user.type(textArea(), ' ')],
    ['another account is chosen', async (user: ReturnType<typeof userEvent.setup>) => user.selectOptions(dialog().getByLabelText('Konto'), 'Sparkonto')],
  ])('is emptied with its warnings when %s; the duplicate notice stays', async (_case, edit) => {
    const user = userEvent.setup();
    renderDialog([LON, SPAR], [STORED_ICA]);
    await previewExport(user, `${ICA_AND_SALARY}\nfel;x;1`);
    await dialog().findByRole('button', { name: 'Importera (2)' });
    expect(warnings()).toHaveLength(1);
    await edit(user);
    expect(document.querySelector('.preview-section')).toBeNull();
    expect(document.querySelector('.import-error')).toBeNull();
    expect(importButton()).toBeDisabled();
    expect(importButton()).toHaveTextContent(/^Importera$/);
    expect(noticeText()).toBe('1 dubbletter hittades och kommer inte importeras.');
  });

  it('is not shown for a text that was edited while it read the stored transactions', async () => {
    const user = userEvent.setup();
    let release!: () => void;
    const gate = new Promise<void>((resolve) => (release = resolve));
    const stored = storedDocument({ transactions: [], categories: [...DEFAULT_CATEGORIES] });
    renderDialog([LON], [], {
      read_transaction_data: async () => {
        await gate;
        return stored;
      },
    });
    await previewExport(user, ICA_AND_SALARY);
    await user.type(textArea(), '\n2025-03-30;Mer;-1');
    release();
    await waitFor(() => expect(button('Förhandsgranska')).toBeEnabled());
    expect(document.querySelector('.preview-section')).toBeNull();
    expect(importButton()).toBeDisabled();
  });

  it('keeps the previous preview when the stored transactions cannot be read', async () => {
    const user = userEvent.setup();
    let failing = false;
    const stored = storedDocument({ transactions: [], categories: [...DEFAULT_CATEGORIES] });
    renderDialog([LON], [], {
      read_transaction_data: () => (failing ? failWith('Decryption failed - incorrect password')() : stored),
    });
    await previewExport(user, ICA_AND_SALARY);
    await dialog().findByRole('button', { name: 'Importera (3)' });
    failing = true;
    await user.click(button('Förhandsgranska'));
    await waitFor(() =>
      expect(consoleError).toHaveBeenCalledWith('Failed to load transaction data:', 'Decryption failed - incorrect password'),
    );
    expect(importButton()).toHaveTextContent('Importera (3)');
    expect(alertBox).not.toHaveBeenCalled();
  });
});

describe('the import', () => {
  it('saves every previewed row in one write, two equal lines included, uncategorized, and then completes', async () => {
    const user = userEvent.setup();
    const { transactions, transactionWrites, onImportComplete, onClose } = renderDialog([LON, SPAR], [STORED_ICA]);
    await previewExport(user, exportOf('2025-04-01;Hyra;-8000', '2025-04-01;Hyra;-8000', '2025-03-02;ICA MAXI;-250,00'), 'Sparkonto');
    await user.click(await dialog().findByRole('button', { name: 'Importera (2)' }));
    await waitFor(() => expect(onImportComplete).toHaveBeenCalledOnce());
    expect(transactionWrites()).toBe(1);
    const saved = transactions.content().transactions as Transaction[];
    expect(saved).toHaveLength(3);
    expect(saved.slice(0, 2).map(({ id: _id, ...rest }) => rest)).toEqual([
      { date: '2025-04-01', amount: -8000, description: 'Hyra', accountId: 'spar' },
      { date: '2025-04-01', amount: -8000, description: 'Hyra', accountId: 'spar' },
    ]);
    expect(saved[2]).toEqual(STORED_ICA);
    expect(onClose).not.toHaveBeenCalled();
  });

  it('keeps the dialog and its preview when the write fails', async () => {
    const user = userEvent.setup();
    const { onImportComplete } = renderDialog([LON], [], { write_transaction_data: failWith('Disk full') });
    await previewExport(user, ICA_AND_SALARY);
    await user.click(await dialog().findByRole('button', { name: 'Importera (3)' }));
    await waitFor(() => expect(alertBox).toHaveBeenCalledWith('Kunde inte importera transaktioner'));
    expect(consoleError).toHaveBeenCalledWith('Failed to import transactions:', 'Disk full');
    expect(importButton()).toHaveTextContent('Importera (3)');
    expect(onImportComplete).not.toHaveBeenCalled();
  });

  it('closes without a change from "Avbryt" and from the backdrop', async () => {
    const user = userEvent.setup();
    const { onClose, bridge } = renderDialog([LON]);
    await user.click(within(document.querySelector<HTMLElement>('.dialog-actions')!).getByRole('button', { name: 'Avbryt' }));
    await user.click(document.querySelector<HTMLElement>('.modal-backdrop')!);
    expect(onClose).toHaveBeenCalledTimes(2);
    expect(bridge.calls).toEqual([]);
  });
});
