import { afterEach, describe, expect, it, vi } from 'vitest';
import { fireEvent, render } from '@testing-library/react';
import { useTableViewport, type TableView } from './useTableViewport';

// the views a table renders with, in order
function Table({ seen }: { seen: TableView[] }) {
  const { container, view, measure } = useTableViewport();
  seen.push(view);
  return <div data-testid="box" ref={container} onScroll={measure} />;
}

afterEach(() => vi.restoreAllMocks());

describe('the table viewport', () => {
  it('renders a table shown again once, with the geometry last measured and scrolled to the top', () => {
    vi.spyOn(HTMLElement.prototype, 'clientHeight', 'get').mockReturnValue(500);
    vi.spyOn(HTMLElement.prototype, 'clientWidth', 'get').mockReturnValue(900);
    const first: TableView[] = [];
    const { getByTestId, unmount } = render(<Table seen={first} />);
    // the first table has only a guess until it is measured
    expect(first.map((view) => [view.height, view.width])).toEqual([
      [window.innerHeight - 290 - 2 * 37, window.innerWidth],
      [500, 900],
    ]);
    const box = getByTestId('box');
    box.scrollTop = 300;
    fireEvent.scroll(box);
    expect(first.at(-1)?.scrollTop).toBe(300);
    unmount();

    const again: TableView[] = [];
    render(<Table seen={again} />);
    expect(again).toHaveLength(1);
    expect(again[0]).toMatchObject({ height: 500, width: 900, scrollTop: 0, scrollLeft: 0 });
  });
});
