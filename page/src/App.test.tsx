import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import App, { type ViewKey } from './App';
import { getSessionPassword } from './services/financeService';
import { failWith, installRecordingBridge, removeRecordingBridge, type Answer } from './test/recordingBridge';

// The placeholders stand for views not built yet, and the overview is replaced by one; here they
// expose what the frame hands them.
const { StubView } = vi.hoisted(() => ({
  StubView: ({
    title,
    onNavigate,
    onLogout,
  }: {
    title: string;
    onNavigate?: (view: ViewKey) => void;
    onLogout?: () => void;
  }) => (
    <div data-testid="view">
      {title}
      {onNavigate && (
        <>
          <button onClick={() => onNavigate('import')}>go to import</button>
          <button onClick={() => onNavigate('transaktioner')}>go to transactions</button>
        </>
      )}
      {onLogout && <button onClick={onLogout}>log out from settings</button>}
    </div>
  ),
}));


vi.mock('./views/Overview/OverviewView', () => ({
  OverviewView: ({ onNavigate }: { onNavigate?: (view: ViewKey) => void }) => (
    <StubView title="Översikt" onNavigate={onNavigate} />
  ),
}));

vi.mock('./views/Accounts/AccountsView', () => ({
  AccountsView: () => <div data-testid="view">Konton</div>,
}));

vi.mock('./views/Transactions/TransactionsView', () => ({
  TransactionsView: () => <div data-testid="view">Transaktioner</div>,
}));

vi.mock('./views/Settings/SettingsView', () => ({
  SettingsView: ({ onLogout }: { onLogout: () => void }) => (
    <div data-testid="view">
      Inställningar
      <button onClick={onLogout}>log out from settings</button>
    </div>
  ),
}));

vi.mock('./views/SpreadsheetImport/SpreadsheetImportView', () => ({
  SpreadsheetImportView: () => <div data-testid="view">Importera</div>,
}));

function renderApp(answers: Record<string, Answer> = {}) {
  const bridge = installRecordingBridge({
    list_users: ['Anna', 'Bertil'],
    get_ui_config: { show_transactions: false },
    has_password: false,
    ...answers,
  });
  render(<App />);
  return bridge;
}

const sidebar = () => within(document.querySelector('.sidebar') as HTMLElement);
const navLabels = () => [...document.querySelectorAll('.sidebar-nav .nav-item:not(.logout-btn)')].map((b) => b.textContent);
const activeLabels = () => [...document.querySelectorAll('.nav-item.active')].map((b) => b.textContent);
const shownView = () => screen.getByTestId('view').firstChild?.textContent;

async function openProfile(name: string) {
  await userEvent.click(await screen.findByRole('button', { name: new RegExp(name) }));
  await screen.findByRole('navigation');
}

// Each view is loaded on its first showing, so a test waits for the view it switched to. The
// help view is the real one: its module is compiled once here so that its showing waits for
// nothing but the load itself.
beforeAll(() => import('./views/Help/HelpView'));

beforeEach(() => {
  localStorage.clear();
});

afterEach(() => {
  removeRecordingBridge();
  vi.restoreAllMocks();
});

describe('start', () => {
  it('always starts on the landing page and fetches the list and the UI setting once', async () => {
    localStorage.setItem('currentUser', 'Anna');
    const bridge = renderApp();
    expect(await screen.findByRole('button', { name: /Bertil/ })).toHaveClass('user-card');
    expect(screen.queryByRole('navigation')).not.toBeInTheDocument();
    expect(bridge.argsOf('list_users')).toHaveLength(1);
    expect(bridge.argsOf('get_ui_config')).toHaveLength(1);
  });

  it.each([
    ['list_users', 'Failed to load users:'],
    ['get_ui_config', 'Failed to load UI config:'],
  ])('logs a failed %s and goes on', async (command, line) => {
    const consoleError = vi.spyOn(console, 'error').mockImplementation(() => {});
    renderApp({ [command]: failWith('Cannot determine home directory') });
    await waitFor(() => expect(consoleError).toHaveBeenCalledWith(line, 'Cannot determine home directory'));
    if (command === 'list_users') {
      expect(screen.getByRole('alert')).toHaveTextContent('Kunde inte läsa in användare: Cannot determine home directory');
      expect(screen.queryByText('Inga användare finns ännu.')).toBeNull();
    } else {
      await openProfile('Anna');
      expect(navLabels()).not.toContain('💳Transaktioner');
    }
  });
});

