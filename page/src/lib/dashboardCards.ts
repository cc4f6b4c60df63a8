// The texts of the four cards above the overview table, all about the newest snapshot.
import { formatCurrency } from './currency';
import { formatChange } from './netWorthChanges';
import { longChangeSpan } from './overviewColumns';
import { ZERO_TOTALS, type Totals } from './snapshotTotals';
import { SHORT_TEXT_LENGTH, shownText } from './fields';

export interface DashboardCards {
  netWorth: { value: string; date: string };
  change: { value: string; rising: boolean; subtitle: string };
  assets: { value: string; equityLine: string; cashLine: string };
  // no subtitle with fewer than two snapshots
  liabilities: { value: string; subtitle?: string };
}

function periodText(span: number): string {
  return span === 12 ? 'året' : `${span} månaderna`;
}

function movementText(difference: number, span: number): string {
  const direction = difference >= 0 ? 'Ökat ' : 'Minskat ';
  return `${direction}${formatCurrency(Math.abs(difference))} senaste ${periodText(span)}`;
}

// A share in whole per cent, halves rounded up; 0 when there are no assets to share.
function share(part: number, whole: number): number {
  return whole > 0 ? Math.round((part / whole) * 100) : 0;
}

// totals: one per snapshot, newest first; newestDate: the newest snapshot's date, if any.
export function dashboardCards(totals: readonly Totals[], newestDate: string | undefined): DashboardCards {
  const span = longChangeSpan(totals.length);
  const t0 = totals[0] ?? ZERO_TOTALS;
  const monthly = totals.length >= 2 ? t0.netWorth - totals[1].netWorth : 0;
  return {
    netWorth: { value: formatCurrency(t0.netWorth), date: shownText(newestDate, SHORT_TEXT_LENGTH) },
    change: {
      value: formatChange(monthly),
      rising: monthly >= 0,
      subtitle: span > 0 ? movementText(t0.netWorth - totals[span].netWorth, span) : 'senaste månaden',
    },
    assets: {
      value: formatCurrency(t0.assets),
      equityLine: `Värdepapper: ${formatCurrency(t0.equity)} (${share(t0.equity, t0.assets)} %)`,
      cashLine: `Kontanter: ${formatCurrency(t0.cash)} (${share(t0.cash, t0.assets)} %)`,
    },
    liabilities: {
      value: formatCurrency(t0.liabilities),
      subtitle: span > 0 ? movementText(t0.liabilities - totals[span].liabilities, span) : undefined,
    },
  };
}
