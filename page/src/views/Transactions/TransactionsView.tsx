import { useCallback, useMemo, useState } from 'react';
import clsx from 'clsx';
import type { Category, Transaction } from '../../lib/documents';
import { addedTransaction, emptyAddForm } from '../../lib/addedTransaction';
import {
  pickerPosition,
  withCategoryChosen,
  withChoiceCleared,
  withTransferToggled,
  type PickerPosition,
} from '../../lib/categoryPicker';
import { formatMonthLabel, getCurrentMonth, localDateText, monthOfLatest, shiftMonth } from '../../lib/months';
import { INITIAL_SORT, clickedSort, shownRows, type SortKey } from '../../lib/shownRows';
import {
  deleteCategory,
  deleteTransaction,
  saveCategory,
  saveTransaction,
  updateTransaction,
} from '../../services/transactionService';
import { AccountFilter } from './AccountFilter';
import { AddTransactionDialog } from './AddTransactionDialog';
import { CategoryManager, type NewCategory } from './CategoryManager';
import { CategoryPicker } from './CategoryPicker';
import { DeleteTransactionDialog } from './DeleteTransactionDialog';
import { MonthSelector } from './MonthSelector';
import { TransactionImportDialog } from './TransactionImportDialog';
import { TransactionSummary } from './TransactionSummary';
import { TransactionTable } from './TransactionTable';
import {
  ADD_CATEGORY_FAILED,
  ADD_TRANSACTION_FAILED,
  DELETE_CATEGORY_FAILED,
  DELETE_TRANSACTION_FAILED,
  UPDATE_FAILED,
} from './changeFailures';
import { changedOrReported } from '../reportedChange';
import { useSuggestions } from './useSuggestions';
import { useTransactionData } from './useTransactionData';
import { LoadError } from '../../components/LoadError';
import { categoryIdOf, dateOf, idOf, nameOf, sameUsableId, SHORT_TEXT_LENGTH, shownText, usableRecords } from '../../lib/fields';
import './transactions.css';

interface OpenPicker {
  transactionId: string;
  position: PickerPosition;
  opener: HTMLElement;
}

// The first of records that share an id wins, as a search of the list would find it; a record
// without a usable id is found by none.
function byId<T extends { id: string }>(records: readonly T[]): Map<string, T> {
  return new Map(usableRecords(records).map((record) => [record.id, record]));
}


