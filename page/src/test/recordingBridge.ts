// A stand-in for the shell's command bridge in tests: it answers what the test gives for each
// command name and records every call. A command the test gave no answer for is rejected.
import type { FailureKind } from '../services/bridge';
import { isRecord } from '../lib/fields';

export interface RecordedCall {
  name: string;
  args: Record<string, unknown>;
}

// A fixed answer, or a function of the call's arguments; a function that throws rejects the call
// with what it threw, as the native side rejects with its error text.
export type Answer = unknown | ((args: Record<string, unknown>) => unknown);

export interface RecordingBridge {
  calls: RecordedCall[];
  argsOf(name: string): Record<string, unknown>[];
}

export function installRecordingBridge(answers: Record<string, Answer>): RecordingBridge {
  const calls: RecordedCall[] = [];
  window.__fickel = {
    invoke: async (name, args, options) => {
      calls.push({ name, args });
      if (!(name in answers)) {
        throw `no answer given for ${name}`;
      }
      const answer = answers[name];
      try {
        return typeof answer === 'function' ? answer(args) : answer;
      } catch (thrown) {
        throw rejection(thrown, isRecord(options) && options.withKind === true);
      }
    },
  };
  return {
    calls,
    argsOf: (name) => calls.filter((call) => call.name === name).map((call) => call.args),
  };
}

export function removeRecordingBridge(): void {
  delete window.__fickel;
}

// What failWith throws for a failure the native side gives a kind.
class KindedFailure {
  constructor(
    readonly text: string,
    readonly kind: FailureKind,
  ) {}
}

// As the shell's bridge rejects: with the error text, or with { text, kind } when asked for the kind.
function rejection(thrown: unknown, withKind: boolean): unknown {
  if (thrown instanceof KindedFailure) return withKind ? { text: thrown.text, kind: thrown.kind } : thrown.text;
  return withKind && typeof thrown === 'string' ? { text: thrown, kind: null } : thrown;
}

// The rejection a command with this error text gives, and the kind beside it for the failures the
// page tells apart.
export function failWith(errorText: string, kind?: FailureKind): () => never {
  return () => {
    throw kind === undefined ? errorText : new KindedFailure(errorText, kind);
  };
}
