import { getStoredUser } from '../../services/financeService';
import { ConfigFileSection } from './sections/ConfigFileSection';
import { DataStorageSection } from './sections/DataStorageSection';
import { DeleteUserSection } from './sections/DeleteUserSection';
import { FeaturesSection } from './sections/FeaturesSection';
import { PasswordSection } from './sections/PasswordSection';
import { RenameSection } from './sections/RenameSection';
import { SettingsDialogs } from './SettingsDialogs';
import { useSettingsActions } from './useSettingsActions';
import { useSettingsData } from './useSettingsData';
import './settings.css';

interface SettingsViewProps {
  // fetches the profile list again and shows the landing page
  onLogout: () => void;
}

export function SettingsView({ onLogout }: SettingsViewProps) {
  const currentUser = getStoredUser();
  const { loading, settings, setSettings } = useSettingsData();
  const actions = useSettingsActions({ currentUser, settings, setSettings, onLogout });

  if (loading) {
    return <div className="settings">Laddar...</div>;
  }

  return (
    <div className="settings">
      <h1>Inställningar</h1>
      <DataStorageSection dataDirectory={settings.dataDirectory} currentUser={currentUser} />
      <FeaturesSection
        showTransactions={settings.showTransactions}
        busy={actions.transactionsSwitch.busy}
        onToggle={() => void actions.transactionsSwitch.toggle()}
      />
      <PasswordSection
        hasPassword={settings.hasPassword}
        onOpenPasswordDialog={() => actions.open('password')}
        onRemovePassword={() => actions.open('removePassword')}
      />
      <ConfigFileSection configPath={settings.configPath} onReset={() => actions.open('reset')} />
      <RenameSection currentUser={currentUser} onRename={actions.renaming.open} />
      <DeleteUserSection
        currentUser={currentUser}
        lastProfile={settings.users.length <= 1}
        onDelete={() => actions.open('delete')}
      />
      <SettingsDialogs currentUser={currentUser} hasPassword={settings.hasPassword} actions={actions} />
    </div>
  );
}
