import { describe, expect, it, vi } from 'vitest';
import { useState } from 'react';
import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { PastedTextField } from './PastedTextField';
import { SHOWN_LINES, TOO_LARGE, TOO_MANY_ROWS } from '../lib/pastedText';

// The field as a view holds it: the whole text in the view's state.
function renderField(initial = '') {
  const changes: string[] = [];
  const onRefused = vi.fn();
  function Holder() {
    const [text, setText] = useState(initial);
    return (
      <>
        <label htmlFor="field">Text</label>
        <PastedTextField
          id="field"
          className="field"
          rows={4}
          placeholder="Klistra in"
          text={text}
          onChange={(next) => {
            changes.push(next);
            setText(next);
          }}
          onRefused={onRefused}
        />
      </>
    );
  }
  render(<Holder />);
  return { changes, onRefused, field: screen.getByLabelText('Text') as HTMLTextAreaElement };
}

const rows = (count: number) => Array.from({ length: count }, (_, i) => `2025-01-05\t${i}`).join('\n');

describe('a paste into an import field', () => {
  it('of a short text goes into the field as typed text does', async () => {
    const user = userEvent.setup();
    const { changes, field } = renderField('Datum\tA\n');
    await user.click(field);
    await user.paste('2025-01-05\t1');
    expect(changes).toEqual(['Datum\tA\n2025-01-05\t1']);
    expect(field).toHaveValue('Datum\tA\n2025-01-05\t1');
    expect(field).not.toHaveAttribute('readonly');
    expect(document.querySelector('.pasted-text-note')).toBeNull();
  });

  it('of a long text is kept whole, shown only at its start and read-only, until "Töm fältet" empties it', async () => {
    const user = userEvent.setup();
    const { changes, field } = renderField('Datum\tA\n');
    await user.click(field);
    const pasted = rows(SHOWN_LINES + 500);
    const prevented: boolean[] = [];
    const recordPaste = (event: Event) => prevented.push(event.defaultPrevented);
    window.addEventListener('paste', recordPaste);
    await user.paste(pasted);
    window.removeEventListener('paste', recordPaste);

    // the field's own insertion is what costs the web view seconds: the text comes as one change
    expect(prevented).toEqual([true]);
    expect(changes).toEqual([`Datum\tA\n${pasted}`]);
    expect(field.value.split('\n')).toHaveLength(SHOWN_LINES);
    expect(field.value.split('\n').at(-1)).toBe(`2025-01-05\t${SHOWN_LINES - 2}`);
    expect(field).toHaveAttribute('readonly');
    expect(field).toHaveAccessibleDescription(
      `Texten är för lång för att visas här i sin helhet (1\u00a0501 rader, ${`Datum\tA\n${pasted}`.length.toLocaleString('sv-SE')} tecken): fältet visar bara början och kan inte ändras. Hela texten läses in.`,
    );

    // a read-only field takes no paste
    await user.paste('x');
    expect(changes).toHaveLength(1);

    await user.click(screen.getByRole('button', { name: 'Töm fältet' }));
    expect(changes.at(-1)).toBe('');
    expect(field).toHaveValue('');
    expect(field).not.toHaveAttribute('readonly');
    expect(document.querySelector('.pasted-text-note')).toBeNull();
  });

  it.each([
    // the field shows whole what it holds: its 1,000 lines and the paste's 99,002 are too many
    ['too many rows together with the rows already there', `Datum${'\nx'.repeat(SHOWN_LINES - 1)}`, '\nx'.repeat(99_002), TOO_MANY_ROWS],
    ['more than 10 MB', '', 'a'.repeat(10 * 1024 * 1024 + 1), TOO_LARGE],
  ])('of %s is refused and leaves the field as it was', async (_name, initial, pasted, problem) => {
    const user = userEvent.setup();
    const { changes, onRefused, field } = renderField(initial);
    await user.click(field);
    await user.paste(pasted);
    expect(onRefused).toHaveBeenCalledWith(problem);
    expect(changes).toEqual([]);
  });
});
