import clsx from 'clsx';
import type { CategoryTotal } from '../../lib/categoryTotals';
import { formatCurrency } from '../../lib/currency';
import { shownText } from '../../lib/fields';

export function CategoryTotalsList({ totals }: { totals: readonly CategoryTotal[] }) {
  return (
    <div className="category-totals">
      <h3>Per kategori</h3>
      <ul>
        {totals.map((total) => (
          <li key={total.categoryId} className="category-total-item">
            <span className="category-total-name">{shownText(total.categoryName)}</span>
            <span className={clsx('category-total-amount', total.amount >= 0 ? 'positive' : 'negative')}>
              {formatCurrency(total.amount)}
            </span>
          </li>
        ))}
      </ul>
    </div>
  );
}
