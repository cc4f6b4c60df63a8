import { describe, expect, it, vi } from 'vitest';
import { render, screen } from '@testing-library/react';
import { Sidebar } from './Sidebar';

const items = [
  { key: 'overview', label: 'Översikt', icon: '📊' },
  { key: 'hjalp', label: 'Hjälp', icon: '❓' },
];

function renderSidebar(activeKey: string) {
  render(<Sidebar items={items} activeKey={activeKey} currentUser="Anna" onSelect={vi.fn()} onLogout={vi.fn()} />);
}

describe('Sidebar', () => {
  it('names its buttons by their labels, the icons being pictures only', () => {
    renderSidebar('overview');
    expect(screen.getAllByRole('button').map((button) => button.textContent)).toEqual(['📊Översikt', '❓Hjälp', '🚪Logga ut']);
    for (const name of ['Översikt', 'Hjälp', 'Logga ut']) {
      expect(screen.getByRole('button', { name })).toBeInTheDocument();
    }
    expect(document.querySelector('.user-indicator-icon')).toHaveAttribute('aria-hidden', 'true');
  });

  it.each([
    ['hjalp', ['Hjälp']],
    ['import', []],
  ])('with the view %s marks %j as the current page', (activeKey, current) => {
    renderSidebar(activeKey);
    expect(screen.queryAllByRole('button', { current: 'page' }).map((button) => button.querySelector('.nav-label')?.textContent)).toEqual(current);
    expect([...document.querySelectorAll('.nav-item.active')]).toEqual(screen.queryAllByRole('button', { current: 'page' }));
  });
});
