// What the console and the user are told when a step of the transactions view fails.
import type { ChangeFailure } from '../reportedChange';

export const CREATE_ACCOUNT_FAILED: ChangeFailure = {
  consoleLabel: 'Failed to create account:',
  alertText: () => 'Kunde inte skapa konto',
};
export const IMPORT_FAILED: ChangeFailure = {
  consoleLabel: 'Failed to import transactions:',
  alertText: () => 'Kunde inte importera transaktioner',
};

export const LOAD_FAILED = 'Failed to load transaction data:';

export const UPDATE_FAILED: ChangeFailure = {
  consoleLabel: 'Failed to update transaction:',
  alertText: () => 'Kunde inte uppdatera transaktionen',
};
export const DELETE_TRANSACTION_FAILED: ChangeFailure = {
  consoleLabel: 'Failed to delete transaction:',
  alertText: null,
};
export const ADD_CATEGORY_FAILED: ChangeFailure = {
  consoleLabel: 'Failed to add category:',
  alertText: null,
};
export const DELETE_CATEGORY_FAILED: ChangeFailure = {
  consoleLabel: 'Failed to delete category:',
  alertText: () => 'Kunde inte ta bort kategori',
};
export const ADD_TRANSACTION_FAILED: ChangeFailure = {
  consoleLabel: 'Failed to add transaction:',
  alertText: () => 'Kunde inte lägga till transaktion',
};
