import clsx from 'clsx';
import { formatCurrency } from '../../lib/currency';
import type { MonthTotals } from '../../lib/monthTotals';

// Income, expense and savings of the rows the view shows.
export function SummaryCards({ totals }: { totals: MonthTotals }) {
  return (
    <div className="transaction-summary">
      <div className="summary-card income-card">
        <span className="summary-label">Inkomst</span>
        <span className="summary-value">{formatCurrency(totals.income)}</span>
      </div>
      <div className="summary-card expense-card">
        <span className="summary-label">Utgift</span>
        <span className="summary-value">{formatCurrency(totals.expense)}</span>
      </div>
      <div className={clsx('summary-card', totals.savings >= 0 ? 'savings-positive-card' : 'savings-negative-card')}>
        <span className="summary-label">Sparande</span>
        <span className="summary-value">{formatCurrency(totals.savings)}</span>
      </div>
    </div>
  );
}
