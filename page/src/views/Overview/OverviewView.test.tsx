import { afterEach, beforeEach, describe, expect, it, vi, type MockInstance } from 'vitest';
import { fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import type { Account, FinanceData } from '../../lib/documents';
import { OVERSCAN_ROWS } from '../../lib/rowWindow';
import { OverviewView } from './OverviewView';
import { documentSlot, snapshot, storedDocument } from '../../test/documentFixtures';
import { failWith, installRecordingBridge, removeRecordingBridge, type Answer } from '../../test/recordingBridge';

const ACCOUNTS: Account[] = [
  { id: 'bank', name: 'Bank', type: 'asset', subtype: 'cash', order: 1 },
  { id: 'fund', name: 'Fond', type: 'asset', subtype: 'equity', order: 0 },
  { id: 'hidden', name: 'Dold', type: 'asset', subtype: 'cash', order: 2, hidden: true },
  { id: 'loan', name: 'Lån', type: 'liability' },
];

const DOCUMENT: FinanceData = {
  accounts: ACCOUNTS,
  balances: [],
  snapshots: [
    snapshot('mar', '2025-03-05', { bank: 1000, fund: 500.5, hidden: 200, loan: 300 }),
    snapshot('feb', '2025-02-05', { bank: 0, loan: 350, ghost: 5 }),
  ],
};

const nbsp = (text: string) => text.replace(/~/g, '\u00a0');

let alertBox: MockInstance<typeof window.alert>;
let consoleError: MockInstance<typeof console.error>;

beforeEach(() => {
  localStorage.clear();
  localStorage.setItem('currentUser', 'Anna');
  alertBox = vi.spyOn(window, 'alert').mockImplementation(() => {});
  consoleError = vi.spyOn(console, 'error').mockImplementation(() => {});
});

afterEach(() => {
  removeRecordingBridge();
  vi.restoreAllMocks();
});

// A bridge over one stored document that keeps what is written; answers may be overridden.
async function renderOverview(data: FinanceData = DOCUMENT, answers: Record<string, Answer> = {}) {
  const slot = documentSlot(storedDocument(data));
  const bridge = installRecordingBridge({ read_finance_data: slot.read, write_finance_data: slot.write, ...answers });
  const onNavigate = vi.fn();
  render(<OverviewView onNavigate={onNavigate} />);
  await screen.findByRole('heading', { level: 1, name: 'Översikt' });
  const writes = () => bridge.argsOf('write_finance_data').length;
  return { slot, bridge, onNavigate, writes, user: userEvent.setup() };
}

const headerRow = (index: number) =>
  [...document.querySelectorAll('thead tr')[index].children].map((cell) => [
    cell.textContent,
    cell.className,
    (cell as HTMLTableCellElement).colSpan,
  ]);
const bodyRows = () => [...document.querySelectorAll('tbody tr[data-row]')];
const rowTexts = (row: Element) => [...row.children].map((cell) => cell.textContent);
const cell = (row: number, column: number) => bodyRows()[row].children[column] as HTMLElement;
const input = () => document.querySelector<HTMLInputElement>('.cell-input');
const button = (name: string) => screen.getByRole('button', { name });
const texts = (css: string) => [...document.querySelectorAll(css)].map((node) => node.textContent);

describe('loading and the table', () => {
  it('shows "Laddar..." until the first load has ended', async () => {
    let release!: (text: string) => void;
    const bridge = installRecordingBridge({
      read_finance_data: () => new Promise<string>((resolve) => (release = resolve)),
    });
    render(<OverviewView />);
    await waitFor(() => expect(bridge.calls).toHaveLength(1));
    expect(document.querySelector('.overview')).toHaveTextContent(/^Laddar\.\.\.$/);
    release(storedDocument(DOCUMENT));
    expect(await screen.findByRole('heading', { name: 'Översikt' })).toBeInTheDocument();
  });

  it('spans the header over the visible accounts by order, "Övrigt" for the hidden one, and "Värdepapper"', async () => {
    await renderOverview();
    expect(headerRow(0)).toEqual([
      ['Datum', 'section-header sticky-col', 1],
      ['Tillgångar', 'section-header asset-header', 3],
      ['Skulder', 'section-header liability-header', 1],
      ['Totalt', 'section-header totals-header', 4],
      ['Nettoförmögenhet', 'section-header net-header', 3],
      ['', '', 1],
    ]);
    expect(headerRow(1).map(([text, className]) => [text, className])).toEqual([
      ['-', 'sticky-col'],
      ['Fond', 'account-col'],
      ['Bank', 'account-col'],
      ['Övrigt', 'account-col ovrigt-col'],
      ['Lån', 'account-col'],
      ['Kontanter', 'summary-col'],
      ['Värdepapper', 'summary-col'],
      ['Tillgångar', 'summary-col'],
      ['Skulder', 'summary-col'],
      ['Netto', 'summary-col'],
      ['Månadsförändr.', 'summary-col'],
      ['1 månadsförändr.', 'summary-col'],
      ['', 'action-col'],
    ]);
  });

  it('shows the rows newest first, empty cells for 0 and missing amounts, totals always, and the changes', async () => {
    await renderOverview();
    expect(bodyRows().map(rowTexts)).toEqual([
      [
        '2025-03-05',
        nbsp('501~kr'),
        nbsp('1~000~kr'),
        nbsp('200~kr'),
        nbsp('300~kr'),
        nbsp('1~200~kr'),
        nbsp('501~kr'),
        nbsp('1~701~kr'),
        nbsp('300~kr'),
        nbsp('1~401~kr'),
        nbsp('+1~751~kr'),
        nbsp('+1~751~kr'),
        '×',
      ],
      ['2025-02-05', '', '', '', ...['350~kr', '0~kr', '0~kr', '0~kr', '350~kr', '−350~kr'].map(nbsp), '-', '-', '×'],
    ]);
    expect([...bodyRows()[1].children].map((c) => c.className)).toEqual([
      'sticky-col date-col editable-cell',
      'amount-col asset-col editable-cell',
      'amount-col asset-col editable-cell',
      'amount-col ovrigt-cell',
      'amount-col liability-col editable-cell',
      'summary-col total-cash',
      'summary-col total-equity',
      'summary-col total-assets',
      'summary-col total-liabilities',
      'summary-col net-worth',
      'summary-col net-change negative',
      'summary-col net-change-12m negative',
      'action-col',
    ]);
    expect(cell(0, 10)).toHaveClass('positive');
  });

  it('shows the cards of the newest snapshot', async () => {
    await renderOverview();
    const cards = [...document.querySelectorAll('.dashboard-card')];
    expect(cards.map((card) => card.className)).toEqual([
      'dashboard-card primary-card',
      'dashboard-card positive-card',
      'dashboard-card',
      'dashboard-card',
    ]);
    expect(cards.map((card) => card.textContent)).toEqual([
      nbsp('Nettoförmögenhet1~401~kr2025-03-05'),
      nbsp('Förändring+1~751~krÖkat 1~751~kr senaste 1 månaderna'),
      nbsp('Tillgångar1~701~krVärdepapper: 501~kr (29 %)Kontanter: 1~200~kr (71 %)'),
      nbsp('Skulder300~krMinskat 50~kr senaste 1 månaderna'),
    ]);
  });

  it('without accounts or snapshots: the note, the disabled buttons and no account sections', async () => {
    const { onNavigate, user } = await renderOverview({ accounts: [], balances: [], snapshots: [] });
    const note = document.querySelector('.no-accounts-message')!;
    expect(note).toHaveTextContent('Inga konton ännu. Skapa konton under "Konton"-fliken för att komma igång.');
    await user.click(within(note as HTMLElement).getByRole('button', { name: '"Konton"-fliken' }));
    expect(onNavigate).toHaveBeenCalledWith('accounts');
    expect(button('+ Lägg till rad')).toBeDisabled();
    expect(button('Kopiera senaste raden')).toBeDisabled();
    expect(headerRow(0).map(([text]) => text)).toEqual(['Datum', 'Totalt', 'Nettoförmögenhet', '']);
    expect(headerRow(1).map(([text]) => text)).toContain('Årsförändr.');
    expect(bodyRows()).toHaveLength(0);
  });

  it('logs a failed load and shows the empty view', async () => {
    await renderOverview(DOCUMENT, { read_finance_data: failWith('Decryption failed - incorrect password') });
    expect(consoleError).toHaveBeenCalledWith('Failed to load data:', 'Decryption failed - incorrect password');
    expect(bodyRows()).toHaveLength(0);
    expect(alertBox).not.toHaveBeenCalled();
  });

  it('leads to the import and the accounts view, toggles the export menu and switches tabs', async () => {
    const { onNavigate, user } = await renderOverview();
    await user.click(button('Importera'));
    await user.click(button('+ Lägg till konto'));
    expect(onNavigate.mock.calls).toEqual([['import'], ['accounts']]);
    await user.click(button('Exportera ▾'));
    expect(document.querySelector('.export-menu')).toHaveTextContent('JSON-backupCSV-export');
    await user.click(button('Exportera ▾'));
    expect(document.querySelector('.export-menu')).toBeNull();
    await user.click(button('Diagram'));
    // the charts' document is read before the tab turns
    await waitFor(() => expect(button('Diagram')).toHaveClass('active'));
    expect(document.querySelector('.overview-table')).toBeNull();
    expect(button('+ Lägg till rad')).toBeInTheDocument();
    await user.click(button('Tabell'));
    expect(document.querySelector('.overview-table')).not.toBeNull();
  });
});

describe('the charts tab and the exports', () => {
  const SAVE = 'plugin:dialog|save';
  const WRITE = 'plugin:fs|write_text_file';
  const reads = (bridge: { argsOf(name: string): unknown[] }) => bridge.argsOf('read_finance_data').length;

  it('draws the three charts on the "Diagram" tab and loads them afresh each time the tab is chosen', async () => {
    const { bridge, user } = await renderOverview();
    expect(reads(bridge)).toBe(1);
    await user.click(button('Diagram'));
    await waitFor(() =>
      expect(texts('.charts-grid .chart-container h3')).toEqual(['Netto', 'Tillgångar', 'Skulder']),
    );
    expect(reads(bridge)).toBe(2);
    await user.click(button('Tabell'));
    await user.click(button('Diagram'));
    await waitFor(() => expect(reads(bridge)).toBe(3));
  });

  it.each([
    ['CSV-export', 'a chosen path', '/tmp/ut.csv', 'CSV exporterad!', 1],
    ['JSON-backup', 'a chosen path', '/tmp/ut.json', 'Backup sparad!', 1],
    ['JSON-backup', 'a cancel', null, undefined, 0],
    ['CSV-export', 'a failing dialog', failWith('dialog failed'), 'Kunde inte exportera CSV', 0],
  ])('runs %s once at a time and closes the menu after %s, the focus back on its button', async (entry, _case, answer, message, written) => {
    let answerDialog!: () => void;
    const dialogShown = new Promise<void>((resolve) => (answerDialog = resolve));
    const { bridge, user } = await renderOverview(DOCUMENT, {
      [SAVE]: async () => {
        await dialogShown;
        return typeof answer === 'function' ? answer() : answer;
      },
      [WRITE]: null,
    });
    await user.click(button('Exportera ▾'));
    await user.click(button(entry));
    expect(button(entry)).toBeDisabled();
    await user.click(button(entry));
    answerDialog();
    await waitFor(() => expect(document.querySelector('.export-menu')).toBeNull());
    expect(button('Exportera ▾')).toHaveFocus();
    expect(bridge.argsOf(SAVE)).toHaveLength(1);
    expect(bridge.argsOf(WRITE)).toHaveLength(written);
    expect(alertBox.mock.calls).toEqual(message ? [[message]] : []);
  });

  it('exports the table the view shows as CSV', async () => {
    const { bridge, user } = await renderOverview(DOCUMENT, { [SAVE]: '/tmp/ut.csv', [WRITE]: null });
    await user.click(button('Exportera ▾'));
    await user.click(button('CSV-export'));
    await waitFor(() => expect(bridge.argsOf(WRITE)).toHaveLength(1));
    expect(bridge.argsOf(WRITE)[0].contents).toBe(
      'Datum,Bank,Fond,Dold,Lån,Tillgångar totalt,Skulder totalt,Nettoförmögenhet\n' +
        '2025-03-05,1000,500.5,200,300,1700.5,300,1400.5\n' +
        '2025-02-05,0,,,350,0,350,-350\n',
    );
  });
});

describe('editing a cell', () => {
  const stored = (slot: ReturnType<typeof documentSlot>) => slot.content().snapshots as FinanceData['snapshots'];

  it('opens with the whole text selected and writes the typed amount on Enter', async () => {
    const { slot, writes, user } = await renderOverview();
    await user.click(cell(0, 1));
    expect(input()).toHaveValue(500.5);
    expect(input()).toHaveFocus();
    await user.keyboard('42{Enter}');
    await waitFor(() => expect(input()).toBeNull());
    expect(writes()).toBe(1);
    expect(stored(slot)[0].balances).toEqual([
      { accountId: 'bank', amount: 1000 },
      { accountId: 'fund', amount: 42 },
      { accountId: 'hidden', amount: 200 },
      { accountId: 'loan', amount: 300 },
    ]);
    expect(cell(0, 1).textContent).toBe(nbsp('42~kr'));
  });

  it('opens an empty cell with "0" and writes an explicit 0 when saved unchanged', async () => {
    const { slot, writes, user } = await renderOverview();
    await user.click(cell(1, 1));
    expect(input()).toHaveValue(0);
    await user.keyboard('{Enter}');
    await waitFor(() => expect(writes()).toBe(1));
    expect(stored(slot)[1].balances.at(-1)).toEqual({ accountId: 'fund', amount: 0 });
  });

  it('Tab moves along the row past the hidden account, Shift+Tab back, ArrowDown down, each writing once', async () => {
    const { slot, writes, user } = await renderOverview();
    await user.click(cell(0, 0));
    await user.keyboard('{Tab}');
    await waitFor(() => expect(input()).toHaveValue(500.5));
    await user.keyboard('{Tab}');
    await waitFor(() => expect(input()).toHaveValue(1000));
    await user.keyboard('7{Tab}');
    await waitFor(() => expect(input()).toHaveValue(300));
    expect(input()!.closest('td')).toHaveClass('liability-col');
    await user.keyboard('{Shift>}{Tab}{/Shift}');
    await waitFor(() => expect(input()).toHaveValue(7));
    await user.keyboard('{ArrowDown}');
    await waitFor(() => expect(input()!.closest('tr')).toBe(bodyRows()[1]));
    expect(input()).toHaveValue(0);
    await user.keyboard('{ArrowDown}');
    await waitFor(() => expect(input()).toBeNull());
    expect(writes()).toBe(6);
    expect(stored(slot).map((s) => s.balances.find((b) => b.accountId === 'bank')?.amount)).toEqual([7, 0]);
  });

  it('Escape closes without writing; a click inside the open input keeps the typed text', async () => {
    const { writes, user } = await renderOverview();
    await user.click(cell(0, 4));
    await user.keyboard('9');
    await user.click(input()!);
    expect(input()).toHaveValue(9);
    await user.keyboard('{Escape}');
    expect(input()).toBeNull();
    expect(cell(0, 4).textContent).toBe(nbsp('300~kr'));
    expect(writes()).toBe(0);
  });

  it('the window losing the focus (an alert box, another program) neither saves nor closes the cell', async () => {
    const { writes, user } = await renderOverview();
    await user.click(cell(0, 1));
    await user.keyboard('7');
    // the input stays the document's active element, as it does when the whole window loses focus
    fireEvent.blur(input()!);
    expect(input()).toHaveValue(7);
    await user.keyboard('{Escape}');
    expect(input()).toBeNull();
    expect(writes()).toBe(0);
  });

  it.each([
    ['an emptied amount', 1, '{Backspace}', 'Ogiltigt belopp'],
    ['a date of another shape', 0, '2025-3-5', 'Ogiltigt datumformat. Använd yyyy-mm-dd'],
  ])('refuses %s on Enter: the alert, nothing written, the cell open', async (_, column, typed, message) => {
    const { writes, user } = await renderOverview();
    await user.click(cell(0, column));
    await user.keyboard(`${typed}{Enter}`);
    expect(alertBox).toHaveBeenCalledWith(message);
    expect(input()).not.toBeNull();
    expect(writes()).toBe(0);
  });

  it('a refused amount left with Tab: the alert, nothing written, the next cell open', async () => {
    const { writes, user } = await renderOverview();
    await user.click(cell(0, 1));
    await user.keyboard('{Backspace}{Tab}');
    await waitFor(() => expect(input()).toHaveValue(1000));
    expect(alertBox).toHaveBeenCalledWith('Ogiltigt belopp');
    expect(writes()).toBe(0);
  });

  it('writes a date of any month, even one another row has', async () => {
    const { slot, user } = await renderOverview();
    await user.click(cell(0, 0));
    await user.keyboard('2025-02-05{Enter}');
    await waitFor(() => expect(input()).toBeNull());
    expect(stored(slot).map((s) => `${s.id} ${s.date}`)).toEqual(['mar 2025-02-05', 'feb 2025-02-05']);
    expect(bodyRows().map((row) => row.children[0].textContent)).toEqual(['2025-02-05', '2025-02-05']);
  });

  it('a failed write is logged and alerted, and the cell stays open', async () => {
    const { user } = await renderOverview(DOCUMENT, { write_finance_data: failWith('Permission denied (os error 13)') });
    await user.click(cell(0, 1));
    await user.keyboard('1{Enter}');
    await waitFor(() => expect(alertBox).toHaveBeenCalledWith('Kunde inte spara ändringen'));
    expect(consoleError).toHaveBeenCalledWith('Failed to update snapshot:', 'Permission denied (os error 13)');
    expect(input()).toHaveValue(1);
  });

  it('a click on another cell saves the open one and opens the clicked one; two saves in flight both land', async () => {
    const slot = documentSlot(storedDocument(DOCUMENT));
    let releaseFirst!: () => void;
    let firstWrite = true;
    installRecordingBridge({
      read_finance_data: slot.read,
      // the first write waits, so the second save starts while it is still running
      write_finance_data: (args: Record<string, unknown>) => {
        if (!firstWrite) return slot.write(args);
        firstWrite = false;
        return new Promise((resolve) => (releaseFirst = () => resolve(slot.write(args))));
      },
    });
    render(<OverviewView />);
    await screen.findByRole('heading', { name: 'Översikt' });
    const user = userEvent.setup();

    await user.click(cell(0, 1));
    await user.keyboard('11');
    await user.click(cell(0, 2));
    expect(input()).toHaveValue(1000);
    await user.keyboard('22{Enter}');
    releaseFirst();
    await waitFor(() => expect(input()).toBeNull());
    await waitFor(() => expect(cell(0, 2).textContent).toBe(nbsp('22~kr')));
    const newest = slot.content().snapshots[0];
    expect(newest.balances.filter((b: { accountId: string }) => ['fund', 'bank'].includes(b.accountId))).toEqual([
      { accountId: 'bank', amount: 22 },
      { accountId: 'fund', amount: 11 },
    ]);
  });
});

describe('the table from the keyboard', () => {
  const tabStops = () => [...document.querySelectorAll<HTMLElement>('tbody [tabindex="0"]')];

  it('is one Tab stop whose arrows move a cell focus, Enter opening the cell as a click does', async () => {
    const { slot, user } = await renderOverview();
    button('+ Lägg till rad').focus();
    await user.tab();
    expect(cell(0, 0)).toHaveFocus();
    expect(tabStops()).toEqual([cell(0, 0)]);

    // date, Fond, Bank, then Lån past the "Övrigt" column, then the delete button
    await user.keyboard('{ArrowRight}{ArrowRight}{ArrowRight}');
    expect(cell(0, 4)).toHaveFocus();
    await user.keyboard('{ArrowRight}');
    expect(document.activeElement).toHaveClass('delete-row-btn');
    await user.keyboard('{ArrowRight}{ArrowDown}{ArrowDown}{Home}');
    expect(cell(1, 0)).toHaveFocus();
    await user.keyboard('{End}{ArrowLeft}');
    expect(cell(1, 4)).toHaveFocus();
    expect(tabStops()).toEqual([cell(1, 4)]);
    expect(input()).toBeNull();

    await user.keyboard('{Enter}');
    await waitFor(() => expect(input()).toHaveFocus());
    expect(input()).toHaveValue(350);
    await user.keyboard('{Backspace}{Backspace}{Backspace}125{Enter}');
    await waitFor(() => expect(input()).toBeNull());
    expect((slot.content().snapshots as FinanceData['snapshots'])[1].balances[1]).toEqual({ accountId: 'loan', amount: 125 });
    // the focus stays on the cell it was edited in, and leaves the table with one Tab
    await waitFor(() => expect(cell(1, 4)).toHaveFocus());
    await user.keyboard('{Escape}{ArrowUp}');
    expect(cell(0, 4)).toHaveFocus();
    await user.tab({ shift: true });
    expect(button('+ Lägg till rad')).toHaveFocus();
  });

  it('follows the editor: Escape and a move off the row\'s end leave the focus on the last open cell', async () => {
    const { user } = await renderOverview();
    await user.click(cell(0, 2));
    await user.keyboard('{Escape}');
    await waitFor(() => expect(cell(0, 2)).toHaveFocus());
    await user.keyboard('{Enter}{Tab}');
    await waitFor(() => expect(input()?.closest('td')).toBe(cell(0, 4)));
    await user.keyboard('{Tab}');
    await waitFor(() => expect(cell(0, 4)).toHaveFocus());
    expect(tabStops()).toEqual([cell(0, 4)]);
  });

  it('Enter on the delete button asks to delete its row', async () => {
    const { user } = await renderOverview();
    cell(1, 0).focus();
    await user.keyboard('{End}{Enter}');
    expect(await screen.findByRole('dialog', { name: 'Ta bort månadskoll' })).toHaveTextContent('2025-02-05');
    await user.keyboard('{Escape}');
    expect(screen.queryByRole('dialog')).toBeNull();
  });
});

describe('the export menu', () => {
  it('closes on Escape with the focus back on its button, and on a press outside', async () => {
    const { user } = await renderOverview();
    await user.click(button('Exportera ▾'));
    await user.tab();
    expect(button('JSON-backup')).toHaveFocus();
    await user.keyboard('{Escape}');
    expect(document.querySelector('.export-menu')).toBeNull();
    expect(button('Exportera ▾')).toHaveFocus();

    await user.keyboard('{Enter}');
    expect(document.querySelector('.export-menu')).not.toBeNull();
    await user.click(button('JSON-backup').closest('.export-menu')!);
    expect(document.querySelector('.export-menu')).not.toBeNull();
    await user.click(screen.getByRole('heading', { name: 'Översikt' }));
    expect(document.querySelector('.export-menu')).toBeNull();
  });
});

describe('a save that takes its time', () => {
  it.each([
    ['its read', 'read_finance_data'],
    ['its write', 'write_finance_data'],
  ])('lets further keys of its cell do nothing until %s has ended, so Enter twice writes once', async (_, held) => {
    const slot = documentSlot(storedDocument(DOCUMENT));
    // the view's first load goes through; the held command waits
    let release!: () => void;
    let reads = 0;
    const hold = <T,>(answer: () => T) => new Promise<T>((resolve) => (release = () => resolve(answer())));
    const bridge = installRecordingBridge({
      read_finance_data: () => (held === 'read_finance_data' && ++reads === 2 ? hold(slot.read) : slot.read()),
      write_finance_data: (args: Record<string, unknown>) =>
        held === 'write_finance_data' ? hold(() => slot.write(args)) : slot.write(args),
    });
    render(<OverviewView />);
    await screen.findByRole('heading', { name: 'Översikt' });
    const user = userEvent.setup();
    await user.click(cell(0, 1));
    await user.keyboard('8{Enter}');
    await waitFor(() => expect(release).toBeDefined());
    await user.keyboard('{Enter}{Tab}{Escape}');
    release();
    await waitFor(() => expect(input()).toBeNull());
    expect(bridge.argsOf('write_finance_data')).toHaveLength(1);
    expect(cell(0, 1).textContent).toBe(nbsp('8~kr'));
  });
});

describe('row actions', () => {
  const thisMonth = () => {
    const now = new Date();
    return `${now.getFullYear()}-${String(now.getMonth() + 1).padStart(2, '0')}-05`;
  };

  it('"+ Lägg till rad" adds a row of zeros for every account on the next free date', async () => {
    const { slot, user } = await renderOverview();
    await user.click(button('+ Lägg till rad'));
    await waitFor(() => expect(bodyRows()).toHaveLength(3));
    const added = slot.content().snapshots.find((s: { id: string }) => !['mar', 'feb'].includes(s.id));
    expect(added.date).toBe(thisMonth());
    expect(added.balances).toEqual(ACCOUNTS.map((account) => ({ accountId: account.id, amount: 0 })));
  });

  it('"Kopiera senaste raden" copies every entry of the newest row', async () => {
    const data = { ...DOCUMENT, snapshots: [snapshot('feb', '2025-02-05', { bank: 3, ghost: 5 })] };
    const { slot, user } = await renderOverview(data);
    await user.click(button('Kopiera senaste raden'));
    await waitFor(() => expect(bodyRows()).toHaveLength(2));
    expect(slot.content().snapshots[0]).toMatchObject({ date: thisMonth(), balances: data.snapshots[0].balances });
  });

  it.each([
    ['+ Lägg till rad', 'Kunde inte skapa ny månadskoll', 'Failed to add new snapshot:'],
    ['Kopiera senaste raden', 'Kunde inte kopiera senaste rad', 'Failed to copy latest snapshot:'],
  ])('a failing "%s" alerts %s', async (name, message, line) => {
    const { user } = await renderOverview(DOCUMENT, { write_finance_data: failWith('Disk full') });
    await user.click(button(name));
    await waitFor(() => expect(alertBox).toHaveBeenCalledWith(message));
    expect(consoleError).toHaveBeenCalledWith(line, 'Disk full');
    expect(bodyRows()).toHaveLength(2);
  });

  it('deletes a row after the confirmation; "Avbryt" and the backdrop keep it', async () => {
    const { slot, writes, user } = await renderOverview();
    const deleteButtons = () => screen.getAllByTitle('Ta bort månadskoll');
    await user.click(deleteButtons()[1]);
    const dialog = within(screen.getByRole('dialog'));
    expect(dialog.getByRole('heading', { name: 'Ta bort månadskoll' })).toBeInTheDocument();
    expect(dialog.getByText('Är du säker på att du vill ta bort månadskollen från 2025-02-05?')).toBeInTheDocument();
    await user.click(dialog.getByRole('button', { name: 'Avbryt' }));
    expect(screen.queryByRole('dialog')).toBeNull();
    await user.click(deleteButtons()[1]);
    await user.click(document.querySelector('.modal-backdrop')!);
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(writes()).toBe(0);

    await user.click(deleteButtons()[1]);
    await user.click(within(screen.getByRole('dialog')).getByRole('button', { name: 'Ta bort' }));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    expect(slot.content().snapshots.map((s: { id: string }) => s.id)).toEqual(['mar']);
    expect(bodyRows()).toHaveLength(1);
  });

  it('a failed deletion alerts and keeps the dialog open', async () => {
    const { user } = await renderOverview(DOCUMENT, { write_finance_data: failWith('Disk full') });
    await user.click(screen.getAllByTitle('Ta bort månadskoll')[0]);
    await user.click(within(screen.getByRole('dialog')).getByRole('button', { name: 'Ta bort' }));
    await waitFor(() => expect(alertBox).toHaveBeenCalledWith('Kunde inte ta bort månadskoll'));
    expect(consoleError).toHaveBeenCalledWith('Failed to delete snapshot:', 'Disk full');
    expect(screen.getByRole('dialog')).toBeInTheDocument();
  });
});

describe('a long history', () => {
  // sixty monthly rows, newest first
  const LONG: FinanceData = {
    accounts: ACCOUNTS,
    balances: [],
    snapshots: Array.from({ length: 60 }, (_, i) =>
      snapshot(`s${i}`, `${2030 - Math.floor(i / 12)}-${String(12 - (i % 12)).padStart(2, '0')}-05`, { bank: i }),
    ),
  };
  const shownIds = () => bodyRows().map((row) => row.children[0].textContent);
  const spacerHeights = () =>
    [...document.querySelectorAll<HTMLElement>('tbody tr[aria-hidden] td')].map((cell) => cell.style.height);

  // jsdom lays nothing out: the container is given a height and rows their height of 37 pixels
  function layOut(container: HTMLElement) {
    Object.defineProperty(container, 'clientHeight', { configurable: true, value: 370 });
    for (const row of document.querySelectorAll<HTMLElement>('tbody tr')) {
      Object.defineProperty(row, 'offsetHeight', { configurable: true, value: 37 });
    }
  }

  it('renders the rows in view with a margin, and others as they are scrolled to; every column keeps its width', async () => {
    await renderOverview(LONG);
    const container = document.querySelector<HTMLElement>('.table-container')!;
    const widths = () => [...document.querySelectorAll<HTMLElement>('col')].map((col) => col.style.width);
    const before = widths();
    layOut(container);
    container.scrollTop = 37 * 30;
    fireEvent.scroll(container);
    // ten rows fit in view from row 30 on
    const [first, end] = [30 - OVERSCAN_ROWS, 40 + OVERSCAN_ROWS];
    await waitFor(() => expect(bodyRows()).toHaveLength(end - first));
    expect(shownIds()[0]).toBe(LONG.snapshots[first].date);
    expect(shownIds().at(-1)).toBe(LONG.snapshots[end - 1].date);
    expect(spacerHeights()).toEqual([`${first * 37}px`, `${(60 - end) * 37}px`]);
    expect(widths()).toEqual(before);
  });

  it('keeps the open cell\'s row while it is scrolled out of view, and a move down reaches rows below the view', async () => {
    const { user } = await renderOverview(LONG);
    const container = document.querySelector<HTMLElement>('.table-container')!;
    await user.click(cell(0, 1));
    await user.keyboard('5');
    layOut(container);
    container.scrollTop = 37 * 40;
    fireEvent.scroll(container);
    await waitFor(() => expect(shownIds()).toContain(LONG.snapshots[45].date));
    expect(input()).toHaveValue(5);
    await user.keyboard('{Escape}');

    container.scrollTop = 0;
    fireEvent.scroll(container);
    const end = 10 + OVERSCAN_ROWS;
    await waitFor(() => expect(shownIds()).toHaveLength(end));
    await user.click(cell(end - 1, 2));
    await user.keyboard('{ArrowDown}');
    await waitFor(() => expect(input()!.closest('tr')!.children[0].textContent).toBe(LONG.snapshots[end].date));
  });
});
