// Records and document texts for tests.
import type { Snapshot } from '../lib/documents';

// A snapshot with the given amounts by account id.
export const snapshot = (id: string, date: string, amounts: Record<string, number> = {}): Snapshot => ({
  id,
  date,
  balances: Object.entries(amounts).map(([accountId, amount]) => ({ accountId, amount })),
});

// A stored document as the native side answers it: the compact envelope.
export function storedDocument(content: unknown): string {
  return JSON.stringify({ version: 1, data: content });
}

// The content of an enveloped document text, as a write command sends it; tests read it as they wrote it.
// eslint-disable-next-line @typescript-eslint/no-explicit-any
export function contentOf(text: unknown): any {
  return JSON.parse(text as string).data;
}

// Answers for a read and a write command that keep the text last written, so that a test can
// run several operations one after another against one document.
export function documentSlot(initialText: string) {
  let text = initialText;
  return {
    read: () => text,
    write: (args: Record<string, unknown>) => {
      text = args.data as string;
      return null;
    },
    content: () => contentOf(text),
  };
}
