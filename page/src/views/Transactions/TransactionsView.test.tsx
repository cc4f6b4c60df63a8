import { StrictMode } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi, type MockInstance } from 'vitest';
import { fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { TransactionsView } from './TransactionsView';
import { DEFAULT_CATEGORIES, type Account, type Transaction, type TransactionData } from '../../lib/documents';
import { documentSlot, storedDocument } from '../../test/documentFixtures';
import { failWith, installRecordingBridge, removeRecordingBridge, type Answer } from '../../test/recordingBridge';
import { leavePage, signInWithoutPassword } from '../../test/signedInPage';
import { suggestCategories } from '../../lib/categorySuggester';
import { OVERSCAN_ROWS } from '../../lib/rowWindow';

vi.mock('../../lib/categorySuggester', async (original) => {
  const suggester = await original<typeof import('../../lib/categorySuggester')>();
  return { ...suggester, suggestCategories: vi.fn(suggester.suggestCategories) };
});

const ACCOUNTS: Account[] = [
  { id: 'lon', name: 'Lönekonto', type: 'asset', subtype: 'cash' },
  { id: 'isk', name: 'ISK', type: 'asset', subtype: 'equity' },
  { id: 'spar', name: 'Sparkonto', type: 'asset', subtype: 'cash' },
];

const tx = (id: string, date: string, description: string, amount: number, extra: Partial<Transaction> = {}) => ({
  id,
  date,
  description,
  amount,
  accountId: 'lon',
  ...extra,
});

// Stored newest first. The ICA rows teach the suggestion Mat for t2; t7 belongs to a deleted account.
const TRANSACTIONS: Transaction[] = [
  tx('t1', '2025-03-25', 'LÖN MARS', 25000, { categoryId: 'cat-lon' }),
  tx('t2', '2025-03-20', 'ICA MAXI Uppsala', -300),
  tx('t3', '2025-03-15', 'Överföring sparkonto', -2000, { isTransfer: true }),
  tx('t4', '2025-03-10', 'hyra', -8000, { accountId: 'spar', categoryId: 'cat-boende' }),
  tx('t5', '2025-03-05', 'ICA MAXI Stockholm', -200, { categoryId: 'cat-mat' }),
  tx('t7', '2025-03-01', 'Gammalt konto', -50, { accountId: 'borta' }),
  tx('t6', '2025-02-20', 'ICA MAXI Göteborg', -150, { categoryId: 'cat-mat' }),
];

let alertBox: MockInstance<typeof window.alert>;
let confirmBox: MockInstance<typeof window.confirm>;
let consoleError: MockInstance<typeof console.error>;

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(new Date(2025, 2, 21, 0, 30));
  ({ alertBox, confirmBox, consoleError } = signInWithoutPassword());
});

afterEach(() => {
  vi.useRealTimers();
  leavePage();
});

interface Setup {
  accounts?: Account[];
  transactions?: Transaction[];
  answers?: Record<string, Answer>;
}

// Mounts the view over one stored transaction document; `gate` holds back the transaction read.
function mountView({ accounts = ACCOUNTS, transactions = TRANSACTIONS, answers = {} }: Setup = {}, gate?: Promise<void>) {
  const slot = documentSlot(storedDocument({ transactions, categories: DEFAULT_CATEGORIES }));
  const bridge = installRecordingBridge({
    read_finance_data: storedDocument({ accounts, balances: [], snapshots: [] }),
    read_transaction_data: async () => {
      await gate;
      return slot.read();
    },
    write_transaction_data: slot.write,
    ...answers,
  });
  render(
    <StrictMode>
      <TransactionsView />
    </StrictMode>,
  );
  const stored = () => slot.content() as Omit<TransactionData, 'accounts'>;
  const storedTransaction = (id: string) => stored().transactions.find((transaction) => transaction.id === id);
  return { bridge, stored, storedTransaction };
}

// The suggestions follow the rows a moment later; with the fixture's rows, t2 gets one.
async function renderView(setup: Setup = {}, withSuggestions = true) {
  const mounted = mountView(setup);
  await screen.findByRole('heading', { level: 1, name: 'Transaktioner' });
  if (withSuggestions) await waitFor(() => expect(document.querySelector('.category-picker-btn.suggested')).not.toBeNull());
  return mounted;
}

