// What a transaction's category button shows, what its picker offers, where the picker opens,
// and what each of its choices makes of the transaction.
import type { Category, Transaction } from './documents';
import { amountOfRecord, categoryIdOf, idOf, isTransfer, nameOf, recordsIn } from './fields';

export type CategoryButtonVariant = 'transfer' | 'categorized' | 'suggested' | 'uncategorized';

export interface CategoryButtonLabel {
  variant: CategoryButtonVariant;
  text: string;
}

// A suggestion counts only while it names a category that exists.
export function suggestedCategory(
  transaction: Transaction,
  categoriesById: ReadonlyMap<string, Category>,
  suggestions: ReadonlyMap<string, string>,
): Category | null {
  const id = idOf(transaction);
  if (categoryIdOf(transaction) || id === undefined) return null;
  const suggestedId = suggestions.get(id);
  return (suggestedId !== undefined && categoriesById.get(suggestedId)) || null;
}

export function categoryButtonLabel(
  transaction: Transaction,
  categoriesById: ReadonlyMap<string, Category>,
  suggestions: ReadonlyMap<string, string>,
): CategoryButtonLabel {
  if (isTransfer(transaction)) return { variant: 'transfer', text: 'Intern' };
  const categoryId = categoryIdOf(transaction);
  if (categoryId) {
    return { variant: 'categorized', text: nameOf(categoriesById.get(categoryId)) };
  }
  const suggestion = suggestedCategory(transaction, categoriesById, suggestions);
  if (suggestion) return { variant: 'suggested', text: `${nameOf(suggestion)}?` };
  return { variant: 'uncategorized', text: 'Välj kategori' };
}

export interface PickerEntries {
  // "Förslag": offered first, and then not again among the categories
  suggestion: Category | null;
  categoriesLabel: 'Inkomstkategorier' | 'Utgiftskategorier';
  categories: Category[];
  // "Rensa" only when there is something to clear
  clearOffered: boolean;
}

// The categories of the transaction's sign, in stored order; an amount of 0 is an income.
export function pickerEntries(
  transaction: Transaction,
  categories: readonly Category[],
  categoriesById: ReadonlyMap<string, Category>,
  suggestions: ReadonlyMap<string, string>,
): PickerEntries {
  // no amount counts as 0, an income
  const income = (amountOfRecord(transaction) ?? 0) >= 0;
  const suggestion = suggestedCategory(transaction, categoriesById, suggestions);
  const type = income ? 'income' : 'expense';
  // a category without a usable id could not be chosen
  const offered = (category: Category) =>
    category.type === type && idOf(category) !== undefined && idOf(category) !== idOf(suggestion);
  return {
    suggestion,
    categoriesLabel: income ? 'Inkomstkategorier' : 'Utgiftskategorier',
    categories: recordsIn<Category>(categories).filter(offered),
    clearOffered: categoryIdOf(transaction) !== '' || isTransfer(transaction),
  };
}

export interface PickerPosition {
  top: number;
  left: number;
  width: number;
}

// Just under the button, at least 250 pixels wide.
export function pickerPosition(button: Pick<DOMRect, 'bottom' | 'left' | 'width'>): PickerPosition {
  return { top: button.bottom + 4, left: button.left, width: Math.max(button.width, 250) };
}

interface Size {
  width: number;
  height: number;
}

// A popup that would run past the window's bottom opens above its button instead (or as high
// as it fits), and one past the right edge moves left: every choice stays reachable.
export function pickerPlacement(position: PickerPosition, popup: Size, buttonTop: number, window: Size) {
  let top = position.top;
  if (top + popup.height > window.height) {
    const above = buttonTop - 4 - popup.height;
    top = above >= 0 ? above : Math.max(0, window.height - popup.height);
  }
  const left = Math.max(0, Math.min(position.left, window.width - popup.width));
  return { top, left };
}

// A chosen category keeps any transfer mark beside it.
export function withCategoryChosen(transaction: Transaction, categoryId: string): Transaction {
  return { ...transaction, categoryId };
}

// Marking a transfer drops the category; unmarking keeps whatever category it has.
export function withTransferToggled(transaction: Transaction): Transaction {
  if (isTransfer(transaction)) return { ...transaction, isTransfer: false };
  const { categoryId: _dropped, ...rest } = transaction;
  return { ...rest, isTransfer: true };
}

// "Rensa" on a transfer only removes the mark; otherwise it removes the category.
export function withChoiceCleared(transaction: Transaction): Transaction {
  if (isTransfer(transaction)) return withTransferToggled(transaction);
  const { categoryId: _dropped, ...rest } = transaction;
  return rest;
}
