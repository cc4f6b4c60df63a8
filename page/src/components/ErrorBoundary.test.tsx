import { afterEach, beforeEach, describe, expect, it, vi, type MockInstance } from 'vitest';
import { act, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useEffect, useState } from 'react';
import { ErrorBoundary, useErrorReport } from './ErrorBoundary';
import { Dialog } from './Dialog';

let consoleError: MockInstance<typeof console.error>;

beforeEach(() => {
  consoleError = vi.spyOn(console, 'error').mockImplementation(() => {});
});

afterEach(() => {
  vi.restoreAllMocks();
});

let failing = false;

function Failing() {
  if (failing) {
    throw new TypeError("Cannot read properties of null (reading 'balances')");
  }
  return <p>Visad</p>;
}

describe('ErrorBoundary', () => {
  it('shows "Vyn kunde inte visas." with the message, logs the error, and mounts afresh on "Försök igen"', async () => {
    failing = true;
    render(
      <div>
        <nav>
          <button type="button">Logga ut</button>
        </nav>
        <ErrorBoundary>
          <Failing />
        </ErrorBoundary>
      </div>,
    );
    expect(screen.getByRole('alert')).toHaveTextContent("Vyn kunde inte visas.Cannot read properties of null (reading 'balances')");
    expect(screen.getByRole('button', { name: 'Logga ut' })).toBeEnabled();
    expect(consoleError).toHaveBeenCalledWith('The view could not be shown:', expect.any(TypeError), expect.any(String));
    failing = false;
    await userEvent.click(screen.getByRole('button', { name: 'Försök igen' }));
    expect(screen.getByText('Visad')).toBeInTheDocument();
  });

  it('catches what throws in a dialog inside the dialog box', () => {
    failing = true;
    render(
      <Dialog className="test-dialog" onBackdropClick={() => {}}>
        <h2>Rubrik</h2>
        <Failing />
      </Dialog>,
    );
    expect(document.querySelector('.dialog-box [role="alert"]')).toHaveTextContent('Vyn kunde inte visas.');
    expect(document.querySelector('.modal-backdrop')).not.toBeNull();
  });

  it('takes an error of a timer through useErrorReport', async () => {
    vi.useFakeTimers();
    function Timed() {
      const report = useErrorReport();
      const [ticks] = useState(0);
      useEffect(() => {
        const timer = setTimeout(() => report(new Error('in a timer')), 10);
        return () => clearTimeout(timer);
      }, [report]);
      return <p>{`ticks ${ticks}`}</p>;
    }
    render(
      <ErrorBoundary>
        <Timed />
      </ErrorBoundary>,
    );
    await act(async () => {
      vi.advanceTimersByTime(20);
    });
    vi.useRealTimers();
    expect(screen.getByRole('alert')).toHaveTextContent('Vyn kunde inte visas.in a timer');
  });
});
