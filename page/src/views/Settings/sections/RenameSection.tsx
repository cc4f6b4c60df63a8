import { SettingsSection } from './SettingsSection';

export function RenameSection({ currentUser, onRename }: { currentUser: string; onRename: () => void }) {
  return (
    <SettingsSection title="Byt namn på användare">
      <p className="setting-description">{`Byt namn på användaren "${currentUser}".`}</p>
      <button type="button" className="rename-user-btn" onClick={onRename}>
        Byt namn på användare
      </button>
    </SettingsSection>
  );
}
