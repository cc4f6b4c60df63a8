import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { cloneElement, type ReactElement } from 'react';
import { render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import App from './App';
import { DEFAULT_CATEGORIES } from './lib/documents';
import type { RecordingBridge } from './test/recordingBridge';
import { installProfileBridge, snapshot, storedDocument } from './test/documentFixtures';
import { leavePage, signInWithoutPassword } from './test/signedInPage';

// jsdom measures nothing: the charts get a fixed size instead of their container's.
vi.mock('recharts', async (original) => ({
  ...(await original<typeof import('recharts')>()),
  ResponsiveContainer: ({ children }: { children: ReactElement<{ width?: number; height?: number }> }) =>
    cloneElement(children, { width: 600, height: 276 }),
}));

const VIEW_LOAD_MS = 10_000;
const accounts = [{ id: 'bank', name: 'Banken', type: 'asset', subtype: 'cash', order: 0 }];
const finance = storedDocument({ accounts, balances: [], snapshots: [snapshot('s1', '2025-01-05', { bank: 1200 })] });
const transactions = storedDocument({ transactions: [], categories: DEFAULT_CATEGORIES });

let bridge: RecordingBridge;

beforeEach(() => {
  signInWithoutPassword('anna');
  ({ bridge } = installProfileBridge(
    { finance, transactions },
    {
      list_users: ['anna'],
      has_password: false,
      get_ui_config: { show_transactions: true },
      get_data_directory: '/home/anna/.fickel',
      get_app_config_path: '/home/anna/.fickel/config.toml',
    },
  ));
});

afterEach(leavePage);

const main = () => document.querySelector<HTMLElement>('.main-content')!;
const reads = () => bridge.calls.filter((call) => call.name.startsWith('read_')).length;

// Every text that the main area showed while the action ran, up to the heading it leads to.
async function textsShownUntil(action: () => Promise<void>, heading: string | RegExp) {
  const shown: string[] = [];
  const observer = new MutationObserver(() => shown.push(document.querySelector('.main-content')?.textContent ?? ''));
  observer.observe(document.body, { subtree: true, childList: true, characterData: true });
  await action();
  await screen.findByRole('heading', { name: heading }, { timeout: VIEW_LOAD_MS });
  observer.disconnect();
  return shown;
}

describe('a view switch', () => {
  it('reads the view\'s data first and shows its content at once, read once, without "Laddar..."', async () => {
    const user = userEvent.setup();
    render(<App />);
    await user.click(await screen.findByRole('button', { name: /anna/ }));
    await screen.findByRole('heading', { name: 'Översikt' }, { timeout: VIEW_LOAD_MS });
    await waitFor(() => expect(main()).not.toHaveTextContent('Laddar...'));

    for (const [label, heading, commands] of [
      ['Konton', 'Konton', 1],
      ['Transaktioner', 'Transaktioner', 2],
      ['Inställningar', 'Inställningar', 0],
      ['Översikt', 'Översikt', 1],
    ] as const) {
      const before = reads();
      const nav = within(document.querySelector('.sidebar-nav')!).getByRole('button', { name: new RegExp(label) });
      const shown = await textsShownUntil(() => user.click(nav), heading);
      expect(shown.filter((text) => text.includes('Laddar...'))).toEqual([]);
      expect(reads() - before).toBe(commands);
    }

    const before = reads();
    const shown = await textsShownUntil(() => user.click(screen.getByRole('button', { name: 'Diagram' })), 'Netto');
    expect(shown.filter((text) => text.includes('Laddar...'))).toEqual([]);
    expect(reads() - before).toBe(1);
  });
});
