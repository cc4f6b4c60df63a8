// The table of hostile documents (test/hostileDocuments.mjs) opened in the whole page, frame
// and all: every view that a document feeds must show its records and keep the frame, and one
// ordinary edit afterwards must leave every record that it did not touch as it was on disk.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { cloneElement, type ReactElement } from 'react';
import { render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import App from './App';
import { formatCurrency } from './lib/currency';
import { getCurrentMonth } from './lib/months';
import { documentText, hostileDocuments, lostTexts, NEVER_SHOWN, type HostileDocument } from './test/hostileDocuments.mjs';
import type { RecordingBridge } from './test/recordingBridge';
import { installProfileBridge } from './test/documentFixtures';
import { leavePage, signInWithoutPassword } from './test/signedInPage';

// jsdom measures nothing: every chart gets a fixed size instead of its container's.
vi.mock('recharts', async (original) => ({
  ...(await original<typeof import('recharts')>()),
  ResponsiveContainer: ({ children }: { children: ReactElement<{ width?: number; height?: number }> }) =>
    cloneElement(children, { width: 600, height: 300 }),
}));

// each test drives the whole page through a view and an edit: on a busy machine that takes a while
vi.setConfig({ testTimeout: 30_000 });

const MONTH = getCurrentMonth();
const CASES = hostileDocuments(MONTH);
const first40 = (text: string | null | undefined) => (text ?? '').slice(0, 40);

interface Stored {
  finance: string;
  transactions: string;
}

let stored: Stored;
let bridge: RecordingBridge;
let consoleError: ReturnType<typeof signInWithoutPassword>['consoleError'];

function install(document: HostileDocument) {
  ({ bridge, stored } = installProfileBridge(
    { finance: documentText(document.finance), transactions: documentText(document.transactions) },
    {
      list_users: ['anna'],
      has_password: false,
      get_ui_config: { show_transactions: true },
      get_data_directory: '/home/anna/.fickel',
      get_app_config_path: '/home/anna/.fickel/config.toml',
    },
  ));
}

beforeEach(() => {
  ({ consoleError } = signInWithoutPassword('anna'));
});

afterEach(leavePage);

const main = () => document.querySelector<HTMLElement>('.main-content')!;

// The frame stays whole and no view fell back on its error boundary; nothing unreadable shows.
function expectSoundFrame() {
  expect(document.querySelector('.sidebar')).not.toBeNull();
  expect(screen.getByRole('button', { name: /Logga ut/ })).toBeEnabled();
  expect(screen.queryByText('Vyn kunde inte visas.')).toBeNull();
  const text = document.body.textContent ?? '';
  for (const word of NEVER_SHOWN) expect(text).not.toContain(word);
}

const VIEW_LOAD_MS = 10_000;

async function openApp() {
  const user = userEvent.setup();
  render(<App />);
  await user.click(await screen.findByRole('button', { name: /anna/ }));
  // the first showing of a view waits for its chunk, which a cold test run transforms first
  await screen.findByRole('heading', { name: 'Översikt' }, { timeout: VIEW_LOAD_MS });
  await waitFor(() => expect(main()).not.toHaveTextContent('Laddar...'));
  return user;
}

async function openView(user: ReturnType<typeof userEvent.setup>, label: string, heading: string) {
  await user.click(within(document.querySelector('.sidebar-nav')!).getByRole('button', { name: new RegExp(label) }));
  await screen.findByRole('heading', { name: heading, level: 1 }, { timeout: VIEW_LOAD_MS });
  await waitFor(() => expect(main()).not.toHaveTextContent('Laddar...'));
}

// The written documents hold every untouched record and member byte for byte.
function expectNothingLost(document: HostileDocument) {
  expect(lostTexts(document.finance, stored.finance)).toEqual([]);
  expect(lostTexts(document.transactions, stored.transactions)).toEqual([]);
}

describe.each(CASES.map((document) => [document.name, document] as const))('%s', (_name, document) => {
  beforeEach(() => install(document));

  it('Översikt: the rows and the cards; "+ Lägg till rad" loses nothing', async () => {
    const user = await openApp();
    expectSoundFrame();
    const table = document_.querySelector('.overview-table')!;
    expect(Number(table.getAttribute('aria-rowcount')) - 2).toBe(document.shows.overviewRows);
    expect(document_.querySelector('.primary-card .card-value')).toHaveTextContent(
      formatCurrency(document.shows.netWorth).replace(/\s/g, ' '),
      { normalizeWhitespace: true },
    );
    const writes = bridge.argsOf('write_finance_data').length;
    await user.click(screen.getByRole('button', { name: '+ Lägg till rad' }));
    await waitFor(() => expect(bridge.argsOf('write_finance_data').length).toBe(writes + 1));
    await waitFor(() => expect(Number(table.isConnected && document_.querySelector('.overview-table')!.getAttribute('aria-rowcount')) - 2).toBe(document.shows.overviewRows + 1));
    expectSoundFrame();
    expectNothingLost(document);
  });

  it('Diagram: the charts or their empty state, in the frame', async () => {
    const user = await openApp();
    await user.click(screen.getByRole('button', { name: 'Diagram' }));
    // a document without a single amount has nothing to draw
    const shown = await waitFor(() => {
      const found = document_.querySelector('.diagram > .charts-grid, .diagram > .empty-state');
      expect(found).not.toBeNull();
      return found!;
    });
    if (shown.matches('.charts-grid')) expect(shown.querySelectorAll(':scope > .chart-container')).toHaveLength(3);
    else expect(shown).toHaveTextContent('Inga månadskollar ännu.');
    expectSoundFrame();
  });

  it('Konton: every account once, the untouched ones unchanged after an added account', async () => {
    const user = await openApp();
    await openView(user, 'Konton', 'Konton');
    expectSoundFrame();
    const names = [...document_.querySelectorAll('.accounts-table-container:not(.hidden) .account-name')].map((cell) =>
      first40(cell.textContent),
    );
    expect(names).toEqual(document.shows.accounts.map(first40));
    const hidden = document_.querySelector('.toggle-hidden-btn');
    expect(hidden?.textContent ?? 'Visa dolda konton (0)').toContain(`(${document.shows.hiddenAccounts})`);
    await user.click(screen.getByRole('button', { name: '+ Lägg till konto' }));
    await user.type(screen.getByLabelText('Kontonamn:'), 'Nytt konto');
    await user.click(screen.getByRole('button', { name: 'Lägg till' }));
    await waitFor(() => expect(document_.querySelector('.modal-backdrop')).toBeNull());
    expect(screen.getAllByText('Nytt konto')).toHaveLength(1);
    expectSoundFrame();
    expectNothingLost(document);
  });

  it('Transaktioner: the month, its summary and both duplicate checks; a new category loses nothing', async () => {
    const user = await openApp();
    await openView(user, 'Transaktioner', 'Transaktioner');
    expectSoundFrame();
    const descriptions = () =>
      [...document_.querySelectorAll('.transaction-table .description-text')].map((cell) => first40(cell.textContent));
    expect(descriptions()).toEqual(document.shows.transactions.map(first40));

    // sorting by every column keeps every row
    for (const column of ['Beskrivning', 'Belopp', 'Datum']) {
      await user.click(screen.getByRole('columnheader', { name: new RegExp(column) }));
      expect(descriptions().toSorted()).toEqual(document.shows.transactions.map(first40).toSorted());
    }
    // the suggestions ran over every record without ending in the boundary
    await new Promise((resolve) => setTimeout(resolve, 20));
    expectSoundFrame();

    await user.click(screen.getByRole('button', { name: 'Sammanfattning' }));
    const value = (label: string) => within(screen.getByText(label).closest('.summary-card')!).getByText(/kr/);
    expect(value('Inkomst').textContent?.replace(/\s/g, ' ')).toBe(formatCurrency(document.shows.income).replace(/\s/g, ' '));
    expect(value('Utgift').textContent?.replace(/\s/g, ' ')).toBe(formatCurrency(document.shows.expense).replace(/\s/g, ' '));
    expectSoundFrame();
    await user.click(screen.getByRole('button', { name: 'Transaktioner', pressed: false }));

    // the bank export's duplicate check runs over the stored records
    await user.click(screen.getByRole('button', { name: 'Importera' }));
    const dialog = screen.getByRole('dialog');
    await user.selectOptions(within(dialog).getByRole('combobox'), 'bank');
    await user.click(within(dialog).getByRole('textbox'));
    await user.paste(`Datum;Belopp;Text\n${MONTH}-02;-1;Ny rad`);
    await user.click(within(dialog).getByRole('button', { name: /Förhandsgranska/ }));
    await within(dialog).findByText(/1 transaktioner att importera/);
    expect(within(dialog).queryByText('Vyn kunde inte visas.')).toBeNull();
    await user.click(within(dialog).getByRole('button', { name: 'Avbryt' }));

    await user.click(screen.getByRole('button', { name: 'Kategorier' }));
    await user.type(screen.getByRole('textbox', { name: 'Ny kategori...' }), 'Ny kategori');
    await user.click(within(document_.querySelector('.add-category-form')!).getByRole('button', { name: 'Lägg till' }));
    await waitFor(() => expect(screen.getAllByText('Ny kategori').length).toBeGreaterThan(0));
    expectSoundFrame();
    expectNothingLost(document);
  });

  it('Importera (spreadsheet): the summary counts the stored snapshots and accounts', async () => {
    const user = await openApp();
    await user.click(screen.getByRole('button', { name: 'Importera' }));
    const area = await screen.findByRole('textbox');
    await user.click(area);
    await user.paste(`Datum\tLönekonto\n${MONTH}-05\t5`);
    expect(await screen.findByText(/månadskollar (skapas|uppdateras)/)).toBeInTheDocument();
    expectSoundFrame();
  });

  it('Inställningar: shows, and "Logga ut" leads to the landing page', async () => {
    const user = await openApp();
    await openView(user, 'Inställningar', 'Inställningar');
    expectSoundFrame();
    await user.click(screen.getByRole('button', { name: /Logga ut/ }));
    expect(await screen.findByRole('button', { name: /anna/ })).toBeInTheDocument();
    expect(consoleError).not.toHaveBeenCalledWith('The view could not be shown:', expect.anything(), expect.anything());
  });
});

describe('a read that fails', () => {
  const DAMAGED = 'Decryption failed - incorrect password';

  it.each([
    ['Översikt', null],
    ['Konton', 'Konton'],
    ['Transaktioner', 'Transaktioner'],
  ])('%s shows the error with its native text, and nothing is written', async (label, heading) => {
    install(CASES[0]);
    const answers = window.__fickel!;
    const invoke = answers.invoke;
    window.__fickel = {
      invoke: (name, args) => (name.startsWith('read_') ? Promise.reject(DAMAGED) : invoke(name, args)),
    };
    const user = userEvent.setup();
    render(<App />);
    await user.click(await screen.findByRole('button', { name: /anna/ }));
    if (heading !== null) await openView(user, label, heading);
    expect(await screen.findByText(`Kunde inte läsa in data: ${DAMAGED}`)).toHaveAttribute('role', 'alert');
    expectSoundFrame();
    if (label === 'Översikt') expect(document_.querySelector('.dashboard-cards')).toBeNull();
    if (label === 'Konton') {
      await user.click(screen.getByRole('button', { name: '+ Lägg till konto' }));
      await user.type(screen.getByLabelText('Kontonamn:'), 'Nytt konto');
      await user.click(screen.getByRole('button', { name: 'Lägg till' }));
    }
    expect(bridge.argsOf('write_finance_data')).toEqual([]);
    expect(bridge.argsOf('write_transaction_data')).toEqual([]);
  });

  it('a document whose list is of another type is not readable: its error shows, and an edit writes nothing', async () => {
    install({ ...CASES[0], finance: { accounts: 'Lönekonto', balances: [], snapshots: [] } });
    const user = await openApp();
    expect(screen.getByRole('alert')).toHaveTextContent("Kunde inte läsa in data: The document's accounts is not a list");
    await openView(user, 'Konton', 'Konton');
    await user.click(screen.getByRole('button', { name: '+ Lägg till konto' }));
    await user.type(screen.getByLabelText('Kontonamn:'), 'Nytt konto');
    await user.click(screen.getByRole('button', { name: 'Lägg till' }));
    expect(bridge.argsOf('write_finance_data')).toEqual([]);
    expectSoundFrame();
  });
});

describe('a pasted name with half an emoji', () => {
  it('is stored as U+FFFD, and the document stays readable', async () => {
    install(CASES[3]);
    const user = await openApp();
    await openView(user, 'Konton', 'Konton');
    await user.click(screen.getByRole('button', { name: '+ Lägg till konto' }));
    await user.click(screen.getByLabelText('Kontonamn:'));
    await user.paste('Resor \ud83d');
    await user.click(screen.getByRole('button', { name: 'Lägg till' }));
    await waitFor(() => expect(bridge.argsOf('write_finance_data').length).toBeGreaterThan(0));
    expect(stored.finance).not.toMatch(/\\ud[89a-f]/i);
    expect(JSON.parse(stored.finance).data.accounts.at(-1).name).toBe('Resor \ufffd');
    expectNothingLost(CASES[3]);
  });
});

// `document` is the table's entry in the cases above.
const document_ = globalThis.document;
