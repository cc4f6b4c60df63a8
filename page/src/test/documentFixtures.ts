// Records and document texts for tests.
import type { Snapshot } from '../lib/documents';
import { installRecordingBridge, type Answer } from './recordingBridge';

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

// A bridge over a profile's two stored documents that keeps what is written to them; `stored`
// holds the texts as they are now. Further answers may be given.
export function installProfileBridge(texts: { finance: string; transactions: string }, answers: Record<string, Answer> = {}) {
  const stored = { ...texts };
  const bridge = installRecordingBridge({
    read_finance_data: () => stored.finance,
    write_finance_data: (args: Record<string, unknown>) => {
      stored.finance = args.data as string;
      return null;
    },
    read_transaction_data: () => stored.transactions,
    write_transaction_data: (args: Record<string, unknown>) => {
      stored.transactions = args.data as string;
      return null;
    },
    ...answers,
  });
  return { bridge, stored };
}
