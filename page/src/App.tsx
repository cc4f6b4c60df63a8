import { useEffect, useState } from 'react';
import { ErrorBoundary } from './components/ErrorBoundary';
import { Sidebar, type NavItem } from './components/Sidebar';
import { invokeCommand } from './services/bridge';
import { getStoredUser, listUsers, setCurrentUser } from './services/financeService';
import { AccountsView } from './views/Accounts/AccountsView';
import { HelpView } from './views/Help/HelpView';
import { SpreadsheetImportView } from './views/Import/SpreadsheetImportView';
import { LandingPage } from './views/Landing/LandingPage';
import { OverviewView } from './views/Overview/OverviewView';
import { SettingsView } from './views/Settings/SettingsView';
import { TransactionsView } from './views/Transactions/TransactionsView';

export type ViewKey = 'overview' | 'transaktioner' | 'accounts' | 'hjalp' | 'settings' | 'import';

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
  const [landingShown, setLandingShown] = useState(true);
  const [transactionsShown, setTransactionsShown] = useState(false);

  function loadUsers() {
    listUsers()
      .then(setUsers)
      .catch((error: unknown) => console.error('Failed to load users:', error));
  }

  useEffect(() => {
    loadUsers();
    invokeCommand<{ show_transactions: boolean }>('get_ui_config')
      .then((config) => setTransactionsShown(config.show_transactions === true))
      .catch((error: unknown) => console.error('Failed to load UI config:', error));
  }, []);

  // The transactions view exists only while the setting is on; otherwise its key shows the overview.
  const shownView: ViewKey = view === 'transaktioner' && !transactionsShown ? 'overview' : view;

  function openProfile(name: string) {
    setCurrentUser(name);
    setCurrentUserName(name);
    setLandingShown(false);
    setView('overview');
  }

  function logoutFromSettings() {
    loadUsers();
    setLandingShown(true);
  }

  function renderView(key: ViewKey) {
    switch (key) {
      case 'overview':
        return <OverviewView onNavigate={setView} />;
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

  if (landingShown) {
    return <LandingPage users={users} onSelectUser={openProfile} onUsersChanged={loadUsers} />;
  }

  const navItems = NAV_ITEMS.filter((item) => item.key !== 'transaktioner' || transactionsShown);

  return (
    <div className="app-layout">
      <Sidebar
        items={navItems}
        activeKey={shownView}
        currentUser={currentUser}
        onSelect={setView}
        onLogout={() => setLandingShown(true)}
      />
      <main className="main-content" key={shownView}>
        <ErrorBoundary>{renderView(shownView)}</ErrorBoundary>
      </main>
    </div>
  );
}
