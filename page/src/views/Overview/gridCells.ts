import type { GridCell } from '../../lib/cellGridKeys';

// Each cell of the keyboard grid carries its place in the grid as data-grid="row:column".

export const gridPlace = (row: number, column: number) => `${row}:${column}`;

export const isGridCell = (element: Element) => element.hasAttribute('data-grid');

export function placeOf(element: Element): GridCell | undefined {
  const place = element.getAttribute('data-grid');
  if (place === null) return undefined;
  const [row, column] = place.split(':').map(Number);
  return { row, column };
}

export const gridElement = (container: HTMLElement | null, cell: GridCell) =>
  container?.querySelector<HTMLElement>(`[data-grid="${gridPlace(cell.row, cell.column)}"]`) ?? null;
