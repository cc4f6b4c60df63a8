import { afterEach, describe, expect, it, vi } from 'vitest';
import { render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { SetPasswordDialog } from './SetPasswordDialog';
import type { FailureKind } from '../../services/profileService';
import { failWith, installRecordingBridge, removeRecordingBridge, type Answer } from '../../test/recordingBridge';

interface Typed {
  current?: string;
  next?: string;
  confirmation?: string;
}

function renderDialog(changing: boolean, answers: Record<string, Answer> = {}) {
  const bridge = installRecordingBridge(answers);
  const onSuccess = vi.fn();
  const onCancel = vi.fn();
  const view = render(
    <SetPasswordDialog userName="Anna" hasExistingPassword={changing} onSuccess={onSuccess} onCancel={onCancel} />,
  );
  return { bridge, onSuccess, onCancel, ...view };
}

async function type({ current = '', next = '', confirmation = '' }: Typed) {
  const fields: [string, string][] = [
    ['Nuvarande lösenord', current],
    ['Nytt lösenord', next],
    ['Bekräfta lösenord', confirmation],
  ];
  for (const [label, text] of fields) {
    const field = screen.queryByLabelText(label);
    if (field && text !== '') await userEvent.type(field, text);
  }
}

const save = () => userEvent.click(screen.getByRole('button', { name: 'Spara' }));
// the error text, announced to screen readers
const shownError = () => document.querySelector('.password-error[role="alert"]')?.textContent ?? null;

afterEach(() => {
  removeRecordingBridge();
  vi.restoreAllMocks();
});

describe('the two modes', () => {
  it('set mode: heading, warning, no current field, the new field has the focus', () => {
    renderDialog(false);
    expect(screen.getByRole('dialog', { name: 'Ställ in lösenord' })).toBeInTheDocument();
    expect(document.querySelector('.password-warning')).toHaveTextContent(
      'Varning: Om du glömmer lösenordet går det inte att återställa. All data kommer att vara oåtkomlig.',
    );
    expect(screen.queryByLabelText('Nuvarande lösenord')).not.toBeInTheDocument();
    expect(screen.getByLabelText('Nytt lösenord')).toHaveFocus();
    expect(screen.getByLabelText('Bekräfta lösenord')).toHaveAttribute('placeholder', 'Bekräfta lösenord');
  });

  it('change mode: heading, no warning, the current field comes first and has the focus', () => {
    renderDialog(true);
    expect(screen.getByRole('heading', { level: 2 })).toHaveTextContent('Ändra lösenord');
    expect(document.querySelector('.password-warning')).toBeNull();
    const fields = [...document.querySelectorAll('.form-group input')];
    expect(fields.map((field) => field.getAttribute('placeholder'))).toEqual([
      'Nuvarande lösenord',
      'Nytt lösenord',
      'Bekräfta lösenord',
    ]);
    expect(fields.every((field) => field.getAttribute('type') === 'password')).toBe(true);
    expect(screen.getByLabelText('Nuvarande lösenord')).toHaveFocus();
  });
});

describe('the rules, tested in order before anything is sent', () => {
  it.each<[string, boolean, Typed, string]>([
    ['an empty new password', false, { confirmation: 'abcd' }, 'Ange ett nytt lösenord'],
    ['3 characters', false, { next: 'abc', confirmation: 'abc' }, 'Lösenordet måste vara minst 4 tecken'],
    ['3 UTF-16 code units', false, { next: '😀a', confirmation: '😀a' }, 'Lösenordet måste vara minst 4 tecken'],
    ['a differing confirmation', false, { next: 'abcd', confirmation: 'abce' }, 'Lösenorden matchar inte'],
    ['a confirmation differing only by spaces', false, { next: 'abcd', confirmation: 'abcd ' }, 'Lösenorden matchar inte'],
    ['3 characters with no current password', true, { next: 'abc', confirmation: 'abc' }, 'Lösenordet måste vara minst 4 tecken'],
    ['a differing confirmation with no current password', true, { next: 'abcd', confirmation: 'x' }, 'Lösenorden matchar inte'],
    ['no current password, the rest in order', true, { next: 'abcd', confirmation: 'abcd' }, 'Ange ditt nuvarande lösenord'],
  ])('%s (change mode %s)', async (_, changing, typed, message) => {
    const { bridge, onSuccess } = renderDialog(changing);
    await type(typed);
    await save();
    expect(shownError()).toBe(message);
    expect(bridge.calls).toEqual([]);
    expect(onSuccess).not.toHaveBeenCalled();
  });

  it.each<[string, boolean, Typed, string, Record<string, unknown>]>([
    ['4 characters set the first password', false, { next: 'abcd', confirmation: 'abcd' }, 'set_user_password', { userName: 'Anna', password: 'abcd' }],
    ['4 UTF-16 code units, sent untrimmed', false, { next: ' 😀 ', confirmation: ' 😀 ' }, 'set_user_password', { userName: 'Anna', password: ' 😀 ' }],
    [
      'a change sends all three',
      true,
      { current: ' old', next: 'nytt1', confirmation: 'nytt1' },
      'change_user_password',
      { userName: 'Anna', currentPassword: ' old', newPassword: 'nytt1' },
    ],
  ])('%s', async (_, changing, typed, command, args) => {
    const { bridge, onSuccess } = renderDialog(changing, { [command]: null });
    await type(typed);
    await save();
    await waitFor(() => expect(onSuccess).toHaveBeenCalledTimes(1));
    expect(bridge.calls).toEqual([{ name: command, args }]);
    expect(shownError()).toBeNull();
  });

  it('Enter in the confirmation field saves, Enter elsewhere does not', async () => {
    const { bridge, onSuccess } = renderDialog(false, { set_user_password: null });
    await userEvent.type(screen.getByLabelText('Nytt lösenord'), 'abcd{Enter}');
    await userEvent.type(screen.getByLabelText('Bekräfta lösenord'), 'abcd');
    expect(bridge.calls).toEqual([]);
    await userEvent.type(screen.getByLabelText('Bekräfta lösenord'), '{Enter}');
    await waitFor(() => expect(onSuccess).toHaveBeenCalledTimes(1));
    expect(bridge.argsOf('set_user_password')).toHaveLength(1);
  });
});

describe('a failed command', () => {
  // The message follows the kind the native side sends beside the text, never the text.
  it.each<[string, boolean, string, FailureKind | undefined, string, boolean]>([
    ['a wrong current password', true, 'Incorrect password', 'wrong_password', 'Fel nuvarande lösenord', false],
    ['a wrong password in set mode', false, 'Incorrect password', 'wrong_password', 'Fel nuvarande lösenord', false],
    ["a wrong password's text without its kind", true, 'Incorrect password', undefined, 'Kunde inte ändra lösenord', true],
    ['another change failure', true, 'Decryption failed - incorrect password', undefined, 'Kunde inte ändra lösenord', true],
    ['a set failure', false, 'User already has a password. Use change_password instead.', undefined, 'Kunde inte ändra lösenord', true],
  ])('%s shows its message and keeps the fields', async (_, changing, nativeText, kind, message, logged) => {
    const consoleError = vi.spyOn(console, 'error').mockImplementation(() => {});
    const { onSuccess } = renderDialog(changing, {
      change_user_password: failWith(nativeText, kind),
      set_user_password: failWith(nativeText, kind),
    });
    await type({ current: 'gammal', next: 'abcd', confirmation: 'abcd' });
    await save();
    await waitFor(() => expect(shownError()).toBe(message));
    expect(onSuccess).not.toHaveBeenCalled();
    expect(screen.getByLabelText('Nytt lösenord')).toHaveValue('abcd');
    expect(screen.getByLabelText('Bekräfta lösenord')).toHaveValue('abcd');
    expect(screen.getByRole('button', { name: 'Spara' })).toBeEnabled();
    expect(consoleError).toHaveBeenCalledTimes(logged ? 1 : 0);
    if (logged) expect(consoleError).toHaveBeenCalledWith(nativeText);
  });

  it('an earlier error is emptied when the next save starts', async () => {
    const { onSuccess } = renderDialog(false, { set_user_password: null });
    await type({ next: 'abc', confirmation: 'abc' });
    await save();
    expect(shownError()).toBe('Lösenordet måste vara minst 4 tecken');
    await userEvent.type(screen.getByLabelText('Nytt lösenord'), 'd');
    await userEvent.type(screen.getByLabelText('Bekräfta lösenord'), 'd');
    await save();
    await waitFor(() => expect(onSuccess).toHaveBeenCalled());
    expect(shownError()).toBeNull();
  });
});

describe('while saving and cancelling', () => {
  it('reads "Sparar...", disables both buttons and sends only once', async () => {
    let answer!: () => void;
    const { bridge, onSuccess } = renderDialog(false, {
      set_user_password: () => new Promise<null>((resolve) => (answer = () => resolve(null))),
    });
    await type({ next: 'abcd', confirmation: 'abcd' });
    await save();
    expect(screen.getByRole('button', { name: 'Sparar...' })).toBeDisabled();
    expect(screen.getByRole('button', { name: 'Avbryt' })).toBeDisabled();
    await userEvent.type(screen.getByLabelText('Bekräfta lösenord'), '{Enter}');
    expect(bridge.argsOf('set_user_password')).toHaveLength(1);
    answer();
    await waitFor(() => expect(onSuccess).toHaveBeenCalledTimes(1));
    expect(screen.getByRole('button', { name: 'Spara' })).toBeEnabled();
  });

  it.each(['Avbryt', 'the backdrop'])('%s calls onCancel and sends nothing', async (target) => {
    const { bridge, onCancel, container } = renderDialog(true);
    await type({ current: 'gammal', next: 'abcd', confirmation: 'abcd' });
    await userEvent.click(
      target === 'Avbryt' ? screen.getByRole('button', { name: 'Avbryt' }) : container.querySelector('.modal-backdrop')!,
    );
    expect(onCancel).toHaveBeenCalledTimes(1);
    expect(bridge.calls).toEqual([]);
  });
});
