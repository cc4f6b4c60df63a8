import type { TransactionDataState } from './useTransactionData';

// What a change of the view's documents runs through: one change at a time, and the fresh load.
export type ChangeRunner = Pick<TransactionDataState, 'runChange' | 'reload'>;
