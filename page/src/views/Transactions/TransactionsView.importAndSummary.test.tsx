import { StrictMode } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { TransactionsView } from './TransactionsView';
import { DEFAULT_CATEGORIES, type Account, type Transaction } from '../../lib/documents';
import { formatCurrency } from '../../lib/currency';
import { setSessionPassword } from '../../services/financeService';
import { documentSlot, storedDocument } from '../../test/documentFixtures';
import { installRecordingBridge, removeRecordingBridge } from '../../test/recordingBridge';

const LON: Account = { id: 'lon', name: 'Lönekonto', type: 'asset', subtype: 'cash' };
const SPAR: Account = { id: 'spar', name: 'Sparkonto', type: 'asset', subtype: 'cash' };

const STORED: Transaction[] = [
  { id: 't1', date: '2025-03-25', description: 'LÖN MARS', amount: 25000, accountId: 'lon', categoryId: 'cat-lon' },
  { id: 't2', date: '2025-03-10', description: 'hyra', amount: -8000, accountId: 'spar', categoryId: 'cat-boende' },
  { id: 't3', date: '2025-03-05', description: 'ICA MAXI', amount: -200, accountId: 'lon' },
  { id: 't4', date: '2025-02-05', description: 'ICA MAXI', amount: -300, accountId: 'lon', categoryId: 'cat-mat' },
];

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(new Date(2025, 2, 21, 12, 0));
  localStorage.clear();
  localStorage.setItem('currentUser', 'Anna');
  setSessionPassword(null);
  vi.spyOn(console, 'error').mockImplementation(() => {});
});

afterEach(() => {
  removeRecordingBridge();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

async function renderView(accounts: Account[], transactions: Transaction[] = STORED) {
  const finance = documentSlot(storedDocument({ accounts, balances: [], snapshots: [] }));
  const slot = documentSlot(storedDocument({ transactions, categories: DEFAULT_CATEGORIES }));
  installRecordingBridge({
    read_finance_data: finance.read,
    write_finance_data: finance.write,
    read_transaction_data: slot.read,
    write_transaction_data: slot.write,
  });
  render(
    <StrictMode>
      <TransactionsView />
    </StrictMode>,
  );
  await screen.findByRole('heading', { level: 1, name: 'Transaktioner' });
}

const user = () => userEvent.setup();
const dialog = () => within(screen.getByRole('dialog'));
const descriptions = () => [...document.querySelectorAll('.transaction-table .description-text')].map((cell) => cell.textContent);
const cardValues = () => [...document.querySelectorAll('.summary-value')].map((value) => value.textContent);

describe('the import from the view', () => {
  it('opens on "Importera", and a completed import closes the dialog and shows the new rows, not the stored one again', async () => {
    await renderView([LON, SPAR]);
    await user().click(screen.getByRole('button', { name: 'Importera' }));
    await user().selectOptions(dialog().getByLabelText('Konto'), 'Sparkonto');
    await user().click(dialog().getByPlaceholderText('Klistra in CSV-data från din bankexport här...'));
    await user().paste('Datum;Text;Belopp\n2025-03-12;Apotek;-99\n2025-03-05;ICA MAXI;-200');
    await user().click(dialog().getByRole('button', { name: 'Förhandsgranska' }));
    await user().click(await dialog().findByRole('button', { name: 'Importera (1)' }));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    await waitFor(() => expect(descriptions()).toEqual(['LÖN MARS', 'Apotek', 'hyra', 'ICA MAXI']));
  });

  it('shows the month of the newest imported transaction, with the focus back on "Importera"', async () => {
    await renderView([LON, SPAR]);
    const opener = screen.getByRole('button', { name: 'Importera' });
    await user().click(opener);
    await user().selectOptions(dialog().getByLabelText('Konto'), 'Lönekonto');
    await user().click(dialog().getByPlaceholderText('Klistra in CSV-data från din bankexport här...'));
    await user().paste('Datum;Text;Belopp\n2024-11-28;Gammal hyra;-7000\n2024-12-02;Julklapp;-450\n2024-11-03;Apotek;-99');
    await user().click(dialog().getByRole('button', { name: 'Förhandsgranska' }));
    await user().click(await dialog().findByRole('button', { name: 'Importera (3)' }));
    await waitFor(() => expect(descriptions()).toEqual(['Julklapp']));
    expect(document.querySelector('.current-month')).toHaveTextContent('december 2024');
    expect(opener).toHaveFocus();
  });

  it.each([['Avbryt'], ['Escape']])('gives the focus back to "Importera" after %s', async (how) => {
    await renderView([LON, SPAR]);
    const opener = screen.getByRole('button', { name: 'Importera' });
    await user().click(opener);
    // the dialog's first field has taken the focus
    expect(dialog().getByLabelText('Konto')).toHaveFocus();
    if (how === 'Escape') await user().keyboard('{Escape}');
    else await user().click(dialog().getByRole('button', { name: 'Avbryt' }));
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(opener).toHaveFocus();
  });

  it('reloads while the dialog stays open after an account is created in it', async () => {
    await renderView([]);
    await user().click(screen.getByRole('button', { name: 'Importera' }));
    await user().type(dialog().getByRole('textbox', { name: 'Kontonamn (t.ex. SEB Lön)' }), 'Hushåll{Enter}');
    const choice = await dialog().findByLabelText('Konto');
    await waitFor(() => expect(within(choice).getByRole('option', { name: 'Hushåll' })).toBeInTheDocument());
    expect(within(choice).getByRole('option', { name: 'Hushåll' })).toHaveProperty('selected', true);
  });
});

describe('the summary tab', () => {
  it('sums the rows the view shows, hides the table and its filters, and keeps the tab through a month step', async () => {
    await renderView([LON, SPAR]);
    await user().click(screen.getByRole('button', { name: 'Kategorier' }));
    await user().click(screen.getByRole('button', { name: 'Sammanfattning' }));
    expect(screen.getByRole('button', { name: 'Sammanfattning' })).toHaveClass('tab-pill', 'active');
    expect(document.querySelector('.transaction-table')).toBeNull();
    expect(document.querySelector('.category-manager')).toBeNull();
    expect(screen.queryByLabelText('Visa endast okategoriserade')).toBeNull();
    expect(cardValues()).toEqual([formatCurrency(25000), formatCurrency(8200), formatCurrency(16800)]);
    expect([...document.querySelectorAll('.category-total-name')].map((name) => name.textContent)).toEqual(['Lön', 'Boende']);

    // the account filter of the transactions tab still holds on the summary
    await user().click(screen.getByRole('button', { name: 'Transaktioner' }));
    await user().click(screen.getByRole('button', { name: 'Sparkonto' }));
    await user().click(screen.getByRole('button', { name: 'Sammanfattning' }));
    expect(cardValues()).toEqual([formatCurrency(25000), formatCurrency(200), formatCurrency(24800)]);

    await user().click(screen.getByRole('button', { name: 'Föregående månad' }));
    expect(screen.getByRole('button', { name: 'Sammanfattning' })).toHaveClass('active');
    expect(document.querySelector('.category-total-name')).toHaveTextContent('Mat');
  });
});
