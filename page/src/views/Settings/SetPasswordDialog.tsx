import { useState } from 'react';
import { AlertText } from '../../components/AlertText';
import { Dialog } from '../../components/Dialog';
import { DialogField } from '../../components/DialogField';
import { useBusyAction } from '../../hooks/useBusyAction';
import { changeUserPassword, setUserPassword, type FailureKind } from '../../services/profileService';
import { passwordRuleError } from '../../lib/passwordRules';

interface SetPasswordDialogProps {
  userName: string;
  // true: the password is changed and the current one is asked for; false: the first one is set
  hasExistingPassword: boolean;
  onSuccess: () => void;
  onCancel: () => void;
}

interface PasswordInputProps {
  label: string;
  value: string;
  onChange: (value: string) => void;
  autoFocus?: boolean;
  onEnter?: () => void;
}

// Its placeholder repeats the label.
function PasswordInput({ label, ...field }: PasswordInputProps) {
  return <DialogField type="password" className="form-group" label={label} placeholder={label} {...field} />;
}

export function SetPasswordDialog({ userName, hasExistingPassword, onSuccess, onCancel }: SetPasswordDialogProps) {
  const [currentPassword, setCurrentPassword] = useState('');
  const [newPassword, setNewPassword] = useState('');
  const [confirmation, setConfirmation] = useState('');
  const [error, setError] = useState('');

  const [sendPasswords, saving] = useBusyAction(async () => {
    let refused: FailureKind | null;
    try {
      refused = hasExistingPassword
        ? await changeUserPassword(userName, currentPassword, newPassword)
        : await setUserPassword(userName, newPassword);
    } catch (failure) {
      console.error(failure);
      setError('Kunde inte ändra lösenord');
      return;
    }
    if (refused === 'wrong_password') {
      setError('Fel nuvarande lösenord');
      return;
    }
    onSuccess();
  });

  function save() {
    if (saving) return;
    setError('');
    const broken = passwordRuleError(currentPassword, newPassword, confirmation, hasExistingPassword);
    if (broken !== null) {
      setError(broken);
      return;
    }
    void sendPasswords();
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
        <PasswordInput label="Nuvarande lösenord" value={currentPassword} onChange={setCurrentPassword} autoFocus />
      )}
      <PasswordInput label="Nytt lösenord" value={newPassword} onChange={setNewPassword} autoFocus={!hasExistingPassword} />
      <PasswordInput label="Bekräfta lösenord" value={confirmation} onChange={setConfirmation} onEnter={save} />
      <AlertText className="password-error" text={error} />
      <div className="dialog-actions">
        <button type="button" className="cancel-btn" onClick={onCancel} disabled={saving}>
          Avbryt
        </button>
        <button type="button" className="save-password-btn" onClick={save} disabled={saving}>
          {saving ? 'Sparar...' : 'Spara'}
        </button>
      </div>
    </Dialog>
  );
}
