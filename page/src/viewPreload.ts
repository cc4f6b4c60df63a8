// A view's first load, read before the view is shown: the view then draws its content in its
// first frame, instead of a frame of "Laddar..." that the engine paints whole and then the content.
// A load that takes longer than the wait is not handed over; the view shows "Laddar..." and
// loads by itself, as it does where nothing was read before it.

export const PRELOAD_WAIT_MS = 1000;

let current = 0;
let handed: { key: string; value: unknown } | undefined;

const timeout = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

/**
 * Reads what the view `key` needs and keeps it for the view's first render; resolves false
 * when a later preload or forgetPreloaded has taken its place meanwhile.
 */
export async function preloadView(key: string, load: () => Promise<unknown>, waitMs = PRELOAD_WAIT_MS): Promise<boolean> {
  const turn = ++current;
  handed = undefined;
  let waiting = true;
  const reading = load().then(
    (value) => {
      if (waiting && turn === current) handed = { key, value };
    },
    () => {},
  );
  await Promise.race([reading, timeout(waitMs)]);
  waiting = false;
  return turn === current;
}

// The value read for the view `key`, once: a view mounted again later reads afresh.
export function takePreloaded<T>(key: string): T | undefined {
  if (handed?.key !== key) return undefined;
  const { value } = handed;
  handed = undefined;
  return value as T;
}

// Nothing read before stays for a view shown later (another profile opened, say).
export function forgetPreloaded(): void {
  current++;
  handed = undefined;
}