const shownIds = () => [...document.querySelectorAll('.transaction-table tbody tr')].map((row) => rowId(row));
const rowId = (row: Element) =>
  TRANSACTIONS.find((transaction) => transaction.description === row.querySelector('.description-text')?.textContent)?.id;
const rowOf = (description: string) => within(screen.getByText(description, { selector: '.description-text' }).closest('tr')!);
const categoryButton = (description: string) =>
  screen.getByText(description, { selector: '.description-text' }).closest('tr')!.querySelector<HTMLElement>('.category-picker-btn')!;
const picker = () => within(document.querySelector<HTMLElement>('.category-picker-popup')!);
const pickerSections = () =>
  [...document.querySelectorAll('.category-picker-section')].map((section) => [
    section.querySelector('.category-picker-label')?.textContent,
    [...section.querySelectorAll('.category-pill')].map((pill) => `${pill.textContent} ${pill.className}`),
  ]);
const pill = (name: string) => screen.getByRole('button', { name });
const dialog = () => within(screen.getByRole('dialog'));

describe('loading and the rows', () => {
  it('shows "Laddar..." until the one load, then the month with both accounts selected', async () => {
    let release!: () => void;
    const { bridge } = mountView({}, new Promise<void>((resolve) => (release = resolve)));
    expect(document.querySelector('.transactions')).toHaveTextContent(/^Laddar\.\.\.$/);
    release();
    await screen.findByRole('heading', { level: 1, name: 'Transaktioner' });
    await screen.findByText('Mat?');
    expect(bridge.argsOf('read_transaction_data')).toEqual([{ userName: 'Anna', password: null }]);

    expect(document.querySelector('.current-month')).toHaveTextContent('mars 2025');
    expect(shownIds()).toEqual(['t1', 't2', 't3', 't4', 't5']);
    const rows = [...document.querySelectorAll('.transaction-table tbody tr')];
    expect(rows.map((row) => row.className)).toEqual([
      'categorized',
      'uncategorized',
      'uncategorized transfer',
      'categorized',
      'categorized',
    ]);
    expect(rows.map((row) => row.querySelector('.category-picker-btn')!.className.replace('category-picker-btn ', ''))).toEqual([
      'categorized',
      'suggested',
      'transfer',
      'categorized',
      'categorized',
    ]);
    expect(rows.map((row) => row.querySelector('.category-picker-btn')!.textContent)).toEqual(['Lön', 'Mat?', 'Intern', 'Boende', 'Mat']);
    expect(rows.map((row) => row.querySelector('.account-name')?.textContent)).toEqual([
      'Lönekonto',
      'Lönekonto',
      'Lönekonto',
      'Sparkonto',
      'Lönekonto',
    ]);
    expect(rowOf('LÖN MARS').getByText('25 000 kr')).toHaveClass('amount-col', 'positive');
    expect(rowOf('hyra').getByText('−8 000 kr')).toHaveClass('amount-col', 'negative');
    expect(document.querySelector('thead')!.textContent).toBe('Datum ↓Beskrivning Belopp Kategori');

    // the equity account is no cash account and gets no pill
    expect([...document.querySelectorAll('.filter-pill')].map((p) => `${p.textContent} ${p.className}`)).toEqual([
      'Lönekonto filter-pill active',
      'Sparkonto filter-pill active',
    ]);
    expect(pill('Alla')).toBeDisabled();
    expect(pill('Inga')).toBeEnabled();
  });

  it('steps the month across the year and shows the empty state for a month without rows', async () => {
    await renderView();
    await userEvent.click(screen.getByRole('button', { name: 'Föregående månad' }));
    expect(document.querySelector('.current-month')).toHaveTextContent('februari 2025');
    expect(shownIds()).toEqual(['t6']);
    for (let i = 0; i < 3; i++) await userEvent.click(screen.getByRole('button', { name: 'Föregående månad' }));
    expect(document.querySelector('.current-month')).toHaveTextContent('november 2024');
    expect([...document.querySelectorAll('.empty-state p')].map((p) => p.textContent)).toEqual([
      'Inga transaktioner för november 2024.',
      'Klicka på "Importera" för att importera transaktioner från din bank.',
    ]);
    expect(document.querySelector('.transaction-table')).toBeNull();
    for (let i = 0; i < 2; i++) await userEvent.click(screen.getByRole('button', { name: 'Nästa månad' }));
    expect(document.querySelector('.current-month')).toHaveTextContent('januari 2025');
  });

  it('sorts by the clicked column with its first direction and flips on the second click', async () => {
    await renderView();
    const heading = (name: string) => screen.getByRole('columnheader', { name: new RegExp(`^${name}`) });
    await userEvent.click(heading('Datum'));
    expect(heading('Datum')).toHaveTextContent('Datum ↑');
    expect(shownIds()).toEqual(['t5', 't4', 't3', 't2', 't1']);
    await userEvent.click(heading('Beskrivning'));
    expect(heading('Beskrivning')).toHaveTextContent('Beskrivning ↑');
    expect(heading('Datum').textContent).toBe('Datum ');
    expect(shownIds()).toEqual(['t4', 't5', 't2', 't1', 't3']);
    await userEvent.click(heading('Beskrivning'));
    expect(shownIds()).toEqual(['t3', 't1', 't2', 't5', 't4']);
  });

  it.each([['Enter', '{Enter}'], ['Space', ' ']])('%s on a focused sortable heading sorts as a click does', async (_, key) => {
    await renderView();
    const heading = (name: string) => screen.getByRole('columnheader', { name: new RegExp(`^${name}`) });
    heading('Belopp').focus();
    await userEvent.keyboard(key);
    expect(heading('Belopp')).toHaveTextContent('Belopp ↑');
    expect(shownIds()).toEqual(['t4', 't3', 't2', 't5', 't1']);
    await userEvent.keyboard(key);
    expect(heading('Belopp')).toHaveTextContent('Belopp ↓');
    expect(shownIds()).toEqual(['t1', 't5', 't2', 't3', 't4']);
  });

  it('computes the suggestions once per load, not when the month, filters, sorting or picker change', async () => {
    await renderView();
    vi.mocked(suggestCategories).mockClear();
    await userEvent.click(screen.getByRole('button', { name: 'Föregående månad' }));
    await userEvent.click(screen.getByRole('button', { name: 'Nästa månad' }));
    await userEvent.click(screen.getByLabelText('Visa endast okategoriserade'));
    await userEvent.click(pill('Sparkonto'));
    await userEvent.click(screen.getByRole('columnheader', { name: /^Belopp/ }));
    await userEvent.click(categoryButton('ICA MAXI Uppsala'));
    expect(suggestCategories).not.toHaveBeenCalled();
    await userEvent.click(picker().getByRole('button', { name: 'Mat' }));
    await waitFor(() => expect(suggestCategories).toHaveBeenCalledTimes(1));
  });

  it('logs a failed load and shows the empty month', async () => {
    await renderView({ answers: { read_transaction_data: failWith('Decryption failed - incorrect password') } }, false);
    expect(consoleError).toHaveBeenCalledWith('Failed to load transaction data:', 'Decryption failed - incorrect password');
    expect(screen.getByText('Inga transaktioner för mars 2025.')).toBeInTheDocument();
    expect(alertBox).not.toHaveBeenCalled();
  });
});

