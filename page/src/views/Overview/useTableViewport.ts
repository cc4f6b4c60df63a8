import { useCallback, useLayoutEffect, useRef, useState } from 'react';
import { revealDelta } from '../../lib/revealScroll';

// The height of a body row as the style sheet fixes it, until a rendered row is measured.
const ROW_HEIGHT = 37;

// The probe is 10ch wide in the font of the table's cells, so its width measures their ch unit.
const PROBE_CHARACTERS = 10;
export const PROBE_STYLE = {
  position: 'absolute',
  visibility: 'hidden',
  width: `${PROBE_CHARACTERS}ch`,
  fontSize: '0.875rem',
  fontVariantNumeric: 'tabular-nums',
  fontWeight: 600,
} as const;

// What of the table's body the scrolling container shows, in pixels.
export interface TableView {
  scrollTop: number;
  // below the header rows
  height: number;
  rowHeight: number;
  scrollLeft: number;
  width: number;
  // the pixels of the table's ch and rem units
  ch: number;
  rem: number;
}

interface TableElements {
  box: HTMLElement;
  head: HTMLElement | null;
  body: HTMLElement | null;
  probe: HTMLElement | null;
}

function measuredView({ box, head, body, probe }: TableElements): TableView {
  return {
    scrollTop: box.scrollTop,
    height: box.clientHeight - (head?.offsetHeight ?? 0),
    rowHeight: body?.querySelector<HTMLElement>('tr[data-row]')?.offsetHeight || ROW_HEIGHT,
    scrollLeft: box.scrollLeft,
    width: box.clientWidth || window.innerWidth,
    ch: (probe?.getBoundingClientRect().width ?? 0) / PROBE_CHARACTERS || 8,
    rem: parseFloat(getComputedStyle(document.documentElement).fontSize) || 16,
  };
}

const sameView = (a: TableView, b: TableView) => (Object.keys(a) as (keyof TableView)[]).every((key) => a[key] === b[key]);

// Until a table has been measured: the container's largest height less the two header rows,
// and the units at the style sheet's sizes.
let lastGeometry: TableView = {
  scrollTop: 0,
  height: window.innerHeight - 290 - 2 * ROW_HEIGHT,
  rowHeight: ROW_HEIGHT,
  scrollLeft: 0,
  width: window.innerWidth,
  ch: 8,
  rem: 16,
};

// Scrolls the table so that the cell shows below the header rows and beside the date
// column, then the page so that the table's part with the cell shows.
function revealCell(box: HTMLElement, head: HTMLElement | null, cell: HTMLElement) {
  const outer = box.getBoundingClientRect();
  const top = outer.top + box.clientTop;
  const left = outer.left + box.clientLeft;
  const dateColumn = cell.classList.contains('sticky-col') ? null : box.querySelector<HTMLElement>('tbody .sticky-col');
  // an amount's editor reaches left of its narrower cell
  const { top: cellTop, bottom, left: cellLeft, right } = cell.getBoundingClientRect();
  const editorLeft = cell.querySelector('.cell-input')?.getBoundingClientRect().left ?? cellLeft;
  const { dx, dy } = revealDelta({ top: cellTop, bottom, left: Math.min(cellLeft, editorLeft), right }, {
    top: top + (head?.offsetHeight ?? 0),
    left: left + (dateColumn?.offsetWidth ?? 0),
    bottom: top + box.clientHeight,
    right: left + box.clientWidth,
  });
  box.scrollTop += dy;
  box.scrollLeft += dx;
  cell.scrollIntoView?.({ block: 'nearest', inline: 'nearest' });
}

// The overview table's scrolling container, measured on each scroll and resize, and the
// scrolling that brings a cell into view. `measure` and `reveal` keep their identity.
export function useTableViewport() {
  const container = useRef<HTMLDivElement>(null);
  const head = useRef<HTMLTableSectionElement>(null);
  const body = useRef<HTMLTableSectionElement>(null);
  const probe = useRef<HTMLSpanElement>(null);
  // A table shown again starts scrolled to the top, with the geometry last measured: the
  // window is mostly the size it was, and a right first render is not rendered again.
  const [view, setView] = useState<TableView>(() => ({ ...lastGeometry, scrollTop: 0, scrollLeft: 0 }));
  const measure = useCallback(() => {
    const box = container.current;
    if (!box) return;
    const measured = measuredView({ box, head: head.current, body: body.current, probe: probe.current });
    lastGeometry = measured;
    // an unchanged view renders nothing again
    setView((current) => (sameView(current, measured) ? current : measured));
  }, []);
  useLayoutEffect(() => {
    measure();
    window.addEventListener('resize', measure);
    return () => window.removeEventListener('resize', measure);
  }, [measure]);

  const reveal = useCallback((cell: HTMLElement) => {
    if (container.current) revealCell(container.current, head.current, cell);
  }, []);

  return { container, head, body, probe, view, measure, reveal };
}
