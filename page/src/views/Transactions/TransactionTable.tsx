import { memo, type KeyboardEvent } from 'react';
import clsx from 'clsx';
import type { Category, Transaction } from '../../lib/documents';
import { categoryButtonLabel, type CategoryButtonVariant } from '../../lib/categoryPicker';
import { formatCurrency } from '../../lib/currency';
import type { RowSort, SortKey } from '../../lib/shownRows';

interface TransactionTableProps {
  rows: Transaction[];
  accountNames: ReadonlyMap<string, string>;
  categoriesById: ReadonlyMap<string, Category>;
  suggestions: ReadonlyMap<string, string>;
  sort: RowSort;
  onSort: (key: SortKey) => void;
  // the id of the row whose picker is open
  pickerFor: string | null;
  onOpenPicker: (transactionId: string, button: HTMLElement) => void;
  onDelete: (transaction: Transaction) => void;
}

const COLUMNS: { key: SortKey; label: string }[] = [
  { key: 'date', label: 'Datum ' },
  { key: 'description', label: 'Beskrivning ' },
  { key: 'amount', label: 'Belopp ' },
];

function SortableHeading({ column, sort, onSort }: { column: (typeof COLUMNS)[number]; sort: RowSort; onSort: (key: SortKey) => void }) {
  const sorted = sort.key === column.key;
  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key === 'Enter' || event.key === ' ') {
      event.preventDefault();
      onSort(column.key);
    }
  };
  return (
    <th
      className="sortable"
      tabIndex={0}
      aria-sort={sorted ? (sort.direction === 'asc' ? 'ascending' : 'descending') : undefined}
      onClick={() => onSort(column.key)}
      onKeyDown={onKeyDown}
    >
      {column.label}
      {sorted && (sort.direction === 'asc' ? '↑' : '↓')}
    </th>
  );
}

interface TransactionRowProps {
  transaction: Transaction;
  accountName: string | undefined;
  buttonVariant: CategoryButtonVariant;
  buttonText: string;
  pickerOpen: boolean;
  onOpenPicker: (transactionId: string, button: HTMLElement) => void;
  onDelete: (transaction: Transaction) => void;
}

// A reload brings new records with the same values: only a row whose values changed is drawn again.
function sameRow(a: TransactionRowProps, b: TransactionRowProps): boolean {
  const [x, y] = [a.transaction, b.transaction];
  return (
    (x === y ||
      (x.id === y.id &&
        x.date === y.date &&
        x.description === y.description &&
        x.amount === y.amount &&
        x.accountId === y.accountId &&
        x.categoryId === y.categoryId &&
        x.isTransfer === y.isTransfer)) &&
    a.accountName === b.accountName &&
    a.buttonVariant === b.buttonVariant &&
    a.buttonText === b.buttonText &&
    a.pickerOpen === b.pickerOpen &&
    a.onOpenPicker === b.onOpenPicker &&
    a.onDelete === b.onDelete
  );
}

const TransactionRow = memo(function TransactionRow({
  transaction,
  accountName,
  buttonVariant,
  buttonText,
  pickerOpen,
  onOpenPicker,
  onDelete,
}: TransactionRowProps) {
  return (
    <tr
      className={clsx(transaction.categoryId ? 'categorized' : 'uncategorized', transaction.isTransfer === true && 'transfer')}
    >
      <td className="date-col">{transaction.date}</td>
      <td className="description-col">
        <div className="description-text">{transaction.description}</div>
        {accountName !== undefined && <div className="account-name">{accountName}</div>}
      </td>
      <td className={clsx('amount-col', transaction.amount >= 0 ? 'positive' : 'negative')}>
        {formatCurrency(transaction.amount)}
      </td>
      <td className="category-col">
        <div className={clsx('category-picker-wrapper', pickerOpen && 'active')}>
          <button
            type="button"
            className={clsx('category-picker-btn', buttonVariant)}
            aria-haspopup="dialog"
            aria-expanded={pickerOpen}
            onClick={(event) => onOpenPicker(transaction.id, event.currentTarget)}
          >
            {buttonText}
          </button>
        </div>
      </td>
      <td className="action-col" title="Ta bort" onClick={() => onDelete(transaction)}>
        <button type="button" className="delete-transaction-btn" aria-label="Ta bort">
          ×
        </button>
      </td>
    </tr>
  );
}, sameRow);

export function TransactionTable({
  rows,
  accountNames,
  categoriesById,
  suggestions,
  sort,
  onSort,
  pickerFor,
  onOpenPicker,
  onDelete,
}: TransactionTableProps) {
  return (
    <div className="transaction-table-container">
      <table className="transaction-table">
        <thead>
          <tr>
            {COLUMNS.map((column) => (
              <SortableHeading key={column.key} column={column} sort={sort} onSort={onSort} />
            ))}
            <th>Kategori</th>
            <th />
          </tr>
        </thead>
        <tbody>
          {rows.map((transaction) => {
            const label = categoryButtonLabel(transaction, categoriesById, suggestions);
            return (
              <TransactionRow
                key={transaction.id}
                transaction={transaction}
                accountName={accountNames.get(transaction.accountId)}
                buttonVariant={label.variant}
                buttonText={label.text}
                pickerOpen={pickerFor === transaction.id}
                onOpenPicker={onOpenPicker}
                onDelete={onDelete}
              />
            );
          })}
        </tbody>
      </table>
    </div>
  );
}
