import { useState } from 'react';
import { Dialog } from '../../components/Dialog';
import { invokeCommand } from '../../services/bridge';
import { errorText } from '../../lib/errorText';
import { passwordRuleError } from '../../lib/passwordRules';
import { PasswordField } from './PasswordField';

interface SetPasswordDialogProps {
  userName: string;
  // true: the password is changed and the current one is asked for; false: the first one is set
  hasExistingPassword: boolean;
  onSuccess: () => void;
  onCancel: () => void;
}

export function SetPasswordDialog({ userName, hasExistingPassword, onSuccess, onCancel }: SetPasswordDialogProps) {
  const [currentPassword, setCurrentPassword] = useState('');
  const [newPassword, setNewPassword] = useState('');
  const [confirmation, setConfirmation] = useState('');
  const [error, setError] = useState('');
  const [saving, setSaving] = useState(false);

  async function save() {
    // Enter in the confirmation field must not send a second request while one runs
    if (saving) return;
    setError('');
    const broken = passwordRuleError(currentPassword, newPassword, confirmation, hasExistingPassword);
    if (broken !== null) {
      setError(broken);
      return;
    }
    setSaving(true);
    try {
      if (hasExistingPassword) {
        await invokeCommand('change_user_password', { userName, currentPassword, newPassword });
      } else {
        await invokeCommand('set_user_password', { userName, password: newPassword });
      }
      onSuccess();
    } catch (failure) {
      if (errorText(failure).includes('Incorrect password')) {
        setError('Fel nuvarande lösenord');
      } else {
        console.error(failure);
        setError('Kunde inte ändra lösenord');
      }
    } finally {
      setSaving(false);
    }
  }

  return (
    <Dialog className="set-password-dialog" onBackdropClick={onCancel}>
      <h2>{hasExistingPassword ? 'Ändra lösenord' : 'Ställ in lösenord'}</h2>
      {!hasExistingPassword && (
        <div className="password-warning">
          Varning: Om du glömmer lösenordet går det inte att återställa. All data kommer att vara oåtkomlig.
        </div>
      )}
      {hasExistingPassword && (
        <PasswordField label="Nuvarande lösenord" value={currentPassword} onChange={setCurrentPassword} autoFocus />
      )}
      <PasswordField
        label="Nytt lösenord"
        value={newPassword}
        onChange={setNewPassword}
        autoFocus={!hasExistingPassword}
      />
      <PasswordField
        label="Bekräfta lösenord"
        value={confirmation}
        onChange={setConfirmation}
        onEnter={() => void save()}
      />
      {error && <div className="password-error">{error}</div>}
      <div className="dialog-actions">
        <button type="button" className="cancel-btn" onClick={onCancel} disabled={saving}>
          Avbryt
        </button>
        <button type="button" className="save-password-btn" onClick={() => void save()} disabled={saving}>
          {saving ? 'Sparar...' : 'Spara'}
        </button>
      </div>
    </Dialog>
  );
}