describe('the filters', () => {
  it('"Inga" shows every row of the month, unknown accounts too; the next reload selects every account', async () => {
    await renderView();
    await userEvent.click(pill('Sparkonto'));
    expect(pill('Sparkonto')).not.toHaveClass('active');
    expect(shownIds()).toEqual(['t1', 't2', 't3', 't5']);
    expect(pill('Alla')).toBeEnabled();

    await userEvent.click(pill('Inga'));
    expect(pill('Inga')).toBeDisabled();
    expect(shownIds()).toEqual(['t1', 't2', 't3', 't4', 't5', 't7']);
    expect(rowOf('Gammalt konto').queryByText(/konto$/, { selector: '.account-name' })).toBeNull();

    // a change reloads, and an empty selection becomes every account again
    await userEvent.click(categoryButton('ICA MAXI Uppsala'));
    await userEvent.click(picker().getByRole('button', { name: 'Mat' }));
    await waitFor(() => expect(pill('Alla')).toBeDisabled());
    expect(shownIds()).toEqual(['t1', 't2', 't3', 't4', 't5']);
  });

  it('with one cash account shows no account filter', async () => {
    await renderView({ accounts: ACCOUNTS.slice(0, 2) });
    expect(document.querySelector('.account-filter')).toBeNull();
    // the one account is selected, so rows of other accounts stay hidden
    expect(shownIds()).toEqual(['t1', 't2', 't3', 't5']);
  });

  it('"Visa endast okategoriserade" hides categorized rows and transfers alike', async () => {
    await renderView();
    await userEvent.click(screen.getByLabelText('Visa endast okategoriserade'));
    expect(shownIds()).toEqual(['t2']);
    await userEvent.click(pill('Inga'));
    expect(shownIds()).toEqual(['t2', 't7']);
  });
});

