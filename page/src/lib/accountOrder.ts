// Where accounts stand among the accounts of their type: sorting, the orders given at load
// and to a new account, and moving one place up or down.
import type { Account, AccountType } from './documents';

const ACCOUNT_TYPES: readonly AccountType[] = ['asset', 'liability'];

export const orderOf = (account: Account): number => account.order ?? 0;

// The sort is stable, so equal orders keep the stored sequence.
export function sortByOrder(accounts: readonly Account[]): Account[] {
  return accounts.slice().sort((a, b) => orderOf(a) - orderOf(b));
}

export interface AccountTables {
  visible: Account[];
  hidden: Account[];
}

// Assets first, then liabilities, each by order; accounts of any other type are in neither.
export function accountTables(accounts: readonly Account[]): AccountTables {
  const table = (hidden: boolean) =>
    ACCOUNT_TYPES.flatMap((type) =>
      sortByOrder(accounts.filter((account) => account.type === type && (account.hidden === true) === hidden)),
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
// or from 0 when none of the type has one.
export function withLoadOrders(accounts: readonly Account[]): LoadOrders {
  const numberedFrom = new Map<Account, Account>();
  const numbered = ACCOUNT_TYPES.flatMap((type) => {
    const ofType = accounts.filter((account) => account.type === type);
    const given = ofType.flatMap((account) => (account.order === undefined ? [] : [account.order]));
    let next = (given.length === 0 ? -1 : Math.max(...given)) + 1;
    return ofType
      .filter((account) => account.order === undefined)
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
  return Math.max(0, ...accounts.filter((account) => account.type === type).map(orderOf)) + 1;
}

export type MoveDirection = 'up' | 'down';

// The two accounts to save, the moved one first, with their orders swapped; null when the
// account is at the end it moves towards or is not among the visible accounts of its type.
export function movedAccounts(
  accounts: readonly Account[],
  account: Account,
  direction: MoveDirection,
): [Account, Account] | null {
  const candidates = sortByOrder(accounts.filter((item) => item.type === account.type && item.hidden !== true));
  const index = candidates.findIndex((item) => item.id === account.id);
  const neighbour = candidates[direction === 'up' ? index - 1 : index + 1];
  if (index < 0 || neighbour === undefined) return null;
  const moved = candidates[index];
  return [
    { ...moved, order: orderOf(neighbour) },
    { ...neighbour, order: orderOf(moved) },
  ];
}
