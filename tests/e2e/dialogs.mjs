// Every kind of dialog, by where it is opened: what it is, what opens it, and what shows it.

export const LANDING_DIALOGS = [
  ['the password prompt', '.user-card', '.password-dialog'],
  ['the new profile', '.new-user', '.new-user-dialog'],
];

// by the sidebar entry of the view, in the order of the sidebar
export const VIEW_DIALOGS = {
  Konton: [
    ['a new account', '.add-account-btn', '.add-account-dialog'],
    ['an account edit', '.action-btn.edit', '.edit-dialog'],
    ['an account deletion', '.action-btn.delete', '.delete-confirm-dialog'],
  ],
  Transaktioner: [
    ['a new transaction', '.add-btn', '.add-transaction-dialog'],
    ['the import', '.import-btn', '.import-dialog'],
    ['a transaction deletion', 'td[title="Ta bort"]', '.delete-dialog'],
  ],
  Inställningar: [
    ['the password', '.set-password-btn', '.set-password-dialog'],
    ['the rename', '.rename-user-btn', '.confirm-dialog'],
    ['the profile deletion', '.delete-user-btn', '.confirm-dialog'],
  ],
};

// the views' root elements, by their sidebar entries
export const VIEW_ROOTS = { Konton: '.accounts', Transaktioner: '.transactions h1', Inställningar: '.settings' };