describe('the category picker', () => {
  it('opens under its button with the suggestion first, not listed twice; a choice is stored and shown', async () => {
    vi.spyOn(HTMLElement.prototype, 'getBoundingClientRect').mockReturnValue({ top: 72, bottom: 100, left: 40, width: 120, height: 28 } as DOMRect);
    const { storedTransaction, bridge } = await renderView();
    await userEvent.click(categoryButton('ICA MAXI Uppsala'));
    const popup = document.querySelector<HTMLElement>('.category-picker-popup')!;
    expect(popup).toHaveClass('fixed');
    expect(popup.style).toMatchObject({ top: '104px', left: '40px', minWidth: '250px' });
    expect(document.querySelector('.category-picker-wrapper.active')).toBe(categoryButton('ICA MAXI Uppsala').parentElement);
    expect(document.querySelector('.category-picker-backdrop')).toBeInTheDocument();
    expect(document.querySelector('.transactions > [inert]')).toContainElement(document.querySelector('.transaction-table'));
    expect(pickerSections()).toEqual([
      ['Förslag', ['Mat category-pill suggested']],
      [
        'Utgiftskategorier',
        ['Boende', 'Transport', 'Nöje', 'Kläder', 'Hälsa', 'Övrigt'].map((name) => `${name} category-pill`),
      ],
      ['Övrigt', ['Intern överföring category-pill internal']],
    ]);
    expect(picker().getByText('Mat')).toHaveFocus();
    expect(storedTransaction('t2')?.categoryId).toBeUndefined();

    await userEvent.click(picker().getByRole('button', { name: 'Mat' }));
    await waitFor(() => expect(document.querySelector('.category-picker-popup')).toBeNull());
    expect(storedTransaction('t2')).toStrictEqual({ ...TRANSACTIONS[1], categoryId: 'cat-mat' });
    expect(bridge.argsOf('write_transaction_data')).toHaveLength(1);
    expect(categoryButton('ICA MAXI Uppsala')).toHaveTextContent(/^Mat$/);
    expect(categoryButton('ICA MAXI Uppsala')).toHaveClass('categorized');
    expect(categoryButton('ICA MAXI Uppsala')).toHaveFocus();
    expect(document.querySelector('[inert]')).toBeNull();
  });

  it('closes on its own button, the backdrop, "×" and Escape, writing nothing', async () => {
    const { bridge } = await renderView();
    await userEvent.click(categoryButton('hyra'));
    // the row's button lies under the layer; a click there reaches the layer and closes
    await userEvent.click(document.querySelector('.category-picker-backdrop')!);
    expect(document.querySelector('.category-picker-popup')).toBeNull();
    await userEvent.click(categoryButton('hyra'));
    await userEvent.click(picker().getByRole('button', { name: 'Stäng' }));
    expect(document.querySelector('.category-picker-popup')).toBeNull();
    await userEvent.click(categoryButton('hyra'));
    await userEvent.keyboard('{Escape}');
    expect(document.querySelector('.category-picker-popup')).toBeNull();
    expect(bridge.argsOf('write_transaction_data')).toEqual([]);
  });

  it('offers income categories to an income and marks its own category', async () => {
    await renderView();
    await userEvent.click(categoryButton('LÖN MARS'));
    expect(pickerSections()).toEqual([
      ['Inkomstkategorier', ['Lön category-pill active', 'Bidrag category-pill', 'Återbetalning category-pill', 'Ränta category-pill', 'Övrigt category-pill']],
      ['Övrigt', ['Intern överföring category-pill internal', 'Rensa category-pill clear']],
    ]);
  });

  it('marking a transfer drops the category; a category chosen then keeps the mark; "Rensa" removes only the mark', async () => {
    const { storedTransaction } = await renderView();
    const choose = async (name: string) => {
      await userEvent.click(categoryButton('ICA MAXI Stockholm'));
      await userEvent.click(picker().getByRole('button', { name }));
      await waitFor(() => expect(document.querySelector('.category-picker-popup')).toBeNull());
    };
    await choose('Intern överföring');
    expect(storedTransaction('t5')).toStrictEqual({ ...tx('t5', '2025-03-05', 'ICA MAXI Stockholm', -200), isTransfer: true });
    expect(categoryButton('ICA MAXI Stockholm')).toHaveTextContent('Intern');
    expect(rowOf('ICA MAXI Stockholm').getByText('Intern').closest('tr')).toHaveClass('uncategorized', 'transfer');

    await choose('Nöje');
    expect(storedTransaction('t5')).toMatchObject({ categoryId: 'cat-noje', isTransfer: true });
    expect(categoryButton('ICA MAXI Stockholm')).toHaveTextContent('Intern');

    await choose('Rensa');
    expect(storedTransaction('t5')).toMatchObject({ categoryId: 'cat-noje', isTransfer: false });
    expect(categoryButton('ICA MAXI Stockholm')).toHaveTextContent(/^Nöje$/);
  });

  it('a failed save alerts and keeps the picker open', async () => {
    await renderView({ answers: { write_transaction_data: failWith('Disk full') } });
    await userEvent.click(categoryButton('hyra'));
    await userEvent.click(picker().getByRole('button', { name: 'Rensa' }));
    await waitFor(() => expect(alertBox).toHaveBeenCalledWith('Kunde inte uppdatera transaktionen'));
    expect(consoleError).toHaveBeenCalledWith('Failed to update transaction:', 'Disk full');
    expect(document.querySelector('.category-picker-popup')).toBeInTheDocument();
    expect(categoryButton('hyra')).toHaveTextContent('Boende');
  });
});

