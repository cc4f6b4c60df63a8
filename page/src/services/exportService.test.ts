import { afterEach, beforeEach, describe, expect, it, vi, type MockInstance } from 'vitest';
import type { Account } from '../lib/documents';
import { snapshot, storedDocument } from '../test/documentFixtures';
import { failWith, installRecordingBridge, removeRecordingBridge, type Answer } from '../test/recordingBridge';
import { exportCsv, exportJsonBackup } from './exportService';
import { setSessionPassword } from './financeService';

const SAVE = 'plugin:dialog|save';
const WRITE = 'plugin:fs|write_text_file';
const CHOSEN = '/home/anna/Dokument/fil';

const accounts: Account[] = [{ id: 'spar', name: 'Spärr', type: 'asset', subtype: 'cash', hidden: true }];
const snapshots = [snapshot('s1', '2025-11-05', { spar: 1200 })];

let alertBox: MockInstance<typeof window.alert>;
let consoleError: MockInstance<typeof console.error>;

beforeEach(() => {
  localStorage.setItem('currentUser', 'Anna');
  setSessionPassword('hemligt');
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(new Date('2025-11-05T14:03:27.123Z'));
  alertBox = vi.spyOn(window, 'alert').mockImplementation(() => {});
  consoleError = vi.spyOn(console, 'error').mockImplementation(() => {});
});

afterEach(() => {
  removeRecordingBridge();
  vi.useRealTimers();
  vi.restoreAllMocks();
  localStorage.clear();
});

const bridgeWith = (answers: Record<string, Answer>) =>
  installRecordingBridge({ [SAVE]: CHOSEN, [WRITE]: null, ...answers });

describe('exportJsonBackup', () => {
  it('writes the stored content afresh, bare and two-space indented, where the dialog points', async () => {
    const content = { accounts, balances: [{ accountId: 'spar', amount: 5 }], snapshots, extra: 'dropped' };
    const bridge = bridgeWith({ read_finance_data: storedDocument(content) });

    await exportJsonBackup();

    expect(bridge.argsOf('read_finance_data')).toEqual([{ userName: 'Anna', password: 'hemligt' }]);
    expect(bridge.argsOf(SAVE)).toEqual([
      { defaultPath: 'backup-2025-11-05T14-03-27-123Z.json', filters: [{ name: 'JSON', extensions: ['json'] }] },
    ]);
    const [{ path, contents }] = bridge.argsOf(WRITE);
    expect(path).toBe(CHOSEN);
    expect(contents).toBe(JSON.stringify({ accounts, balances: content.balances, snapshots }, null, 2));
    expect(contents).toMatch(/^\{\n {2}"accounts": \[\n/);
    expect(contents).toContain('"name": "Spärr"');
    expect(alertBox).toHaveBeenCalledExactlyOnceWith('Backup sparad!');
  });

  it('writes nothing and says nothing when the dialog is cancelled', async () => {
    const bridge = bridgeWith({ read_finance_data: storedDocument({}), [SAVE]: null });
    await exportJsonBackup();
    expect(bridge.argsOf(SAVE)).toHaveLength(1);
    expect(bridge.argsOf(WRITE)).toEqual([]);
    expect(alertBox).not.toHaveBeenCalled();
    expect(consoleError).not.toHaveBeenCalled();
  });

  it.each([
    ['the read', 'read_finance_data', 'Decryption failed - incorrect password', 0],
    ['the dialog', SAVE, 'the dialog broke', 1],
    ['the write', WRITE, 'Cannot write /x: Permission denied (os error 13)', 1],
  ])('reports a failure of %s and no success', async (_step, command, error, dialogsShown) => {
    const bridge = bridgeWith({ read_finance_data: storedDocument({}), [command]: failWith(error) });
    await exportJsonBackup();
    expect(consoleError).toHaveBeenCalledExactlyOnceWith('Failed to export JSON:', error);
    expect(alertBox).toHaveBeenCalledExactlyOnceWith('Kunde inte exportera backup');
    expect(bridge.argsOf(SAVE)).toHaveLength(dialogsShown);
  });
});

describe('exportCsv', () => {
  it('writes the table it is given, without reading the document', async () => {
    const bridge = bridgeWith({});
    await exportCsv(accounts, snapshots);
    expect(bridge.argsOf(SAVE)).toEqual([
      { defaultPath: 'export-2025-11-05T14-03-27-123Z.csv', filters: [{ name: 'CSV', extensions: ['csv'] }] },
    ]);
    expect(bridge.argsOf(WRITE)).toEqual([
      {
        path: CHOSEN,
        contents: 'Datum,Spärr,Tillgångar totalt,Skulder totalt,Nettoförmögenhet\n2025-11-05,1200,1200,0,1200\n',
      },
    ]);
    expect(bridge.calls.map((call) => call.name)).toEqual([SAVE, WRITE]);
    expect(alertBox).toHaveBeenCalledExactlyOnceWith('CSV exporterad!');
  });

  it('writes nothing and says nothing when the dialog is cancelled', async () => {
    const bridge = bridgeWith({ [SAVE]: null });
    await exportCsv(accounts, snapshots);
    expect(bridge.argsOf(WRITE)).toEqual([]);
    expect(alertBox).not.toHaveBeenCalled();
    expect(consoleError).not.toHaveBeenCalled();
  });

  it.each([
    ['the dialog', SAVE, 'the dialog broke'],
    ['the write', WRITE, 'Cannot write /x: No space left on device (os error 28)'],
  ])('reports a failure of %s and no success', async (_step, command, error) => {
    bridgeWith({ [command]: failWith(error) });
    await exportCsv(accounts, snapshots);
    expect(consoleError).toHaveBeenCalledExactlyOnceWith('Failed to export CSV:', error);
    expect(alertBox).toHaveBeenCalledExactlyOnceWith('Kunde inte exportera CSV');
  });
});
