import { Cell, Pie, PieChart, ResponsiveContainer, Tooltip } from 'recharts';
import { sliceLabel, type PieSlice } from '../../lib/categoryTotals';
import { colorAt } from '../../lib/chartColors';
import { formatCurrency } from '../../lib/currency';
import { SHORT_TEXT_LENGTH, shownText } from '../../lib/fields';

interface CategoryPieChartProps {
  title: string;
  slices: readonly PieSlice[];
  colors: readonly string[];
}

export function CategoryPieChart({ title, slices, colors }: CategoryPieChartProps) {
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
            outerRadius={80}
            labelLine={false}
            label={({ name, percent }) => sliceLabel(shownText(String(name), SHORT_TEXT_LENGTH), percent)}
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
