import { Children, isValidElement, useId, useLayoutEffect, useRef, type ReactNode } from 'react';
import clsx from 'clsx';
import { createFocusTrap } from 'focus-trap';
import { useReturnFocus } from '../hooks/useReturnFocus';
import { ErrorBoundary } from './ErrorBoundary';

interface DialogProps {
  // the view's own class for the box, which sets its size where it differs
  className: string;
  // a click on the backdrop, and the Escape key; the dialog is closed as its cancel button
  // would close it
  onBackdropClick: () => void;
  children: ReactNode;
}

// Where a page cannot tell whether an element is shown (a test's DOM without layout), every
// element counts as shown.
const DISPLAY_CHECK = typeof Element !== 'undefined' && 'checkVisibility' in Element.prototype ? 'full-native' : 'none';

// The field the dialog marks with data-autofocus, else its first button that can take the focus.
function initialFocus(box: HTMLElement): HTMLElement {
  return (
    box.querySelector<HTMLElement>('[data-autofocus]') ?? box.querySelector<HTMLElement>('button:not(:disabled)') ?? box
  );
}

// The dialog is named by its first heading; a heading without an id gets the dialog's own.
function labelByFirstHeading(box: HTMLElement, fallbackId: string) {
  const heading = box.querySelector('h1, h2, h3, h4, h5, h6');
  if (heading === null) {
    box.removeAttribute('aria-labelledby');
    return;
  }
  if (heading.id === '') heading.id = fallbackId;
  box.setAttribute('aria-labelledby', heading.id);
}

// A heading first and a button row last stay in view while what lies between them, put into
// a body of its own, scrolls.
function withScrollingBody(children: ReactNode): ReactNode {
  const parts = Children.toArray(children);
  const [first, last] = [parts[0], parts.at(-1)];
  const headed = isValidElement(first) && first.type === 'h2';
  const actions =
    isValidElement<{ className?: unknown }>(last) &&
    typeof last.props.className === 'string' &&
    last.props.className.split(' ').includes('dialog-actions');
  if (!headed || !actions || parts.length < 3) return children;
  return (
    <>
      {first}
      <div className="dialog-body">{parts.slice(1, -1)}</div>
      {last}
    </>
  );
}

// A modal dialog: backdrop and box as two siblings, existing only while rendered. While it is
// open the focus stays inside the box (Tab and Shift+Tab wrap around) and Escape counts as a
// click on the backdrop; on closing the focus goes back to where it was before the dialog opened.
export function Dialog({ className, onBackdropClick, children }: DialogProps) {
  const boxRef = useRef<HTMLDivElement>(null);
  const headingId = useId();
  // the trap is made once; Escape does what the backdrop does at the time of the key
  const onEscape = useRef(onBackdropClick);
  onEscape.current = onBackdropClick;

  useLayoutEffect(() => {
    labelByFirstHeading(boxRef.current!, headingId);
  });

  // before the trap, which moves the focus as it lets go
  useReturnFocus(boxRef);

  // in a layout effect, so that the trap has let go before the focus goes back
  useLayoutEffect(() => {
    const box = boxRef.current!;
    const trap = createFocusTrap(box, {
      initialFocus: () => initialFocus(box),
      fallbackFocus: box,
      // at once, so that the field has the focus before the user types
      delayInitialFocus: false,
      // Escape is a click on the backdrop: the dialog closes itself, or stays where its
      // backdrop does nothing (the trap goes when the dialog does)
      escapeDeactivates: () => {
        onEscape.current();
        return false;
      },
      // the backdrop's click goes through to close the dialog, but pressing on it does not
      // take the focus out of the box
      allowOutsideClick: (event) => event.type === 'click',
      returnFocusOnDeactivate: false,
      tabbableOptions: { displayCheck: DISPLAY_CHECK },
    });
    trap.activate();
    return () => {
      trap.deactivate();
    };
  }, []);

  return (
    <>
      <div className="modal-backdrop" onClick={onBackdropClick} />
      <div
        ref={boxRef}
        className={clsx('dialog-box', className)}
        role="dialog"
        aria-modal="true"
        tabIndex={-1}
      >
        {/* what throws inside the dialog leaves the box and its backdrop, which closes it */}
        <ErrorBoundary className="view-error dialog-error">{withScrollingBody(children)}</ErrorBoundary>
      </div>
    </>
  );
}
