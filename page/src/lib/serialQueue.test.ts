import { describe, expect, it } from 'vitest';
import { createSerialQueue } from './serialQueue';

function deferred() {
  let resolve!: () => void;
  let reject!: (reason: unknown) => void;
  const promise = new Promise<void>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

// Lets every pending promise callback run.
const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

describe('createSerialQueue', () => {
  it('starts a task of the same key only after the one before it has finished', async () => {
    const run = createSerialQueue();
    const events: string[] = [];
    const first = deferred();
    const a = run('anna', async () => {
      events.push('a starts');
      await first.promise;
      events.push('a ends');
      return 'a';
    });
    const b = run('anna', async () => {
      events.push('b starts');
      return 'b';
    });
    await settle();
    expect(events).toEqual(['a starts']);
    first.resolve();
    await expect(Promise.all([a, b])).resolves.toEqual(['a', 'b']);
    expect(events).toEqual(['a starts', 'a ends', 'b starts']);
  });

  it('runs the next task after one that failed, and rejects only the failed one', async () => {
    const run = createSerialQueue();
    const first = deferred();
    const failing = run('anna', () => first.promise);
    const next = run('anna', async () => 'ran');
    first.reject('Incorrect password');
    await expect(failing).rejects.toBe('Incorrect password');
    await expect(next).resolves.toBe('ran');
  });

  it('does not hold up a task of another key', async () => {
    const run = createSerialQueue();
    const blocked = deferred();
    void run('anna', () => blocked.promise);
    await expect(run('bertil', async () => 'free')).resolves.toBe('free');
    blocked.resolve();
  });
});
