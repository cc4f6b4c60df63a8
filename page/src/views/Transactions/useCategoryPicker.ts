import { useCallback, useState } from 'react';
import type { Transaction } from '../../lib/documents';
import {
  pickerPosition,
  withCategoryChosen,
  withChoiceCleared,
  withTransferToggled,
  type PickerPosition,
} from '../../lib/categoryPicker';
import { sameUsableId } from '../../lib/fields';
import { updateTransaction } from '../../services/transactionService';
import { changedOrReported } from '../reportedChange';
import type { ChangeRunner } from './changeRunner';
import { UPDATE_FAILED } from './changeFailures';

interface OpenPicker {
  transactionId: string;
  position: PickerPosition;
  opener: HTMLElement;
}

// The category picker of one transaction's row, and the choices made in it. `toggle` and
// `close` keep their identity, so the table's rows need not render again.
export function useCategoryPicker(transactions: readonly Transaction[], { runChange, reload }: ChangeRunner) {
  const [picker, setPicker] = useState<OpenPicker | null>(null);
  // looked up only while a picker is open, so no map of every transaction is built per load
  const findTransaction = (transactionId: string) =>
    transactions.find((transaction) => sameUsableId(transaction, { id: transactionId }));

  // a second press on the button of the open picker closes it
  const toggle = useCallback((transactionId: string, button: HTMLElement) => {
    setPicker((open) =>
      open?.transactionId === transactionId
        ? null
        : { transactionId, position: pickerPosition(button.getBoundingClientRect()), opener: button },
    );
  }, []);
  const close = useCallback(() => setPicker(null), []);

  // Stores the change of the open picker's transaction; the picker closes once it is stored.
  const applyChoice = (change: (transaction: Transaction) => Transaction) => {
    if (picker === null) return;
    const { transactionId } = picker;
    void runChange(async () => {
      const transaction = findTransaction(transactionId);
      if (!transaction) return;
      if (!(await changedOrReported(() => updateTransaction(change(transaction)), UPDATE_FAILED))) return;
      await reload();
      setPicker(null);
    });
  };

  // The picker shows only while its transaction is there: a reload may have taken it away.
  const transaction = picker ? findTransaction(picker.transactionId) : undefined;
  return {
    openPicker: transaction ? picker : null,
    transaction,
    toggle,
    close,
    chooseCategory: (categoryId: string) => applyChoice((transaction) => withCategoryChosen(transaction, categoryId)),
    toggleTransfer: () => applyChoice(withTransferToggled),
    clear: () => applyChoice(withChoiceCleared),
  };
}
