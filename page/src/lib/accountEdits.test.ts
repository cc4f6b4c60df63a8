import { describe, expect, it } from 'vitest';
import type { Account } from './documents';
import {
  DELETE_WARNING,
  TYPE_CHANGE_QUESTION,
  TYPE_CHANGE_WARNING,
  accountForm,
  editedAccount,
  newAccount,
  snapshotUseCounts,
  snapshotUseText,
  withHiddenToggled,
} from './accountEdits';
import { snapshot } from '../test/documentFixtures';

describe('newAccount', () => {
  it.each([
    { form: { name: '  ', type: 'asset', subtype: 'equity' }, account: { id: 'n', name: '  ', type: 'asset', subtype: 'equity', order: 3 } },
    { form: { name: 'Lån', type: 'liability', subtype: 'cash' }, account: { id: 'n', name: 'Lån', type: 'liability', order: 3 } },
  ] as const)('$form.type keeps the name as typed', ({ form, account }) => {
    expect(newAccount('n', form, 3)).toStrictEqual(account);
  });
});

describe('editing', () => {
  const stored = { id: 'a', name: 'Gammal', type: 'asset', order: 2, hidden: false, note: 'x' } as Account;

  it('shows an asset without subtype as cash', () => {
    expect(accountForm(stored)).toEqual({ name: 'Gammal', type: 'asset', subtype: 'cash' });
    expect(accountForm({ id: 'l', name: 'Lån', type: 'liability' })).toEqual({ name: 'Lån', type: 'liability', subtype: 'cash' });
  });

  it.each([
    {
      case: 'an asset without subtype gets the chosen one; other keys go',
      account: stored,
      form: { name: 'Ny', type: 'asset', subtype: 'cash' },
      written: { id: 'a', name: 'Ny', type: 'asset', subtype: 'cash', hidden: false, order: 2 },
    },
    {
      case: 'an asset that becomes a liability drops its subtype and keeps its order',
      account: { id: 'b', name: 'ISK', type: 'asset', subtype: 'equity', order: 0, hidden: true },
      form: { name: 'ISK', type: 'liability', subtype: 'equity' },
      written: { id: 'b', name: 'ISK', type: 'liability', hidden: true, order: 0 },
    },
    {
      case: 'a liability that becomes an asset takes the dialog subtype; no order or hidden key appears',
      account: { id: 'c', name: 'Lån', type: 'liability' },
      form: { name: 'Lån', type: 'asset', subtype: 'cash' },
      written: { id: 'c', name: 'Lån', type: 'asset', subtype: 'cash' },
    },
  ] as const)('$case', ({ account, form, written }) => {
    expect(editedAccount(account as Account, form)).toStrictEqual(written);
  });
});

it.each([
  [{ id: 'a', name: 'A', type: 'asset', order: 1 }, true],
  [{ id: 'a', name: 'A', type: 'asset', order: 1, hidden: false }, true],
  [{ id: 'a', name: 'A', type: 'asset', order: 1, hidden: true }, false],
] as const)('hiding or showing %j keeps every key and sets hidden to %s', (account, hidden) => {
  expect(withHiddenToggled(account)).toStrictEqual({ ...account, hidden });
});

it('counts the snapshots that hold an account, whatever the amount, once per snapshot', () => {
  const counts = snapshotUseCounts([
    snapshot('s1', '2025-03-05', { a: 0, b: 10 }),
    snapshot('s2', '2025-02-05', { a: -5 }),
    { id: 's3', date: '2025-01-05', balances: [{ accountId: 'a', amount: 1 }, { accountId: 'a', amount: 2 }] },
    snapshot('s4', '2024-12-05'),
  ]);
  expect(Object.fromEntries(counts)).toEqual({ a: 3, b: 1 });
});

it.each([
  [1, TYPE_CHANGE_WARNING, 'Detta konto används i 1 månadskoll. Att ändra typen kommer påverka all historisk data.'],
  [3, TYPE_CHANGE_WARNING, 'Detta konto används i 3 månadskollar. Att ändra typen kommer påverka all historisk data.'],
  [2, TYPE_CHANGE_QUESTION, 'Detta konto används i 2 månadskollar. Att ändra typen kommer påverka all historisk data. Vill du fortsätta?'],
  [1, DELETE_WARNING, 'Detta konto används i 1 månadskoll. All historisk data för detta konto kommer att tas bort.'],
  [3, DELETE_WARNING, 'Detta konto används i 3 månadskollar. All historisk data för detta konto kommer att tas bort.'],
])('the use text for %i', (count, ending, text) => {
  expect(snapshotUseText(count, ending)).toBe(text);
});
