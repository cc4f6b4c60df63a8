import type { ReactNode } from 'react';
import clsx from 'clsx';

interface SettingsSectionProps {
  title: string;
  // beside settings-section
  className?: string;
  children: ReactNode;
}

export function SettingsSection({ title, className, children }: SettingsSectionProps) {
  return (
    <section className={clsx('settings-section', className)}>
      <h2>{title}</h2>
      {children}
    </section>
  );
}

// A labelled path in its monospaced box.
export function PathItem({ label, path }: { label: string; path: string }) {
  return (
    <div className="setting-item">
      <span className="setting-label">{label}</span>
      <div className="data-path">
        <code>{path}</code>
      </div>
    </div>
  );
}
