// How far to scroll a box so that an element inside it comes into view, where sticky headers
// cover the view's top and left edges.

export interface Edges {
  top: number;
  left: number;
  bottom: number;
  right: number;
}

// Along one axis: nothing when the element lies inside; otherwise the least move that shows
// it, its start first where it is larger than the view.
function axis(start: number, end: number, viewStart: number, viewEnd: number): number {
  if (start < viewStart) return start - viewStart;
  if (end > viewEnd) return Math.min(end - viewEnd, start - viewStart);
  return 0;
}

// The change of scrollTop (dy) and scrollLeft (dx); both boxes in the same coordinates.
export function revealDelta(element: Edges, view: Edges): { dx: number; dy: number } {
  return {
    dx: axis(element.left, element.right, view.left, view.right),
    dy: axis(element.top, element.bottom, view.top, view.bottom),
  };
}