describe('the frame', () => {
  it.each([
    [false, ['📊Översikt', '💰Konton', '❓Hjälp', '⚙️Inställningar']],
    [true, ['📊Översikt', '💳Transaktioner', '💰Konton', '❓Hjälp', '⚙️Inställningar']],
  ])('with show_transactions %s shows the view buttons %j', async (shown, labels) => {
    const bridge = renderApp({ get_ui_config: { show_transactions: shown } });
    await waitFor(() => expect(bridge.argsOf('get_ui_config')).toHaveLength(1));
    await openProfile('Anna');
    expect(navLabels()).toEqual(labels);
    expect(activeLabels()).toEqual(['📊Översikt']);
    await waitFor(() => expect(shownView()).toBe('Översikt'));
  });

  it('opens a profile: stores the name, shows it in the indicator and leaves the session password unset', async () => {
    renderApp();
    await openProfile('Bertil');
    expect(localStorage.getItem('currentUser')).toBe('Bertil');
    expect(document.querySelector('.user-indicator-label')).toHaveTextContent('Bertil');
    expect(getSessionPassword()).toBeNull();
    expect(sidebar().getByText('Quorvik')).toHaveClass('app-brand');
    expect(sidebar().getByRole('heading', { name: 'Skrillo' })).toHaveClass('app-title');
  });

  it('switches views with the sidebar, and the help view sends no command', async () => {
    const bridge = renderApp();
    await openProfile('Anna');
    const calls = bridge.calls.length;
    await userEvent.click(sidebar().getByRole('button', { name: /Hjälp/ }));
    expect(await screen.findByRole('heading', { level: 1, name: 'Hjälp' })).toBeInTheDocument();
    expect(activeLabels()).toEqual(['❓Hjälp']);
    expect(bridge.calls.length).toBe(calls);
    await userEvent.click(sidebar().getByRole('button', { name: /Konton/ }));
    await waitFor(() => expect(shownView()).toBe('Konton'));
  });

  it('leaves every button inactive on the import view, and "Översikt" returns', async () => {
    renderApp();
    await openProfile('Anna');
    await userEvent.click(screen.getByRole('button', { name: 'go to import' }));
    await waitFor(() => expect(shownView()).toBe('Importera'));
    expect(activeLabels()).toEqual([]);
    await userEvent.click(sidebar().getByRole('button', { name: /Översikt/ }));
    await waitFor(() => expect(shownView()).toBe('Översikt'));
  });

  it.each([
    [false, 'Översikt', ['📊Översikt']],
    [true, 'Transaktioner', ['💳Transaktioner']],
  ])('with show_transactions %s the key transaktioner shows %s', async (shown, title, active) => {
    const bridge = renderApp({ get_ui_config: { show_transactions: shown } });
    await waitFor(() => expect(bridge.argsOf('get_ui_config')).toHaveLength(1));
    await openProfile('Anna');
    await userEvent.click(screen.getByRole('button', { name: 'go to transactions' }));
    await waitFor(() => expect(shownView()).toBe(title));
    expect(activeLabels()).toEqual(active);
  });
});

describe('logging out', () => {
  it('"Logga ut" shows the landing page; the next profile opens on the overview with its name', async () => {
    const bridge = renderApp();
    await openProfile('Anna');
    await userEvent.click(sidebar().getByRole('button', { name: /Hjälp/ }));
    await userEvent.click(sidebar().getByRole('button', { name: /Logga ut/ }));
    expect(screen.queryByRole('navigation')).not.toBeInTheDocument();
    expect(localStorage.getItem('currentUser')).toBe('Anna');
    expect(bridge.argsOf('list_users')).toHaveLength(1);

    await openProfile('Bertil');
    expect(document.querySelector('.user-indicator-label')).toHaveTextContent('Bertil');
    expect(activeLabels()).toEqual(['📊Översikt']);
    await waitFor(() => expect(shownView()).toBe('Översikt'));
  });

  it('from the settings view fetches the list again and shows its new answer', async () => {
    const users = [['Anna'], ['Anna', 'Cecilia']];
    const bridge = renderApp({ list_users: () => users.shift() });
    await openProfile('Anna');
    await userEvent.click(sidebar().getByRole('button', { name: /Inställningar/ }));
    await userEvent.click(await screen.findByRole('button', { name: 'log out from settings' }));
    expect(await screen.findByRole('button', { name: /Cecilia/ })).toBeInTheDocument();
    expect(bridge.argsOf('list_users')).toHaveLength(2);
  });

  it('a failed list keeps the one shown before and says why, until a list is read again', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const answers = [() => ['Anna'], failWith('Permission denied (os error 13)'), () => ['Anna', 'Cecilia']];
    renderApp({ list_users: () => answers.shift()!() });
    const logOutFromSettings = async () => {
      await openProfile('Anna');
      await userEvent.click(sidebar().getByRole('button', { name: /Inställningar/ }));
      await userEvent.click(await screen.findByRole('button', { name: 'log out from settings' }));
    };
    await logOutFromSettings();
    expect(await screen.findByRole('alert')).toHaveTextContent('Kunde inte läsa in användare: Permission denied (os error 13)');
    expect(screen.getByRole('button', { name: /Anna/ })).toBeInTheDocument();

    await logOutFromSettings();
    expect(await screen.findByRole('button', { name: /Cecilia/ })).toBeInTheDocument();
    expect(screen.queryByRole('alert')).toBeNull();
  });
});
