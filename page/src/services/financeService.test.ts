import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Account, FinanceData, Snapshot } from '../lib/documents';
import { contentOf, documentSlot, snapshot, storedDocument } from '../test/documentFixtures';
import { failWith, installRecordingBridge, removeRecordingBridge } from '../test/recordingBridge';
import {
  clearSessionPassword,
  createUserData,
  deleteAccount,
  deleteSnapshot,
  deleteUser,
  getCurrentUser,
  getSessionPassword,
  hasPassword,
  listUsers,
  loadFinanceData,
  renameUser,
  saveAccount,
  saveFinanceData,
  saveSnapshot,
  setCurrentUser,
  setSessionPassword,
  shownFinanceData,
  updateSnapshot,
  updateSnapshotWith,
} from './financeService';

const spar: Account = { id: 'spar', name: 'Spar', type: 'asset', subtype: 'cash' };
const lan: Account = { id: 'lan', name: 'Bolån', type: 'liability' };

const finance = (data: Partial<FinanceData>): string =>
  storedDocument({ accounts: [], balances: [], snapshots: [], ...data });

// A bridge whose finance read answers the given text and whose finance write succeeds.
const financeBridge = (storedText: string) =>
  installRecordingBridge({ read_finance_data: storedText, write_finance_data: null });

beforeEach(() => {
  localStorage.clear();
  clearSessionPassword();
});

afterEach(() => {
  removeRecordingBridge();
  vi.useRealTimers();
});

describe('session', () => {
  it.each([
    ['missing', null, 'default'],
    ['empty', '', 'default'],
    ['a name', 'Anna', 'Anna'],
  ])('answers the current user when the stored value is %s', (_case, storedName, expected) => {
    if (storedName !== null) {
      localStorage.setItem('currentUser', storedName);
    }
    expect(getCurrentUser()).toBe(expected);
  });

  it('stores the current user under currentUser', () => {
    setCurrentUser('Bertil');
    expect(localStorage.getItem('currentUser')).toBe('Bertil');
    expect(getCurrentUser()).toBe('Bertil');
  });

  it('keeps the session password in memory only', () => {
    expect(getSessionPassword()).toBeNull();
    setSessionPassword('hemligt');
    expect(getSessionPassword()).toBe('hemligt');
    const storedValues = Object.keys(localStorage).map((key) => localStorage.getItem(key));
    expect(storedValues).not.toContain('hemligt');
    clearSessionPassword();
    expect(getSessionPassword()).toBeNull();
  });
});

describe('profile callers', () => {
  it.each([
    ['hasPassword', () => hasPassword('Anna'), 'has_password', { userName: 'Anna' }, true, true],
    ['listUsers', () => listUsers(), 'list_users', {}, ['Anna', 'Bertil'], ['Anna', 'Bertil']],
    ['deleteUser', () => deleteUser('Anna'), 'delete_user', { userName: 'Anna' }, null, undefined],
    ['renameUser', () => renameUser('Anna', 'Ann'), 'rename_user', { oldName: 'Anna', newName: 'Ann' }, null, undefined],
  ])('%s calls its command and answers its answer', async (_name, call, command, args, answer, expected) => {
    const bridge = installRecordingBridge({ [command]: answer });
    await expect(call()).resolves.toEqual(expected);
    expect(bridge.calls).toEqual([{ name: command, args }]);
  });

  it('passes a command error through unchanged', async () => {
    installRecordingBridge({ rename_user: failWith('User already exists') });
    await expect(renameUser('Anna', 'Bertil')).rejects.toBe('User already exists');
  });
});

