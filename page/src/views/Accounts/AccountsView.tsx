import { useEffect, useMemo, useState } from 'react';
import { flushSync } from 'react-dom';
import type { Account, Snapshot } from '../../lib/documents';
import { accountTables, movedAccounts, nextOrder, type MoveDirection } from '../../lib/accountOrder';
import {
  EMPTY_ACCOUNT_FORM,
  TYPE_CHANGE_QUESTION,
  accountForm,
  editedAccount,
  newAccount,
  snapshotUseCounts,
  snapshotUseText,
  withHiddenToggled,
} from '../../lib/accountEdits';
import { deleteAccount, saveAccount } from '../../services/financeService';
import { useBusyAction } from '../../hooks/useBusyAction';
import { AccountsTable } from './AccountsTable';
import { AddAccountDialog } from './AddAccountDialog';
import { DeleteAccountDialog } from './DeleteAccountDialog';
import { EditAccountDialog } from './EditAccountDialog';
import { loadAccounts, type LoadedAccounts } from './loadAccounts';
import { takePreloaded } from '../../viewPreload';
import {
  ADD_FAILED,
  DELETE_FAILED,
  REORDER_FAILED,
  TOGGLE_HIDDEN_FAILED,
  UPDATE_FAILED,
} from './changeFailures';
import { changedOrReported } from '../reportedChange';
import { LoadError } from '../../components/LoadError';
import { useErrorReport } from '../../components/ErrorBoundary';
import { idOf, nameOf, shownText } from '../../lib/fields';
import './accounts.css';

export function AccountsView() {
  // the load as the frame did it just before showing the view, if it did
  const [first] = useState(() => takePreloaded<LoadedAccounts>('accounts'));
  const [accounts, setAccounts] = useState<Account[]>(first?.accounts ?? []);
  const [snapshots, setSnapshots] = useState<Snapshot[]>(first?.snapshots ?? []);
  const [loading, setLoading] = useState(first === undefined);
  // a failed read shows its error in place of the tables: never an empty profile
  const [loadError, setLoadError] = useState<{ error: unknown } | null>(null);
  const [addOpen, setAddOpen] = useState(false);
  const [addForm, setAddForm] = useState(EMPTY_ACCOUNT_FORM);
  const [editing, setEditing] = useState<Account | null>(null);
  const [editForm, setEditForm] = useState(EMPTY_ACCOUNT_FORM);
  const [deleting, setDeleting] = useState<Account | null>(null);
  const [showHidden, setShowHidden] = useState(false);

  // Every change reads and rewrites the whole document, so one runs at a time, its fresh load
  // included; the view's change buttons are disabled meanwhile.
  // what a change throws past its own failure handling ends in the view's error boundary
  const report = useErrorReport();
  const [runChange, busy] = useBusyAction((change: () => Promise<void>) => change().catch(report));

  const tables = useMemo(() => accountTables(accounts), [accounts]);
  const useCounts = useMemo(() => snapshotUseCounts(snapshots), [snapshots]);
  const usesOf = (account: Account) => useCounts.get(idOf(account) ?? '') ?? 0;

  async function reload() {
    try {
      const loaded = await loadAccounts();
      setAccounts(loaded.accounts);
      setSnapshots(loaded.snapshots);
      setLoadError(null);
    } catch (error) {
      console.error('Failed to load accounts:', error);
      setLoadError({ error });
    } finally {
      setLoading(false);
    }
  }

  // The load may write orders, so it runs as a change too: under strict mode the second
  // run of this effect finds the first still going and does nothing.
  useEffect(() => {
    if (first === undefined) void runChange(reload);
  }, [runChange, first]);

  const addAccount = () =>
    runChange(async () => {
      if (addForm.name === '') return;
      const account = newAccount(crypto.randomUUID(), addForm, nextOrder(accounts, addForm.type));
      if (!(await changedOrReported(() => saveAccount(account), ADD_FAILED))) return;
      await reload();
      setAddForm(EMPTY_ACCOUNT_FORM);
      setAddOpen(false);
    });

  function startEdit(account: Account) {
    setEditing(account);
    setEditForm(accountForm(account));
  }

  function endEdit() {
    setEditing(null);
    setEditForm(EMPTY_ACCOUNT_FORM);
  }

  const saveEdit = () =>
    runChange(async () => {
      if (editing === null || editForm.name === '') return;
      const uses = usesOf(editing);
      if (uses > 0 && !confirm(snapshotUseText(uses, TYPE_CHANGE_QUESTION))) return;
      if (!(await changedOrReported(() => saveAccount(editedAccount(editing, editForm)), UPDATE_FAILED))) return;
      await reload();
      // the alert blocks the page: the dialog must be gone from the screen first
      flushSync(endEdit);
      alert('Konto uppdaterat');
    });

  const toggleHidden = (account: Account) =>
    runChange(async () => {
      if (await changedOrReported(() => saveAccount(withHiddenToggled(account)), TOGGLE_HIDDEN_FAILED)) await reload();
    });

  const move = (account: Account, direction: MoveDirection) =>
    runChange(async () => {
      const pair = movedAccounts(accounts, account, direction);
      if (pair === null) return;
      const saveBoth = async () => {
        for (const changed of pair) await saveAccount(changed);
      };
      if (await changedOrReported(saveBoth, REORDER_FAILED)) await reload();
    });

  const confirmDelete = () =>
    runChange(async () => {
      if (deleting === null) return;
      const accountId = deleting.id;
      if (!(await changedOrReported(() => deleteAccount(accountId), DELETE_FAILED))) return;
      await reload();
      setDeleting(null);
    });

  if (loading) {
    return <div className="accounts">Laddar...</div>;
  }


  const tableActions = {
    busy,
    onMove: (account: Account, direction: MoveDirection) => void move(account, direction),
    onToggleHidden: (account: Account) => void toggleHidden(account),
    onEdit: startEdit,
    onDelete: setDeleting,
  };

  return (
    <div className="accounts">
      <h1>Konton</h1>
      {loadError !== null && <LoadError error={loadError.error} />}

      {tables.visible.length > 0 && <AccountsTable accounts={tables.visible} hidden={false} {...tableActions} />}
      {accounts.length === 0 && (
        <div className="empty-state">Inga konton ännu. Lägg till ditt första konto nedan för att komma igång!</div>
      )}

      {tables.hidden.length > 0 && (
        <div className="hidden-accounts-section">
          <button type="button" className="toggle-hidden-btn" onClick={() => setShowHidden((shown) => !shown)}>
            {`${showHidden ? 'Dölj' : 'Visa'} dolda konton (${tables.hidden.length})`}
          </button>
          {showHidden && <AccountsTable accounts={tables.hidden} hidden {...tableActions} />}
        </div>
      )}

      <button type="button" className="add-account-btn" onClick={() => setAddOpen(true)}>
        + Lägg till konto
      </button>

      {addOpen && (
        <AddAccountDialog
          form={addForm}
          onChange={setAddForm}
          onAdd={() => void addAccount()}
          onClose={() => setAddOpen(false)}
          busy={busy}
        />
      )}
      {editing !== null && (
        <EditAccountDialog
          form={editForm}
          useCount={usesOf(editing)}
          onChange={setEditForm}
          onSave={() => void saveEdit()}
          onCancel={endEdit}
          busy={busy}
        />
      )}
      {deleting !== null && (
        <DeleteAccountDialog
          name={shownText(nameOf(deleting))}
          useCount={usesOf(deleting)}
          onDelete={() => void confirmDelete()}
          onClose={() => setDeleting(null)}
          busy={busy}
        />
      )}
    </div>
  );
}
