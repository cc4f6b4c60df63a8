import { revealDelta } from '../../lib/revealScroll';

// How many of the preview's rows come into view with its heading.
const REVEALED_ROWS = 3;

// Scrolls the dialog's body, which holds the element, so that what a preview found shows: the
// duplicate notice, the preview's heading and its first rows, or else the warnings of a preview
// that stopped.
export function revealImportResults(inside: HTMLElement) {
  const body = inside.closest<HTMLElement>('.dialog-body');
  const start = body?.querySelector('.duplicate-notice, .preview-section') ?? body?.querySelector('.import-error');
  if (!body || !start) return;
  const rows = body.querySelectorAll('.preview-table tbody tr');
  const end = rows.item(Math.min(rows.length, REVEALED_ROWS) - 1) ?? start;
  const top = body.getBoundingClientRect().top + body.clientTop;
  const { dy } = revealDelta(
    { top: start.getBoundingClientRect().top, bottom: end.getBoundingClientRect().bottom, left: 0, right: 0 },
    { top, bottom: top + body.clientHeight, left: 0, right: 0 },
  );
  body.scrollTop += dy;
}
