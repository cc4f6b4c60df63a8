import { useState, type Dispatch, type SetStateAction } from 'react';
import { flushSync } from 'react-dom';
import { useBusyAction } from '../../hooks/useBusyAction';
import { errorText } from '../../lib/errorText';
import { validateUserName } from '../../lib/userName';
import { clearSessionPassword, deleteUser, getSessionPassword, renameUser, setCurrentUser } from '../../services/financeService';
import { removeUserPassword } from '../../services/profileService';
import { resetAppConfig, setShowTransactions } from '../../services/settingsService';
import type { SettingsData } from './loadSettings';
import { reloadPage } from './reloadPage';

export type SettingsDialog = 'delete' | 'password' | 'removePassword' | 'reset' | 'rename';

interface SettingsActionsProps {
  currentUser: string;
  settings: SettingsData;
  setSettings: Dispatch<SetStateAction<SettingsData>>;
  // fetches the profile list again and shows the landing page
  onLogout: () => void;
}

// The view's actions and its dialogs (one open at a time). Each action that sends a command
// runs once at a time and changes the view only after its command has answered.
export function useSettingsActions({ currentUser, settings, setSettings, onLogout }: SettingsActionsProps) {
  const [openDialog, setOpenDialog] = useState<SettingsDialog | null>(null);
  const [removePasswordError, setRemovePasswordError] = useState('');
  const [renameText, setRenameText] = useState('');
  const [renameError, setRenameError] = useState('');
  const closeDialog = () => setOpenDialog(null);

  const [toggleTransactions, switching] = useBusyAction(async () => {
    const enabled = !settings.showTransactions;
    try {
      await setShowTransactions(enabled);
    } catch (error) {
      alert(`Kunde inte uppdatera inställning: ${errorText(error)}`);
      return;
    }
    setSettings((current) => ({ ...current, showTransactions: enabled }));
    reloadPage();
  });

  function passwordSaved() {
    closeDialog();
    clearSessionPassword();
    onLogout();
  }

  const [removePassword, removingPassword] = useBusyAction(async () => {
    setRemovePasswordError('');
    const currentPassword = getSessionPassword();
    if (currentPassword === null) {
      setRemovePasswordError('Inget lösenord i sessionen');
      return;
    }
    try {
      await removeUserPassword(currentUser, currentPassword);
    } catch (error) {
      setRemovePasswordError(errorText(error));
      return;
    }
    closeDialog();
    setSettings((current) => ({ ...current, hasPassword: false }));
    clearSessionPassword();
  });

  const [resetConfig, resetting] = useBusyAction(async () => {
    try {
      await resetAppConfig();
    } catch (error) {
      alert(`Kunde inte återställa konfigurationen: ${errorText(error)}`);
      return;
    }
    // the alert blocks the page, so the confirmation must be gone from the screen before it shows
    flushSync(closeDialog);
    alert('Konfigurationen har återställts till standardinställningar. Starta om appen för att tillämpa ändringarna.');
  });

  function openRename() {
    setRenameText(currentUser);
    setOpenDialog('rename');
  }

  const [rename, renaming] = useBusyAction(async () => {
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
  });

  const [deleteProfile, deleting] = useBusyAction(async () => {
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
  });

  return {
    openDialog,
    open: setOpenDialog,
    close: closeDialog,
    transactionsSwitch: { toggle: toggleTransactions, busy: switching },
    passwordSaved,
    passwordRemoval: {
      remove: removePassword,
      busy: removingPassword,
      error: removePasswordError,
      // "Avbryt" empties the error; the backdrop keeps it for the next opening
      cancel: () => {
        closeDialog();
        setRemovePasswordError('');
      },
    },
    configReset: { reset: resetConfig, busy: resetting },
    renaming: {
      open: openRename,
      rename,
      busy: renaming,
      text: renameText,
      setText: setRenameText,
      error: renameError,
      cancel: () => {
        closeDialog();
        setRenameError('');
        setRenameText('');
      },
      closeByBackdrop: () => {
        closeDialog();
        setRenameError('');
      },
    },
    profileDeletion: { remove: deleteProfile, busy: deleting },
  };
}

export type SettingsActions = ReturnType<typeof useSettingsActions>;
