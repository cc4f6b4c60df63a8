import { useState } from 'react';
import { LoadError } from '../../components/LoadError';
import { AccountFilter } from './AccountFilter';
import { AddTransactionDialog } from './AddTransactionDialog';
import { CategoryManager } from './CategoryManager';
import { CategoryPicker } from './CategoryPicker';
import { DeleteTransactionDialog } from './DeleteTransactionDialog';
import { EmptyMonth } from './EmptyMonth';
import { MonthSelector } from './MonthSelector';
import { TabSelector, type TransactionsTab } from './TabSelector';
import { TransactionImportDialog } from './TransactionImportDialog';
import { TransactionsHeader } from './TransactionsHeader';
import { TransactionSummary } from './TransactionSummary';
import { TransactionTable } from './TransactionTable';
import { UncategorizedFilter } from './UncategorizedFilter';
import { useAddTransaction } from './useAddTransaction';
import { useCategoryChanges } from './useCategoryChanges';
import { useCategoryPicker } from './useCategoryPicker';
import { useRecordLookups } from './useRecordLookups';
import { useShownMonth } from './useShownMonth';
import { useShownRows } from './useShownRows';
import { useSuggestions } from './useSuggestions';
import { useTransactionData } from './useTransactionData';
import { useTransactionDeletion } from './useTransactionDeletion';
import { useTransactionImport } from './useTransactionImport';
import './transactions.css';

// The month's transactions, or their summary. Each part of the view's state lives in a hook of
// its own, beside the changes it makes; this function lays the parts out.
export function TransactionsView() {
  const data = useTransactionData();
  const { loaded, loading, loadError, selectedAccounts, setSelectedAccounts, busy } = data;
  const { accounts, transactions, categories } = loaded;
  const [tab, setTab] = useState<TransactionsTab>('transactions');
  const shownMonth = useShownMonth();
  const { month } = shownMonth;
  const { rows, sort, sortBy, onlyUncategorized, setOnlyUncategorized } = useShownRows(transactions, month, selectedAccounts);
  const suggestions = useSuggestions(transactions);
  const { categoriesById, accountNames } = useRecordLookups(accounts, categories);
  const picker = useCategoryPicker(transactions, data);
  const deletion = useTransactionDeletion(data);
  const categoryChanges = useCategoryChanges(transactions, data);
  const adding = useAddTransaction(accounts, data);
  const importing = useTransactionImport(shownMonth.showLatestOf, data);

  if (loading) {
    return <div className="transactions">Laddar...</div>;
  }

  return (
    <div className="transactions">
      {/* While the picker is open nothing else of the view can be reached, by mouse or keyboard. */}
      <div inert={picker.openPicker !== null}>
        <TransactionsHeader
          onToggleCategories={categoryChanges.toggleManager}
          onAdd={adding.openDialog}
          onImport={importing.openDialog}
        />
        {loadError !== null && <LoadError error={loadError.error} />}
        <MonthSelector month={month} onStep={shownMonth.step} />
        <TabSelector tab={tab} onChoose={setTab} />

        {tab === 'summary' ? (
          <TransactionSummary rows={rows} transactions={transactions} categories={categories} month={month} />
        ) : (
          <>
            {accounts.length > 1 && (
              <AccountFilter accounts={accounts} selected={selectedAccounts} onChange={setSelectedAccounts} />
            )}
            <UncategorizedFilter checked={onlyUncategorized} onChange={setOnlyUncategorized} />
            {categoryChanges.managerOpen && (
              <CategoryManager
                categories={categories}
                newCategory={categoryChanges.newCategory}
                onChange={categoryChanges.setNewCategory}
                onAdd={categoryChanges.add}
                onDelete={categoryChanges.remove}
                busy={busy}
              />
            )}
            {rows.length === 0 ? (
              <EmptyMonth month={month} />
            ) : (
              <TransactionTable
                rows={rows}
                accountNames={accountNames}
                categoriesById={categoriesById}
                suggestions={suggestions}
                sort={sort}
                onSort={sortBy}
                pickerFor={picker.openPicker?.transactionId ?? null}
                onOpenPicker={picker.toggle}
                onDelete={deletion.ask}
              />
            )}
          </>
        )}
      </div>

      {picker.openPicker && picker.transaction && (
        <CategoryPicker
          transaction={picker.transaction}
          categories={categories}
          categoriesById={categoriesById}
          suggestions={suggestions}
          position={picker.openPicker.position}
          opener={picker.openPicker.opener}
          busy={busy}
          onChooseCategory={picker.chooseCategory}
          onToggleTransfer={picker.toggleTransfer}
          onClear={picker.clear}
          onClose={picker.close}
        />
      )}
      {deletion.deleting !== null && (
        <DeleteTransactionDialog
          transaction={deletion.deleting}
          onDelete={deletion.confirmDelete}
          onClose={deletion.cancel}
          busy={busy}
        />
      )}
      {importing.dialogOpen && (
        <TransactionImportDialog
          accounts={accounts}
          onClose={importing.closeDialog}
          onImportComplete={importing.imported}
          onAccountCreated={importing.accountCreated}
        />
      )}
      {adding.dialogOpen && (
        <AddTransactionDialog
          form={adding.form}
          accounts={accounts}
          categories={categories}
          onChange={adding.setForm}
          onAdd={adding.add}
          onClose={adding.closeDialog}
          busy={busy}
        />
      )}
    </div>
  );
}