describe('the category manager', () => {
  const manager = () => within(document.querySelector<HTMLElement>('.category-manager')!);

  it('lists both types and adds a trimmed category with Enter, keeping the type', async () => {
    const { stored } = await renderView();
    await userEvent.click(screen.getByRole('button', { name: 'Kategorier' }));
    const items = [...document.querySelectorAll('.category-item')];
    expect(items.slice(4, 6).map((item) => `${item.firstChild?.textContent} ${item.className}`)).toEqual([
      'Övrigt category-item',
      'Boende category-item expense',
    ]);
    const add = manager().getByRole('button', { name: 'Lägg till' });
    expect(add).toBeDisabled();
    await userEvent.selectOptions(manager().getByLabelText('Typ'), 'income');
    await userEvent.type(manager().getByPlaceholderText('Ny kategori...'), '  Övrigt  {Enter}');

    await waitFor(() => expect(manager().getByPlaceholderText('Ny kategori...')).toHaveValue(''));
    const added = stored().categories.at(-1)!;
    expect(added).toStrictEqual({ id: added.id, name: 'Övrigt', type: 'income' });
    expect(added.id).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    expect(manager().getByLabelText('Typ')).toHaveValue('income');
    expect(manager().getAllByText('Övrigt')).toHaveLength(3);

    await userEvent.click(screen.getByRole('button', { name: 'Kategorier' }));
    expect(document.querySelector('.category-manager')).toBeNull();
  });

  it('a failed add is logged and keeps the name', async () => {
    await renderView({ answers: { write_transaction_data: failWith('Disk full') } });
    await userEvent.click(screen.getByRole('button', { name: 'Kategorier' }));
    await userEvent.type(manager().getByPlaceholderText('Ny kategori...'), 'Husdjur{Enter}');
    await waitFor(() => expect(consoleError).toHaveBeenCalledWith('Failed to add category:', 'Disk full'));
    expect(manager().getByPlaceholderText('Ny kategori...')).toHaveValue('Husdjur');
    expect(alertBox).not.toHaveBeenCalled();
  });

  it('deleting a used category asks with its count; a default one comes back, its rows stay uncategorized', async () => {
    const { stored, storedTransaction, bridge } = await renderView();
    await userEvent.click(screen.getByRole('button', { name: 'Kategorier' }));
    confirmBox.mockReturnValueOnce(false);
    await userEvent.click(manager().getByRole('button', { name: 'Ta bort Mat' }));
    expect(confirmBox).toHaveBeenCalledWith('Kategorin "Mat" används av 2 transaktioner. Vill du ta bort den ändå?');
    expect(bridge.argsOf('write_transaction_data')).toEqual([]);

    await userEvent.click(manager().getByRole('button', { name: 'Ta bort Mat' }));
    await waitFor(() => expect(categoryButton('ICA MAXI Stockholm')).toHaveTextContent('Välj kategori'));
    expect(storedTransaction('t5')).toStrictEqual(tx('t5', '2025-03-05', 'ICA MAXI Stockholm', -200));
    expect(storedTransaction('t6')?.categoryId).toBeUndefined();
    // the delete wrote once, the reload stored the missing default again, at the end
    expect(bridge.argsOf('write_transaction_data')).toHaveLength(2);
    expect(stored().categories.at(-1)).toEqual({ id: 'cat-mat', name: 'Mat', type: 'expense' });
  });

  it('an unused category goes without a question; a failure alerts and keeps it', async () => {
    const { stored } = await renderView();
    await userEvent.click(screen.getByRole('button', { name: 'Kategorier' }));
    await userEvent.click(manager().getByRole('button', { name: 'Ta bort Hälsa' }));
    await waitFor(() => expect(stored().categories.at(-1)?.id).toBe('cat-halsa'));
    expect(confirmBox).not.toHaveBeenCalled();

    removeRecordingBridge();
    installRecordingBridge({
      read_finance_data: storedDocument({ accounts: ACCOUNTS, balances: [], snapshots: [] }),
      read_transaction_data: storedDocument({ transactions: TRANSACTIONS, categories: DEFAULT_CATEGORIES }),
      write_transaction_data: failWith('Disk full'),
    });
    await userEvent.click(manager().getByRole('button', { name: 'Ta bort Nöje' }));
    await waitFor(() => expect(alertBox).toHaveBeenCalledWith('Kunde inte ta bort kategori'));
    expect(consoleError).toHaveBeenCalledWith('Failed to delete category:', 'Disk full');
    expect(manager().getByRole('button', { name: 'Ta bort Nöje' })).toBeInTheDocument();
  });
});

