import { useState } from 'react';
import { AlertText } from '../../components/AlertText';
import { Dialog } from '../../components/Dialog';
import { DialogField } from '../../components/DialogField';
import { useBusyAction } from '../../hooks/useBusyAction';
import { verifyUserPassword } from '../../services/profileService';

interface PasswordPromptProps {
  userName: string;
  onSuccess: (password: string) => void;
  onCancel: () => void;
}

export function PasswordPrompt({ userName, onSuccess, onCancel }: PasswordPromptProps) {
  const [password, setPassword] = useState('');
  const [error, setError] = useState('');

  const [sendPassword, verifying] = useBusyAction(async () => {
    setError('');
    let matches: boolean;
    try {
      matches = await verifyUserPassword(userName, password);
    } catch (failure) {
      console.error(failure);
      setError('Kunde inte verifiera lösenord');
      return;
    }
    if (matches) {
      onSuccess(password);
    } else {
      setError('Fel lösenord');
      setPassword('');
    }
  });

  function verify() {
    if (verifying) return;
    if (password === '') {
      setError('Ange lösenord');
      return;
    }
    void sendPassword();
  }

  // Not while a verification runs: its answer would open the profile after all.
  function cancel() {
    if (!verifying) onCancel();
  }

  return (
    <Dialog className="password-dialog" onBackdropClick={cancel}>
      <h2>Ange lösenord</h2>
      <p className="password-dialog-user">
        Användare: <strong>{userName}</strong>
      </p>
      <DialogField
        type="password"
        placeholder="Lösenord"
        value={password}
        onChange={setPassword}
        onEnter={verify}
        autoFocus
      >
        <AlertText className="password-error" text={error} />
      </DialogField>
      <div className="dialog-actions">
        <button type="button" className="cancel-btn" onClick={cancel} disabled={verifying}>
          Avbryt
        </button>
        <button type="button" className="save-btn" onClick={verify} disabled={verifying || password === ''}>
          {verifying ? 'Verifierar...' : 'Logga in'}
        </button>
      </div>
    </Dialog>
  );
}
