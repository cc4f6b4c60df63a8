import clsx from 'clsx';
import { AppLogo } from './AppLogo';

export interface NavItem<Key extends string> {
  key: Key;
  label: string;
  icon: string;
}

interface SidebarProps<Key extends string> {
  items: NavItem<Key>[];
  // the shown view; a view without a button leaves every button inactive
  activeKey: string;
  currentUser: string;
  onSelect: (key: Key) => void;
  onLogout: () => void;
}

interface NavButtonProps {
  icon: string;
  label: string;
  className?: string;
  onClick: () => void;
}

function NavButton({ icon, label, className, onClick }: NavButtonProps) {
  return (
    <button type="button" className={clsx('nav-item', className)} onClick={onClick}>
      <span className="nav-icon">{icon}</span>
      <span className="nav-label">{label}</span>
    </button>
  );
}

export function Sidebar<Key extends string>({ items, activeKey, currentUser, onSelect, onLogout }: SidebarProps<Key>) {
  return (
    <aside className="sidebar">
      <div className="sidebar-header">
        <AppLogo />
        <div className="app-brand">Quorvik</div>
        <h1 className="app-title">Skrillo</h1>
      </div>
      <nav className="sidebar-nav">
        {items.map((item) => (
          <NavButton
            key={item.key}
            icon={item.icon}
            label={item.label}
            className={clsx(item.key === activeKey && 'active')}
            onClick={() => onSelect(item.key)}
          />
        ))}
        <div className="current-user-indicator">
          <span className="user-indicator-icon">👤</span>
          <span className="user-indicator-label">{currentUser}</span>
        </div>
        <NavButton icon="🚪" label="Logga ut" className="logout-btn" onClick={onLogout} />
      </nav>
    </aside>
  );
}
