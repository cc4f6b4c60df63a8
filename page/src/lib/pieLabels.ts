// Where the labels of a pie chart go: each beside its slice, outside the pie, where it fits
// inside the chart and clear of the labels of larger slices; a slice without room gets none.

export interface PieGeometry {
  width: number;
  height: number;
  outerRadius: number;
}

export interface Box {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

export interface PieLabel {
  // the anchor of the text, its middle line at y
  x: number;
  y: number;
  textAnchor: 'start' | 'middle' | 'end';
  box: Box;
}

// The label's distance from the pie, its line height, and the room kept between two labels.
export const LABEL_GAP = 8;
export const LABEL_LINE_HEIGHT = 18;
const LABEL_MARGIN = 2;

const RADIAN = Math.PI / 180;

const overlap = (a: Box, b: Box) =>
  a.left < b.right + LABEL_MARGIN && b.left < a.right + LABEL_MARGIN && a.top < b.bottom + LABEL_MARGIN && b.top < a.bottom + LABEL_MARGIN;

const inside = (box: Box, { width, height }: PieGeometry) =>
  box.left >= 0 && box.top >= 0 && box.right <= width && box.bottom <= height;

// Whether the box covers part of the circle: the point of the box nearest the centre lies in it.
function coversCircle(box: Box, cx: number, cy: number, radius: number) {
  const dx = Math.max(box.left - cx, 0, cx - box.right);
  const dy = Math.max(box.top - cy, 0, cy - box.bottom);
  return dx * dx + dy * dy < radius * radius;
}

// The label at the middle angle of its slice. Angles run counter-clockwise from three o'clock,
// the slices one after the other from 0, as the chart draws them.
function labelAt(angle: number, width: number, cx: number, cy: number, radius: number): PieLabel {
  const cos = Math.cos(angle * RADIAN);
  const sin = Math.sin(angle * RADIAN);
  const x = cx + (radius + LABEL_GAP) * cos;
  // above or below the pie the text stands clear of it by its own half height
  const y = cy - (radius + LABEL_GAP + (LABEL_LINE_HEIGHT / 2) * Math.abs(sin)) * sin;
  const textAnchor = Math.abs(cos) < 0.2 ? 'middle' : cos > 0 ? 'start' : 'end';
  const left = textAnchor === 'start' ? x : textAnchor === 'end' ? x - width : x - width / 2;
  return { x, y, textAnchor, box: { left, top: y - LABEL_LINE_HEIGHT / 2, right: left + width, bottom: y + LABEL_LINE_HEIGHT / 2 } };
}

/**
 * The label of each slice, in the order of the values, or null for a slice whose label would
 * leave the chart, cover the pie or touch the label of a larger slice. Larger slices are placed
 * first; textWidths are the widths of the label texts in pixels.
 */
export function pieLabelPlacements(
  values: readonly number[],
  textWidths: readonly number[],
  geometry: PieGeometry,
): (PieLabel | null)[] {
  const total = values.reduce((sum, value) => sum + Math.max(value, 0), 0);
  const cx = geometry.width / 2;
  const cy = geometry.height / 2;
  const placements: (PieLabel | null)[] = values.map(() => null);
  if (!(total > 0)) return placements;
  const middles: number[] = [];
  let start = 0;
  for (const value of values) {
    const sweep = (Math.max(value, 0) / total) * 360;
    middles.push(start + sweep / 2);
    start += sweep;
  }
  const bySize = values.map((_, i) => i).sort((a, b) => values[b] - values[a]);
  const placed: Box[] = [];
  for (const i of bySize) {
    if (!(values[i] > 0)) continue;
    const label = labelAt(middles[i], textWidths[i], cx, cy, geometry.outerRadius);
    if (!inside(label.box, geometry) || coversCircle(label.box, cx, cy, geometry.outerRadius)) continue;
    if (placed.some((box) => overlap(box, label.box))) continue;
    placed.push(label.box);
    placements[i] = label;
  }
  return placements;
}
