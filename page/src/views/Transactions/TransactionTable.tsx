import { memo, useCallback, useLayoutEffect, useMemo, useRef, useState, type KeyboardEvent } from 'react';
import clsx from 'clsx';
import type { Category, Transaction } from '../../lib/documents';
import { categoryButtonLabel, type CategoryButtonVariant } from '../../lib/categoryPicker';
import { SpacerRow } from '../../components/SpacerRow';
import { formatCurrency } from '../../lib/currency';
import { including, rowWindow } from '../../lib/rowWindow';
import type { RowSort, SortKey } from '../../lib/shownRows';
import {
  accountIdOf,
  amountOfRecord,
  categoryIdOf,
  dateOf,
  descriptionOf,
  idOf,
  isTransfer,
  recordKeys,
  sameUsableId,
  SHORT_TEXT_LENGTH,
  shownText,
} from '../../lib/fields';
import './transactionTable.css';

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
  // the row's place in the whole table, the header row included, counted from 1
  rowIndex: number;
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
    a.rowIndex === b.rowIndex &&
    a.accountName === b.accountName &&
    a.buttonVariant === b.buttonVariant &&
    a.buttonText === b.buttonText &&
    a.pickerOpen === b.pickerOpen &&
    a.onOpenPicker === b.onOpenPicker &&
    a.onDelete === b.onDelete
  );
}

const TransactionRow = memo(function TransactionRow({
  rowIndex,
  transaction,
  accountName,
  buttonVariant,
  buttonText,
  pickerOpen,
  onOpenPicker,
  onDelete,
}: TransactionRowProps) {
  // no amount shows an empty cell, neither income nor expense
  const amount = amountOfRecord(transaction);
  return (
    <tr
      data-row=""
      aria-rowindex={rowIndex}
      className={clsx(categoryIdOf(transaction) ? 'categorized' : 'uncategorized', isTransfer(transaction) && 'transfer')}
    >
      <td className="date-col">{shownText(dateOf(transaction), SHORT_TEXT_LENGTH)}</td>
      <td className="description-col">
        <div className="description-text">{shownText(descriptionOf(transaction))}</div>
        {accountName !== undefined && <div className="account-name">{accountName}</div>}
      </td>
      <td className={clsx('amount-col', amount !== undefined && (amount >= 0 ? 'positive' : 'negative'))}>
        {amount === undefined ? '' : formatCurrency(amount)}
      </td>
      <td className="category-col">
        <div className={clsx('category-picker-wrapper', pickerOpen && 'active')}>
          <button
            type="button"
            className={clsx('category-picker-btn', buttonVariant)}
            aria-haspopup="dialog"
            aria-expanded={pickerOpen}
            onClick={(event) => {
              // a transaction without a usable id could not be found again to be changed
              const id = idOf(transaction);
              if (id !== undefined) onOpenPicker(id, event.currentTarget);
            }}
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

// The height of a body row until rendered rows are measured.
const ROW_HEIGHT = 68;
const COLUMN_COUNT = COLUMNS.length + 2;

interface BodyView {
  // how far the window's top edge lies below the body's first row, in pixels
  scrollTop: number;
  height: number;
  // the shortest row measured so far; none before the first measurement
  rowHeight: number | null;
}

// The page scrolls, not the table, so the rows in view follow from the body's top edge
// against the window. Rows are counted by the shortest one seen: rows at least that tall then
// always fill the view, and since the figure only shrinks, measuring settles.
function measuredView(body: HTMLElement, current: BodyView): BodyView {
  let rowHeight = current.rowHeight;
  for (const row of body.querySelectorAll<HTMLElement>('tr[data-row]')) {
    if (row.offsetHeight > 0 && (rowHeight === null || row.offsetHeight < rowHeight)) rowHeight = row.offsetHeight;
  }
  const view = { scrollTop: -body.getBoundingClientRect().top, height: window.innerHeight, rowHeight };
  // an unchanged view renders nothing again
  return view.scrollTop === current.scrollTop && view.height === current.height && view.rowHeight === current.rowHeight
    ? current
    : view;
}

// Only the rows in view and a margin around them are rendered: a month of hundreds of rows
// would otherwise cost the layout of every cell on each change.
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
  const body = useRef<HTMLTableSectionElement>(null);
  const [view, setView] = useState<BodyView>(() => ({ scrollTop: 0, height: window.innerHeight, rowHeight: null }));
  const measure = useCallback(() => {
    const tableBody = body.current;
    if (tableBody) setView((current) => measuredView(tableBody, current));
  }, []);
  // What lies above the table (filters, the category manager) can move it without a scroll.
  useLayoutEffect(measure);
  useLayoutEffect(() => {
    // a scroll of any element above the table reaches the document in the capture phase
    document.addEventListener('scroll', measure, { capture: true, passive: true });
    window.addEventListener('resize', measure);
    return () => {
      document.removeEventListener('scroll', measure, { capture: true });
      window.removeEventListener('resize', measure);
    };
  }, [measure]);

  // The row whose picker is open stays rendered, so that the focus can go back to its button.
  const pickerRow =
    pickerFor === null ? undefined : rows.findIndex((transaction) => sameUsableId(transaction, { id: pickerFor }));
  const rowKeys = useMemo(() => recordKeys(rows), [rows]);
  const rowHeight = view.rowHeight ?? ROW_HEIGHT;
  const range = including(rowWindow(view.scrollTop, view.height, rowHeight, rows.length), pickerRow);
  const spacer = (count: number) => <SpacerRow rows={count} rowHeight={rowHeight} columns={COLUMN_COUNT} />;

  return (
    <div className="transaction-table-container">
      {/* the header row counts among the rows that assistive technology is told of */}
      <table className="transaction-table" aria-rowcount={rows.length + 1}>
        <thead>
          <tr>
            {COLUMNS.map((column) => (
              <SortableHeading key={column.key} column={column} sort={sort} onSort={onSort} />
            ))}
            <th>Kategori</th>
            <th />
          </tr>
        </thead>
        <tbody ref={body}>
          {spacer(range.first)}
          {rows.slice(range.first, range.end).map((transaction, i) => {
            const label = categoryButtonLabel(transaction, categoriesById, suggestions);
            return (
              <TransactionRow
                key={rowKeys[range.first + i]}
                rowIndex={range.first + i + 2}
                transaction={transaction}
                accountName={accountNames.get(accountIdOf(transaction))}
                buttonVariant={label.variant}
                buttonText={shownText(label.text)}
                pickerOpen={pickerFor !== null && sameUsableId(transaction, { id: pickerFor })}
                onOpenPicker={onOpenPicker}
                onDelete={onDelete}
              />
            );
          })}
          {spacer(rows.length - range.end)}
        </tbody>
      </table>
    </div>
  );
}
