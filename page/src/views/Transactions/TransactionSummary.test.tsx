import { describe, expect, it } from 'vitest';
import { render, screen } from '@testing-library/react';
import { TransactionSummary } from './TransactionSummary';
import { DEFAULT_CATEGORIES, type Transaction } from '../../lib/documents';
import { formatCurrency } from '../../lib/currency';
import { transactionOf as row } from '../../test/transactionFixtures';

const CATEGORIES = [...DEFAULT_CATEGORIES];

function renderSummary(rows: Transaction[], transactions: Transaction[] = rows, month = '2025-03') {
  const { container } = render(
    <div className="transactions">
      <TransactionSummary rows={rows} transactions={transactions} categories={CATEGORIES} month={month} />
    </div>,
  );
  const texts = (selector: string) => [...container.querySelectorAll(selector)].map((element) => element.textContent);
  return { container, texts };
}

describe('the summary tab', () => {
  it('shows the cards, the totals by size, both pies and the line chart', () => {
    const march = [row('2025-03-25', 30000, 'cat-lon'), row('2025-03-02', -2000, 'cat-mat'), row('2025-03-05', -9000, 'cat-boende')];
    const { texts, container } = renderSummary(march, [...march, row('2025-02-02', -1500, 'cat-mat')]);
    expect(texts('.summary-card')).toEqual([
      `Inkomst${formatCurrency(30000)}`,
      `Utgift${formatCurrency(11000)}`,
      `Sparande${formatCurrency(19000)}`,
    ]);
    expect(container.querySelector('.summary-card:last-child')).toHaveClass('savings-positive-card');
    expect(texts('.category-total-name')).toEqual(['Lön', 'Boende', 'Mat']);
    expect(texts('.category-totals h3')).toEqual(['Per kategori']);
    expect([...container.querySelectorAll('.category-total-amount')].map((element) => element.className)).toEqual([
      'category-total-amount positive',
      'category-total-amount negative',
      'category-total-amount negative',
    ]);
    expect(texts('.pie-chart-section h3')).toEqual(['Utgifter per kategori', 'Inkomster per kategori']);
    expect(screen.getByRole('heading', { name: 'Kategoriutveckling över tid' })).toBeInTheDocument();
    expect(container.querySelector('.empty-state')).toBeNull();
  });

  it('shows zero cards and the empty state for a month of transfers, while the line chart still follows every month', () => {
    const transfers = [row('2025-03-02', -500, undefined, { isTransfer: true }), row('2025-03-03', 500, 'cat-lon', { isTransfer: true })];
    const earlier = [row('2025-02-02', -100, 'cat-mat'), row('2025-01-02', -100, 'cat-mat')];
    const { texts, container } = renderSummary(transfers, [...transfers, ...earlier]);
    expect(texts('.summary-value')).toEqual([formatCurrency(0), formatCurrency(0), formatCurrency(0)]);
    expect(container.querySelector('.category-totals')).toBeNull();
    expect(container.querySelector('.pie-charts-container')).toBeNull();
    expect(texts('.empty-state')).toEqual(['Ingen kategoriserad data för mars 2025.']);
    expect(container.querySelector('.line-chart-section')).not.toBeNull();
  });

  it('turns the savings card negative, draws only the pie that has slices, and no line chart with one month', () => {
    const { container, texts } = renderSummary([row('2025-03-02', -400, 'cat-noje'), row('2025-03-03', 100)]);
    expect(container.querySelector('.summary-card:last-child')).toHaveClass('savings-negative-card');
    expect(texts('.pie-chart-section h3')).toEqual(['Utgifter per kategori']);
    expect(container.querySelector('.line-chart-section')).toBeNull();
  });
});
