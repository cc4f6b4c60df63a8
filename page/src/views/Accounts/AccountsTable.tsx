import { useCallback, useLayoutEffect, useRef, useState } from 'react';
import clsx from 'clsx';
import { SpacerRow } from '../../components/SpacerRow';
import { rowWindow } from '../../lib/rowWindow';
import type { Account } from '../../lib/documents';
import type { MoveDirection } from '../../lib/accountOrder';
import { nameOf, recordKeys, shownText } from '../../lib/fields';

interface AccountsTableProps {
  accounts: Account[];
  // the table of hidden accounts: faded, and "Visa" in place of "Dölj"
  hidden: boolean;
  // a change is being saved: no other may start, and no dialog may open on a record about to change
  busy: boolean;
  onMove: (account: Account, direction: MoveDirection) => void;
  onToggleHidden: (account: Account) => void;
  onEdit: (account: Account) => void;
  onDelete: (account: Account) => void;
}

const MOVES: { direction: MoveDirection; arrow: string; title: string }[] = [
  { direction: 'up', arrow: '↑', title: 'Flytta upp' },
  { direction: 'down', arrow: '↓', title: 'Flytta ner' },
];
const HIDE = { className: 'hide', title: 'Dölj konto', label: 'Dölj' };
const SHOW = { className: 'show', title: 'Visa konto', label: 'Visa' };

// Past this many accounts (a document of another program) only the rows in view and a margin
// around them are rendered, as in the other long tables.
const WINDOWED_ROWS = 100;
// The height of a row until a rendered one is measured.
const ROW_HEIGHT = 53;
const COLUMN_COUNT = 5;

interface BodyView {
  // how far the window's top edge lies below the body's top edge, in pixels
  scrollTop: number;
  height: number;
  rowHeight: number;
}

// The rows in view follow from the body's top edge against the window: the page scrolls.
function useRowsInView(rowCount: number) {
  const body = useRef<HTMLTableSectionElement>(null);
  const windowed = rowCount > WINDOWED_ROWS;
  const [view, setView] = useState<BodyView>(() => ({ scrollTop: 0, height: window.innerHeight, rowHeight: ROW_HEIGHT }));
  const measure = useCallback(() => {
    const tableBody = body.current;
    if (!tableBody) return;
    const row = tableBody.querySelector<HTMLElement>('tr[data-row]');
    const measured = {
      scrollTop: -tableBody.getBoundingClientRect().top,
      height: window.innerHeight,
      rowHeight: row?.offsetHeight || ROW_HEIGHT,
    };
    setView((current) =>
      current.scrollTop === measured.scrollTop && current.height === measured.height && current.rowHeight === measured.rowHeight
        ? current
        : measured,
    );
  }, []);
  useLayoutEffect(() => {
    if (!windowed) return;
    measure();
    // a scroll of any element above the table reaches the document in the capture phase
    document.addEventListener('scroll', measure, { capture: true, passive: true });
    window.addEventListener('resize', measure);
    return () => {
      document.removeEventListener('scroll', measure, { capture: true });
      window.removeEventListener('resize', measure);
    };
  }, [measure, windowed]);
  const range = windowed
    ? rowWindow(view.scrollTop, view.height, view.rowHeight, rowCount)
    : { first: 0, end: rowCount };
  return { body, range, rowHeight: view.rowHeight };
}

export function AccountsTable({ accounts, hidden, busy, onMove, onToggleHidden, onEdit, onDelete }: AccountsTableProps) {
  const toggle = hidden ? SHOW : HIDE;
  const keys = recordKeys(accounts);
  const { body, range, rowHeight } = useRowsInView(accounts.length);
  const spacer = (count: number) => <SpacerRow rows={count} rowHeight={rowHeight} columns={COLUMN_COUNT} />;
  return (
    <div className={clsx('accounts-table-container', hidden && 'hidden')}>
      <table className="accounts-table">
        <thead>
          <tr>
            <th>Namn</th>
            <th>Typ</th>
            <th>Undertyp</th>
            <th>Ordning</th>
            <th />
          </tr>
        </thead>
        <tbody ref={body}>
          {spacer(range.first)}
          {accounts.slice(range.first, range.end).map((account, i) => (
            <tr key={keys[range.first + i]} data-row="" className={clsx(account.type, hidden && 'hidden')}>
              <td className="account-name">{shownText(nameOf(account))}</td>
              <td>
                <span className={clsx('type-badge', account.type)}>{account.type === 'asset' ? 'Tillgång' : 'Skuld'}</span>
              </td>
              <td>
                {account.type === 'asset' && (
                  <span className={clsx('subtype-badge', account.subtype === 'equity' ? 'equity' : 'cash')}>
                    {account.subtype === 'equity' ? 'Värdepapper' : 'Kontanter'}
                  </span>
                )}
              </td>
              <td>
                <div className="reorder-buttons">
                  {MOVES.map(({ direction, arrow, title }) => (
                    <button
                      key={direction}
                      type="button"
                      className="reorder-btn"
                      title={title}
                      aria-label={title}
                      disabled={busy}
                      onClick={() => onMove(account, direction)}
                    >
                      {arrow}
                    </button>
                  ))}
                </div>
              </td>
              <td className="actions-cell">
                <button
                  type="button"
                  className={clsx('action-btn', toggle.className)}
                  title={toggle.title}
                  disabled={busy}
                  onClick={() => onToggleHidden(account)}
                >
                  {toggle.label}
                </button>
                <button type="button" className="action-btn edit" disabled={busy} onClick={() => onEdit(account)}>
                  Redigera
                </button>
                <button
                  type="button"
                  className="action-btn delete"
                  aria-label="Radera konto"
                  disabled={busy}
                  onClick={() => onDelete(account)}
                >
                  ×
                </button>
              </td>
            </tr>
          ))}
          {spacer(accounts.length - range.end)}
        </tbody>
      </table>
    </div>
  );
}
