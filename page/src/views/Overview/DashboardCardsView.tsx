import clsx from 'clsx';
import type { DashboardCards } from '../../lib/dashboardCards';

export function DashboardCardsView({ cards }: { cards: DashboardCards }) {
  return (
    <div className="dashboard-cards">
      <div className="dashboard-card primary-card">
        <div className="card-label">Nettoförmögenhet</div>
        <div className="card-value">{cards.netWorth.value}</div>
        <div className="card-date">{cards.netWorth.date}</div>
      </div>
      <div className={clsx('dashboard-card', cards.change.rising ? 'positive-card' : 'negative-card')}>
        <div className="card-label">Förändring</div>
        <div className="card-value">{cards.change.value}</div>
        <div className="card-subtitle">{cards.change.subtitle}</div>
      </div>
      <div className="dashboard-card">
        <div className="card-label">Tillgångar</div>
        <div className="card-value">{cards.assets.value}</div>
        <div className="card-subtitle">
          {cards.assets.equityLine}
          <br />
          {cards.assets.cashLine}
        </div>
      </div>
      <div className="dashboard-card">
        <div className="card-label">Skulder</div>
        <div className="card-value">{cards.liabilities.value}</div>
        {cards.liabilities.subtitle !== undefined && <div className="card-subtitle">{cards.liabilities.subtitle}</div>}
      </div>
    </div>
  );
}
