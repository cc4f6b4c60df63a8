// An overview of hundreds of accounts renders only the columns in view (and a margin), as it
// renders only the rows in view; the open cell's column stays rendered when scrolled away.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { OverviewView } from './OverviewView';
import type { Account, FinanceData } from '../../lib/documents';
import { documentSlot, snapshot, storedDocument } from '../../test/documentFixtures';
import { installRecordingBridge } from '../../test/recordingBridge';
import { leavePage, signInWithoutPassword } from '../../test/signedInPage';

const ACCOUNTS: Account[] = Array.from({ length: 300 }, (_, i) => ({
  id: `acc-${i}`,
  name: `Konto ${i}`,
  type: i % 10 === 9 ? 'liability' : 'asset',
  ...(i % 10 === 9 ? {} : { subtype: 'cash' as const }),
  order: i,
}));
const amounts = Object.fromEntries(ACCOUNTS.map((account, i) => [account.id, 100 + i]));
const DOCUMENT: FinanceData = {
  accounts: ACCOUNTS,
  balances: [],
  snapshots: [snapshot('s2', '2025-02-05', amounts), snapshot('s1', '2025-01-05', amounts)],
};

beforeEach(() => {
  signInWithoutPassword('Anna');
  const slot = documentSlot(storedDocument(DOCUMENT));
  installRecordingBridge({ read_finance_data: slot.read, write_finance_data: slot.write });
});

afterEach(leavePage);

const headers = () => [...document.querySelectorAll('thead tr:nth-child(2) th')].map((cell) => cell.textContent);
const container = () => document.querySelector<HTMLElement>('.table-container')!;

describe('an overview of 300 accounts', () => {
  it('renders the columns in view with spacers, every section header over its rendered columns', async () => {
    render(<OverviewView />);
    await screen.findByRole('heading', { level: 1, name: 'Översikt' });
    const table = document.querySelector('.overview-table')!;
    // date, 300 accounts, 3 totals, 3 changes and the action column
    expect(table.getAttribute('aria-colcount')).toBe('308');
    const shown = headers();
    expect(shown.length).toBeLessThan(60);
    expect(shown[0]).toBe('-');
    expect(shown).toContain('Konto 0');
    expect(shown).not.toContain('Konto 200');
    expect(document.querySelector('thead tr:first-child .asset-header')).not.toBeNull();
    const row = document.querySelector('tbody tr[data-row]')!;
    expect(row.children).toHaveLength(shown.length);
  });

  it('renders further columns as they are scrolled to, and keeps the open cell', async () => {
    const user = userEvent.setup();
    render(<OverviewView />);
    await screen.findByRole('heading', { level: 1, name: 'Översikt' });
    await user.click(document.querySelectorAll('tbody tr[data-row]')[0].children[1] as HTMLElement);
    expect(document.querySelector('.cell-input')).not.toBeNull();
    vi.spyOn(container(), 'clientWidth', 'get').mockReturnValue(800);
    container().scrollLeft = 20_000;
    fireEvent.scroll(container());
    await waitFor(() => expect(headers().some((text) => /^Konto 2\d\d$/.test(text ?? ''))).toBe(true));
    // the open cell's column, and none of those between
    expect(headers()).toContain('Konto 0');
    expect(headers()).not.toContain('Konto 50');
    expect(document.querySelector('.cell-input')).not.toBeNull();
  });
});
