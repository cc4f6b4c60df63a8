// The accounts view's load: the finance document, with an order given to every account
// that has none, each such account saved on its own.
import type { Account, Snapshot } from '../../lib/documents';
import { withLoadOrders } from '../../lib/accountOrder';
import { loadFinanceData, saveAccount } from '../../services/financeService';

export interface LoadedAccounts {
  accounts: Account[];
  snapshots: Snapshot[];
}

export async function loadAccounts(): Promise<LoadedAccounts> {
  const data = await loadFinanceData();
  const { accounts, numbered } = withLoadOrders(data.accounts);
  for (const account of numbered) {
    await saveAccount(account);
  }
  return { accounts, snapshots: data.snapshots };
}
