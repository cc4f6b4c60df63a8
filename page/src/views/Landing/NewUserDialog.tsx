import { Dialog } from '../../components/Dialog';
import { FieldInput } from '../../components/FieldInput';

interface NewUserDialogProps {
  name: string;
  error: string;
  onNameChange: (name: string) => void;
  onCreate: () => void;
  onClose: () => void;
}

export function NewUserDialog({ name, error, onNameChange, onCreate, onClose }: NewUserDialogProps) {
  return (
    <Dialog className="new-user-dialog" onBackdropClick={onClose}>
      <h2>Skapa ny användare</h2>
      <div className="dialog-section">
        <FieldInput
          type="text"
          placeholder="Ange användarnamn"
          value={name}
          onChange={onNameChange}
          onEnter={onCreate}
        />
        {error && <div className="new-user-error">{error}</div>}
      </div>
      <div className="dialog-actions">
        <button type="button" className="cancel-btn" onClick={onClose}>
          Avbryt
        </button>
        <button type="button" className="save-btn" onClick={onCreate} disabled={name.trim() === ''}>
          Skapa
        </button>
      </div>
    </Dialog>
  );
}