describe('deleting a transaction', () => {
  it('a click in the cell asks with description and amount; "Ta bort" deletes', async () => {
    const { storedTransaction } = await renderView();
    const cell = rowOf('hyra').getByTitle('Ta bort');
    expect(cell).toHaveClass('action-col');
    await userEvent.click(cell);
    expect(dialog().getByRole('heading', { level: 2 })).toHaveTextContent('Ta bort transaktion?');
    expect(dialog().getByText('Vill du ta bort "hyra" (−8 000 kr)?')).toBeInTheDocument();
    await userEvent.click(dialog().getByRole('button', { name: 'Avbryt' }));
    expect(screen.queryByRole('dialog')).toBeNull();

    await userEvent.click(rowOf('hyra').getByRole('button', { name: 'Ta bort' }));
    await userEvent.click(dialog().getByRole('button', { name: 'Ta bort' }));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    expect(storedTransaction('t4')).toBeUndefined();
    await waitFor(() => expect(shownIds()).toEqual(['t1', 't2', 't3', 't5']));
  });

  it('a failed delete is logged and keeps the confirmation', async () => {
    await renderView({ answers: { write_transaction_data: failWith('Disk full') } });
    await userEvent.click(rowOf('hyra').getByTitle('Ta bort'));
    await userEvent.click(dialog().getByRole('button', { name: 'Ta bort' }));
    await waitFor(() => expect(consoleError).toHaveBeenCalledWith('Failed to delete transaction:', 'Disk full'));
    expect(screen.getByRole('dialog')).toHaveClass('delete-dialog');
    expect(alertBox).not.toHaveBeenCalled();
  });
});