export function TransactionsView() {
  const { loaded, loading, loadError, selectedAccounts, setSelectedAccounts, runChange, busy, reload } =
    useTransactionData();
  const [month, setMonth] = useState(getCurrentMonth);
  const [tab, setTab] = useState<'transactions' | 'summary'>('transactions');
  const [sort, setSort] = useState(INITIAL_SORT);
  const [onlyUncategorized, setOnlyUncategorized] = useState(false);
  const [importOpen, setImportOpen] = useState(false);
  const [managerOpen, setManagerOpen] = useState(false);
  const [deleting, setDeleting] = useState<Transaction | null>(null);
  const [picker, setPicker] = useState<OpenPicker | null>(null);
  const [newCategory, setNewCategory] = useState<NewCategory>({ name: '', type: 'expense' });
  const [addOpen, setAddOpen] = useState(false);
  const [addForm, setAddForm] = useState(() => emptyAddForm(localDateText()));

  const { accounts, transactions, categories } = loaded;
  const suggestions = useSuggestions(transactions);
  // looked up only while a picker is open, so no map of every transaction is built per load
  const findTransaction = (transactionId: string) =>
    transactions.find((transaction) => sameUsableId(transaction, { id: transactionId }));
  const categoriesById = useMemo(() => byId(categories), [categories]);
  const accountNames = useMemo(
    () => new Map([...byId(accounts)].map(([id, account]) => [id, shownText(nameOf(account), SHORT_TEXT_LENGTH)])),
    [accounts],
  );
  const rows = useMemo(
    () => shownRows(transactions, { month, selectedAccounts, onlyUncategorized }, sort),
    [transactions, month, selectedAccounts, onlyUncategorized, sort],
  );

  const openPicker = useCallback((transactionId: string, button: HTMLElement) => {
    setPicker((open) =>
      open?.transactionId === transactionId
        ? null
        : { transactionId, position: pickerPosition(button.getBoundingClientRect()), opener: button },
    );
  }, []);
  const closePicker = useCallback(() => setPicker(null), []);

  const applyChoice = (transactionId: string, change: (transaction: Transaction) => Transaction) =>
    runChange(async () => {
      const transaction = findTransaction(transactionId);
      if (!transaction) return;
      if (!(await changedOrReported(() => updateTransaction(change(transaction)), UPDATE_FAILED))) return;
      await reload();
      setPicker(null);
    });

  const confirmDelete = () =>
    runChange(async () => {
      if (deleting === null) return;
      const transactionId = deleting.id;
      if (!(await changedOrReported(() => deleteTransaction(transactionId), DELETE_TRANSACTION_FAILED))) return;
      setDeleting(null);
      await reload();
    });

  const addCategory = () =>
    runChange(async () => {
      const name = newCategory.name.trim();
      if (name === '') return;
      const category: Category = { id: crypto.randomUUID(), name, type: newCategory.type };
      if (!(await changedOrReported(() => saveCategory(category), ADD_CATEGORY_FAILED))) return;
      await reload();
      setNewCategory((current) => ({ ...current, name: '' }));
    });

  const removeCategory = (category: Category) =>
    runChange(async () => {
      const id = idOf(category);
      const uses = id === undefined ? 0 : transactions.filter((transaction) => categoryIdOf(transaction) === id).length;
      const question = `Kategorin "${shownText(nameOf(category), SHORT_TEXT_LENGTH)}" används av ${uses} transaktioner. Vill du ta bort den ändå?`;
      if (uses > 0 && !confirm(question)) return;
      if (await changedOrReported(() => deleteCategory(category.id), DELETE_CATEGORY_FAILED)) await reload();
    });

  function openAddDialog() {
    const first = usableRecords(accounts)[0];
    if (addForm.accountId === '' && first !== undefined) setAddForm({ ...addForm, accountId: first.id });
    setAddOpen(true);
  }

  const addTransaction = () =>
    runChange(async () => {
      const transaction = addedTransaction(addForm, crypto.randomUUID());
      if ('error' in transaction) {
        alert(transaction.error);
        return;
      }
      if (!(await changedOrReported(() => saveTransaction(transaction), ADD_TRANSACTION_FAILED))) return;
      await reload();
      setAddOpen(false);
      setAddForm((form) => emptyAddForm(localDateText(), form.accountId));
    });

  if (loading) {
    return <div className="transactions">Laddar...</div>;
  }


  const pickerTransaction = picker && findTransaction(picker.transactionId);
  const monthLabel = formatMonthLabel(month);

  return (
    <div className="transactions">
      {/* While the picker is open nothing else of the view can be reached, by mouse or keyboard. */}
      <div inert={Boolean(pickerTransaction)}>
        <div className="transactions-header">
          <h1>Transaktioner</h1>
          <div className="header-actions">
            <button type="button" className="category-btn" onClick={() => setManagerOpen((open) => !open)}>
              Kategorier
            </button>
            <button type="button" className="add-btn" onClick={openAddDialog}>
              Lägg till
            </button>
            <button type="button" className="import-btn" onClick={() => setImportOpen(true)}>
              Importera
            </button>
          </div>
        </div>

        {loadError !== null && <LoadError error={loadError.error} />}

        <MonthSelector month={month} onStep={(step) => setMonth((current) => shiftMonth(current, step))} />

        <div className="tab-selector">
          <button
            type="button"
            className={clsx('tab-pill', tab === 'transactions' && 'active')}
            aria-pressed={tab === 'transactions'}
            onClick={() => setTab('transactions')}
          >
            Transaktioner
          </button>
          <button
            type="button"
            className={clsx('tab-pill', tab === 'summary' && 'active')}
            aria-pressed={tab === 'summary'}
            onClick={() => setTab('summary')}
          >
            Sammanfattning
          </button>
        </div>

        {tab === 'summary' ? (
          <TransactionSummary rows={rows} transactions={transactions} categories={categories} month={month} />
        ) : (
          <>
            {accounts.length > 1 && (
              <AccountFilter accounts={accounts} selected={selectedAccounts} onChange={setSelectedAccounts} />
            )}
            <label className="uncategorized-filter">
              <input
                type="checkbox"
                checked={onlyUncategorized}
                onChange={(event) => setOnlyUncategorized(event.target.checked)}
              />
              Visa endast okategoriserade
            </label>

            {managerOpen && (
              <CategoryManager
                categories={categories}
                newCategory={newCategory}
                onChange={setNewCategory}
                onAdd={() => void addCategory()}
                onDelete={(category) => void removeCategory(category)}
                busy={busy}
              />
            )}

            {rows.length === 0 ? (
              <div className="empty-state">
                <p>{`Inga transaktioner för ${monthLabel}.`}</p>
                <p>Klicka på "Importera" för att importera transaktioner från din bank.</p>
              </div>
            ) : (
              <TransactionTable
                rows={rows}
                accountNames={accountNames}
                categoriesById={categoriesById}
                suggestions={suggestions}
                sort={sort}
                onSort={(key: SortKey) => setSort((current) => clickedSort(current, key))}
                pickerFor={pickerTransaction ? picker.transactionId : null}
                onOpenPicker={openPicker}
                onDelete={setDeleting}
              />
            )}
          </>
        )}
      </div>

      {picker && pickerTransaction && (
        <CategoryPicker
          transaction={pickerTransaction}
          categories={categories}
          categoriesById={categoriesById}
          suggestions={suggestions}
          position={picker.position}
          opener={picker.opener}
          busy={busy}
          onChooseCategory={(categoryId) =>
            void applyChoice(picker.transactionId, (transaction) => withCategoryChosen(transaction, categoryId))
          }
          onToggleTransfer={() => void applyChoice(picker.transactionId, withTransferToggled)}
          onClear={() => void applyChoice(picker.transactionId, withChoiceCleared)}
          onClose={closePicker}
        />
      )}
      {deleting !== null && (
        <DeleteTransactionDialog
          transaction={deleting}
          onDelete={() => void confirmDelete()}
          onClose={() => setDeleting(null)}
          busy={busy}
        />
      )}
      {importOpen && (
        <TransactionImportDialog
          accounts={accounts}
          onClose={() => setImportOpen(false)}
          onImportComplete={(imported) => {
            setImportOpen(false);
            // the rows imported are shown, however long ago their month was
            const month = monthOfLatest(imported.map(dateOf));
            if (month !== undefined) setMonth(month);
            void runChange(reload);
          }}
          onAccountCreated={() => runChange(reload)}
        />
      )}
      {addOpen && (
        <AddTransactionDialog
          form={addForm}
          accounts={accounts}
          categories={categories}
          onChange={setAddForm}
          onAdd={() => void addTransaction()}
          onClose={() => setAddOpen(false)}
          busy={busy}
        />
      )}
    </div>
  );
}
