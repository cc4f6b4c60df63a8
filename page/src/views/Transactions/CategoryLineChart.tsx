import { useMemo } from 'react';
import { CartesianGrid, Legend, Line, LineChart, ResponsiveContainer, Tooltip, XAxis, YAxis } from 'recharts';
import { shortMonthName, thousandsTick, type CategoryLineData, type CategoryLineRow } from '../../lib/categoryLineData';
import { CATEGORY_COLORS, colorAt, LABEL_TEXT_COLOR, labelColor } from '../../lib/chartColors';
import { CATEGORY_TICK_MARGIN, LINE_CHART_MARGIN } from '../../lib/chartLayout';
import { valueTicks } from '../../lib/chartTicks';
import { formatCurrency } from '../../lib/currency';
import { formatMonthLabel } from '../../lib/months';
import { SHORT_TEXT_LENGTH, shownText } from '../../lib/fields';

const AXIS_STYLE = { stroke: '#6c757d', fontSize: 12 };
// a line's name in the legend in a colour that reads on white; its mark keeps the line's colour
const readableName = (name: unknown, entry: { color?: string }) => (
  <span style={{ color: labelColor(entry.color ?? LABEL_TEXT_COLOR) }}>{String(name)}</span>
);
// the ticks read in whole thousands
const thousands = () => 1000;

export function CategoryLineChart({ data }: { data: CategoryLineData }) {
  // one value reader per line, kept while the data is, so the chart does not re-register its lines on every draw
  const readers = useMemo(
    () => data.categoryNames.map((_, line) => (row: CategoryLineRow) => row.spending[line]),
    [data.categoryNames],
  );
  const ticks = useMemo(() => valueTicks(data.rows.flatMap((row) => row.spending), thousands), [data.rows]);
  // legend and tooltip list the lines in their own order, not sorted by name
  const lineOrder = (item: { dataKey?: unknown }) => readers.indexOf(item.dataKey as (typeof readers)[number]);
  return (
    <div className="line-chart-section">
      <h3>Kategoriutveckling över tid</h3>
      <ResponsiveContainer width="100%" height={300}>
        <LineChart data={data.rows} margin={LINE_CHART_MARGIN}>
          <CartesianGrid strokeDasharray="3 3" stroke="#e9ecef" />
          <XAxis dataKey="month" tickFormatter={shortMonthName} tickMargin={CATEGORY_TICK_MARGIN} {...AXIS_STYLE} />
          <YAxis ticks={ticks} domain={[ticks[0], ticks.at(-1)!]} interval={0} tickFormatter={thousandsTick} {...AXIS_STYLE} />
          <Tooltip
            formatter={(value) => formatCurrency(Number(value))}
            labelFormatter={(month) => formatMonthLabel(String(month))}
            itemSorter={lineOrder}
          />
          <Legend itemSorter={lineOrder} formatter={readableName} />
          {data.categoryNames.map((name, line) => (
            <Line
              key={line}
              type="monotone"
              dataKey={readers[line]}
              name={shownText(name, SHORT_TEXT_LENGTH)}
              stroke={colorAt(CATEGORY_COLORS, line)}
              strokeWidth={2}
              dot={{ r: 3 }}
              activeDot={{ r: 5 }}
              isAnimationActive={false}
            />
          ))}
        </LineChart>
      </ResponsiveContainer>
    </div>
  );
}
