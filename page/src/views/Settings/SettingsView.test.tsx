import { afterEach, beforeEach, describe, expect, it, vi, type MockInstance } from 'vitest';
import { act, render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { SettingsView } from './SettingsView';
import { reloadPage } from './reloadPage';
import { getSessionPassword, setSessionPassword } from '../../services/financeService';
import { failWith, installRecordingBridge, removeRecordingBridge, type Answer } from '../../test/recordingBridge';

vi.mock('./reloadPage', () => ({ reloadPage: vi.fn() }));

const LOADING_COMMANDS = ['get_data_directory', 'get_app_config_path', 'list_users', 'has_password', 'get_ui_config'];

const STANDARD_ANSWERS: Record<string, Answer> = {
  get_data_directory: '/home/anna/.fickel',
  get_app_config_path: '/home/anna/.fickel/config.toml',
  list_users: ['Anna', 'Bertil'],
  has_password: false,
  get_ui_config: { show_transactions: false },
};

async function renderSettings(answers: Record<string, Answer> = {}) {
  const bridge = installRecordingBridge({ ...STANDARD_ANSWERS, ...answers });
  const onLogout = vi.fn();
  const view = render(<SettingsView onLogout={onLogout} />);
  await screen.findByRole('heading', { level: 1, name: 'Inställningar' });
  return { bridge, onLogout, ...view };
}

const paths = () => [...document.querySelectorAll('.data-path code')].map((code) => code.textContent);
const section = (heading: string) => within(screen.getByRole('heading', { level: 2, name: heading }).closest('section')!);
const dialog = () => within(screen.getByRole('dialog'));
const backdrop = () => document.querySelector('.modal-backdrop')!;
const button = (name: string) => screen.getByRole('button', { name });

let alertBox: MockInstance<typeof window.alert>;

beforeEach(() => {
  localStorage.clear();
  localStorage.setItem('currentUser', 'Anna');
  setSessionPassword(null);
  alertBox = vi.spyOn(window, 'alert').mockImplementation(() => {});
});

afterEach(() => {
  removeRecordingBridge();
  vi.restoreAllMocks();
  vi.mocked(reloadPage).mockClear();
});

describe('loading', () => {
  it('shows "Laddar..." while the five calls run one after the other', async () => {
    let release!: (directory: string) => void;
    const bridge = installRecordingBridge({
      ...STANDARD_ANSWERS,
      get_data_directory: () => new Promise<string>((resolve) => (release = resolve)),
    });
    render(<SettingsView onLogout={vi.fn()} />);
    await waitFor(() => expect(bridge.calls).toHaveLength(1));
    expect(document.querySelector('.settings')).toHaveTextContent(/^Laddar\.\.\.$/);

    release('/home/anna/.fickel');
    await screen.findByRole('heading', { level: 1, name: 'Inställningar' });
    expect(bridge.calls.map((call) => call.name)).toEqual(LOADING_COMMANDS);
    expect(bridge.argsOf('has_password')).toEqual([{ userName: 'Anna' }]);
    expect(paths()).toEqual([
      '/home/anna/.fickel/users/Anna/balances.json',
      '/home/anna/.fickel/users/Anna/transactions.json',
      '/home/anna/.fickel/config.toml',
    ]);
  });

  it.each(LOADING_COMMANDS.map((name, index) => [name, index] as const))(
    'a failing %s ends the sequence and keeps what was not fetched at its start',
    async (failing, index) => {
      const consoleError = vi.spyOn(console, 'error').mockImplementation(() => {});
      const { bridge } = await renderSettings({
        has_password: true,
        get_ui_config: { show_transactions: true },
        [failing]: failWith('Cannot determine home directory'),
      });
      expect(bridge.calls.map((call) => call.name)).toEqual(LOADING_COMMANDS.slice(0, index + 1));
      expect(consoleError).toHaveBeenCalledWith('Failed to get settings:', 'Cannot determine home directory');

      expect(paths()).toEqual([
        'Kunde inte hämta sökväg/users/Anna/balances.json',
        'Kunde inte hämta sökväg/users/Anna/transactions.json',
        index >= 2 ? '/home/anna/.fickel/config.toml' : 'Laddar...',
      ]);
      expect(screen.getByRole('button', { name: /^Ta bort användare/ })).toHaveProperty('disabled', index < 3);
      expect(screen.queryByRole('button', { name: 'Ändra lösenord' }) !== null).toBe(index > 3);
      expect(screen.getByRole('checkbox')).not.toBeChecked();
    },
  );
});

describe('the sections', () => {
  it.each([
    ['/home/anna/.fickel', '/home/anna/.fickel/users/Anna'],
    ['C:\\Users\\anna\\.fickel', 'C:\\Users\\anna\\.fickel/users/Anna'],
    ['/home/anna/', '/home/anna//users/Anna'],
  ])('the document paths follow the data directory %s with "/"', async (directory, folder) => {
    await renderSettings({ get_data_directory: directory });
    expect(paths().slice(0, 2)).toEqual([`${folder}/balances.json`, `${folder}/transactions.json`]);
    expect(section('Datalagring').getByText('Dessa filer innehåller all data för användaren "Anna".')).toHaveClass(
      'setting-description',
    );
  });

  it.each([
    [['Anna'], true, 'Ta bort användaren "Anna" och all tillhörande data permanent. Du kan inte ta bort den sista användaren.'],
    [[], true, 'Ta bort användaren "Anna" och all tillhörande data permanent. Du kan inte ta bort den sista användaren.'],
    [['Anna', 'Bertil'], false, 'Ta bort användaren "Anna" och all tillhörande data permanent.'],
  ])('with the profiles %j the delete button is disabled: %s', async (users, disabled, description) => {
    await renderSettings({ list_users: users });
    const danger = section('Ta bort användare');
    expect(screen.getByRole('heading', { name: 'Ta bort användare' }).closest('section')).toHaveClass(
      'settings-section',
      'danger-section',
    );
    expect(danger.getByRole('button', { name: 'Ta bort användare "Anna"' })).toHaveProperty('disabled', disabled);
    expect(danger.getByText(/^Ta bort användaren/)).toHaveTextContent(new RegExp(`^${description}$`));
  });

  it.each([
    [true, 'Denna användare är lösenordsskyddad. All data är krypterad.', ['Ändra lösenord', 'Ta bort lösenordsskydd']],
    [false, 'Skydda din data med ett lösenord. All data kommer att krypteras.', ['Ställ in lösenord']],
  ])('the password section with has_password %s', async (locked, description, buttons) => {
    await renderSettings({ has_password: locked });
    const passwords = section('Lösenordsskydd');
    expect(passwords.getByText(description)).toHaveClass('setting-description');
    expect(passwords.getAllByRole('button').map((b) => b.textContent)).toEqual(buttons);
    expect(passwords.queryByText('Varning: Om du glömmer lösenordet finns ingen återställning.') !== null).toBe(!locked);
  });
});

describe('one action at a time', () => {
  // the answer of the command stays out until the test releases it
  function held() {
    let release!: () => void;
    const answer = () => new Promise<null>((resolve) => (release = () => resolve(null)));
    return { answer, release: () => release() };
  }

  it.each([
    ['Ta bort användare "Anna"', 'Ta bort', 'delete_user'],
    ['Ta bort lösenordsskydd', 'Ta bort skydd', 'remove_user_password'],
    ['Återställ konfiguration till standard', 'Återställ', 'reset_app_config'],
    ['Byt namn på användare', 'Byt namn', 'rename_user'],
  ])('"%s", then "%s" clicked twice at once sends one %s', async (opener, confirm, command) => {
    setSessionPassword('hemligt');
    const { answer, release } = held();
    const { bridge } = await renderSettings({ has_password: true, [command]: answer });
    await userEvent.click(button(opener));
    const confirming = dialog().getByRole('button', { name: confirm });
    act(() => {
      confirming.click();
      confirming.click();
    });
    await waitFor(() => expect(bridge.argsOf(command)).toHaveLength(1));
    expect(confirming).toBeDisabled();
    await act(async () => release());
    expect(bridge.argsOf(command)).toHaveLength(1);
  });

  it('the switch clicked twice writes once and stays disabled until the answer', async () => {
    const { answer, release } = held();
    const { bridge } = await renderSettings({ set_show_transactions: answer });
    const checkbox = screen.getByRole('checkbox', { name: 'Visa transaktionshantering' });
    act(() => {
      checkbox.click();
      checkbox.click();
    });
    await waitFor(() => expect(bridge.argsOf('set_show_transactions')).toEqual([{ enabled: true }]));
    expect(checkbox).toBeDisabled();
    await act(async () => release());
    expect(reloadPage).toHaveBeenCalledTimes(1);
    expect(bridge.argsOf('set_show_transactions')).toHaveLength(1);
  });
});

describe('the transactions switch', () => {
  it.each([false, true])('from %s writes the opposite and reloads the page', async (shown) => {
    const { bridge } = await renderSettings({ get_ui_config: { show_transactions: shown }, set_show_transactions: null });
    const checkbox = screen.getByRole('checkbox', { name: 'Visa transaktionshantering' });
    expect(checkbox).toHaveProperty('checked', shown);
    await userEvent.click(checkbox);
    await waitFor(() => expect(reloadPage).toHaveBeenCalledTimes(1));
    expect(bridge.argsOf('set_show_transactions')).toEqual([{ enabled: !shown }]);
  });

  it('a failed write alerts and keeps the switch', async () => {
    await renderSettings({ set_show_transactions: failWith('Failed to parse config file: bad') });
    const checkbox = screen.getByRole('checkbox');
    await userEvent.click(checkbox);
    await waitFor(() =>
      expect(alertBox).toHaveBeenCalledWith('Kunde inte uppdatera inställning: Failed to parse config file: bad'),
    );
    expect(checkbox).not.toBeChecked();
    expect(reloadPage).not.toHaveBeenCalled();
  });
});

describe('setting and changing the password', () => {
  it.each([
    [false, 'Ställ in lösenord', 'set_user_password'],
    [true, 'Ändra lösenord', 'change_user_password'],
  ])('has_password %s: "%s" opens the dialog; success clears the session and logs out', async (locked, label, command) => {
    setSessionPassword('gammal');
    const { bridge, onLogout } = await renderSettings({ has_password: locked, [command]: null });
    await userEvent.click(button(label));
    expect(dialog().getByRole('heading', { level: 2 })).toHaveTextContent(label);
    if (locked) await userEvent.type(dialog().getByLabelText('Nuvarande lösenord'), 'gammal');
    await userEvent.type(dialog().getByLabelText('Nytt lösenord'), 'nytt');
    await userEvent.type(dialog().getByLabelText('Bekräfta lösenord'), 'nytt');
    await userEvent.click(button('Spara'));
    await waitFor(() => expect(onLogout).toHaveBeenCalledTimes(1));
    expect(bridge.argsOf(command)).toHaveLength(1);
    expect(getSessionPassword()).toBeNull();
    expect(screen.queryByRole('dialog')).not.toBeInTheDocument();
  });

  it('cancelling only closes the dialog', async () => {
    setSessionPassword('gammal');
    const { onLogout } = await renderSettings({ has_password: true });
    await userEvent.click(button('Ändra lösenord'));
    await userEvent.click(button('Avbryt'));
    expect(screen.queryByRole('dialog')).not.toBeInTheDocument();
    expect(getSessionPassword()).toBe('gammal');
    expect(onLogout).not.toHaveBeenCalled();
  });
});

describe('removing the password', () => {
  async function openRemoval(answers: Record<string, Answer> = {}) {
    const rendered = await renderSettings({ has_password: true, ...answers });
    await userEvent.click(button('Ta bort lösenordsskydd'));
    expect(dialog().getByRole('heading')).toHaveTextContent('Ta bort lösenordsskydd');
    return rendered;
  }

  it('without a session password says so and sends nothing', async () => {
    const { bridge } = await openRemoval();
    await userEvent.click(button('Ta bort skydd'));
    expect(dialog().getByRole('alert')).toHaveTextContent(/^Inget lösenord i sessionen$/);
    expect(dialog().getByRole('alert')).toHaveClass('dialog-error');
    expect(bridge.argsOf('remove_user_password')).toEqual([]);
  });

  it('with the session password removes it and stays in the view with the set form', async () => {
    setSessionPassword('hemligt');
    const { bridge, onLogout } = await openRemoval({ remove_user_password: null });
    await userEvent.click(button('Ta bort skydd'));
    await screen.findByRole('button', { name: 'Ställ in lösenord' });
    expect(bridge.argsOf('remove_user_password')).toEqual([{ userName: 'Anna', currentPassword: 'hemligt' }]);
    expect(screen.queryByRole('dialog')).not.toBeInTheDocument();
    expect(getSessionPassword()).toBeNull();
    expect(onLogout).not.toHaveBeenCalled();
  });

  it('a failure shows the native text; the backdrop keeps it, "Avbryt" empties it', async () => {
    setSessionPassword('fel');
    await openRemoval({ remove_user_password: failWith('Incorrect password') });
    await userEvent.click(button('Ta bort skydd'));
    expect(await dialog().findByText('Incorrect password')).toHaveClass('dialog-error');

    await userEvent.click(backdrop());
    expect(screen.queryByRole('dialog')).not.toBeInTheDocument();
    await userEvent.click(button('Ta bort lösenordsskydd'));
    expect(dialog().getByText('Incorrect password')).toBeInTheDocument();

    await userEvent.click(button('Avbryt'));
    await userEvent.click(button('Ta bort lösenordsskydd'));
    expect(document.querySelector('.dialog-error')).toBeNull();
  });
});

describe('resetting the configuration', () => {
  it('resets, closes and then tells the user to restart', async () => {
    const { bridge } = await renderSettings({ reset_app_config: null });
    // the alert blocks the page: the confirmation must already be gone when it shows
    let dialogBehindAlert: boolean | undefined;
    alertBox.mockImplementation(() => {
      dialogBehindAlert = screen.queryByRole('dialog') !== null;
    });
    await userEvent.click(button('Återställ konfiguration till standard'));
    expect(dialog().getByRole('heading')).toHaveTextContent('Återställ konfiguration');
    await userEvent.click(button('Återställ'));
    await waitFor(() => expect(alertBox).toHaveBeenCalled());
    expect(dialogBehindAlert).toBe(false);
    expect(bridge.argsOf('reset_app_config')).toHaveLength(1);
    expect(alertBox).toHaveBeenCalledWith(
      'Konfigurationen har återställts till standardinställningar. Starta om appen för att tillämpa ändringarna.',
    );
  });

  it('a failure alerts and keeps the confirmation open', async () => {
    await renderSettings({ reset_app_config: failWith('Permission denied (os error 13)') });
    await userEvent.click(button('Återställ konfiguration till standard'));
    await userEvent.click(button('Återställ'));
    await waitFor(() =>
      expect(alertBox).toHaveBeenCalledWith('Kunde inte återställa konfigurationen: Permission denied (os error 13)'),
    );
    expect(screen.getByRole('dialog')).toBeInTheDocument();
  });
});

describe('renaming', () => {
  async function openRename(answers: Record<string, Answer> = {}) {
    const rendered = await renderSettings(answers);
    await userEvent.click(button('Byt namn på användare'));
    const field = dialog().getByPlaceholderText('Nytt användarnamn');
    return { ...rendered, field };
  }

  it('keeps Tab inside the dialog and gives the focus back to its button on closing', async () => {
    const { field } = await openRename();
    expect(screen.getByRole('dialog', { name: 'Byt namn på användare' })).toContainElement(field);
    expect(field).toHaveAccessibleName('Nytt användarnamn');
    for (const focused of ['Avbryt', 'Byt namn']) {
      await userEvent.tab();
      expect(dialog().getByRole('button', { name: focused })).toHaveFocus();
    }
    await userEvent.tab();
    expect(field).toHaveFocus();
    await userEvent.click(button('Avbryt'));
    await waitFor(() => expect(button('Byt namn på användare')).toHaveFocus());
  });

  it('opens with the current name in the focused field; Enter does nothing', async () => {
    const { bridge, field } = await openRename({ rename_user: null });
    expect(dialog().getByText('Ange ett nytt namn för användaren "Anna".')).toBeInTheDocument();
    expect(field).toHaveValue('Anna');
    expect(field).toHaveFocus();
    expect(field).toHaveClass('rename-input');
    await userEvent.type(field, '2{Enter}');
    expect(bridge.argsOf('rename_user')).toEqual([]);
    expect(screen.getByRole('dialog')).toBeInTheDocument();
  });

  it.each([
    ['   ', 'Användarnamn får inte vara tomt'],
    ['a.b', "Användarnamn får inte innehålla '.'"],
    ['Åsa é', 'Användarnamn får endast innehålla bokstäver, siffror, mellanslag, bindestreck och understreck'],
  ])('refuses %j with the rule message before any command', async (typed, message) => {
    const { bridge, field } = await openRename({ rename_user: null });
    await userEvent.clear(field);
    await userEvent.type(field, typed);
    await userEvent.click(button('Byt namn'));
    expect(dialog().getByRole('alert')).toHaveTextContent(message);
    expect(dialog().getByRole('alert')).toHaveClass('dialog-error');
    expect(bridge.argsOf('rename_user')).toEqual([]);
  });

  it('renames to the trimmed name, stores it, clears the session and logs out', async () => {
    setSessionPassword('hemligt');
    const { bridge, field, onLogout } = await openRename({ rename_user: null });
    await userEvent.clear(field);
    await userEvent.type(field, '  Anna B  ');
    await userEvent.click(button('Byt namn'));
    await waitFor(() => expect(onLogout).toHaveBeenCalledTimes(1));
    expect(bridge.argsOf('rename_user')).toEqual([{ oldName: 'Anna', newName: 'Anna B' }]);
    expect(localStorage.getItem('currentUser')).toBe('Anna B');
    expect(getSessionPassword()).toBeNull();
    expect(screen.queryByRole('dialog')).not.toBeInTheDocument();
  });

  it('shows the native error as it comes and stays open', async () => {
    const { field, onLogout } = await openRename({ rename_user: failWith("Användaren 'Bertil' finns redan") });
    await userEvent.clear(field);
    await userEvent.type(field, 'Bertil');
    await userEvent.click(button('Byt namn'));
    expect(await dialog().findByText("Användaren 'Bertil' finns redan")).toHaveClass('dialog-error');
    expect(localStorage.getItem('currentUser')).toBe('Anna');
    expect(onLogout).not.toHaveBeenCalled();
  });

  it.each(['Avbryt', 'the backdrop'])('%s closes and empties the error', async (target) => {
    const { field } = await openRename();
    await userEvent.clear(field);
    await userEvent.click(button('Byt namn'));
    expect(document.querySelector('.dialog-error')).not.toBeNull();
    await userEvent.click(target === 'Avbryt' ? button('Avbryt') : backdrop());
    expect(screen.queryByRole('dialog')).not.toBeInTheDocument();
    await userEvent.click(button('Byt namn på användare'));
    expect(document.querySelector('.dialog-error')).toBeNull();
    expect(dialog().getByPlaceholderText('Nytt användarnamn')).toHaveValue('Anna');
  });
});

describe('deleting', () => {
  it('asks, deletes, clears the session and logs out', async () => {
    setSessionPassword('hemligt');
    const { bridge, onLogout } = await renderSettings({ delete_user: null });
    await userEvent.click(button('Ta bort användare "Anna"'));
    expect(
      dialog().getByText('Är du säker på att du vill ta bort användaren "Anna"? All data kommer att raderas permanent.'),
    ).toBeInTheDocument();
    await userEvent.click(button('Ta bort'));
    await waitFor(() => expect(onLogout).toHaveBeenCalledTimes(1));
    expect(bridge.argsOf('delete_user')).toEqual([{ userName: 'Anna' }]);
    expect(getSessionPassword()).toBeNull();
    expect(screen.queryByRole('dialog')).not.toBeInTheDocument();
  });

  it('a failure is logged and alerted; the confirmation stays open', async () => {
    const consoleError = vi.spyOn(console, 'error').mockImplementation(() => {});
    setSessionPassword('hemligt');
    const { onLogout } = await renderSettings({ delete_user: failWith('Directory not empty (os error 39)') });
    await userEvent.click(button('Ta bort användare "Anna"'));
    await userEvent.click(button('Ta bort'));
    await waitFor(() =>
      expect(alertBox).toHaveBeenCalledWith('Kunde inte ta bort användare: Directory not empty (os error 39)'),
    );
    expect(consoleError).toHaveBeenCalledWith('Failed to delete user:', 'Directory not empty (os error 39)');
    expect(screen.getByRole('dialog')).toBeInTheDocument();
    expect(getSessionPassword()).toBe('hemligt');
    expect(onLogout).not.toHaveBeenCalled();
  });

  it('the backdrop closes the confirmation without deleting', async () => {
    const { bridge } = await renderSettings({ delete_user: null });
    await userEvent.click(button('Ta bort användare "Anna"'));
    await userEvent.click(backdrop());
    expect(screen.queryByRole('dialog')).not.toBeInTheDocument();
    expect(bridge.argsOf('delete_user')).toEqual([]);
  });
});
