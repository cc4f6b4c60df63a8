// The records of a profile's two documents, as the page holds them in memory.

export type AccountType = 'asset' | 'liability';
// Assets only: "cash" for bank and cash accounts, "equity" for securities.
export type AccountSubtype = 'cash' | 'equity';

export interface Account {
  id: string;
  name: string;
  type: AccountType;
  subtype?: AccountSubtype;
  // Position among the accounts of the same type; missing sorts as 0.
  order?: number;
  hidden?: boolean;
}

export interface SnapshotBalance {
  accountId: string;
  amount: number;
}

// A monthly balance check.
export interface Snapshot {
  id: string;
  date: string;
  balances: SnapshotBalance[];
}

export interface FinanceData {
  accounts: Account[];
  // Always empty in what the page writes, but carried along when read.
  balances: SnapshotBalance[];
  // Newest first.
  snapshots: Snapshot[];
}

export interface Transaction {
  id: string;
  date: string;
  // Below 0: money out; 0 or above: money in.
  amount: number;
  description: string;
  accountId: string;
  categoryId?: string;
  isTransfer?: boolean;
}

export interface Category {
  id: string;
  name: string;
  type: 'income' | 'expense';
}

export interface TransactionData {
  // The cash accounts of the finance document; never stored with the transactions.
  accounts: Account[];
  // Newest first.
  transactions: Transaction[];
  categories: Category[];
}

export const DEFAULT_CATEGORIES: readonly Category[] = [
  { id: 'cat-lon', name: 'Lön', type: 'income' },
  { id: 'cat-bidrag', name: 'Bidrag', type: 'income' },
  { id: 'cat-aterbetalning', name: 'Återbetalning', type: 'income' },
  { id: 'cat-ranta', name: 'Ränta', type: 'income' },
  { id: 'cat-ovrigt-income', name: 'Övrigt', type: 'income' },
  { id: 'cat-boende', name: 'Boende', type: 'expense' },
  { id: 'cat-mat', name: 'Mat', type: 'expense' },
  { id: 'cat-transport', name: 'Transport', type: 'expense' },
  { id: 'cat-noje', name: 'Nöje', type: 'expense' },
  { id: 'cat-klader', name: 'Kläder', type: 'expense' },
  { id: 'cat-halsa', name: 'Hälsa', type: 'expense' },
  { id: 'cat-ovrigt-expense', name: 'Övrigt', type: 'expense' },
];
