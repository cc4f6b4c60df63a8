// Where accounts stand among the accounts of their type: sorting, the orders given at load
// and to a new account, and moving one place up or down.
import type { Account, AccountType } from './documents';
import { amountOf, idOf, isHidden, recordsIn, sameUsableId } from './fields';

const ACCOUNT_TYPES: readonly AccountType[] = ['asset', 'liability'];

// An order that is not a number (a text, null) sorts as a missing one.
export const orderOf = (account: Account): number => amountOf(account.order) ?? 0;

// The sort is stable, so equal orders keep the stored sequence.
export function sortByOrder(accounts: readonly Account[]): Account[] {
  return accounts.slice().sort((a, b) => orderOf(a) - orderOf(b));
}

export interface AccountTables {
  visible: Account[];
  hidden: Account[];
}

// Assets first, then liabilities, each by order; accounts of any other type are in neither,
// and neither are entries that are no records.
export function accountTables(accounts: readonly Account[]): AccountTables {
  const records = recordsIn<Account>(accounts);
  const table = (hidden: boolean) =>
    ACCOUNT_TYPES.flatMap((type) =>
      sortByOrder(records.filter((account) => account.type === type && isHidden(account) === hidden)),
    );
  return { visible: table(false), hidden: table(true) };
}

export interface LoadOrders {
  // every account in stored sequence, those without an order now holding one
  accounts: Account[];
  // the accounts that got an order: the assets, then the liabilities, each in stored sequence
  numbered: Account[];
}

// Accounts without an order go after the largest order of their type (hidden ones counted),
// or from 0 when none of the type has one. Only an account that its id names alone can be saved
// on its own: one without a usable id, or sharing it, keeps having none.
export function withLoadOrders(accounts: readonly Account[]): LoadOrders {
  const numberedFrom = new Map<Account, Account>();
  const records = recordsIn<Account>(accounts);
  const idCounts = new Map<string, number>();
  for (const account of records) {
    const id = idOf(account);
    if (id !== undefined) idCounts.set(id, (idCounts.get(id) ?? 0) + 1);
  }
  const savable = (account: Account) => idCounts.get(idOf(account) ?? '') === 1;
  const numbered = ACCOUNT_TYPES.flatMap((type) => {
    const ofType = records.filter((account) => account.type === type);
    let largest = -1;
    let given = false;
    for (const account of ofType) {
      const order = amountOf(account.order);
      if (order === undefined) continue;
      largest = given ? Math.max(largest, order) : order;
      given = true;
    }
    let next = largest + 1;
    return ofType
      .filter((account) => account.order === undefined && savable(account))
      .map((account) => {
        const withOrder = { ...account, order: next++ };
        numberedFrom.set(account, withOrder);
        return withOrder;
      });
  });
  return { accounts: accounts.map((account) => numberedFrom.get(account) ?? account), numbered };
}

// One more than the largest order of the type, counting a missing order as 0; at least 1.
export function nextOrder(accounts: readonly Account[], type: AccountType): number {
  let largest = 0;
  for (const account of recordsIn<Account>(accounts)) {
    if (account.type === type) largest = Math.max(largest, orderOf(account));
  }
  return largest + 1;
}

export type MoveDirection = 'up' | 'down';

// The two accounts to save, the moved one first, with their orders swapped; null when the
// account is at the end it moves towards or is not among the visible accounts of its type.
export function movedAccounts(
  accounts: readonly Account[],
  account: Account,
  direction: MoveDirection,
): [Account, Account] | null {
  const candidates = sortByOrder(
    recordsIn<Account>(accounts).filter((item) => item.type === account.type && !isHidden(item)),
  );
  const index = candidates.findIndex((item) => sameUsableId(item, account));
  const neighbour = candidates[direction === 'up' ? index - 1 : index + 1];
  if (index < 0 || neighbour === undefined) return null;
  const moved = candidates[index];
  return [
    { ...moved, order: orderOf(neighbour) },
    { ...neighbour, order: orderOf(moved) },
  ];
}