describe('reading and writing the finance document', () => {
  it('uses the profile "default" when no current user is stored', async () => {
    const bridge = financeBridge(finance({}));
    await loadFinanceData();
    await saveAccount(spar);
    expect(bridge.calls.map((call) => [call.name, call.args.userName, call.args.password])).toEqual([
      ['read_finance_data', 'default', null],
      ['read_finance_data', 'default', null],
      ['write_finance_data', 'default', null],
    ]);
  });

  it('sends the current user and the session password with every read and write', async () => {
    setCurrentUser('Anna');
    setSessionPassword('hemligt');
    const bridge = financeBridge(finance({}));
    await saveFinanceData({ accounts: [spar], balances: [], snapshots: [] });
    await loadFinanceData();
    expect(bridge.argsOf('write_finance_data')[0]).toMatchObject({ userName: 'Anna', password: 'hemligt' });
    expect(bridge.argsOf('read_finance_data')).toEqual([{ userName: 'Anna', password: 'hemligt' }]);
  });

  it('reads bare content and the envelope alike', async () => {
    const content = { accounts: [spar], balances: [], snapshots: [snapshot('s1', '2025-03-05', { spar: 1 })] };
    financeBridge(JSON.stringify(content));
    await expect(loadFinanceData()).resolves.toEqual(content);
    financeBridge(storedDocument(content));
    await expect(loadFinanceData()).resolves.toEqual(content);
  });

  it('writes the whole document in the envelope', async () => {
    const bridge = financeBridge(finance({}));
    const data = { accounts: [spar], balances: [], snapshots: [snapshot('s1', '2025-03-05')] };
    await saveFinanceData(data);
    const [args] = bridge.argsOf('write_finance_data');
    expect(JSON.parse(args.data as string)).toEqual({ version: 1, data });
  });

  it('fails a load with the native text of a wrong password', async () => {
    setSessionPassword('fel');
    installRecordingBridge({ read_finance_data: failWith('Decryption failed - incorrect password') });
    await expect(loadFinanceData()).rejects.toBe('Decryption failed - incorrect password');
  });

  it.each([
    ['a wrong password', failWith('Decryption failed - incorrect password')],
    ['an answer that is not JSON', 'inte json'],
    ['a document of JSON null', 'null'],
  ])('writes nothing when the read of a change fails on %s', async (_case, answer) => {
    setSessionPassword('fel');
    const bridge = installRecordingBridge({ read_finance_data: answer, write_finance_data: null });
    await expect(saveAccount(spar)).rejects.toBeDefined();
    await expect(deleteSnapshot('s1')).rejects.toBeDefined();
    expect(bridge.argsOf('write_finance_data')).toEqual([]);
  });
});

describe('changes to the finance document', () => {
  const stored = finance({
    accounts: [spar, lan],
    balances: [
      { accountId: 'spar', amount: 3 },
      { accountId: 'lan', amount: 4 },
    ],
    snapshots: [snapshot('mar', '2025-03-05', { spar: 100, lan: 50 }), snapshot('feb', '2025-02-05', { spar: 90 })],
  });

  async function written(change: () => Promise<unknown>): Promise<FinanceData> {
    const bridge = financeBridge(stored);
    await change();
    const writes = bridge.argsOf('write_finance_data');
    expect(writes).toHaveLength(1);
    return contentOf(writes[0].data);
  }

  it.each([
    ['saving', () => saveSnapshot(snapshot('ny', '2025-02-05', { spar: 95 }))],
    ['changing', () => updateSnapshotWith('mar', (stored) => ({ ...stored, date: '2025-04-05' }))],
    ['deleting', () => deleteSnapshot('feb')],
  ])('answers a snapshot %s with the document as a read right after gives it', async (_, change) => {
    const slot = documentSlot(stored);
    installRecordingBridge({ read_finance_data: slot.read, write_finance_data: slot.write });
    const answered = await change();
    expect(answered).toEqual(await loadFinanceData());
    expect(answered).not.toEqual(shownFinanceData(contentOf(stored)));
  });

  it('saves a snapshot over the one of the same date, whose id is gone', async () => {
    const data = await written(() => saveSnapshot(snapshot('ny', '2025-02-05', { spar: 95 })));
    expect(data.snapshots).toEqual([
      snapshot('mar', '2025-03-05', { spar: 100, lan: 50 }),
      snapshot('ny', '2025-02-05', { spar: 95 }),
    ]);
  });

  it('updates a snapshot onto a date that is taken and keeps both', async () => {
    const data = await written(() => updateSnapshot(snapshot('feb', '2025-03-05', { spar: 90 })));
    expect(data.snapshots.map((item) => `${item.id} ${item.date}`)).toEqual(['mar 2025-03-05', 'feb 2025-03-05']);
  });

  it('fails to update a snapshot that is not stored and writes nothing', async () => {
    const bridge = financeBridge(stored);
    await expect(updateSnapshot(snapshot('jan', '2025-01-05'))).rejects.toThrow(new Error('Snapshot not found'));
    expect(bridge.argsOf('write_finance_data')).toEqual([]);
  });

  it('deletes an account from the accounts, every snapshot and the top-level balances', async () => {
    const data = await written(() => deleteAccount('spar'));
    expect(data).toEqual({
      accounts: [lan],
      balances: [{ accountId: 'lan', amount: 4 }],
      snapshots: [snapshot('mar', '2025-03-05', { lan: 50 }), snapshot('feb', '2025-02-05')],
    });
  });

  it('saves an account in its place and deletes a snapshot', async () => {
    const renamed = { ...spar, name: 'Buffert', order: 1 };
    expect((await written(() => saveAccount(renamed))).accounts).toEqual([renamed, lan]);
    expect((await written(() => deleteSnapshot('mar'))).snapshots.map((item) => item.id)).toEqual(['feb']);
  });
});

