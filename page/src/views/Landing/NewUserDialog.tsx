import { AlertText } from '../../components/AlertText';
import { Dialog } from '../../components/Dialog';
import { DialogField } from '../../components/DialogField';

interface NewUserDialogProps {
  name: string;
  error: string;
  // while the profile is being created
  creating: boolean;
  onNameChange: (name: string) => void;
  onCreate: () => void;
  onClose: () => void;
}

export function NewUserDialog({ name, error, creating, onNameChange, onCreate, onClose }: NewUserDialogProps) {
  return (
    <Dialog className="new-user-dialog" onBackdropClick={onClose}>
      <h2>Skapa ny användare</h2>
      <DialogField
        type="text"
        placeholder="Ange användarnamn"
        value={name}
        onChange={onNameChange}
        onEnter={onCreate}
        autoFocus
      >
        <AlertText className="new-user-error" text={error} />
      </DialogField>
      <div className="dialog-actions">
        <button type="button" className="cancel-btn" onClick={onClose}>
          Avbryt
        </button>
        <button type="button" className="save-btn" onClick={onCreate} disabled={creating || name.trim() === ''}>
          Skapa
        </button>
      </div>
    </Dialog>
  );
}
