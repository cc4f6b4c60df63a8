import { useMemo } from 'react';
import { Cell, Pie, PieChart, ResponsiveContainer, Tooltip, type PieLabelRenderProps } from 'recharts';
import { sliceLabel, type PieSlice } from '../../lib/categoryTotals';
import { colorAt, labelColor } from '../../lib/chartColors';
import { formatCurrency } from '../../lib/currency';
import { SHORT_TEXT_LENGTH, shownText } from '../../lib/fields';
import { pieLabelPlacements, type PieLabel } from '../../lib/pieLabels';

interface CategoryPieChartProps {
  title: string;
  slices: readonly PieSlice[];
  colors: readonly string[];
}

const OUTER_RADIUS = 80;
const LABEL_FONT_SIZE = 14;

let measuring: CanvasRenderingContext2D | null | undefined;

// The width of a label as the page's font draws it.
function textWidth(text: string): number {
  measuring ??= document.createElement('canvas').getContext('2d');
  if (!measuring) return text.length * LABEL_FONT_SIZE;
  measuring.font = `${LABEL_FONT_SIZE}px ${getComputedStyle(document.documentElement).fontFamily}`;
  return measuring.measureText(text).width;
}

export function CategoryPieChart({ title, slices, colors }: CategoryPieChartProps) {
  // A slice without room for its label is named by the tooltip alone. The chart's size is
  // known only where it draws the labels; the placements are worked out once per size.
  const placementsAt = useMemo(() => {
    const total = slices.reduce((sum, slice) => sum + slice.value, 0);
    const texts = slices.map((slice) => sliceLabel(shownText(slice.name, SHORT_TEXT_LENGTH), slice.value / total));
    let last: { size: string; labels: (PieLabel | null)[] } | undefined;
    return (width: number, height: number) => {
      const size = `${width}×${height}`;
      if (last?.size !== size) {
        const values = slices.map((slice) => slice.value);
        last = { size, labels: pieLabelPlacements(values, texts.map(textWidth), { width, height, outerRadius: OUTER_RADIUS }) };
      }
      return { texts, labels: last.labels };
    };
  }, [slices]);

  // the pie is centred, so its centre is half the chart's size
  const renderLabel = ({ cx, cy, index }: PieLabelRenderProps) => {
    const { texts, labels } = placementsAt(2 * Number(cx), 2 * Number(cy));
    const label = labels[index];
    if (!label) return null;
    return (
      <text
        className="pie-slice-label"
        x={label.x}
        y={label.y}
        textAnchor={label.textAnchor}
        dominantBaseline="central"
        fontSize={LABEL_FONT_SIZE}
        fill={labelColor(colorAt(colors, index))}
      >
        {texts[index]}
      </text>
    );
  };

  return (
    <div className="pie-chart-section">
      <h3>{title}</h3>
      <ResponsiveContainer width="100%" height={250}>
        <PieChart>
          <Pie
            data={slices as PieSlice[]}
            dataKey="value"
            nameKey="name"
            cx="50%"
            cy="50%"
            outerRadius={OUTER_RADIUS}
            labelLine={false}
            label={renderLabel}
            isAnimationActive={false}
          >
            {slices.map((_, index) => (
              <Cell key={index} fill={colorAt(colors, index)} />
            ))}
          </Pie>
          <Tooltip formatter={(value) => formatCurrency(Number(value))} />
        </PieChart>
      </ResponsiveContainer>
    </div>
  );
}
