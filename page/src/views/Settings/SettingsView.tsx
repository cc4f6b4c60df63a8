import { useEffect, useState } from 'react';
import { flushSync } from 'react-dom';
import { ConfirmDialog } from '../../components/ConfirmDialog';
import { invokeCommand } from '../../services/bridge';
import { clearSessionPassword, deleteUser, getSessionPassword, getStoredUser, renameUser, setCurrentUser } from '../../services/financeService';
import { validateUserName } from '../../lib/userName';
import { errorText } from '../../lib/errorText';
import { INITIAL_SETTINGS, loadSettings, type SettingsData } from './loadSettings';
import { reloadPage } from './reloadPage';
import { SetPasswordDialog } from './SetPasswordDialog';
import './settings.css';

interface SettingsViewProps {
  // fetches the profile list again and shows the landing page
  onLogout: () => void;
}

type OpenDialog = 'delete' | 'password' | 'removePassword' | 'reset' | 'rename' | null;

// The parts are joined with "/" whatever separator the data directory text uses.
function documentPath(dataDirectory: string, userName: string, fileName: string): string {
  return `${dataDirectory}/users/${userName}/${fileName}`;
}

export function SettingsView({ onLogout }: SettingsViewProps) {
  const currentUser = getStoredUser();
  const [loading, setLoading] = useState(true);
  const [settings, setSettings] = useState<SettingsData>(INITIAL_SETTINGS);
  const [openDialog, setOpenDialog] = useState<OpenDialog>(null);
  const [removePasswordError, setRemovePasswordError] = useState('');
  const [renameText, setRenameText] = useState('');
  const [renameError, setRenameError] = useState('');

  useEffect(() => {
    let shown = true;
    void loadSettings(getStoredUser()).then((loaded) => {
      if (!shown) return;
      setSettings(loaded);
      setLoading(false);
    });
    return () => {
      shown = false;
    };
  }, []);

  const closeDialog = () => setOpenDialog(null);
  const lastProfile = settings.users.length <= 1;

  async function toggleTransactions() {
    const enabled = !settings.showTransactions;
    try {
      await invokeCommand('set_show_transactions', { enabled });
    } catch (error) {
      alert(`Kunde inte uppdatera inställning: ${errorText(error)}`);
      return;
    }
    setSettings((current) => ({ ...current, showTransactions: enabled }));
    reloadPage();
  }

  function passwordSaved() {
    closeDialog();
    clearSessionPassword();
    onLogout();
  }

  async function removePassword() {
    setRemovePasswordError('');
    const currentPassword = getSessionPassword();
    if (currentPassword === null) {
      setRemovePasswordError('Inget lösenord i sessionen');
      return;
    }
    try {
      await invokeCommand('remove_user_password', { userName: currentUser, currentPassword });
    } catch (error) {
      setRemovePasswordError(errorText(error));
      return;
    }
    closeDialog();
    setSettings((current) => ({ ...current, hasPassword: false }));
    clearSessionPassword();
  }

  async function resetConfig() {
    try {
      await invokeCommand('reset_app_config');
    } catch (error) {
      alert(`Kunde inte återställa konfigurationen: ${errorText(error)}`);
      return;
    }
    // the alert blocks the page, so the confirmation must be gone from the screen before it shows
    flushSync(closeDialog);
    alert('Konfigurationen har återställts till standardinställningar. Starta om appen för att tillämpa ändringarna.');
  }

  function openRename() {
    setRenameText(currentUser);
    setOpenDialog('rename');
  }

  async function rename() {
    setRenameError('');
    const newName = renameText.trim();
    const check = validateUserName(newName);
    if (!check.valid) {
      setRenameError(check.error || 'Ogiltigt användarnamn');
      return;
    }
    try {
      await renameUser(currentUser, newName);
    } catch (error) {
      setRenameError(errorText(error));
      return;
    }
    setCurrentUser(newName);
    clearSessionPassword();
    closeDialog();
    setRenameText('');
    onLogout();
  }

  async function deleteProfile() {
    try {
      await deleteUser(currentUser);
    } catch (error) {
      console.error('Failed to delete user:', error);
      alert(`Kunde inte ta bort användare: ${errorText(error)}`);
      return;
    }
    closeDialog();
    clearSessionPassword();
    onLogout();
  }

  if (loading) {
    return <div className="settings">Laddar...</div>;
  }

  return (
    <div className="settings">
      <h1>Inställningar</h1>

      <section className="settings-section">
        <h2>Datalagring</h2>
        <div className="setting-item">
          <span className="setting-label">Ekonomidata (konton, saldon, månadskoll):</span>
          <div className="data-path">
            <code>{documentPath(settings.dataDirectory, currentUser, 'balances.json')}</code>
          </div>
        </div>
        <div className="setting-item">
          <span className="setting-label">Transaktionsdata:</span>
          <div className="data-path">
            <code>{documentPath(settings.dataDirectory, currentUser, 'transactions.json')}</code>
          </div>
        </div>
        <p className="setting-description">{`Dessa filer innehåller all data för användaren "${currentUser}".`}</p>
      </section>

      <section className="settings-section">
        <h2>Funktioner</h2>
        <div className="setting-item">
          <label className="setting-checkbox">
            <input
              type="checkbox"
              checked={settings.showTransactions}
              onChange={() => void toggleTransactions()}
            />
            Visa transaktionshantering
          </label>
        </div>
        <p className="setting-description">
          Aktivera för att spåra utgifter och kategorisera transaktioner per konto. Detta lägger till en
          "Transaktioner"-flik i navigeringsmenyn där du kan registrera och analysera dina transaktioner.
        </p>
      </section>

      <section className="settings-section">
        <h2>Lösenordsskydd</h2>
        {settings.hasPassword ? (
          <>
            <p className="setting-description">Denna användare är lösenordsskyddad. All data är krypterad.</p>
            <div className="password-actions">
              <button type="button" className="change-password-btn" onClick={() => setOpenDialog('password')}>
                Ändra lösenord
              </button>
              <button type="button" className="remove-password-btn" onClick={() => setOpenDialog('removePassword')}>
                Ta bort lösenordsskydd
              </button>
            </div>
          </>
        ) : (
          <>
            <p className="setting-description">Skydda din data med ett lösenord. All data kommer att krypteras.</p>
            <div className="setting-warning">Varning: Om du glömmer lösenordet finns ingen återställning.</div>
            <button type="button" className="set-password-btn" onClick={() => setOpenDialog('password')}>
              Ställ in lösenord
            </button>
          </>
        )}
      </section>

      <section className="settings-section">
        <h2>Konfigurationsfil</h2>
        <p className="setting-description">Här kan du anpassa UI-inställningar som datakatalog och fönsterstorlek.</p>
        <div className="setting-item">
          <span className="setting-label">Konfigurationsfil:</span>
          <div className="data-path">
            <code>{settings.configPath || 'Laddar...'}</code>
          </div>
        </div>
        <p className="setting-description">
          Redigera denna fil för att ändra användarinställningar. Starta om appen efter ändringar.
        </p>
        <button type="button" className="reset-config-btn" onClick={() => setOpenDialog('reset')}>
          Återställ konfiguration till standard
        </button>
      </section>

      <section className="settings-section">
        <h2>Byt namn på användare</h2>
        <p className="setting-description">{`Byt namn på användaren "${currentUser}".`}</p>
        <button type="button" className="rename-user-btn" onClick={openRename}>
          Byt namn på användare
        </button>
      </section>

      <section className="settings-section danger-section">
        <h2>Ta bort användare</h2>
        <p className="setting-description">
          {`Ta bort användaren "${currentUser}" och all tillhörande data permanent.`}
          {lastProfile && ' Du kan inte ta bort den sista användaren.'}
        </p>
        <button
          type="button"
          className="delete-user-btn"
          disabled={lastProfile}
          onClick={() => setOpenDialog('delete')}
        >
          {`Ta bort användare "${currentUser}"`}
        </button>
      </section>

      {openDialog === 'password' && (
        <SetPasswordDialog
          userName={currentUser}
          hasExistingPassword={settings.hasPassword}
          onSuccess={passwordSaved}
          onCancel={closeDialog}
        />
      )}

      {openDialog === 'removePassword' && (
        <ConfirmDialog
          title="Ta bort lösenordsskydd"
          message="Är du säker på att du vill ta bort lösenordsskyddet? Din data kommer att dekrypteras och sparas utan kryptering."
          confirmLabel="Ta bort skydd"
          onConfirm={() => void removePassword()}
          onCancel={() => {
            closeDialog();
            setRemovePasswordError('');
          }}
          onBackdropClick={closeDialog}
        >
          {removePasswordError && <div className="dialog-error">{removePasswordError}</div>}
        </ConfirmDialog>
      )}

      {openDialog === 'reset' && (
        <ConfirmDialog
          title="Återställ konfiguration"
          message="Är du säker på att du vill återställa konfigurationen till standardinställningar? Detta kommer att återställa datakatalog och fönsterstorlek till ursprungliga värden."
          confirmLabel="Återställ"
          onConfirm={() => void resetConfig()}
          onCancel={closeDialog}
        />
      )}

      {openDialog === 'rename' && (
        <ConfirmDialog
          title="Byt namn på användare"
          message={`Ange ett nytt namn för användaren "${currentUser}".`}
          confirmLabel="Byt namn"
          onConfirm={() => void rename()}
          onCancel={() => {
            closeDialog();
            setRenameError('');
            setRenameText('');
          }}
          onBackdropClick={() => {
            closeDialog();
            setRenameError('');
          }}
        >
          <div className="dialog-section">
            <input
              type="text"
              className="rename-input"
              placeholder="Nytt användarnamn"
              value={renameText}
              autoFocus
              onChange={(event) => setRenameText(event.target.value)}
            />
            {renameError && <div className="dialog-error">{renameError}</div>}
          </div>
        </ConfirmDialog>
      )}

      {openDialog === 'delete' && (
        <ConfirmDialog
          title="Ta bort användare"
          message={`Är du säker på att du vill ta bort användaren "${currentUser}"? All data kommer att raderas permanent.`}
          confirmLabel="Ta bort"
          onConfirm={() => void deleteProfile()}
          onCancel={closeDialog}
        />
      )}
    </div>
  );
}
