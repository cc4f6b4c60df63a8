import { afterEach, beforeEach, describe, expect, it, vi, type MockInstance } from 'vitest';
import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { cloneElement, type ReactElement } from 'react';
import { DiagramView } from './DiagramView';
import type { Account } from '../../lib/documents';
import { snapshot, storedDocument } from '../../test/documentFixtures';
import { failWith, installRecordingBridge, removeRecordingBridge, type Answer } from '../../test/recordingBridge';

// jsdom measures nothing: every chart gets a fixed size instead of its container's.
vi.mock('recharts', async (original) => ({
  ...(await original<typeof import('recharts')>()),
  ResponsiveContainer: ({ children }: { children: ReactElement<{ width?: number; height?: number }> }) =>
    cloneElement(children, { width: 600, height: 300 }),
}));

const accounts: Account[] = [
  { id: 'lon', name: 'Lönekonto', type: 'asset', subtype: 'cash' },
  { id: 'isk', name: 'ISK', type: 'asset', subtype: 'equity', hidden: true },
  { id: 'bolan', name: 'Bolån', type: 'liability' },
];

// Newest first, as stored.
const snapshots = [
  snapshot('s3', '2025-03-05', { lon: 50_000, isk: 1_500_000, bolan: 900_000 }),
  snapshot('s2', '2025-02-05', { lon: 40_000, isk: 1_400_000, bolan: 950_000 }),
  snapshot('s1', '2025-01-05', { lon: 30_000, bolan: 1_000_000, gone: 5 }),
];

let consoleError: MockInstance<typeof console.error>;

beforeEach(() => {
  localStorage.setItem('currentUser', 'Anna');
  consoleError = vi.spyOn(console, 'error').mockImplementation(() => {});
});

afterEach(() => {
  removeRecordingBridge();
  vi.restoreAllMocks();
  localStorage.clear();
});

function renderWith(read: Answer) {
  const bridge = installRecordingBridge({ read_finance_data: read });
  render(<DiagramView />);
  return bridge;
}

const root = () => document.querySelector('.diagram')!;
const cards = () => [...document.querySelectorAll('.charts-grid > .chart-container')];
const texts = (element: Element, css: string) => [...element.querySelectorAll(css)].map((node) => node.textContent);

async function chartsDrawn() {
  await waitFor(() => expect(document.querySelectorAll('.recharts-line-dot')).toHaveLength(9), { timeout: 10_000 });
}

describe('DiagramView', () => {
  it('shows only "Laddar..." while the document is read', async () => {
    let answer!: (text: string) => void;
    const bridge = renderWith(() => new Promise<string>((resolve) => (answer = resolve)));
    await waitFor(() => expect(bridge.calls).toHaveLength(1));
    expect(root()).toHaveTextContent(/^Laddar\.\.\.$/);
    answer(storedDocument({ accounts, snapshots: [] }));
    await screen.findByRole('heading', { name: 'Diagram' });
  });

  it.each([
    ['no snapshots', storedDocument({ accounts, snapshots: [] }), false],
    [
      'snapshots without amounts',
      storedDocument({ accounts, snapshots: [snapshot('s2', '2025-02-05', { lon: 0 }), snapshot('s1', '2025-01-05', {})] }),
      false,
    ],
    ['a failed read', failWith('Decryption failed - incorrect password'), true],
  ])('shows the empty state after %s', async (_case, read, failed) => {
    renderWith(read);
    expect(await screen.findByRole('heading', { name: 'Diagram' })).toBeInTheDocument();
    expect(root().querySelector('.empty-state')).toHaveTextContent(
      'Inga månadskollar ännu. Skapa din första månadskoll för att se diagram.',
    );
    expect(cards()).toHaveLength(0);
    if (failed) {
      expect(consoleError).toHaveBeenCalledExactlyOnceWith(
        'Failed to load data:',
        'Decryption failed - incorrect password',
      );
    } else {
      expect(consoleError).not.toHaveBeenCalled();
    }
  });

  // Three charts drawn by recharts in jsdom take a while on a busy machine.
  const CHART_TEST = { timeout: 30_000 };

  it('draws the three series in their colours, one dot per snapshot, oldest first', CHART_TEST, async () => {
    const bridge = renderWith(storedDocument({ accounts, snapshots }));
    await chartsDrawn();
    expect(bridge.argsOf('read_finance_data')).toEqual([{ userName: 'Anna', password: null }]);

    expect(cards().map((card) => card.querySelector('h3')!.textContent)).toEqual(['Netto', 'Tillgångar', 'Skulder']);
    const lines = cards().map((card) => card.querySelector('.recharts-line-curve')!);
    expect(lines.map((line) => [line.getAttribute('name'), line.getAttribute('stroke')])).toEqual([
      ['Netto', '#007bff'],
      ['Tillgångar', '#28a745'],
      ['Skulder', '#dc3545'],
    ]);
    for (const card of cards()) {
      expect(texts(card, '.recharts-xAxis-tick-labels tspan')).toEqual(['2025-01-05', '2025-02-05', '2025-03-05']);
      expect(texts(card, '.chart-legend')).toEqual([card.querySelector('h3')!.textContent]);
      const dots = card.querySelectorAll('.recharts-line-dot');
      expect([...dots].map((dot) => dot.getAttribute('r'))).toEqual(['3', '3', '3']);
    }
  });

  it('labels the value axis compactly and shows a point in the tooltip in kronor', CHART_TEST, async () => {
    renderWith(storedDocument({ accounts, snapshots }));
    await chartsDrawn();
    const [netto, tillgangar] = cards();
    // net worth runs from -970 000 to 650 000, the hidden account's amounts included
    const valueTicks = (card: Element) => texts(card, '.recharts-yAxis-tick-labels tspan');
    expect(valueTicks(netto)).toEqual(['-1.0 Mkr', '-500 kkr', '0 kr', '500 kkr', '1.0 Mkr']);
    expect(valueTicks(tillgangar)).toEqual(['0 kr', '500 kkr', '1.0 Mkr', '1.5 Mkr', '2.0 Mkr']);

    // jsdom puts the chart at the window's corner: x 85 is the first point
    fireEvent.mouseMove(netto.querySelector('.recharts-wrapper')!, { clientX: 90, clientY: 100 });
    const tooltip = netto.querySelector('.recharts-default-tooltip') as HTMLElement;
    await waitFor(() => expect(tooltip).toHaveTextContent('2025-01-05'));
    expect(tooltip).toHaveTextContent('Netto : −970 000 kr');
    expect(tooltip.style).toMatchObject({
      backgroundColor: 'white',
      border: '1px solid rgb(204, 204, 204)',
      borderRadius: '4px',
    });
  });

  it('shows the empty state in the card of a chart without amounts and draws the others', CHART_TEST, async () => {
    const withoutLoans = snapshots.map((item) => ({ ...item, balances: item.balances.filter((entry) => entry.accountId !== 'bolan') }));
    renderWith(storedDocument({ accounts, snapshots: withoutLoans }));
    await waitFor(() => expect(document.querySelectorAll('.recharts-line-dot')).toHaveLength(6), { timeout: 10_000 });
    expect(cards().map((card) => [card.querySelector('h3')!.textContent, card.querySelector('.empty-state')?.textContent ?? null])).toEqual([
      ['Netto', null],
      ['Tillgångar', null],
      ['Skulder', 'Inga belopp ännu.'],
    ]);
  });
});
