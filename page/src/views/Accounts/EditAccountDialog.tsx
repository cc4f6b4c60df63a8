import { Dialog } from '../../components/Dialog';
import { TYPE_CHANGE_WARNING, snapshotUseText, type AccountForm } from '../../lib/accountEdits';
import { AccountFields } from './AccountFields';

interface EditAccountDialogProps {
  form: AccountForm;
  useCount: number;
  onChange: (form: AccountForm) => void;
  onSave: () => void;
  onCancel: () => void;
  busy: boolean;
}

// No form element: Enter in a field does not save.
export function EditAccountDialog({ form, useCount, onChange, onSave, onCancel, busy }: EditAccountDialogProps) {
  return (
    <Dialog className="edit-dialog" onBackdropClick={onCancel}>
      <h2>Redigera konto</h2>
      <AccountFields idPrefix="edit-" form={form} onChange={onChange} />
      {useCount > 0 && <div className="warning-message">{snapshotUseText(useCount, TYPE_CHANGE_WARNING)}</div>}
      <div className="dialog-actions">
        <button type="button" className="cancel-btn" onClick={onCancel}>
          Avbryt
        </button>
        <button type="button" className="save-btn" disabled={busy || form.name === ''} onClick={onSave}>
          Spara
        </button>
      </div>
    </Dialog>
  );
}
