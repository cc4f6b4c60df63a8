import { describe, expect, it, vi } from 'vitest';
import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { ConfirmDialog } from './ConfirmDialog';

function renderConfirm() {
  const onConfirm = vi.fn();
  const onCancel = vi.fn();
  const { container } = render(
    <ConfirmDialog
      title="Ta bort konto"
      message="Vill du ta bort kontot?"
      confirmLabel="Ta bort"
      onConfirm={onConfirm}
      onCancel={onCancel}
    />,
  );
  return { container, onConfirm, onCancel };
}

describe('ConfirmDialog', () => {
  it('draws the backdrop and the box with heading, question and the two role buttons', () => {
    const { container } = renderConfirm();
    const box = screen.getByRole('dialog');
    expect(container.querySelector('.modal-backdrop')).not.toBeNull();
    expect(box).toHaveClass('dialog-box', 'confirm-dialog');
    expect(screen.getByRole('heading', { level: 2 })).toHaveTextContent('Ta bort konto');
    expect(screen.getByText('Vill du ta bort kontot?').tagName).toBe('P');
    expect(screen.getByRole('button', { name: 'Avbryt' })).toHaveClass('cancel-btn');
    expect(screen.getByRole('button', { name: 'Ta bort' })).toHaveClass('delete-btn');
  });

  it.each([
    ['"Avbryt"', 'cancel'],
    ['the backdrop', 'cancel'],
    ['the destructive button', 'confirm'],
  ])('%s answers %s', async (target, outcome) => {
    const { container, onConfirm, onCancel } = renderConfirm();
    const element =
      target === 'the backdrop'
        ? container.querySelector('.modal-backdrop')!
        : screen.getByRole('button', { name: target === '"Avbryt"' ? 'Avbryt' : 'Ta bort' });
    await userEvent.click(element);
    expect(onCancel).toHaveBeenCalledTimes(outcome === 'cancel' ? 1 : 0);
    expect(onConfirm).toHaveBeenCalledTimes(outcome === 'confirm' ? 1 : 0);
  });
});
