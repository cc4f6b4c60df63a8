import type { ReactNode } from 'react';
import clsx from 'clsx';

interface DialogProps {
  // the view's own class for the box, which sets its size where it differs
  className: string;
  // a click on the backdrop; the dialog is closed as its cancel button would close it
  onBackdropClick: () => void;
  children: ReactNode;
}

// Backdrop and box as two siblings; the dialog exists only while it is rendered.
export function Dialog({ className, onBackdropClick, children }: DialogProps) {
  return (
    <>
      <div className="modal-backdrop" onClick={onBackdropClick} />
      <div className={clsx('dialog-box', className)} role="dialog" aria-modal="true">
        {children}
      </div>
    </>
  );
}
