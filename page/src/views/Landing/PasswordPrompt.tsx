import { useState } from 'react';
import { Dialog } from '../../components/Dialog';
import { FieldInput } from '../../components/FieldInput';
import { invokeCommand } from '../../services/bridge';

interface PasswordPromptProps {
  userName: string;
  onSuccess: (password: string) => void;
  onCancel: () => void;
}

export function PasswordPrompt({ userName, onSuccess, onCancel }: PasswordPromptProps) {
  const [password, setPassword] = useState('');
  const [error, setError] = useState('');
  const [verifying, setVerifying] = useState(false);

  async function verify() {
    if (verifying) return;
    if (password === '') {
      setError('Ange lösenord');
      return;
    }
    setVerifying(true);
    setError('');
    try {
      if ((await invokeCommand<boolean>('verify_user_password', { userName, password })) === true) {
        onSuccess(password);
      } else {
        setError('Fel lösenord');
        setPassword('');
      }
    } catch (failure) {
      console.error(failure);
      setError('Kunde inte verifiera lösenord');
    } finally {
      setVerifying(false);
    }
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
      <div className="dialog-section">
        <FieldInput
          type="password"
          placeholder="Lösenord"
          value={password}
          onChange={setPassword}
          onEnter={() => void verify()}
        />
        {error && <div className="password-error">{error}</div>}
      </div>
      <div className="dialog-actions">
        <button type="button" className="cancel-btn" onClick={cancel} disabled={verifying}>
          Avbryt
        </button>
        <button type="button" className="save-btn" onClick={() => void verify()} disabled={verifying || password === ''}>
          {verifying ? 'Verifierar...' : 'Logga in'}
        </button>
      </div>
    </Dialog>
  );
}
