import { lazy, type ComponentType } from 'react';

// A view whose module (with its style sheet and libraries) is fetched the first time it is
// rendered. Switch to it inside a transition: React then keeps the current screen until the
// chunk has arrived instead of showing the Suspense fallback.
export function lazyView<Props extends object>(load: () => Promise<ComponentType<Props>>) {
  return lazy(async () => ({ default: await load() }));
}
