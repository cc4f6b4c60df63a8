import { useEffect, useState } from 'react';
import { hasPassword } from '../../services/financeService';

// One has_password call after the other, in list order; a failed call counts as unprotected.
async function fetchLockStates(users: string[], isStale: () => boolean): Promise<Map<string, boolean>> {
  const locks = new Map<string, boolean>();
  for (const name of users) {
    if (isStale()) break;
    let locked = false;
    try {
      locked = (await hasPassword(name)) === true;
    } catch {
      // shown as unprotected; the profile opens without a prompt
    }
    locks.set(name, locked);
  }
  return locks;
}

// The lock states of exactly this list, or null while its answers are outstanding.
export function useLockStates(users: string[]): ReadonlyMap<string, boolean> | null {
  const [computed, setComputed] = useState<{ users: string[]; locks: Map<string, boolean> } | null>(null);

  useEffect(() => {
    let stale = false;
    // It never rejects: a failed call counts as unprotected.
    void fetchLockStates(users, () => stale).then((locks) => {
      if (!stale) setComputed({ users, locks });
    });
    return () => {
      stale = true;
    };
  }, [users]);

  return computed !== null && computed.users === users ? computed.locks : null;
}
