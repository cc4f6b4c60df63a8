import { Dialog } from '../../components/Dialog';
import type { Transaction } from '../../lib/documents';
import { formatCurrency } from '../../lib/currency';
import { amountOfRecord, descriptionOf, shownText } from '../../lib/fields';

const amountText = (transaction: Transaction) => {
  const amount = amountOfRecord(transaction);
  return amount === undefined ? '' : formatCurrency(amount);
};

interface DeleteTransactionDialogProps {
  transaction: Transaction;
  onDelete: () => void;
  onClose: () => void;
  busy: boolean;
}

export function DeleteTransactionDialog({ transaction, onDelete, onClose, busy }: DeleteTransactionDialogProps) {
  return (
    <Dialog className="confirm-dialog delete-dialog" onBackdropClick={onClose}>
      <h2>Ta bort transaktion?</h2>
      <p>{`Vill du ta bort "${shownText(descriptionOf(transaction), 500)}" (${amountText(transaction)})?`}</p>
      <div className="dialog-actions">
        <button type="button" className="cancel-btn" onClick={onClose}>
          Avbryt
        </button>
        <button type="button" className="delete-btn confirm-delete-btn" disabled={busy} onClick={onDelete}>
          Ta bort
        </button>
      </div>
    </Dialog>
  );
}
