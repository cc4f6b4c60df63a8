// The page's one way to the native side: window.__fickel.invoke, injected by the shell.
import { isRecord, wellFormed } from '../lib/fields';

type Invoke = (name: string, args: Record<string, unknown>, options?: unknown) => Promise<unknown>;

declare global {
  interface Window {
    __fickel?: { invoke: Invoke };
  }
}

// Every text handed to the native side is well-formed Unicode: a lone surrogate (half an emoji
// pasted into a name) becomes U+FFFD rather than an escape that the native side refuses.
function wellFormedArgs(value: unknown): unknown {
  if (typeof value === 'string') return wellFormed(value);
  if (Array.isArray(value)) return value.map(wellFormedArgs);
  if (isRecord(value)) {
    return Object.fromEntries(Object.entries(value).map(([key, member]) => [wellFormed(key), wellFormedArgs(member)]));
  }
  return value;
}

// Resolves with the command's decoded answer; rejects with its error text, a plain string.
export function invokeCommand<T>(name: string, args: Record<string, unknown> = {}, options?: unknown): Promise<T> {
  const bridge = window.__fickel;
  if (!bridge) {
    return Promise.reject('The native bridge is not available');
  }
  return bridge.invoke(name, wellFormedArgs(args) as Record<string, unknown>, options) as Promise<T>;
}
