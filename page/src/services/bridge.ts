// The page's one way to the native side: window.__fickel.invoke, injected by the shell.

type Invoke = (name: string, args: Record<string, unknown>, options?: unknown) => Promise<unknown>;

declare global {
  interface Window {
    __fickel?: { invoke: Invoke };
  }
}

// Resolves with the command's decoded answer; rejects with its error text, a plain string.
export function invokeCommand<T>(name: string, args: Record<string, unknown> = {}, options?: unknown): Promise<T> {
  const bridge = window.__fickel;
  if (!bridge) {
    return Promise.reject('The native bridge is not available');
  }
  return bridge.invoke(name, args, options) as Promise<T>;
}
