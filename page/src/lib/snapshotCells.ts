// What an overview cell's editor starts with, and the change that its typed text makes.
import type { Snapshot } from './documents';
import { DATE_FIELD } from './overviewColumns';
import { snapshotAmount } from './snapshotTotals';
import { accountIdOf, dateOf, isRecord } from './fields';

// The date, or the amount as the shortest text that reads back to it ("0" without an entry).
export function cellEditText(snapshot: Snapshot, field: string): string {
  return field === DATE_FIELD ? dateOf(snapshot) : String(snapshotAmount(snapshot, field) ?? 0);
}

export type CellChange =
  | { ok: true; change: (snapshot: Snapshot) => Snapshot }
  | { ok: false; message: string };

// The shape only; a month 13 or a date another snapshot has is accepted.
const DATE_SHAPE = /^\d{4}-\d{2}-\d{2}$/;

// An empty field is no amount, and neither is one too large to store as a JSON number.
function parseAmount(text: string): number | undefined {
  if (text.trim() === '') return undefined;
  const amount = Number(text);
  return Number.isFinite(amount) ? amount : undefined;
}

// The first entry of the account takes the new amount in its place and any later entry of the
// account goes, so that the amount shown is the one typed; without one it is appended. Entries
// of other accounts and of any other shape stay; balances that are no list become a list of the one entry.
function withAmount(snapshot: Snapshot, accountId: string, amount: number): Snapshot {
  const stored: unknown[] = Array.isArray(snapshot.balances) ? snapshot.balances : [];
  const ofAccount = (balance: unknown) => isRecord(balance) && accountIdOf(balance) === accountId;
  const index = stored.findIndex(ofAccount);
  const entry = { accountId, amount };
  const balances = (
    index < 0 ? [...stored, entry] : stored.filter((balance, i) => i <= index || !ofAccount(balance)).with(index, entry)
  ) as Snapshot['balances'];
  return { ...snapshot, balances };
}

export function cellChange(field: string, text: string): CellChange {
  if (field === DATE_FIELD) {
    if (!DATE_SHAPE.test(text)) return { ok: false, message: 'Ogiltigt datumformat. Använd yyyy-mm-dd' };
    return { ok: true, change: (snapshot) => ({ ...snapshot, date: text }) };
  }
  const amount = parseAmount(text);
  if (amount === undefined) return { ok: false, message: 'Ogiltigt belopp' };
  return { ok: true, change: (snapshot) => withAmount(snapshot, field, amount) };
}
