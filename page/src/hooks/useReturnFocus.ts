import { useLayoutEffect, useRef, useState, type RefObject } from 'react';

// How long an opener that cannot take the focus at once (disabled while the change its
// dialog started runs) is waited for.
const OPENER_WAIT_MS = 10_000;

const focusLost = () => {
  const active = document.activeElement;
  return active === null || active === document.body || !active.isConnected;
};

// Focuses the target now, or else as soon as it can take the focus again, unless the focus
// has been put somewhere meanwhile.
function returnFocusTo(target: HTMLElement) {
  const taken = () => {
    target.focus({ preventScroll: true });
    return document.activeElement === target;
  };
  if (taken()) return;
  const observer = new MutationObserver(() => {
    if (!target.isConnected || !focusLost() || taken()) stop();
  });
  const timer = setTimeout(() => stop(), OPENER_WAIT_MS);
  function stop() {
    observer.disconnect();
    clearTimeout(timer);
  }
  observer.observe(document.documentElement, { subtree: true, attributes: true, attributeFilter: ['disabled', 'inert'] });
}

/**
 * For a dialog or menu that exists only while it is open: when it goes, the focus goes back to
 * its opener, given as `opener`, or else the element that had the focus when the dialog was
 * first rendered (before a field of its own takes the focus). Only a focus that was inside the
 * container, or lost, when it closed is moved: one put elsewhere stays where it is.
 *
 * Declare it before a focus trap of the same component: the trap's release may move the focus
 * (to a dialog below), and this hook must see where it was first.
 */
export function useReturnFocus(container: RefObject<HTMLElement | null>, opener?: () => HTMLElement | null) {
  const [focusedAtOpening] = useState(() => document.activeElement);
  const latestOpener = useRef(opener);
  latestOpener.current = opener;

  useLayoutEffect(() => {
    const box = container.current;
    return () => {
      if (!focusLost() && !box?.contains(document.activeElement)) return;
      // once the commit is done: a container still in the page was not closed (strict mode
      // mounts it twice), and whatever the closing did with the focus is over
      queueMicrotask(() => {
        if (box?.isConnected) return;
        const target = latestOpener.current ? latestOpener.current() : focusedAtOpening;
        if (target instanceof HTMLElement && target !== document.body && target.isConnected) returnFocusTo(target);
      });
    };
  }, [container, focusedAtOpening]);
}
