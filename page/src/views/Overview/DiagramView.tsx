import { useEffect, useState } from 'react';
import { CartesianGrid, Legend, Line, LineChart, ResponsiveContainer, Tooltip, XAxis, YAxis } from 'recharts';
import { chartPoints, type ChartPoint } from '../../lib/chartPoints';
import { formatCompactAmount } from '../../lib/compactAmount';
import { formatCurrency } from '../../lib/currency';
import { loadFinanceData } from '../../services/financeService';
import { LoadError } from '../../components/LoadError';
import { SHORT_TEXT_LENGTH, shownText } from '../../lib/fields';
import './diagram.css';

const CHARTS: { key: keyof Omit<ChartPoint, 'date'>; color: string }[] = [
  { key: 'Netto', color: '#007bff' },
  { key: 'Tillgångar', color: '#28a745' },
  { key: 'Skulder', color: '#dc3545' },
];

const SMALL_TEXT = { fontSize: '0.875rem' };
const TOOLTIP_BOX = { backgroundColor: 'white', border: '1px solid #ccc', borderRadius: '4px' };

// Loads once when created; the overview creates it afresh each time its tab is chosen.
export function DiagramView() {
  const [points, setPoints] = useState<ChartPoint[]>([]);
  const [loading, setLoading] = useState(true);
  const [loadError, setLoadError] = useState<{ error: unknown } | null>(null);

  useEffect(() => {
    let shown = true;
    loadFinanceData()
      .then((data) => {
        const drawn = chartPoints(data.accounts, data.snapshots).map((point) => ({
          ...point,
          date: shownText(point.date, SHORT_TEXT_LENGTH),
        }));
        if (shown) setPoints(drawn);
      })
      .catch((error: unknown) => {
        console.error('Failed to load data:', error);
        if (shown) setLoadError({ error });
      })
      .finally(() => shown && setLoading(false));
    return () => {
      shown = false;
    };
  }, []);

  if (loading) return <div className="diagram">Laddar...</div>;


  if (points.length === 0) {
    return (
      <div className="diagram">
        <h2>Diagram</h2>
        {loadError !== null && <LoadError error={loadError.error} />}
        <p className="empty-state">Inga månadskollar ännu. Skapa din första månadskoll för att se diagram.</p>
      </div>
    );
  }

  return (
    <div className="diagram">
      <div className="charts-grid">
        {CHARTS.map(({ key, color }) => (
          <section className="chart-container" key={key}>
            <h3>{key}</h3>
            <ResponsiveContainer width="100%" height={300}>
              <LineChart data={points}>
                <CartesianGrid strokeDasharray="3 3" />
                <XAxis dataKey="date" tick={SMALL_TEXT} />
                <YAxis tickFormatter={formatCompactAmount} tick={SMALL_TEXT} width={80} />
                <Tooltip formatter={(value) => formatCurrency(Number(value))} contentStyle={TOOLTIP_BOX} />
                <Legend wrapperStyle={SMALL_TEXT} />
                <Line
                  type="monotone"
                  dataKey={key}
                  name={key}
                  stroke={color}
                  strokeWidth={3}
                  dot={{ r: 3 }}
                  activeDot={{ r: 5 }}
                />
              </LineChart>
            </ResponsiveContainer>
          </section>
        ))}
      </div>
    </div>
  );
}
