import type { ReactNode } from 'react';
import { Dialog } from './Dialog';

interface ConfirmDialogProps {
  title: string;
  message: string;
  confirmLabel: string;
  onConfirm: () => void;
  onCancel: () => void;
  // where a click on the backdrop does less or more than "Avbryt"; otherwise it cancels
  onBackdropClick?: () => void;
  // while the confirmed action runs: its button is disabled
  busy?: boolean;
  // shown below the question, such as a field or an error
  children?: ReactNode;
}

// Confirmation of a deletion inside a view.
export function ConfirmDialog({
  title,
  message,
  confirmLabel,
  onConfirm,
  onCancel,
  onBackdropClick = onCancel,
  busy = false,
  children,
}: ConfirmDialogProps) {
  return (
    <Dialog className="confirm-dialog" onBackdropClick={onBackdropClick}>
      <h2>{title}</h2>
      <p>{message}</p>
      {children}
      <div className="dialog-actions">
        <button type="button" className="cancel-btn" onClick={onCancel}>
          Avbryt
        </button>
        <button type="button" className="delete-btn" onClick={onConfirm} disabled={busy}>
          {confirmLabel}
        </button>
      </div>
    </Dialog>
  );
}
