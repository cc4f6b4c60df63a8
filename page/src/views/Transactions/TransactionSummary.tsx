import { useMemo } from 'react';
import type { Category, Transaction } from '../../lib/documents';
import { categoryTotals, pieSlices } from '../../lib/categoryTotals';
import { categoryLineData, isLineChartDrawn } from '../../lib/categoryLineData';
import { EXPENSE_COLORS, INCOME_COLORS } from '../../lib/chartColors';
import { formatMonthLabel } from '../../lib/months';
import { calculateMonthTotals } from '../../services/transactionService';
import { CategoryLineChart } from './CategoryLineChart';
import { CategoryPieChart } from './CategoryPieChart';
import { CategoryTotalsList } from './CategoryTotalsList';
import { SummaryCards } from './SummaryCards';
import './transactionSummary.css';

interface TransactionSummaryProps {
  // the month's rows after the view's account filter and its uncategorized setting
  rows: readonly Transaction[];
  // every loaded transaction, in stored order: the line chart ignores the view's filters
  transactions: readonly Transaction[];
  categories: readonly Category[];
  month: string;
}

export function TransactionSummary({ rows, transactions, categories, month }: TransactionSummaryProps) {
  const totals = useMemo(() => categoryTotals(rows, categories), [rows, categories]);
  const pies = useMemo(() => pieSlices(totals), [totals]);
  const lines = useMemo(() => categoryLineData(transactions, categories, month), [transactions, categories, month]);

  return (
    <div className="summary-tab">
      <SummaryCards totals={calculateMonthTotals(rows)} />
      {totals.length > 0 && <CategoryTotalsList totals={totals} />}
      {(pies.expense.length > 0 || pies.income.length > 0) && (
        <div className="pie-charts-container">
          {pies.expense.length > 0 && (
            <CategoryPieChart title="Utgifter per kategori" slices={pies.expense} colors={EXPENSE_COLORS} />
          )}
          {pies.income.length > 0 && (
            <CategoryPieChart title="Inkomster per kategori" slices={pies.income} colors={INCOME_COLORS} />
          )}
        </div>
      )}
      {isLineChartDrawn(lines) && <CategoryLineChart data={lines} />}
      {totals.length === 0 && <div className="empty-state">{`Ingen kategoriserad data för ${formatMonthLabel(month)}.`}</div>}
    </div>
  );
}
