// The account records the accounts view writes, and how much history an account carries.
import type { Account, AccountSubtype, AccountType, Snapshot } from './documents';
import { accountIdOf, balancesOf, nameOf, recordsIn } from './fields';

// What the add and edit dialogs hold; the subtype counts only for an asset.
export interface AccountForm {
  name: string;
  type: AccountType;
  subtype: AccountSubtype;
}

export const EMPTY_ACCOUNT_FORM: AccountForm = { name: '', type: 'asset', subtype: 'cash' };

// A liability carries no subtype key at all.
const typeKeys = ({ type, subtype }: AccountForm): Pick<Account, 'type' | 'subtype'> =>
  type === 'asset' ? { type, subtype } : { type };

export function newAccount(id: string, form: AccountForm, order: number): Account {
  return { id, name: form.name, ...typeKeys(form), order };
}

// The edit dialog's values for an account; an asset without a subtype shows as cash.
export function accountForm(account: Account): AccountForm {
  return {
    name: nameOf(account),
    type: account.type === 'liability' ? 'liability' : 'asset',
    subtype: account.subtype === 'equity' ? 'equity' : 'cash',
  };
}

// Rebuilt from named keys only: any other key of the stored account is dropped.
export function editedAccount(account: Account, form: AccountForm): Account {
  const edited: Account = { id: account.id, name: form.name, ...typeKeys(form) };
  if (account.hidden !== undefined) edited.hidden = account.hidden;
  if (account.order !== undefined) edited.order = account.order;
  return edited;
}

export function withHiddenToggled(account: Account): Account {
  return { ...account, hidden: account.hidden !== true };
}

// By account id: the number of snapshots holding at least one entry of the account.
export function snapshotUseCounts(snapshots: readonly Snapshot[]): Map<string, number> {
  const counts = new Map<string, number>();
  for (const snapshot of recordsIn(snapshots)) {
    for (const accountId of new Set(balancesOf(snapshot).map(accountIdOf))) {
      if (accountId !== '') counts.set(accountId, (counts.get(accountId) ?? 0) + 1);
    }
  }
  return counts;
}

export const TYPE_CHANGE_WARNING = '. Att ändra typen kommer påverka all historisk data.';
export const TYPE_CHANGE_QUESTION = `${TYPE_CHANGE_WARNING} Vill du fortsätta?`;
export const DELETE_WARNING = '. All historisk data för detta konto kommer att tas bort.';

// "Detta konto används i 3 månadskollar" followed by the given ending.
export function snapshotUseText(count: number, ending: string): string {
  return `Detta konto används i ${count} månadskoll${count > 1 ? 'ar' : ''}${ending}`;
}
