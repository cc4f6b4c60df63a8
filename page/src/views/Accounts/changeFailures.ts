// What the user and the console are told when a change of the accounts view fails.
import { errorText } from '../../lib/errorText';
import type { ChangeFailure } from '../reportedChange';

const withError = (prefix: string) => (error: unknown) => `${prefix}${errorText(error)}`;

export const ADD_FAILED: ChangeFailure = {
  consoleLabel: 'Failed to add account:',
  alertText: () => 'Kunde inte lägga till konto',
};
export const UPDATE_FAILED: ChangeFailure = {
  consoleLabel: 'Failed to update account:',
  alertText: withError('Kunde inte uppdatera konto: '),
};
export const TOGGLE_HIDDEN_FAILED: ChangeFailure = {
  consoleLabel: 'Failed to toggle hidden state:',
  alertText: withError('Kunde inte uppdatera konto: '),
};
export const REORDER_FAILED: ChangeFailure = {
  consoleLabel: 'Failed to reorder accounts:',
  alertText: withError('Kunde inte ändra ordning: '),
};
export const DELETE_FAILED: ChangeFailure = {
  consoleLabel: 'Failed to delete account:',
  alertText: withError('Kunde inte ta bort konto: '),
};
