import { useEffect, useLayoutEffect, useMemo, useRef, useState } from 'react';
import { CartesianGrid, Line, LineChart, ResponsiveContainer, Tooltip, XAxis, YAxis } from 'recharts';
import { labelColor } from '../../lib/chartColors';
import { chartHasValues, chartPoints, thinnedPoints, type ChartKey, type ChartPoint } from '../../lib/chartPoints';
import { CATEGORY_TICK_MARGIN, LINE_CHART_MARGIN } from '../../lib/chartLayout';
import { valueTicks } from '../../lib/chartTicks';
import { compactAmountStep, formatCompactAmount } from '../../lib/compactAmount';
import { formatCurrency } from '../../lib/currency';
import { loadFinanceData } from '../../services/financeService';
import type { FinanceData } from '../../lib/documents';
import { takePreloaded } from '../../viewPreload';
import { LoadError } from '../../components/LoadError';
import { SHORT_TEXT_LENGTH, shownText } from '../../lib/fields';
import './diagram.css';

const CHARTS: { key: ChartKey; color: string }[] = [
  { key: 'Netto', color: '#007bff' },
  { key: 'Tillgångar', color: '#28a745' },
  { key: 'Skulder', color: '#dc3545' },
];

const SMALL_TEXT = { fontSize: '0.875rem' };
const TOOLTIP_BOX = { backgroundColor: 'white', border: '1px solid #ccc', borderRadius: '4px' };
const DOT_RADIUS = 3;

// A run's lowest and highest point for every dot's width of the chart, one point a dot's radius
// apart, draw the line that thousands of snapshots would, at a fraction of the cost.
const pointBuckets = (width: number) => Math.max(Math.ceil(width / (2 * DOT_RADIUS)), 1);

// The chart and its legend below it.
const CHART_HEIGHT = 300;
const LEGEND_HEIGHT = 24;

// The line's name below the chart, drawn as the chart library's legend draws it, without the
// second layout of the whole chart that the library's legend costs; the name in a colour that
// reads on white.
function LineLegend({ name, color }: { name: string; color: string }) {
  return (
    <ul className="chart-legend" style={{ height: LEGEND_HEIGHT, color: labelColor(color) }}>
      <li>
        <svg width="14" height="14" viewBox="0 0 32 32" aria-hidden="true">
          <path d="M0,16H6M26,16H32" stroke={color} strokeWidth={4} fill="none" />
          <circle cx={16} cy={16} r={9} stroke={color} strokeWidth={3} fill="#fff" />
        </svg>
        <span className="chart-legend-text">{name}</span>
      </li>
    </ul>
  );
}

function SnapshotChart({ points, chartKey, color }: { points: readonly ChartPoint[]; chartKey: ChartKey; color: string }) {
  // the chart's width, read before it is drawn (the window's where none can be read)
  const box = useRef<HTMLDivElement>(null);
  const [width, setWidth] = useState<number>();
  useLayoutEffect(() => setWidth(box.current?.clientWidth || window.innerWidth), []);
  const drawn = useMemo(
    () => (width === undefined ? [] : thinnedPoints(points, chartKey, pointBuckets(width))),
    [points, chartKey, width],
  );
  const ticks = useMemo(() => valueTicks(points.map((point) => point[chartKey]), compactAmountStep), [points, chartKey]);
  if (width === undefined) return <div ref={box} />;
  return (
    <>
      <ResponsiveContainer width="100%" height={CHART_HEIGHT - LEGEND_HEIGHT}>
        <LineChart data={drawn as ChartPoint[]} margin={LINE_CHART_MARGIN}>
          <CartesianGrid strokeDasharray="3 3" />
          <XAxis dataKey="date" tick={SMALL_TEXT} tickMargin={CATEGORY_TICK_MARGIN} />
          <YAxis
            ticks={ticks}
            domain={[ticks[0], ticks.at(-1)!]}
            interval={0}
            tickFormatter={formatCompactAmount}
            tick={SMALL_TEXT}
            width={80}
          />
          <Tooltip formatter={(value) => formatCurrency(Number(value))} contentStyle={TOOLTIP_BOX} />
          <Line
            type="monotone"
            dataKey={chartKey}
            name={chartKey}
            stroke={color}
            strokeWidth={3}
            dot={{ r: DOT_RADIUS }}
            activeDot={{ r: 5 }}
            isAnimationActive={false}
          />
        </LineChart>
      </ResponsiveContainer>
      <LineLegend name={chartKey} color={color} />
    </>
  );
}

// Loads once when created; the overview creates it afresh each time its tab is chosen.
const pointsOf = (data: FinanceData): ChartPoint[] =>
  chartPoints(data.accounts, data.snapshots).map((point) => ({ ...point, date: shownText(point.date, SHORT_TEXT_LENGTH) }));

export function DiagramView() {
  // the document as the overview read it just before showing the charts, if it did
  const [first] = useState(() => takePreloaded<FinanceData>('diagram'));
  const [points, setPoints] = useState<ChartPoint[]>(() => (first ? pointsOf(first) : []));
  const [loading, setLoading] = useState(first === undefined);
  const [loadError, setLoadError] = useState<{ error: unknown } | null>(null);

  useEffect(() => {
    if (first !== undefined) return;
    let shown = true;
    loadFinanceData()
      .then((data) => {
        if (shown) setPoints(pointsOf(data));
      })
      .catch((error: unknown) => {
        console.error('Failed to load data:', error);
        if (shown) setLoadError({ error });
      })
      .finally(() => shown && setLoading(false));
    return () => {
      shown = false;
    };
  }, [first]);

  if (loading) return <div className="diagram">Laddar...</div>;

  // snapshots with nothing entered yet have nothing to draw either
  if (!CHARTS.some(({ key }) => chartHasValues(points, key))) {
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
            {chartHasValues(points, key) ? (
              <SnapshotChart points={points} chartKey={key} color={color} />
            ) : (
              <p className="empty-state">Inga belopp ännu.</p>
            )}
          </section>
        ))}
      </div>
    </div>
  );
}
