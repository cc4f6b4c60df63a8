// What the console and the user are told when a change in the overview fails.
import type { ChangeFailure } from '../reportedChange';

export const ADD_ROW_FAILED: ChangeFailure = {
  consoleLabel: 'Failed to add new snapshot:',
  alertText: () => 'Kunde inte skapa ny månadskoll',
};
export const COPY_ROW_FAILED: ChangeFailure = {
  consoleLabel: 'Failed to copy latest snapshot:',
  alertText: () => 'Kunde inte kopiera senaste rad',
};
export const DELETE_ROW_FAILED: ChangeFailure = {
  consoleLabel: 'Failed to delete snapshot:',
  alertText: () => 'Kunde inte ta bort månadskoll',
};
export const CELL_SAVE_FAILED: ChangeFailure = {
  consoleLabel: 'Failed to update snapshot:',
  alertText: () => 'Kunde inte spara ändringen',
};