describe('createUserData', () => {
  it('writes the bare first document of the named profile with three snapshots and no password', async () => {
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(new Date(2025, 0, 20, 10, 30));
    setCurrentUser('Anna');
    setSessionPassword('hemligt');
    const bridge = installRecordingBridge({ write_finance_data: null });

    await createUserData('Ny profil');

    expect(bridge.calls).toHaveLength(1);
    const [args] = bridge.argsOf('write_finance_data');
    expect(args.userName).toBe('Ny profil');
    expect(args.password).toBeNull();
    const text = args.data as string;
    const content = JSON.parse(text);
    expect(text).toBe(JSON.stringify(content, null, 2));
    expect(Object.keys(content)).toEqual(['accounts', 'balances', 'snapshots']);
    expect(content.accounts).toEqual([]);
    expect(content.balances).toEqual([]);
    expect(content.snapshots.map((item: Snapshot) => [item.date, item.balances])).toEqual([
      ['2025-01-05', []],
      ['2024-12-05', []],
      ['2024-11-05', []],
    ]);
    const snapshotIds = content.snapshots.map((item: Snapshot) => item.id);
    for (const id of snapshotIds) {
      expect(id).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    }
    expect(new Set(snapshotIds).size).toBe(3);
  });
});

describe('changes started together', () => {
  it('both land in the finance document', async () => {
    const slot = documentSlot(finance({}));
    const bridge = installRecordingBridge({ read_finance_data: slot.read, write_finance_data: slot.write });

    await Promise.all([saveAccount(spar), saveSnapshot(snapshot('mar', '2025-03-05'))]);

    expect(bridge.calls.map((call) => call.name)).toEqual([
      'read_finance_data',
      'write_finance_data',
      'read_finance_data',
      'write_finance_data',
    ]);
    expect(slot.content()).toEqual({ accounts: [spar], balances: [], snapshots: [snapshot('mar', '2025-03-05')] });
  });

  it('each change of a snapshot builds on the stored snapshot as the one before left it', async () => {
    const slot = documentSlot(finance({ snapshots: [snapshot('mar', '2025-03-05', { spar: 1, lan: 2 })] }));
    installRecordingBridge({ read_finance_data: slot.read, write_finance_data: slot.write });
    const setAmount = (accountId: string, amount: number) => (stored: Snapshot) => ({
      ...stored,
      balances: stored.balances.map((entry) => (entry.accountId === accountId ? { accountId, amount } : entry)),
    });

    await Promise.all([
      updateSnapshotWith('mar', setAmount('spar', 10)),
      updateSnapshotWith('mar', setAmount('lan', 20)),
      updateSnapshotWith('mar', (stored) => ({ ...stored, date: '2025-04-05' })),
    ]);

    expect(slot.content().snapshots).toEqual([snapshot('mar', '2025-04-05', { spar: 10, lan: 20 })]);
    await expect(updateSnapshotWith('okänd', (stored) => stored)).rejects.toThrow(new Error('Snapshot not found'));
  });

  it('go on after one of them failed', async () => {
    const slot = documentSlot(finance({ snapshots: [snapshot('mar', '2025-03-05')] }));
    installRecordingBridge({ read_finance_data: slot.read, write_finance_data: slot.write });

    const results = await Promise.allSettled([updateSnapshot(snapshot('okänd', '2025-01-05')), saveAccount(lan)]);

    expect(results.map((result) => result.status)).toEqual(['rejected', 'fulfilled']);
    expect(slot.content().accounts).toEqual([lan]);
  });
});

