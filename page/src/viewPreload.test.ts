import { afterEach, describe, expect, it, vi } from 'vitest';
import { forgetPreloaded, preloadView, takePreloaded } from './viewPreload';

afterEach(() => {
  forgetPreloaded();
  vi.useRealTimers();
});

const later = <T,>(value: T, ms: number) => () => new Promise<T>((resolve) => setTimeout(() => resolve(value), ms));

describe('preloadView', () => {
  it('hands what it read to the first render of that view, once', async () => {
    expect(await preloadView('accounts', async () => ['konto'])).toBe(true);
    expect(takePreloaded('overview')).toBeUndefined();
    expect(takePreloaded('accounts')).toEqual(['konto']);
    expect(takePreloaded('accounts')).toBeUndefined();
  });

  it.each([
    ['a failed read', () => Promise.reject(new Error('Decryption failed'))],
    ['a read slower than the wait', later('sent', 50)],
  ])('hands nothing after %s', async (_case, load) => {
    expect(await preloadView('settings', load, 10)).toBe(true);
    await new Promise((resolve) => setTimeout(resolve, 60));
    expect(takePreloaded('settings')).toBeUndefined();
  });

  it('gives way to a later preload and to forgetting', async () => {
    const first = preloadView('accounts', later('old', 20));
    const second = preloadView('settings', later('new', 5));
    expect(await second).toBe(true);
    expect(await first).toBe(false);
    expect(takePreloaded('accounts')).toBeUndefined();
    expect(takePreloaded('settings')).toBe('new');

    const third = preloadView('overview', later('document', 5));
    forgetPreloaded();
    expect(await third).toBe(false);
    expect(takePreloaded('overview')).toBeUndefined();
  });
});
