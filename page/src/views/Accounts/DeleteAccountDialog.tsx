import { Dialog } from '../../components/Dialog';
import { DELETE_WARNING, snapshotUseText } from '../../lib/accountEdits';

interface DeleteAccountDialogProps {
  name: string;
  useCount: number;
  onDelete: () => void;
  onClose: () => void;
  busy: boolean;
}

export function DeleteAccountDialog({ name, useCount, onDelete, onClose, busy }: DeleteAccountDialogProps) {
  return (
    <Dialog className="confirm-dialog delete-confirm-dialog" onBackdropClick={onClose}>
      <h2>Radera konto</h2>
      <p className="delete-confirm-message">
        Är du säker på att du vill radera kontot <strong>{name}</strong>?
      </p>
      {useCount > 0 && <div className="warning-message">{snapshotUseText(useCount, DELETE_WARNING)}</div>}
      <div className="dialog-actions">
        <button type="button" className="cancel-btn" onClick={onClose}>
          Avbryt
        </button>
        <button type="button" className="delete-btn delete-confirm-btn" disabled={busy} onClick={onDelete}>
          Radera
        </button>
      </div>
    </Dialog>
  );
}
