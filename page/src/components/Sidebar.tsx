import clsx from 'clsx';
import { APP_TITLE, BRAND_NAME } from '../lib/brand';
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
  active?: boolean;
  className?: string;
  onClick: () => void;
}

function NavButton({ icon, label, active = false, className, onClick }: NavButtonProps) {
  return (
    <button
      type="button"
      className={clsx('nav-item', active && 'active', className)}
      aria-current={active ? 'page' : undefined}
      onClick={onClick}
    >
      <span className="nav-icon" aria-hidden="true">
        {icon}
      </span>
      <span className="nav-label">{label}</span>
    </button>
  );
}

export function Sidebar<Key extends string>({ items, activeKey, currentUser, onSelect, onLogout }: SidebarProps<Key>) {
  return (
    <aside className="sidebar">
      <div className="sidebar-header">
        <AppLogo />
        <div className="app-brand">{BRAND_NAME}</div>
        <h1 className="app-title">{APP_TITLE}</h1>
      </div>
      <nav className="sidebar-nav">
        {items.map((item) => (
          <NavButton
            key={item.key}
            icon={item.icon}
            label={item.label}
            active={item.key === activeKey}
            onClick={() => onSelect(item.key)}
          />
        ))}
        <div className="current-user-indicator">
          <span className="user-indicator-icon" aria-hidden="true">
            👤
          </span>
          <span className="user-indicator-label">{currentUser}</span>
        </div>
        <NavButton icon="🚪" label="Logga ut" className="logout-btn" onClick={onLogout} />
      </nav>
    </aside>
  );
}
