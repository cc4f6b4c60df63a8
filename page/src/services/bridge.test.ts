import { afterEach, describe, expect, it, vi } from 'vitest';
import { failureKindOf, invokeCommand } from './bridge';

describe('invokeCommand', () => {
  afterEach(() => {
    delete window.__fickel;
  });

  it('passes name, arguments (empty when none) and options to the bridge and resolves with its answer', async () => {
    const invoke = vi.fn().mockResolvedValue(['Anna']);
    window.__fickel = { invoke };
    await expect(invokeCommand('list_users')).resolves.toEqual(['Anna']);
    await invokeCommand('delete_user', { userName: 'Anna' }, { x: 1 });
    expect(invoke.mock.calls).toEqual([
      ['list_users', {}, undefined],
      ['delete_user', { userName: 'Anna' }, { x: 1 }],
    ]);
  });

  it('rejects with the error text unchanged', async () => {
    window.__fickel = { invoke: vi.fn().mockRejectedValue('Username cannot be empty') };
    await expect(invokeCommand('rename_user', {})).rejects.toBe('Username cannot be empty');
  });
});

describe('failureKindOf', () => {
  afterEach(() => {
    delete window.__fickel;
  });

  it('asks the bridge for the kind and answers it, or null when the command succeeds', async () => {
    const invoke = vi.fn().mockRejectedValueOnce({ text: 'Incorrect password', kind: 'wrong_password' });
    window.__fickel = { invoke };
    await expect(failureKindOf('change_user_password', { userName: 'Anna' })).resolves.toBe('wrong_password');
    invoke.mockResolvedValueOnce(null);
    await expect(failureKindOf('change_user_password', { userName: 'Anna' })).resolves.toBeNull();
    expect(invoke.mock.calls[0]).toEqual(['change_user_password', { userName: 'Anna' }, { withKind: true }]);
  });

  it.each([
    ['a failure without a kind', { text: 'User has no password set', kind: null }],
    ['a kind the page does not know', { text: 'User has no password set', kind: 'something_else' }],
    ['a plain text', 'User has no password set'],
  ])('rejects with the error text for %s', async (_, rejection) => {
    window.__fickel = { invoke: vi.fn().mockRejectedValue(rejection) };
    await expect(failureKindOf('change_user_password', {})).rejects.toBe('User has no password set');
  });
});
