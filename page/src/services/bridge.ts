// The page's one way to the native side: window.__fickel.invoke, injected by the shell.
import { isRecord, wellFormed } from '../lib/fields';

// With the option { withKind: true } a failure rejects with { text, kind } (kind null for the
// failures the page does not tell apart) instead of the text alone.
type Invoke = (name: string, args: Record<string, unknown>, options?: unknown) => Promise<unknown>;

declare global {
  interface Window {
    __fickel?: { invoke: Invoke };
  }
}

// The failures the page tells apart. The native side sends the kind beside the error text, so
// that no page code reads the text to learn what failed.
const FAILURE_KINDS = ['wrong_password'] as const;
export type FailureKind = (typeof FAILURE_KINDS)[number];

const isFailureKind = (kind: unknown): kind is FailureKind => FAILURE_KINDS.some((known) => known === kind);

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

// The kind of a command's failure, or null when the command succeeded. A failure without a kind
// rejects with its error text, as invokeCommand does.
export async function failureKindOf(name: string, args: Record<string, unknown>): Promise<FailureKind | null> {
  try {
    await invokeCommand(name, args, { withKind: true });
    return null;
  } catch (failure) {
    if (isRecord(failure) && typeof failure.text === 'string') {
      if (isFailureKind(failure.kind)) return failure.kind;
      throw failure.text;
    }
    throw failure;
  }
}