describe('deleting and renaming a profile', () => {
  // A write that answers only when the test lets it.
  function heldWrite() {
    let release = () => {};
    const answer = () => new Promise<null>((resolve) => (release = () => resolve(null)));
    return { answer, release: () => release() };
  }

  it.each([
    ['deleting', () => deleteUser('Anna'), 'delete_user'],
    ['renaming', () => renameUser('Anna', 'Ann'), 'rename_user'],
  ])('%s waits for a save whose write is still pending', async (_case, end, command) => {
    setCurrentUser('Anna');
    const write = heldWrite();
    const bridge = installRecordingBridge({
      read_finance_data: finance({}),
      write_finance_data: write.answer,
      [command]: null,
    });
    const saved = saveAccount(spar);
    const ended = end();
    await vi.waitFor(() => expect(bridge.argsOf('write_finance_data')).toHaveLength(1));
    expect(bridge.argsOf(command)).toEqual([]);
    write.release();
    await Promise.all([saved, ended]);
    expect(bridge.calls.map((call) => call.name)).toEqual(['read_finance_data', 'write_finance_data', command]);
  });

  it.each([
    ['deleted', () => deleteUser('Anna'), 'delete_user'],
    ['renamed', () => renameUser('Anna', 'Ann'), 'rename_user'],
  ])('sends no document command for a profile that was %s', async (_case, end, command) => {
    setCurrentUser('Anna');
    const bridge = installRecordingBridge({
      read_finance_data: finance({}),
      write_finance_data: null,
      read_transaction_data: storedDocument({ transactions: [], categories: [] }),
      [command]: null,
    });
    // queued behind the end, as a save the user started while it ran
    const [, late] = await Promise.allSettled([end(), saveAccount(spar)]);
    expect(late).toEqual({ status: 'rejected', reason: "Användaren 'Anna' finns inte längre" });
    await expect(loadFinanceData()).rejects.toBe("Användaren 'Anna' finns inte längre");
    await expect(saveFinanceData({ accounts: [], balances: [], snapshots: [] })).rejects.toBe(
      "Användaren 'Anna' finns inte längre",
    );
    expect(bridge.calls.map((call) => call.name)).toEqual([command]);
  });

  it('lets a name be used again once a profile of that name is opened or created', async () => {
    setCurrentUser('Anna');
    const bridge = installRecordingBridge({
      read_finance_data: finance({}),
      write_finance_data: null,
      delete_user: null,
      rename_user: null,
    });
    await deleteUser('Anna');
    await createUserData('Anna');
    await renameUser('Bertil', 'Anna');
    await loadFinanceData();
    await renameUser('Anna', 'Cilla');
    setCurrentUser('Anna');
    await loadFinanceData();
    expect(bridge.calls.map((call) => call.name)).toEqual([
      'delete_user',
      'write_finance_data',
      'rename_user',
      'read_finance_data',
      'rename_user',
      'read_finance_data',
    ]);
  });

  it('keeps the profile usable when the command fails', async () => {
    setCurrentUser('Anna');
    installRecordingBridge({
      read_finance_data: finance({}),
      delete_user: failWith('Directory not empty (os error 39)'),
      rename_user: failWith("Användaren 'Ann' finns redan"),
    });
    await expect(deleteUser('Anna')).rejects.toBe('Directory not empty (os error 39)');
    await expect(renameUser('Anna', 'Ann')).rejects.toBe("Användaren 'Ann' finns redan");
    await expect(loadFinanceData()).resolves.toBeDefined();
  });
});
