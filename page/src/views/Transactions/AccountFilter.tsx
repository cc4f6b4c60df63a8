import clsx from 'clsx';
import type { Account } from '../../lib/documents';
import { nameOf, SHORT_TEXT_LENGTH, shownText, usableRecords } from '../../lib/fields';

interface AccountFilterProps {
  accounts: Account[];
  selected: ReadonlySet<string>;
  onChange: (selected: ReadonlySet<string>) => void;
}

// One pill per account; an empty selection ("Inga") shows every row, as all accounts do.
export function AccountFilter({ accounts: loaded, selected, onChange }: AccountFilterProps) {
  // an account without a usable id names no rows, and an id is offered once
  const accounts = usableRecords(loaded);
  function toggle(accountId: string) {
    const next = new Set(selected);
    if (!next.delete(accountId)) next.add(accountId);
    onChange(next);
  }

  return (
    <div className="account-filter">
      <span className="filter-label">Konton:</span>
      {accounts.map((account) => (
        <button
          key={account.id}
          type="button"
          className={clsx('filter-pill', selected.has(account.id) && 'active')}
          aria-pressed={selected.has(account.id)}
          onClick={() => toggle(account.id)}
        >
          {shownText(nameOf(account), SHORT_TEXT_LENGTH)}
        </button>
      ))}
      <button
        type="button"
        className="filter-action-btn"
        disabled={selected.size === accounts.length}
        onClick={() => onChange(new Set(accounts.map((account) => account.id)))}
      >
        Alla
      </button>
      <button type="button" className="filter-action-btn" disabled={selected.size === 0} onClick={() => onChange(new Set())}>
        Inga
      </button>
    </div>
  );
}
