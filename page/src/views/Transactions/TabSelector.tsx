import clsx from 'clsx';

export type TransactionsTab = 'transactions' | 'summary';

const TABS: { tab: TransactionsTab; label: string }[] = [
  { tab: 'transactions', label: 'Transaktioner' },
  { tab: 'summary', label: 'Sammanfattning' },
];

// The month's rows or their summary.
export function TabSelector({ tab: chosen, onChoose }: { tab: TransactionsTab; onChoose: (tab: TransactionsTab) => void }) {
  return (
    <div className="tab-selector">
      {TABS.map(({ tab, label }) => (
        <button
          key={tab}
          type="button"
          className={clsx('tab-pill', tab === chosen && 'active')}
          aria-pressed={tab === chosen}
          onClick={() => onChoose(tab)}
        >
          {label}
        </button>
      ))}
    </div>
  );
}
