import { useCallback, useRef, useState } from 'react';

// Runs an action once at a time: while it runs, `busy` is true (for the button's
// `disabled`) and further calls return at once. The ref blocks a second call made in
// the same tick, before React has rendered the disabled button (Enter pressed twice).
export function useBusyAction<Args extends unknown[]>(
  action: (...args: Args) => unknown,
): [run: (...args: Args) => Promise<void>, busy: boolean] {
  const running = useRef(false);
  const latestAction = useRef(action);
  latestAction.current = action;
  const [busy, setBusy] = useState(false);

  const run = useCallback(async (...args: Args) => {
    if (running.current) return;
    running.current = true;
    setBusy(true);
    try {
      await latestAction.current(...args);
    } finally {
      running.current = false;
      setBusy(false);
    }
  }, []);

  return [run, busy];
}
