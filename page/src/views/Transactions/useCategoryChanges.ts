import { useState } from 'react';
import type { Category, Transaction } from '../../lib/documents';
import { categoryIdOf, idOf, nameOf, SHORT_TEXT_LENGTH, shownText } from '../../lib/fields';
import { deleteCategory, saveCategory } from '../../services/transactionService';
import { changedOrReported } from '../reportedChange';
import type { NewCategory } from './CategoryManager';
import type { ChangeRunner } from './changeRunner';
import { ADD_CATEGORY_FAILED, DELETE_CATEGORY_FAILED } from './changeFailures';

// The category manager: whether it is shown, the category being written in it, and the
// categories added and deleted there.
export function useCategoryChanges(transactions: readonly Transaction[], { runChange, reload }: ChangeRunner) {
  const [managerOpen, setManagerOpen] = useState(false);
  const [newCategory, setNewCategory] = useState<NewCategory>({ name: '', type: 'expense' });

  const add = () =>
    void runChange(async () => {
      const name = newCategory.name.trim();
      if (name === '') return;
      const category: Category = { id: crypto.randomUUID(), name, type: newCategory.type };
      if (!(await changedOrReported(() => saveCategory(category), ADD_CATEGORY_FAILED))) return;
      await reload();
      setNewCategory((current) => ({ ...current, name: '' }));
    });

  // A category that transactions use goes only once the user has confirmed it.
  const remove = (category: Category) =>
    void runChange(async () => {
      const id = idOf(category);
      const uses = id === undefined ? 0 : transactions.filter((transaction) => categoryIdOf(transaction) === id).length;
      const question = `Kategorin "${shownText(nameOf(category), SHORT_TEXT_LENGTH)}" används av ${uses} transaktioner. Vill du ta bort den ändå?`;
      if (uses > 0 && !confirm(question)) return;
      if (await changedOrReported(() => deleteCategory(category.id), DELETE_CATEGORY_FAILED)) await reload();
    });

  return {
    managerOpen,
    toggleManager: () => setManagerOpen((open) => !open),
    newCategory,
    setNewCategory,
    add,
    remove,
  };
}
