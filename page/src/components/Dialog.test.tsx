import { useState, type ReactNode } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { Dialog } from './Dialog';

// A view with a button behind the dialog, and the button that opens it.
function Page({ content, onBackdropClick = () => {} }: { content: (close: () => void) => ReactNode; onBackdropClick?: () => void }) {
  const [open, setOpen] = useState(false);
  return (
    <>
      <button type="button">Behind</button>
      <button type="button" onClick={() => setOpen(true)}>
        Open
      </button>
      {open && (
        <Dialog className="test-dialog" onBackdropClick={onBackdropClick}>
          {content(() => setOpen(false))}
        </Dialog>
      )}
    </>
  );
}

const withField = (close: () => void) => (
  <>
    <h2>Byt namn</h2>
    <p>Ange ett nytt namn.</p>
    <input aria-label="Namn" data-autofocus />
    <button type="button" onClick={close}>
      Avbryt
    </button>
    <button type="button">Spara</button>
  </>
);

async function open(content: (close: () => void) => ReactNode, onBackdropClick?: () => void) {
  // the page renders in strict mode, which mounts every effect twice
  render(<Page content={content} onBackdropClick={onBackdropClick} />, { reactStrictMode: true });
  const opener = screen.getByRole('button', { name: 'Open' });
  await userEvent.click(opener);
  return opener;
}

describe('Dialog', () => {
  it('is a modal dialog named by its first heading, box and backdrop as siblings', async () => {
    await open(withField);
    const box = screen.getByRole('dialog', { name: 'Byt namn' });
    expect(box).toHaveAttribute('aria-modal', 'true');
    expect(box).toHaveClass('dialog-box', 'test-dialog');
    expect(box.previousElementSibling).toHaveClass('modal-backdrop');
  });

  it('focuses the marked field, keeps Tab and Shift+Tab inside, and gives the focus back on closing', async () => {
    const opener = await open(withField);
    const field = screen.getByRole('textbox', { name: 'Namn' });
    expect(field).toHaveFocus();

    await userEvent.tab();
    expect(screen.getByRole('button', { name: 'Avbryt' })).toHaveFocus();
    await userEvent.tab();
    expect(screen.getByRole('button', { name: 'Spara' })).toHaveFocus();
    await userEvent.tab();
    expect(field).toHaveFocus();
    await userEvent.tab({ shift: true });
    expect(screen.getByRole('button', { name: 'Spara' })).toHaveFocus();

    // Escape does not release the trap
    await userEvent.keyboard('{Escape}');
    await userEvent.tab();
    expect(field).toHaveFocus();

    await userEvent.click(screen.getByRole('button', { name: 'Avbryt' }));
    expect(screen.queryByRole('dialog')).not.toBeInTheDocument();
    await waitFor(() => expect(opener).toHaveFocus());
  });

  it.each([
    ['without a marked field, the first button', ['Avbryt', 'Ta bort'], 'Avbryt'],
    ['passing over a disabled first button', ['Verifierar...', 'Stäng'], 'Stäng'],
  ])('focuses %s', async (_, buttons, focused) => {
    await open(() => (
      <>
        <h3>Fråga</h3>
        {buttons.map((label, index) => (
          <button key={label} type="button" disabled={index === 0 && label.endsWith('...')}>
            {label}
          </button>
        ))}
      </>
    ));
    expect(screen.getByRole('dialog', { name: 'Fråga' })).toBeInTheDocument();
    expect(screen.getByRole('button', { name: focused })).toHaveFocus();
  });

  it('a click on the backdrop reaches its handler and leaves the focus inside', async () => {
    const onBackdropClick = vi.fn();
    await open(withField, onBackdropClick);
    await userEvent.click(document.querySelector('.modal-backdrop')!);
    expect(onBackdropClick).toHaveBeenCalledTimes(1);
    expect(screen.getByRole('textbox', { name: 'Namn' })).toHaveFocus();
  });

  it('Escape does what the backdrop does at the time, in the topmost dialog only', async () => {
    const outer = vi.fn();
    const inner = vi.fn();
    function Nested() {
      const [innerOpen, setInnerOpen] = useState(false);
      const [busy, setBusy] = useState(false);
      const closeInner = () => {
        inner();
        setInnerOpen(false);
      };
      return (
        <Dialog className="outer" onBackdropClick={outer}>
          <h2>Yttre</h2>
          {/* the outer dialog's own first focus, which the inner one's closing must not leave the focus on */}
          <button type="button">Först</button>
          <button type="button" onClick={() => setInnerOpen(true)}>
            Fråga
          </button>
          {innerOpen && (
            <Dialog className="inner" onBackdropClick={busy ? () => {} : closeInner}>
              <h2>Inre</h2>
              <button type="button" onClick={() => setBusy(true)}>
                Verifiera
              </button>
            </Dialog>
          )}
        </Dialog>
      );
    }
    render(<Nested />, { reactStrictMode: true });
    const asking = screen.getByRole('button', { name: 'Fråga' });

    await userEvent.click(asking);
    await userEvent.keyboard('{Escape}');
    expect(screen.queryByRole('dialog', { name: 'Inre' })).not.toBeInTheDocument();
    expect([inner.mock.calls.length, outer.mock.calls.length]).toEqual([1, 0]);
    await waitFor(() => expect(asking).toHaveFocus());

    // while the inner one is busy its backdrop does nothing, and neither does Escape
    await userEvent.click(asking);
    await userEvent.click(screen.getByRole('button', { name: 'Verifiera' }));
    await userEvent.keyboard('{Escape}');
    expect(screen.getByRole('dialog', { name: 'Inre' })).toBeInTheDocument();
    expect([inner.mock.calls.length, outer.mock.calls.length]).toEqual([1, 0]);
  });
});
