// The add dialog's form and the transaction it makes: the sign follows the chosen type,
// whatever sign was typed.
import type { Transaction } from './documents';

export interface AddTransactionForm {
  date: string;
  description: string;
  amountText: string;
  accountId: string;
  // empty: none chosen
  categoryId: string;
  expense: boolean;
}

export const REQUIRED_FIELDS_MISSING = 'Fyll i alla obligatoriska fält';
export const INVALID_AMOUNT = 'Ogiltigt belopp';

export function emptyAddForm(today: string, accountId = ''): AddTransactionForm {
  return { date: today, description: '', amountText: '', accountId, categoryId: '', expense: true };
}

// The offered categories follow the type, so a category of the other type goes with a switch.
export function withTypeChosen(form: AddTransactionForm, expense: boolean): AddTransactionForm {
  return form.expense === expense ? form : { ...form, expense, categoryId: '' };
}

// The button's own rule; the date is checked when it is pressed, so an emptied date is explained.
export function addFormFilled(form: AddTransactionForm): boolean {
  return form.description.trim() !== '' && form.amountText !== '' && form.accountId !== '';
}

export function signedAmount(amount: number, expense: boolean): number {
  return expense ? -Math.abs(amount) : Math.abs(amount);
}

function readAmount(text: string): number | null {
  const amount = Number(text.trim());
  return text.trim() === '' || !Number.isFinite(amount) ? null : amount;
}

// A transaction without a date would lie in no month and never be shown, so the date is required too.
export function addedTransaction(form: AddTransactionForm, id: string): Transaction | { error: string } {
  if (!addFormFilled(form) || form.date.trim() === '') return { error: REQUIRED_FIELDS_MISSING };
  const amount = readAmount(form.amountText);
  if (amount === null) return { error: INVALID_AMOUNT };
  const transaction: Transaction = {
    id,
    date: form.date,
    description: form.description.trim(),
    amount: signedAmount(amount, form.expense),
    accountId: form.accountId,
  };
  if (form.categoryId !== '') transaction.categoryId = form.categoryId;
  return transaction;
}
