import { AlertText } from '../../components/AlertText';
import { ConfirmDialog } from '../../components/ConfirmDialog';
import { DialogField } from '../../components/DialogField';
import type { SettingsActions } from './useSettingsActions';
import { SetPasswordDialog } from './SetPasswordDialog';

interface SettingsDialogsProps {
  currentUser: string;
  hasPassword: boolean;
  actions: SettingsActions;
}

// The one open dialog of the view, if any.
export function SettingsDialogs({ currentUser, hasPassword, actions }: SettingsDialogsProps) {
  const { passwordRemoval, configReset, renaming, profileDeletion } = actions;
  switch (actions.openDialog) {
    case 'password':
      return (
        <SetPasswordDialog
          userName={currentUser}
          hasExistingPassword={hasPassword}
          onSuccess={actions.passwordSaved}
          onCancel={actions.close}
        />
      );
    case 'removePassword':
      return (
        <ConfirmDialog
          title="Ta bort lösenordsskydd"
          message="Är du säker på att du vill ta bort lösenordsskyddet? Din data kommer att dekrypteras och sparas utan kryptering."
          confirmLabel="Ta bort skydd"
          busy={passwordRemoval.busy}
          onConfirm={() => void passwordRemoval.remove()}
          onCancel={passwordRemoval.cancel}
          onBackdropClick={actions.close}
        >
          <AlertText className="dialog-error" text={passwordRemoval.error} />
        </ConfirmDialog>
      );
    case 'reset':
      return (
        <ConfirmDialog
          title="Återställ konfiguration"
          message="Är du säker på att du vill återställa konfigurationen till standardinställningar? Detta kommer att återställa datakatalog och fönsterstorlek till ursprungliga värden."
          confirmLabel="Återställ"
          busy={configReset.busy}
          onConfirm={() => void configReset.reset()}
          onCancel={actions.close}
        />
      );
    case 'rename':
      return (
        <ConfirmDialog
          title="Byt namn på användare"
          message={`Ange ett nytt namn för användaren "${currentUser}".`}
          confirmLabel="Byt namn"
          busy={renaming.busy}
          onConfirm={() => void renaming.rename()}
          onCancel={renaming.cancel}
          onBackdropClick={renaming.closeByBackdrop}
        >
          {/* Enter in the field does nothing */}
          <DialogField
            type="text"
            inputClassName="rename-input"
            placeholder="Nytt användarnamn"
            value={renaming.text}
            onChange={renaming.setText}
            autoFocus
          >
            <AlertText className="dialog-error" text={renaming.error} />
          </DialogField>
        </ConfirmDialog>
      );
    case 'delete':
      return (
        <ConfirmDialog
          title="Ta bort användare"
          message={`Är du säker på att du vill ta bort användaren "${currentUser}"? All data kommer att raderas permanent.`}
          confirmLabel="Ta bort"
          busy={profileDeletion.busy}
          onConfirm={() => void profileDeletion.remove()}
          onCancel={actions.close}
        />
      );
    case null:
      return null;
  }
}
