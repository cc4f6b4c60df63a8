import { StrictMode } from 'react';
import { afterEach, beforeEach, describe, expect, it, type MockInstance } from 'vitest';
import { render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { AccountsView } from './AccountsView';
import type { Account, FinanceData } from '../../lib/documents';
import { contentOf, documentSlot, snapshot, storedDocument } from '../../test/documentFixtures';
import { failWith, installRecordingBridge, type Answer } from '../../test/recordingBridge';
import { leavePage, signInWithoutPassword } from '../../test/signedInPage';

const DEMO_ACCOUNTS: Account[] = [
  { id: 'acc-lonekonto', name: 'Lönekonto', type: 'asset', subtype: 'cash' },
  { id: 'acc-sparkonto', name: 'Sparkonto', type: 'asset', subtype: 'cash' },
  { id: 'acc-isk', name: 'ISK Avanza', type: 'asset', subtype: 'equity' },
  { id: 'acc-bolan', name: 'Bolån', type: 'liability' },
];

// Two assets and a liability with orders; "lon" is in three snapshots, "spar" in one.
const ORDERED: FinanceData = {
  accounts: [
    { id: 'lon', name: 'Lön', type: 'asset', subtype: 'cash', order: 0 },
    { id: 'lan', name: 'Lån', type: 'liability', order: 0 },
    { id: 'spar', name: 'Spar', type: 'asset', subtype: 'equity', order: 1 },
  ],
  balances: [{ accountId: 'lon', amount: 5 }],
  snapshots: [
    snapshot('s3', '2025-03-05', { lon: 100, spar: 7 }),
    snapshot('s2', '2025-02-05', { lon: 0 }),
    snapshot('s1', '2025-01-05', { lon: 90, lan: 1000 }),
  ],
};

let alertBox: MockInstance<typeof window.alert>;
let confirmBox: MockInstance<typeof window.confirm>;
let consoleError: MockInstance<typeof console.error>;

beforeEach(() => {
  ({ alertBox, confirmBox, consoleError } = signInWithoutPassword());
});

afterEach(leavePage);

// The view over one stored document; `write` may replace the write answer to make saves fail.
async function renderAccounts(content: FinanceData, answers: Record<string, Answer> = {}) {
  const slot = documentSlot(storedDocument(content));
  const bridge = installRecordingBridge({ read_finance_data: slot.read, write_finance_data: slot.write, ...answers });
  render(
    <StrictMode>
      <AccountsView />
    </StrictMode>,
  );
  await screen.findByRole('heading', { level: 1, name: 'Konton' });
  return { slot, bridge, writes: () => bridge.argsOf('write_finance_data').map((args) => contentOf(args.data)) };
}

const tableRows = (container = document.querySelector('.accounts-table-container:not(.hidden)')) =>
  [...(container?.querySelectorAll('tbody tr') ?? [])].map((row) =>
    [...row.querySelectorAll('td')].slice(0, 3).map((cell) => cell.textContent),
  );
const rowOf = (name: string) => within(screen.getByText(name, { selector: '.account-name' }).closest('tr')!);
const dialog = () => within(screen.getByRole('dialog'));
const stored = (slot: { content: () => unknown }) => slot.content() as FinanceData;
const storedAccount = (slot: { content: () => unknown }, id: string) =>
  stored(slot).accounts.find((account) => account.id === id);

describe('loading', () => {
  it('gives the demonstration accounts 0, 1, 2 and 0 with four writes in that order, once under strict mode', async () => {
    let release!: () => void;
    const gate = new Promise<void>((resolve) => (release = resolve));
    const slot = documentSlot(JSON.stringify({ accounts: DEMO_ACCOUNTS, balances: [], snapshots: [] }));
    const bridge = installRecordingBridge({
      read_finance_data: async () => {
        await gate;
        return slot.read();
      },
      write_finance_data: slot.write,
    });
    render(
      <StrictMode>
        <AccountsView />
      </StrictMode>,
    );
    expect(document.querySelector('.accounts')).toHaveTextContent(/^Laddar\.\.\.$/);
    release();
    await screen.findByRole('heading', { level: 1, name: 'Konton' });

    const writes = bridge.argsOf('write_finance_data').map((args) => contentOf(args.data).accounts);
    expect(writes.map((accounts) => accounts.map((account: Account) => account.order ?? null))).toEqual([
      [0, null, null, null],
      [0, 1, null, null],
      [0, 1, 2, null],
      [0, 1, 2, 0],
    ]);
    expect(stored(slot).accounts).toEqual(DEMO_ACCOUNTS.map((account, i) => ({ ...account, order: [0, 1, 2, 0][i] })));
    expect(tableRows()).toEqual([
      ['Lönekonto', 'Tillgång', 'Kontanter'],
      ['Sparkonto', 'Tillgång', 'Kontanter'],
      ['ISK Avanza', 'Tillgång', 'Värdepapper'],
      ['Bolån', 'Skuld', ''],
    ]);
  });

  it('writes nothing when every account has an order', async () => {
    const { bridge } = await renderAccounts(ORDERED);
    expect(bridge.argsOf('write_finance_data')).toEqual([]);
    expect(bridge.argsOf('read_finance_data')).toEqual([{ userName: 'Anna', password: null }]);
  });

  it.each([
    ['read_finance_data', 'Decryption failed - incorrect password'],
    ['write_finance_data', 'Permission denied (os error 13)'],
  ])('a failing %s is logged and leaves the empty state', async (command, error) => {
    await renderAccounts({ accounts: DEMO_ACCOUNTS, balances: [], snapshots: [] }, { [command]: failWith(error) });
    expect(consoleError).toHaveBeenCalledWith('Failed to load accounts:', error);
    expect(screen.getByText(/^Inga konton ännu/)).toHaveClass('empty-state');
    expect(document.querySelector('.accounts-table')).toBeNull();
  });
});

describe('the tables', () => {
  it('shows badges, tooltips and row classes; the order number itself is not shown', async () => {
    await renderAccounts(ORDERED);
    expect(tableRows()).toEqual([
      ['Lön', 'Tillgång', 'Kontanter'],
      ['Spar', 'Tillgång', 'Värdepapper'],
      ['Lån', 'Skuld', ''],
    ]);
    const rows = [...document.querySelectorAll('.accounts-table tbody tr')];
    expect(rows.map((row) => row.className)).toEqual(['asset', 'asset', 'liability']);
    expect(rowOf('Spar').getByText('Tillgång')).toHaveClass('type-badge', 'asset');
    expect(rowOf('Spar').getByText('Värdepapper')).toHaveClass('subtype-badge', 'equity');
    expect(rowOf('Lån').getByText('Skuld')).toHaveClass('type-badge', 'liability');
    expect(document.querySelector('thead')!.textContent).toBe('NamnTypUndertypOrdning');
    const buttons = rowOf('Lön').getAllByRole('button');
    expect(buttons.map((b) => [b.textContent, b.className, b.title])).toEqual([
      ['↑', 'reorder-btn', 'Flytta upp'],
      ['↓', 'reorder-btn', 'Flytta ner'],
      ['Dölj', 'action-btn hide', 'Dölj konto'],
      ['Redigera', 'action-btn edit', ''],
      ['×', 'action-btn delete', ''],
    ]);
    expect(document.querySelector('.hidden-accounts-section')).toBeNull();
  });

  it('shows an asset without subtype as cash', async () => {
    await renderAccounts({ accounts: [{ id: 'x', name: 'X', type: 'asset', order: 0 }], balances: [], snapshots: [] });
    expect(rowOf('X').getByText('Kontanter')).toHaveClass('subtype-badge', 'cash');
  });

  it('with every account hidden shows only the hidden section and the add button', async () => {
    const hidden = ORDERED.accounts.map((account) => ({ ...account, hidden: true }));
    await renderAccounts({ ...ORDERED, accounts: hidden });
    expect(document.querySelector('.accounts-table')).toBeNull();
    expect(screen.queryByText(/^Inga konton ännu/)).toBeNull();
    const toggle = screen.getByRole('button', { name: 'Visa dolda konton (3)' });
    expect(toggle).toHaveClass('toggle-hidden-btn');
    expect(screen.getByRole('button', { name: '+ Lägg till konto' })).toHaveClass('add-account-btn');

    await userEvent.click(toggle);
    expect(toggle).toHaveTextContent('Dölj dolda konton (3)');
    const container = document.querySelector('.accounts-table-container.hidden')!;
    expect(tableRows(container).map((row) => row[0])).toEqual(['Lön', 'Spar', 'Lån']);
    expect([...container.querySelectorAll('tbody tr')].map((row) => row.className)).toEqual([
      'asset hidden',
      'asset hidden',
      'liability hidden',
    ]);
    expect(rowOf('Lön').getByRole('button', { name: 'Visa' })).toHaveAttribute('title', 'Visa konto');
    await userEvent.click(toggle);
    expect(document.querySelector('.accounts-table')).toBeNull();
  });
});

describe('adding', () => {
  it.each([
    {
      case: 'an asset after orders 0 and 1, its name of spaces kept, Enter submits',
      type: null,
      subtype: 'equity',
      name: '  ',
      written: { name: '  ', type: 'asset', subtype: 'equity', order: 2 },
    },
    {
      case: 'a liability without subtype after order 0',
      type: 'liability',
      subtype: null,
      name: ' Bil lån',
      written: { name: ' Bil lån', type: 'liability', order: 1 },
    },
  ])('$case', async ({ type, subtype, name, written }) => {
    const { slot, writes } = await renderAccounts(ORDERED);
    await userEvent.click(screen.getByRole('button', { name: '+ Lägg till konto' }));
    expect(dialog().getByRole('heading', { level: 2 })).toHaveTextContent('Lägg till konto');
    expect(dialog().getByRole('button', { name: 'Lägg till' })).toBeDisabled();
    if (type) await userEvent.selectOptions(dialog().getByLabelText('Kontotyp:'), type);
    if (subtype) await userEvent.selectOptions(dialog().getByLabelText('Tillgångstyp:'), subtype);
    expect(dialog().queryByLabelText('Tillgångstyp:') === null).toBe(type === 'liability');
    await userEvent.type(dialog().getByPlaceholderText('t.ex. SEB lönekonto'), `${name}{Enter}`);

    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    expect(writes()).toHaveLength(1);
    const added = stored(slot).accounts.at(-1)!;
    expect(added).toStrictEqual({ id: added.id, ...written });
    expect(added.id).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    expect(screen.getAllByText(name, { selector: '.account-name', normalizer: (text) => text })).toHaveLength(1);

    await userEvent.click(screen.getByRole('button', { name: '+ Lägg till konto' }));
    expect(dialog().getByLabelText('Kontonamn:')).toHaveValue('');
    expect(dialog().getByLabelText('Kontotyp:')).toHaveValue('asset');
    expect(dialog().getByLabelText('Tillgångstyp:')).toHaveValue('cash');
  });

  it('a failed save alerts and keeps the dialog with its values', async () => {
    const { slot } = await renderAccounts(ORDERED, { write_finance_data: failWith('Permission denied (os error 13)') });
    const before = slot.read();
    await userEvent.click(screen.getByRole('button', { name: '+ Lägg till konto' }));
    await userEvent.type(dialog().getByLabelText('Kontonamn:'), 'Ny');
    await userEvent.click(dialog().getByRole('button', { name: 'Lägg till' }));
    await waitFor(() => expect(alertBox).toHaveBeenCalledWith('Kunde inte lägga till konto'));
    expect(consoleError).toHaveBeenCalledWith('Failed to add account:', 'Permission denied (os error 13)');
    expect(dialog().getByLabelText('Kontonamn:')).toHaveValue('Ny');
    expect(slot.read()).toBe(before);
  });

  it('closing keeps the values', async () => {
    await renderAccounts(ORDERED);
    await userEvent.click(screen.getByRole('button', { name: '+ Lägg till konto' }));
    await userEvent.type(dialog().getByLabelText('Kontonamn:'), 'Halv');
    await userEvent.click(document.querySelector('.modal-backdrop')!);
    expect(screen.queryByRole('dialog')).toBeNull();
    await userEvent.click(screen.getByRole('button', { name: '+ Lägg till konto' }));
    expect(dialog().getByLabelText('Kontonamn:')).toHaveValue('Halv');
  });
});

describe('editing', () => {
  it.each([
    ['Spar', 'Detta konto används i 1 månadskoll. Att ändra typen kommer påverka all historisk data.'],
    ['Lön', 'Detta konto används i 3 månadskollar. Att ändra typen kommer påverka all historisk data.'],
  ])('%s shows its use count', async (name, warning) => {
    await renderAccounts(ORDERED);
    await userEvent.click(rowOf(name).getByRole('button', { name: 'Redigera' }));
    expect(dialog().getByRole('heading', { level: 2 })).toHaveTextContent('Redigera konto');
    expect(dialog().getByText(warning)).toHaveClass('warning-message');
  });

  it('a declined confirmation writes nothing and keeps the dialog, even for a new name only', async () => {
    confirmBox.mockReturnValue(false);
    const { writes } = await renderAccounts(ORDERED);
    await userEvent.click(rowOf('Lön').getByRole('button', { name: 'Redigera' }));
    await userEvent.type(dialog().getByLabelText('Kontonamn:'), 'ekonto');
    await userEvent.click(dialog().getByRole('button', { name: 'Spara' }));
    expect(confirmBox).toHaveBeenCalledWith(
      'Detta konto används i 3 månadskollar. Att ändra typen kommer påverka all historisk data. Vill du fortsätta?',
    );
    expect(writes()).toEqual([]);
    expect(dialog().getByLabelText('Kontonamn:')).toHaveValue('Lönekonto');
    expect(alertBox).not.toHaveBeenCalled();
  });

  it('an asset made a liability loses its subtype and other keys, keeps order and amounts, and is reported', async () => {
    const data = {
      ...ORDERED,
      accounts: [{ ...ORDERED.accounts[0], note: 'gammal' } as Account, ...ORDERED.accounts.slice(1)],
    };
    const { slot, writes } = await renderAccounts(data);
    await userEvent.click(rowOf('Lön').getByRole('button', { name: 'Redigera' }));
    await userEvent.type(dialog().getByLabelText('Kontonamn:'), '{Enter}');
    expect(writes()).toEqual([]);
    await userEvent.selectOptions(dialog().getByLabelText('Kontotyp:'), 'liability');
    expect(dialog().queryByLabelText('Tillgångstyp:')).toBeNull();
    await userEvent.click(dialog().getByRole('button', { name: 'Spara' }));

    await waitFor(() => expect(alertBox).toHaveBeenCalledWith('Konto uppdaterat'));
    expect(confirmBox).toHaveBeenCalledTimes(1);
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(storedAccount(slot, 'lon')).toStrictEqual({ id: 'lon', name: 'Lön', type: 'liability', order: 0 });
    expect(stored(slot).snapshots).toEqual(ORDERED.snapshots);
    // equal orders of one type keep the stored sequence
    expect(tableRows().map((row) => row[0])).toEqual(['Spar', 'Lön', 'Lån']);
  });

  it('an unused account saves without a question', async () => {
    const { slot } = await renderAccounts({ ...ORDERED, snapshots: [] });
    await userEvent.click(rowOf('Lån').getByRole('button', { name: 'Redigera' }));
    expect(dialog().queryByText(/används i/)).toBeNull();
    await userEvent.selectOptions(dialog().getByLabelText('Kontotyp:'), 'asset');
    await userEvent.click(dialog().getByRole('button', { name: 'Spara' }));
    await waitFor(() => expect(alertBox).toHaveBeenCalledWith('Konto uppdaterat'));
    expect(confirmBox).not.toHaveBeenCalled();
    expect(storedAccount(slot, 'lan')).toStrictEqual({ id: 'lan', name: 'Lån', type: 'asset', subtype: 'cash', order: 0 });
  });

  it('a failed save alerts with the error and keeps the dialog', async () => {
    await renderAccounts(ORDERED, { write_finance_data: failWith('Disk full') });
    await userEvent.click(rowOf('Spar').getByRole('button', { name: 'Redigera' }));
    await userEvent.click(dialog().getByRole('button', { name: 'Spara' }));
    await waitFor(() => expect(alertBox).toHaveBeenCalledWith('Kunde inte uppdatera konto: Disk full'));
    expect(consoleError).toHaveBeenCalledWith('Failed to update account:', 'Disk full');
    expect(screen.getByRole('dialog')).toBeInTheDocument();
  });
});

describe('hiding and moving', () => {
  it('hiding and showing keeps the order, so the account returns to its place', async () => {
    const { slot } = await renderAccounts(ORDERED);
    await userEvent.click(rowOf('Lön').getByRole('button', { name: 'Dölj' }));
    await waitFor(() => expect(tableRows().map((row) => row[0])).toEqual(['Spar', 'Lån']));
    expect(storedAccount(slot, 'lon')).toStrictEqual({ ...ORDERED.accounts[0], hidden: true });

    await userEvent.click(screen.getByRole('button', { name: 'Visa dolda konton (1)' }));
    await userEvent.click(rowOf('Lön').getByRole('button', { name: 'Visa' }));
    await waitFor(() => expect(tableRows().map((row) => row[0])).toEqual(['Lön', 'Spar', 'Lån']));
    expect(storedAccount(slot, 'lon')).toStrictEqual({ ...ORDERED.accounts[0], hidden: false });
    expect(document.querySelector('.hidden-accounts-section')).toBeNull();
  });

  it('"↓" saves the moved account first, then its neighbour; the ends do nothing', async () => {
    const { slot, writes } = await renderAccounts(ORDERED);
    await userEvent.click(rowOf('Lön').getByRole('button', { name: 'Flytta upp' }));
    await userEvent.click(rowOf('Lån').getByRole('button', { name: 'Flytta ner' }));
    expect(writes()).toEqual([]);

    await userEvent.click(rowOf('Lön').getByRole('button', { name: 'Flytta ner' }));
    await waitFor(() => expect(tableRows().map((row) => row[0])).toEqual(['Spar', 'Lön', 'Lån']));
    const orders = writes().map((content) => content.accounts.map((account: Account) => account.order));
    expect(orders).toEqual([
      [1, 0, 1],
      [1, 0, 0],
    ]);
    expect(stored(slot).accounts.map((account) => account.id)).toEqual(['lon', 'lan', 'spar']);
  });

  it.each([
    ['Dölj', 'Kunde inte uppdatera konto: Disk full', 'Failed to toggle hidden state:'],
    ['Flytta ner', 'Kunde inte ändra ordning: Disk full', 'Failed to reorder accounts:'],
  ])('a failing "%s" alerts', async (label, alertText, consoleLabel) => {
    await renderAccounts(ORDERED, { write_finance_data: failWith('Disk full') });
    await userEvent.click(rowOf('Lön').getByRole('button', { name: label }));
    await waitFor(() => expect(alertBox).toHaveBeenCalledWith(alertText));
    expect(consoleError).toHaveBeenCalledWith(consoleLabel, 'Disk full');
  });

  it('starts no other change while one is being saved', async () => {
    let finishWrite!: () => void;
    const { slot } = await renderAccounts(ORDERED);
    const bridge = installRecordingBridge({
      read_finance_data: slot.read,
      write_finance_data: (args: Record<string, unknown>) =>
        new Promise((resolve) => (finishWrite = () => resolve(slot.write(args)))),
    });
    await userEvent.click(rowOf('Lön').getByRole('button', { name: 'Dölj' }));
    for (const name of ['Flytta upp', 'Flytta ner', 'Dölj', 'Redigera', 'Radera konto']) {
      expect(rowOf('Lön').getByRole('button', { name })).toBeDisabled();
    }
    finishWrite();
    await waitFor(() => expect(rowOf('Spar').getByRole('button', { name: 'Dölj' })).toBeEnabled());
    expect(bridge.calls.map((call) => call.name)).toEqual(['read_finance_data', 'write_finance_data', 'read_finance_data']);
    expect(stored(slot).accounts.filter((account) => account.hidden)).toHaveLength(1);
  });
});

describe('deleting', () => {
  it('asks with the use count, then removes the amounts and keeps the snapshots', async () => {
    const { slot } = await renderAccounts(ORDERED);
    await userEvent.click(rowOf('Lön').getByRole('button', { name: 'Radera konto' }));
    expect(dialog().getByRole('heading', { level: 2 })).toHaveTextContent('Radera konto');
    expect(document.querySelector('.delete-confirm-message')).toHaveTextContent(
      'Är du säker på att du vill radera kontot Lön?',
    );
    expect(document.querySelector('.delete-confirm-message strong')).toHaveTextContent('Lön');
    expect(
      dialog().getByText('Detta konto används i 3 månadskollar. All historisk data för detta konto kommer att tas bort.'),
    ).toHaveClass('warning-message');

    await userEvent.click(dialog().getByRole('button', { name: 'Radera' }));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    const after = stored(slot);
    expect(after.accounts.map((account) => account.id)).toEqual(['lan', 'spar']);
    expect(after.balances).toEqual([]);
    expect(after.snapshots).toEqual([
      snapshot('s3', '2025-03-05', { spar: 7 }),
      snapshot('s2', '2025-02-05'),
      snapshot('s1', '2025-01-05', { lan: 1000 }),
    ]);
    expect(tableRows().map((row) => row[0])).toEqual(['Spar', 'Lån']);
  });

  it('a failed deletion alerts and keeps the confirmation', async () => {
    const { slot } = await renderAccounts(ORDERED, { write_finance_data: failWith('Disk full') });
    await userEvent.click(rowOf('Lån').getByRole('button', { name: 'Radera konto' }));
    expect(dialog().queryByText(/används i/)).not.toBeNull();
    await userEvent.click(dialog().getByRole('button', { name: 'Radera' }));
    await waitFor(() => expect(alertBox).toHaveBeenCalledWith('Kunde inte ta bort konto: Disk full'));
    expect(consoleError).toHaveBeenCalledWith('Failed to delete account:', 'Disk full');
    expect(screen.getByRole('dialog')).toBeInTheDocument();
    expect(slot.content()).toEqual(ORDERED);
  });
});
