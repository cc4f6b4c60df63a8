import { useRef, useState } from 'react';
import { describe, expect, it } from 'vitest';
import { act, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useReturnFocus } from './useReturnFocus';

// A popup whose own field takes the focus as it is rendered, as React's autoFocus does.
function Popup({ onClose, opener }: { onClose: () => void; opener?: () => HTMLElement | null }) {
  const box = useRef<HTMLDivElement>(null);
  useReturnFocus(box, opener);
  return (
    <div ref={box}>
      <input aria-label="Fält" autoFocus />
      <button type="button" onClick={onClose}>
        Stäng
      </button>
    </div>
  );
}

// An opener that is disabled while the popup's action runs, and another control beside it.
function Page({ explicitOpener = false }: { explicitOpener?: boolean }) {
  const [open, setOpen] = useState(false);
  const [busy, setBusy] = useState(false);
  const menuButton = useRef<HTMLButtonElement>(null);
  return (
    <>
      <button type="button" ref={menuButton}>
        Meny
      </button>
      <button type="button" disabled={busy} onClick={() => setOpen(true)}>
        Öppna
      </button>
      <button type="button">Annan</button>
      <button type="button" onClick={() => setBusy(false)}>
        Klar
      </button>
      {open && (
        <Popup
          opener={explicitOpener ? () => menuButton.current : undefined}
          onClose={() => {
            setBusy(true);
            setOpen(false);
          }}
        />
      )}
    </>
  );
}

const button = (name: string) => screen.getByRole('button', { name });

async function openAndClose(explicitOpener = false) {
  render(<Page explicitOpener={explicitOpener} />, { reactStrictMode: true });
  await userEvent.click(button('Öppna'));
  expect(screen.getByRole('textbox', { name: 'Fält' })).toHaveFocus();
  await userEvent.click(button('Stäng'));
  expect(screen.queryByRole('textbox')).toBeNull();
}

describe('useReturnFocus', () => {
  it('returns the focus to the element that had it before the popup\'s field took it, once that can take it again', async () => {
    await openAndClose();
    // the opener is disabled while the closing action runs: the focus waits on the page
    expect(document.body).toHaveFocus();
    // a click on the enabled button keeps the focus; a programmatic enable frees the opener
    act(() => button('Klar').click());
    await waitFor(() => expect(button('Öppna')).toHaveFocus());
  });

  it('leaves a focus the user has put elsewhere while the opener was disabled', async () => {
    await openAndClose();
    act(() => button('Annan').focus());
    act(() => button('Klar').click());
    await act(async () => {});
    expect(button('Annan')).toHaveFocus();
  });

  it('returns the focus to the opener it is given', async () => {
    await openAndClose(true);
    expect(button('Meny')).toHaveFocus();
  });

  it('moves no focus that is outside the popup when it closes', async () => {
    function Outside() {
      const [open, setOpen] = useState(true);
      return (
        <>
          <button type="button" onClick={() => setOpen(false)}>
            Utanför
          </button>
          {open && <Popup onClose={() => {}} />}
        </>
      );
    }
    render(<Outside />);
    await userEvent.click(button('Utanför'));
    expect(screen.queryByRole('textbox')).toBeNull();
    expect(button('Utanför')).toHaveFocus();
  });
});
