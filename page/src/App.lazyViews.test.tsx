import { afterEach, describe, expect, it, vi } from 'vitest';
import { act, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import App from './App';
import { installRecordingBridge, removeRecordingBridge } from './test/recordingBridge';

// Each view's module arrives only when the test lets it, as a chunk arrives some time after
// the frame asked for it.
const { arrival } = vi.hoisted(() => {
  const gate = () => {
    let open!: () => void;
    const opened = new Promise<void>((resolve) => (open = resolve));
    return { open, opened };
  };
  return { arrival: { overview: gate(), accounts: gate() } };
});

vi.mock('./views/Overview/OverviewView', async () => {
  await arrival.overview.opened;
  return { OverviewView: () => <h1>Översikt</h1> };
});

vi.mock('./views/Accounts/AccountsView', async () => {
  await arrival.accounts.opened;
  return { AccountsView: () => <h1>Konton</h1> };
});

const activeLabels = () => [...document.querySelectorAll('.nav-item.active')].map((b) => b.textContent);

afterEach(removeRecordingBridge);

// One test: the modules, once arrived, stay loaded for the rest of the file.
describe('a view shown for the first time', () => {
  it('keeps the screen before it up until its chunk has arrived', async () => {
    installRecordingBridge({ list_users: ['Anna'], get_ui_config: { show_transactions: false }, has_password: false });
    render(<App />);

    await userEvent.click(await screen.findByRole('button', { name: /Anna/ }));
    expect(screen.getByRole('button', { name: /Anna/ })).toBeVisible();
    expect(screen.queryByRole('navigation')).not.toBeInTheDocument();
    await act(async () => arrival.overview.open());
    expect(await screen.findByRole('heading', { name: 'Översikt' })).toBeInTheDocument();

    await userEvent.click(screen.getByRole('button', { name: /Konton/ }));
    expect(screen.getByRole('heading', { name: 'Översikt' })).toBeVisible();
    expect(activeLabels()).toEqual(['📊Översikt']);
    await act(async () => arrival.accounts.open());
    expect(await screen.findByRole('heading', { name: 'Konton' })).toBeInTheDocument();
    expect(screen.queryByRole('heading', { name: 'Översikt' })).not.toBeInTheDocument();
    expect(activeLabels()).toEqual(['💰Konton']);
  });
});
