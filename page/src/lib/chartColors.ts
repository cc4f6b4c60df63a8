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
