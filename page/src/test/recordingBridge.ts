// A stand-in for the shell's command bridge in tests: it answers what the test gives for each
// command name and records every call. A command the test gave no answer for is rejected.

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
    invoke: async (name, args) => {
      calls.push({ name, args });
      if (!(name in answers)) {
        throw `no answer given for ${name}`;
      }
      const answer = answers[name];
      return typeof answer === 'function' ? answer(args) : answer;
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

// The rejection a command with this error text gives.
export function failWith(errorText: string): () => never {
  return () => {
    throw errorText;
  };
}
