import { startTransition, Suspense, useEffect, useState } from 'react';
import { ErrorBoundary } from './components/ErrorBoundary';
import { Sidebar, type NavItem } from './components/Sidebar';
import { lazyView } from './lazyView';
import { getStoredUser, listUsers, loadFinanceData, setCurrentUser } from './services/financeService';
import { getShowTransactions } from './services/settingsService';
import { loadTransactionData } from './services/transactionService';
import { forgetPreloaded, preloadView } from './viewPreload';
import { loadAccounts } from './views/Accounts/loadAccounts';
import { LandingPage } from './views/Landing/LandingPage';
import { loadSettings } from './views/Settings/loadSettings';

// The landing page and the frame come with the first script; each view is a chunk of its own.
const OverviewView = lazyView(() => import('./views/Overview/OverviewView').then((m) => m.OverviewView));
const TransactionsView = lazyView(() => import('./views/Transactions/TransactionsView').then((m) => m.TransactionsView));
const AccountsView = lazyView(() => import('./views/Accounts/AccountsView').then((m) => m.AccountsView));
const HelpView = lazyView(() => import('./views/Help/HelpView').then((m) => m.HelpView));
const SettingsView = lazyView(() => import('./views/Settings/SettingsView').then((m) => m.SettingsView));
const SpreadsheetImportView = lazyView(() =>
  import('./views/SpreadsheetImport/SpreadsheetImportView').then((m) => m.SpreadsheetImportView),
);

export type ViewKey = 'overview' | 'transaktioner' | 'accounts' | 'hjalp' | 'settings' | 'import';

// Each view's first load, as the view itself would do it, read before the view is shown.
const FIRST_LOADS: Partial<Record<ViewKey, () => Promise<unknown>>> = {
  overview: loadFinanceData,
  transaktioner: loadTransactionData,
  accounts: loadAccounts,
  settings: () => loadSettings(getStoredUser()),
};

// In sidebar order; the import view has no button, it is opened from the overview.
const NAV_ITEMS: NavItem<ViewKey>[] = [
  { key: 'overview', label: 'Översikt', icon: '📊' },
  { key: 'transaktioner', label: 'Transaktioner', icon: '💳' },
  { key: 'accounts', label: 'Konton', icon: '💰' },
  { key: 'hjalp', label: 'Hjälp', icon: '❓' },
  { key: 'settings', label: 'Inställningar', icon: '⚙️' },
];

export default function App() {
  const [view, setView] = useState<ViewKey>('overview');
  const [currentUser, setCurrentUserName] = useState(getStoredUser);
  const [users, setUsers] = useState<string[]>([]);
  // a list that could not be read is said to be so, never shown as an empty one
  const [usersError, setUsersError] = useState<{ error: unknown } | null>(null);
  const [landingShown, setLandingShown] = useState(true);
  const [transactionsShown, setTransactionsShown] = useState(false);

  function loadUsers() {
    listUsers()
      .then((names) => {
        setUsers(names);
        setUsersError(null);
      })
      .catch((error: unknown) => {
        console.error('Failed to load users:', error);
        setUsersError({ error });
      });
  }

  useEffect(() => {
    loadUsers();
    getShowTransactions()
      .then(setTransactionsShown)
      .catch((error: unknown) => console.error('Failed to load UI config:', error));
  }, []);

  // The transactions view exists only while the setting is on; otherwise its key shows the overview.
  const viewShownFor = (key: ViewKey): ViewKey => (key === 'transaktioner' && !transactionsShown ? 'overview' : key);
  const shownView = viewShownFor(view);

  // A view shown for the first time waits for its chunk: as transitions, these changes keep
  // the current screen up until the new one can be drawn. The view's data is read first, so
  // that it is drawn with its content at once.
  function showView(key: ViewKey) {
    const shown = viewShownFor(key);
    const load = shown === shownView ? undefined : FIRST_LOADS[shown];
    // a switch still reading for an earlier click gives way to this one
    if (!load) forgetPreloaded();
    startTransition(async () => {
      if (load && !(await preloadView(shown, load))) return;
      startTransition(() => setView(key));
    });
  }

  function openProfile(name: string) {
    forgetPreloaded();
    setCurrentUser(name);
    startTransition(() => {
      setCurrentUserName(name);
      setLandingShown(false);
      setView('overview');
    });
  }

  function logoutFromSettings() {
    loadUsers();
    setLandingShown(true);
  }

  function renderView(key: ViewKey) {
    switch (key) {
      case 'overview':
        return <OverviewView onNavigate={showView} />;
      case 'transaktioner':
        return <TransactionsView />;
      case 'accounts':
        return <AccountsView />;
      case 'hjalp':
        return <HelpView />;
      case 'settings':
        return <SettingsView onLogout={logoutFromSettings} />;
      case 'import':
        return <SpreadsheetImportView />;
    }
  }

  const navItems = NAV_ITEMS.filter((item) => item.key !== 'transaktioner' || transactionsShown);

  // One boundary for the landing page and the frame alike, so that it is never new when a
  // view first suspends; its fallback is not reached by the transitions above.
  return (
    <Suspense fallback={null}>
      {landingShown ? (
        <LandingPage users={users} usersError={usersError} onSelectUser={openProfile} onUsersChanged={loadUsers} />
      ) : (
        <div className="app-layout">
          <Sidebar
            items={navItems}
            activeKey={shownView}
            currentUser={currentUser}
            onSelect={showView}
            onLogout={() => setLandingShown(true)}
          />
          <main className="main-content" key={shownView}>
            <ErrorBoundary>{renderView(shownView)}</ErrorBoundary>
          </main>
        </div>
      )}
    </Suspense>
  );
}
