import { SettingsSection } from './SettingsSection';

interface PasswordSectionProps {
  hasPassword: boolean;
  // the password dialog, in change mode when the profile has a password
  onOpenPasswordDialog: () => void;
  onRemovePassword: () => void;
}

export function PasswordSection({ hasPassword, onOpenPasswordDialog, onRemovePassword }: PasswordSectionProps) {
  return (
    <SettingsSection title="Lösenordsskydd">
      {hasPassword ? (
        <>
          <p className="setting-description">Denna användare är lösenordsskyddad. All data är krypterad.</p>
          <div className="password-actions">
            <button type="button" className="change-password-btn" onClick={onOpenPasswordDialog}>
              Ändra lösenord
            </button>
            <button type="button" className="remove-password-btn" onClick={onRemovePassword}>
              Ta bort lösenordsskydd
            </button>
          </div>
        </>
      ) : (
        <>
          <p className="setting-description">Skydda din data med ett lösenord. All data kommer att krypteras.</p>
          <div className="setting-warning">Varning: Om du glömmer lösenordet finns ingen återställning.</div>
          <button type="button" className="set-password-btn" onClick={onOpenPasswordDialog}>
            Ställ in lösenord
          </button>
        </>
      )}
    </SettingsSection>
  );
}
