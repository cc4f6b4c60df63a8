import clsx from 'clsx';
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

export function AccountsTable({ accounts, hidden, busy, onMove, onToggleHidden, onEdit, onDelete }: AccountsTableProps) {
  const toggle = hidden ? SHOW : HIDE;
  const keys = recordKeys(accounts);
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
        <tbody>
          {accounts.map((account, index) => (
            <tr key={keys[index]} className={clsx(account.type, hidden && 'hidden')}>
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
        </tbody>
      </table>
    </div>
  );
}
