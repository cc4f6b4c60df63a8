import { SettingsSection } from './SettingsSection';

interface DeleteUserSectionProps {
  currentUser: string;
  // the last profile cannot be deleted
  lastProfile: boolean;
  onDelete: () => void;
}

export function DeleteUserSection({ currentUser, lastProfile, onDelete }: DeleteUserSectionProps) {
  return (
    <SettingsSection title="Ta bort användare" className="danger-section">
      <p className="setting-description">
        {`Ta bort användaren "${currentUser}" och all tillhörande data permanent.`}
        {lastProfile && ' Du kan inte ta bort den sista användaren.'}
      </p>
      <button type="button" className="delete-user-btn" disabled={lastProfile} onClick={onDelete}>
        {`Ta bort användare "${currentUser}"`}
      </button>
    </SettingsSection>
  );
}
