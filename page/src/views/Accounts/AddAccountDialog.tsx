import type { FormEvent } from 'react';
import { Dialog } from '../../components/Dialog';
import type { AccountForm } from '../../lib/accountEdits';
import { AccountFields } from './AccountFields';

interface AddAccountDialogProps {
  form: AccountForm;
  onChange: (form: AccountForm) => void;
  onAdd: () => void;
  onClose: () => void;
  busy: boolean;
}

export function AddAccountDialog({ form, onChange, onAdd, onClose, busy }: AddAccountDialogProps) {
  function submit(event: FormEvent) {
    event.preventDefault();
    onAdd();
  }

  return (
    <Dialog className="add-account-dialog" onBackdropClick={onClose}>
      <h2>Lägg till konto</h2>
      <form onSubmit={submit}>
        <AccountFields idPrefix="" form={form} onChange={onChange} nameFirst />
        <div className="dialog-actions">
          <button type="button" className="cancel-btn" onClick={onClose}>
            Avbryt
          </button>
          <button type="submit" className="save-btn" disabled={busy || form.name === ''}>
            Lägg till
          </button>
        </div>
      </form>
    </Dialog>
  );
}
