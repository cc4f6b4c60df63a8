import { afterEach, describe, expect, it, vi } from 'vitest';
import { invokeCommand } from './bridge';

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
