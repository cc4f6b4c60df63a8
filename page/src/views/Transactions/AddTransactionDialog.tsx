import clsx from 'clsx';
import { Dialog } from '../../components/Dialog';
import { DialogField } from '../../components/DialogField';
import type { Account, Category } from '../../lib/documents';
import { addFormFilled, withTypeChosen, type AddTransactionForm } from '../../lib/addedTransaction';
import { usableRecords as usable, nameOf, SHORT_TEXT_LENGTH, shownText } from '../../lib/fields';
import './addTransactionDialog.css';

interface AddTransactionDialogProps {
  form: AddTransactionForm;
  accounts: Account[];
  categories: Category[];
  onChange: (form: AddTransactionForm) => void;
  onAdd: () => void;
  onClose: () => void;
  busy: boolean;
}

const TYPES = [
  { expense: true, label: 'Utgift' },
  { expense: false, label: 'Inkomst' },
];

export function AddTransactionDialog({ form, accounts, categories, onChange, onAdd, onClose, busy }: AddTransactionDialogProps) {
  const offeredType = form.expense ? 'expense' : 'income';
  const set = (change: Partial<AddTransactionForm>) => onChange({ ...form, ...change });

  return (
    <Dialog className="add-transaction-dialog" onBackdropClick={onClose}>
      <h2>Lägg till transaktion</h2>
      <div className="dialog-section">
        <label htmlFor="add-date">Datum</label>
        <input id="add-date" type="date" value={form.date} onChange={(event) => set({ date: event.target.value })} />
      </div>
      <DialogField
        type="text"
        label="Beskrivning"
        placeholder="T.ex. ICA MAXI"
        value={form.description}
        onChange={(description) => set({ description })}
        autoFocus
      />
      {/* the sign and the amount side by side, so that every field is in view in a window of 800 pixels */}
      <div className="amount-row">
        <div className="dialog-section">
          <label id="add-type-label">Typ</label>
          <div className="type-toggle" role="group" aria-labelledby="add-type-label">
            {TYPES.map(({ expense, label }) => (
              <button
                key={label}
                type="button"
                className={clsx(form.expense === expense && 'active')}
                aria-pressed={form.expense === expense}
                onClick={() => onChange(withTypeChosen(form, expense))}
              >
                {label}
              </button>
            ))}
          </div>
        </div>
        <div className="dialog-section">
          <label htmlFor="add-amount">Belopp</label>
          <input
            id="add-amount"
            type="number"
            placeholder="0"
            min="0"
            step="1"
            value={form.amountText}
            onChange={(event) => set({ amountText: event.target.value })}
          />
        </div>
      </div>
      <div className="dialog-section">
        <label htmlFor="add-account">Konto</label>
        <select id="add-account" value={form.accountId} onChange={(event) => set({ accountId: event.target.value })}>
          {usable(accounts).map((account) => (
            <option key={account.id} value={account.id}>
              {shownText(nameOf(account), SHORT_TEXT_LENGTH)}
            </option>
          ))}
        </select>
      </div>
      <div className="dialog-section">
        <label htmlFor="add-category">Kategori (valfritt)</label>
        <select id="add-category" value={form.categoryId} onChange={(event) => set({ categoryId: event.target.value })}>
          <option value="">Välj kategori...</option>
          {usable(categories)
            .filter((category) => category.type === offeredType)
            .map((category) => (
              <option key={category.id} value={category.id}>
                {shownText(nameOf(category), SHORT_TEXT_LENGTH)}
              </option>
            ))}
        </select>
      </div>
      <div className="dialog-actions">
        <button type="button" className="cancel-btn" onClick={onClose}>
          Avbryt
        </button>
        <button type="button" className="confirm-import-btn" disabled={busy || !addFormFilled(form)} onClick={onAdd}>
          Lägg till
        </button>
      </div>
    </Dialog>
  );
}