describe('adding a transaction', () => {
  const field = (label: string) => dialog().getByLabelText(label);
  const categoryOptions = () => [...(field('Kategori (valfritt)') as HTMLSelectElement).options].map((option) => option.text);

  it('proposes the local date and the first account, offers the categories of the type, and stores the sign', async () => {
    const { stored } = await renderView();
    await userEvent.click(screen.getByRole('button', { name: 'Lägg till' }));
    expect(screen.getByRole('dialog', { name: 'Lägg till transaktion' })).toHaveClass('add-transaction-dialog');
    expect(field('Beskrivning')).toHaveFocus();
    // 00:30 local time: the UTC date may still be yesterday, the proposal is today
    expect(field('Datum')).toHaveValue('2025-03-21');
    expect(field('Konto')).toHaveValue('lon');
    expect([...(field('Konto') as HTMLSelectElement).options].map((option) => option.text)).toEqual(['Lönekonto', 'Sparkonto']);
    expect(dialog().getByRole('button', { name: 'Utgift' })).toHaveClass('active');
    expect(categoryOptions()).toEqual(['Välj kategori...', 'Boende', 'Mat', 'Transport', 'Nöje', 'Kläder', 'Hälsa', 'Övrigt']);
    const add = dialog().getByRole('button', { name: 'Lägg till' });
    expect(add).toBeDisabled();

    await userEvent.type(field('Beskrivning'), ' Bio ');
    await userEvent.type(field('Belopp'), '250');
    await userEvent.selectOptions(field('Kategori (valfritt)'), 'cat-noje');
    await userEvent.click(dialog().getByRole('button', { name: 'Inkomst' }));
    expect(categoryOptions()).toEqual(['Välj kategori...', 'Lön', 'Bidrag', 'Återbetalning', 'Ränta', 'Övrigt']);
    expect(field('Kategori (valfritt)')).toHaveValue('');
    await userEvent.click(dialog().getByRole('button', { name: 'Utgift' }));
    await userEvent.selectOptions(field('Kategori (valfritt)'), 'cat-noje');
    await userEvent.selectOptions(field('Konto'), 'spar');
    await userEvent.click(add);

    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    const added = stored().transactions[1];
    expect(stored().transactions.map((transaction) => transaction.date).slice(0, 3)).toEqual(['2025-03-25', '2025-03-21', '2025-03-20']);
    expect(added).toStrictEqual({
      id: added.id,
      date: '2025-03-21',
      description: 'Bio',
      amount: -250,
      accountId: 'spar',
      categoryId: 'cat-noje',
    });
    expect(rowOf('Bio').getByText('−250 kr')).toHaveClass('negative');

    await userEvent.click(screen.getByRole('button', { name: 'Lägg till' }));
    expect(field('Beskrivning')).toHaveValue('');
    expect(field('Belopp')).toHaveValue(null);
    expect(field('Kategori (valfritt)')).toHaveValue('');
    expect(field('Konto')).toHaveValue('spar');
    expect(dialog().getByRole('button', { name: 'Utgift' })).toHaveClass('active');
  });

  it('an income typed as -250 is stored as 250, without a category', async () => {
    const { stored } = await renderView();
    await userEvent.click(screen.getByRole('button', { name: 'Lägg till' }));
    await userEvent.click(dialog().getByRole('button', { name: 'Inkomst' }));
    await userEvent.type(field('Beskrivning'), 'Återbäring');
    await userEvent.type(field('Belopp'), '-250');
    await userEvent.click(dialog().getByRole('button', { name: 'Lägg till' }));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    const added = stored().transactions[1];
    expect(added).toStrictEqual({ id: added.id, date: '2025-03-21', description: 'Återbäring', amount: 250, accountId: 'lon' });
  });

  it('refuses an emptied date; a failed save alerts and keeps the fields', async () => {
    const { bridge } = await renderView({ answers: { write_transaction_data: failWith('Disk full') } });
    await userEvent.click(screen.getByRole('button', { name: 'Lägg till' }));
    await userEvent.type(field('Beskrivning'), 'Bio');
    await userEvent.type(field('Belopp'), '250');
    await userEvent.clear(field('Datum'));
    await userEvent.click(dialog().getByRole('button', { name: 'Lägg till' }));
    expect(alertBox).toHaveBeenCalledWith('Fyll i alla obligatoriska fält');
    expect(bridge.argsOf('write_transaction_data')).toEqual([]);

    await userEvent.type(field('Datum'), '2025-03-02');
    await userEvent.click(dialog().getByRole('button', { name: 'Lägg till' }));
    await waitFor(() => expect(alertBox).toHaveBeenCalledWith('Kunde inte lägga till transaktion'));
    expect(consoleError).toHaveBeenCalledWith('Failed to add transaction:', 'Disk full');
    expect(field('Beskrivning')).toHaveValue('Bio');
    expect(field('Datum')).toHaveValue('2025-03-02');
  });

  it('with no cash account the add button stays disabled', async () => {
    await renderView({ accounts: [ACCOUNTS[1]] });
    await userEvent.click(screen.getByRole('button', { name: 'Lägg till' }));
    await userEvent.type(field('Beskrivning'), 'Bio');
    await userEvent.type(field('Belopp'), '250');
    expect(dialog().getByRole('button', { name: 'Lägg till' })).toBeDisabled();
  });
});

