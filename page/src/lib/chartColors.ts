// The colours of the summary's charts: slice or line i takes colour i, from the start again after the tenth.

export const EXPENSE_COLORS: readonly string[] = [
  '#dc3545',
  '#e85d6b',
  '#f08591',
  '#f8adb7',
  '#ffd5dd',
  '#c82333',
  '#a71d2a',
  '#861520',
  '#650e17',
  '#44070e',
];

export const INCOME_COLORS: readonly string[] = [
  '#28a745',
  '#4cbb67',
  '#70cf89',
  '#94e3ab',
  '#b8f7cd',
  '#1e7e34',
  '#155724',
  '#0e3d19',
  '#07240e',
  '#000b03',
];

export const CATEGORY_COLORS: readonly string[] = [
  '#007bff',
  '#dc3545',
  '#28a745',
  '#ffc107',
  '#17a2b8',
  '#6f42c1',
  '#e83e8c',
  '#fd7e14',
  '#20c997',
  '#6c757d',
];

export function colorAt(colors: readonly string[], index: number): string {
  return colors[index % colors.length];
}

// WCAG's relative luminance of a colour written #rrggbb.
function luminance(color: string): number {
  const channels = [1, 3, 5].map((at) => parseInt(color.slice(at, at + 2), 16) / 255);
  const [r, g, b] = channels.map((c) => (c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4));
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

export function contrastRatio(a: string, b: string): number {
  const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (light + 0.05) / (dark + 0.05);
}

// Text at the size of chart labels needs 4.5:1 against its background to be read.
export const LABEL_TEXT_COLOR = '#333333';

// A slice's label in the slice's colour where that reads on the chart's white, else in dark grey.
export function labelColor(sliceColor: string, background = '#ffffff'): string {
  return contrastRatio(sliceColor, background) >= 4.5 ? sliceColor : LABEL_TEXT_COLOR;
}
