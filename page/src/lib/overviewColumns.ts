// Which columns the overview table has, how its first header row spans them, and the order in
// which the cell editor moves along a row.
import { sortByOrder } from './accountOrder';
import type { Account } from './documents';
import { idOf, isHidden, recordsIn } from './fields';

export const DATE_FIELD = 'date';

export interface OverviewColumns {
  // visible accounts of each type, by `order`
  assets: Account[];
  liabilities: Account[];
  // an "Övrigt" column of a type exists when an account of that type is hidden
  hiddenAssetColumn: boolean;
  hiddenLiabilityColumn: boolean;
  // "Värdepapper" exists when any asset, hidden or not, is equity
  equityColumn: boolean;
  // spans of "Tillgångar", "Skulder" and "Totalt" in the first header row; 0 leaves a header out
  assetSpan: number;
  liabilitySpan: number;
  totalsSpan: number;
  // the editable fields of a row in table order: the date, then the visible account ids; an
  // account without a usable id, or with the id of one before it, has no editable cells
  editableFields: string[];
}

// The account whose cells edit the entry of its id: the first of the id among the columns.
export function editableAccountIds(accounts: readonly Account[]): Set<string> {
  const ids = new Set<string>();
  const taken = new Set<string>();
  for (const account of accounts) {
    const id = idOf(account);
    // "date" is the date's field, never an account's
    if (id === undefined || id === DATE_FIELD) continue;
    if (!taken.has(id)) ids.add(id);
    taken.add(id);
  }
  return ids;
}

export function overviewColumns(accounts: readonly Account[]): OverviewColumns {
  const records = recordsIn<Account>(accounts);
  const ofType = (type: Account['type']) => records.filter((account) => account.type === type);
  const assetAccounts = ofType('asset');
  const liabilityAccounts = ofType('liability');
  const assets = sortByOrder(assetAccounts.filter((account) => !isHidden(account)));
  const liabilities = sortByOrder(liabilityAccounts.filter((account) => !isHidden(account)));
  const hiddenAssetColumn = assetAccounts.some(isHidden);
  const hiddenLiabilityColumn = liabilityAccounts.some(isHidden);
  const editable = [...assets, ...liabilities];
  const editableIds = editableAccountIds(editable);
  const equityColumn = assetAccounts.some((account) => account.subtype === 'equity');
  return {
    assets,
    liabilities,
    hiddenAssetColumn,
    hiddenLiabilityColumn,
    equityColumn,
    assetSpan: assets.length + (hiddenAssetColumn ? 1 : 0),
    liabilitySpan: liabilities.length + (hiddenLiabilityColumn ? 1 : 0),
    totalsSpan: equityColumn ? 4 : 3,
    editableFields: [DATE_FIELD, ...editableIds],
  };
}

// How many rows back the long change and the cards' third lines compare: at most a year.
// It is 0 or below for fewer than two snapshots.
export function longChangeSpan(snapshotCount: number): number {
  return Math.min(snapshotCount - 1, 12);
}

export function longChangeHeader(span: number): string {
  return span > 0 && span < 12 ? `${span} månadsförändr.` : 'Årsförändr.';
}