describe('a long month', () => {
  // sixty rows, newest first; jsdom lays nothing out, so rows are given 40 pixels and the
  // table body its place in the window
  const LONG = Array.from({ length: 60 }, (_, i) =>
    tx(`r${i}`, `2025-03-${String(28 - Math.floor(i / 3)).padStart(2, '0')}`, `Rad ${i}`, -i - 1),
  );
  let bodyTop = 0;
  beforeEach(() => {
    bodyTop = 0;
    Object.defineProperty(HTMLElement.prototype, 'offsetHeight', {
      configurable: true,
      get(this: HTMLElement) {
        return this.matches('tr[data-row]') ? 40 : 0;
      },
    });
    const rect = HTMLElement.prototype.getBoundingClientRect;
    vi.spyOn(HTMLElement.prototype, 'getBoundingClientRect').mockImplementation(function (this: HTMLElement) {
      return this.tagName === 'TBODY' ? ({ top: bodyTop, bottom: bodyTop, left: 0, width: 0, height: 0 } as DOMRect) : rect.call(this);
    });
  });
  afterEach(() => {
    delete (HTMLElement.prototype as { offsetHeight?: number }).offsetHeight;
  });

  const shownDescriptions = () =>
    [...document.querySelectorAll('.transaction-table tbody .description-text')].map((cell) => cell.textContent);
  const rowIndexes = () =>
    [...document.querySelectorAll('.transaction-table tbody tr[data-row]')].map((row) => Number(row.getAttribute('aria-rowindex')));
  const spacerHeights = () =>
    [...document.querySelectorAll<HTMLElement>('.transaction-table tbody tr[aria-hidden] td')].map((cell) => cell.style.height);
  const scrollTo = (top: number) => {
    bodyTop = -top;
    fireEvent.scroll(document.body);
  };
  const described = (first: number, end: number) => LONG.slice(first, end).map((transaction) => transaction.description);

  it('renders the rows in view with a margin and the others as they are scrolled to, keeping the open picker\'s row', async () => {
    await renderView({ transactions: LONG }, false);
    // 768 pixels of window hold twenty rows of 40
    const end = 20 + OVERSCAN_ROWS;
    await waitFor(() => expect(shownDescriptions()).toEqual(described(0, end)));
    expect(document.querySelector('.transaction-table')).toHaveAttribute('aria-rowcount', '61');
    expect(rowIndexes()[0]).toBe(2);
    expect(spacerHeights()).toEqual([`${(60 - end) * 40}px`]);

    await userEvent.click(categoryButton('Rad 2'));
    scrollTo(40 * 30);
    // rows 30 to 49 are in view; the picker's row stays, and so do the rows between
    await waitFor(() => expect(shownDescriptions()).toEqual(described(2, 50 + OVERSCAN_ROWS)));
    expect(rowIndexes()[0]).toBe(4);
    await userEvent.keyboard('{Escape}');

    await waitFor(() => expect(document.querySelector('.category-picker-popup')).toBeNull());
    scrollTo(40 * 30);
    await waitFor(() => expect(shownDescriptions()).toEqual(described(30 - OVERSCAN_ROWS, 50 + OVERSCAN_ROWS)));
    expect(spacerHeights()).toEqual([`${(30 - OVERSCAN_ROWS) * 40}px`, `${(10 - OVERSCAN_ROWS) * 40}px`]);
    expect(rowIndexes().at(-1)).toBe(50 + OVERSCAN_ROWS + 1);
  });
});
