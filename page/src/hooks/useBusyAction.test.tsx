import { act, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useBusyAction } from './useBusyAction';

function deferred() {
  let resolve!: () => void;
  const promise = new Promise<void>((done) => (resolve = done));
  return { promise, resolve };
}

function SaveButton({ action }: { action: () => Promise<void> }) {
  const [save, saving] = useBusyAction(action);
  return (
    <button type="button" disabled={saving} onClick={() => void save()}>
      Spara
    </button>
  );
}

describe('useBusyAction', () => {
  it('runs once while the action is pending, disables the button, and runs again afterwards', async () => {
    const pending = deferred();
    const action = vi.fn(() => pending.promise);
    render(<SaveButton action={action} />);
    const button = screen.getByRole('button', { name: 'Spara' });

    // two clicks in one tick, before React renders the disabled state
    act(() => {
      button.click();
      button.click();
    });
    expect(action).toHaveBeenCalledTimes(1);
    expect(button).toBeDisabled();

    await act(async () => pending.resolve());
    expect(button).toBeEnabled();
    await userEvent.click(button);
    expect(action).toHaveBeenCalledTimes(2);
  });

  it('is ready again after the action fails', async () => {
    const action = vi.fn(() => Promise.reject(new Error('disk full')));
    function Probe() {
      const [run, busy] = useBusyAction(action);
      return (
        <button type="button" disabled={busy} onClick={() => void run().catch(() => {})}>
          Kör
        </button>
      );
    }
    render(<Probe />);
    const button = screen.getByRole('button', { name: 'Kör' });
    await userEvent.click(button);
    expect(button).toBeEnabled();
    await userEvent.click(button);
    expect(action).toHaveBeenCalledTimes(2);
  });
});
