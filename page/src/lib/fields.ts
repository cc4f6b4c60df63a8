// Reading the fields of records that a document written by an older build, by hand or by
// another program may hold in any shape. A field that is absent, null or of another type
// counts as empty: a text as "", an amount as no amount, a list as empty, a date as lying in no
// month. A list entry that is not an object is no record. The records themselves are never
// changed here, so that what is not edited is written back as it was read.

export function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

// The entries of a list that are records; null, numbers, texts and lists are skipped.
export function recordsIn<T>(list: unknown): T[] {
  if (!Array.isArray(list)) return [];
  return list.filter(isRecord) as T[];
}

function field(record: unknown, key: string): unknown {
  return isRecord(record) ? record[key] : undefined;
}

export function textOf(value: unknown): string {
  return typeof value === 'string' ? value : '';
}

// A finite number; NaN cannot be stored, and a text such as "100" is no amount.
export function amountOf(value: unknown): number | undefined {
  return typeof value === 'number' && Number.isFinite(value) ? value : undefined;
}

export function textField(record: unknown, key: string): string {
  return textOf(field(record, key));
}

export function amountField(record: unknown, key: string): number | undefined {
  return amountOf(field(record, key));
}

export function isTrue(record: unknown, key: string): boolean {
  return field(record, key) === true;
}

// An id that can name a record: a text that is not empty. A record without one is never
// matched to another by id: two missing ids are not the same id.
export function idOf(record: unknown): string | undefined {
  const id = field(record, 'id');
  return typeof id === 'string' && id !== '' ? id : undefined;
}

export function sameUsableId(a: unknown, b: unknown): boolean {
  const id = idOf(a);
  return id !== undefined && id === idOf(b);
}

// The named fields of the records of both documents.
export const dateOf = (record: unknown): string => textField(record, 'date');
export const nameOf = (record: unknown): string => textField(record, 'name');
export const descriptionOf = (record: unknown): string => textField(record, 'description');
export const accountIdOf = (record: unknown): string => textField(record, 'accountId');
// empty: not categorized
export const categoryIdOf = (record: unknown): string => textField(record, 'categoryId');
export const amountOfRecord = (record: unknown): number | undefined => amountField(record, 'amount');
export const isTransfer = (record: unknown): boolean => isTrue(record, 'isTransfer');
export const isHidden = (record: unknown): boolean => isTrue(record, 'hidden');
// The entries of a snapshot that are records.
export const balancesOf = <T>(snapshot: unknown): T[] => recordsIn<T>(field(snapshot, 'balances'));

// Longer texts are cut for display (never in storage): a text of megabytes would cost the
// layout of the view seconds.
export const SHOWN_TEXT_LENGTH = 3000;

export function shownText(value: unknown, length = SHOWN_TEXT_LENGTH): string {
  const text = textOf(value);
  if (text.length <= length) return text;
  // a pair of surrogates is never cut in two
  const code = text.charCodeAt(length - 1);
  const end = code >= 0xd800 && code <= 0xdbff ? length - 1 : length;
  return `${text.slice(0, end)}…`;
}

// Keys for the rows of a table of records: the id where it is usable and the first of its
// kind, else the row's place, so that two records never share a key.
export function recordKeys(records: readonly unknown[]): string[] {
  const seen = new Set<string>();
  return records.map((record, index) => {
    const id = idOf(record);
    if (id === undefined || seen.has(id)) return `@${index}`;
    seen.add(id);
    return `#${id}`;
  });
}

const LONE_SURROGATE = /[\ud800-\udbff](?![\udc00-\udfff])|(?<![\ud800-\udbff])[\udc00-\udfff]/g;

// Well-formed Unicode: a lone surrogate (half an emoji) becomes U+FFFD.
export function wellFormed(text: string): string {
  const check = (text as { isWellFormed?: () => boolean }).isWellFormed;
  if (typeof check === 'function' && check.call(text)) return text;
  const native = (text as { toWellFormed?: () => string }).toWellFormed;
  if (typeof native === 'function') return native.call(text);
  return text.replace(LONE_SURROGATE, '\ufffd');
}

const shownLists = new WeakMap<readonly unknown[], unknown[]>();

// Like recordsIn, for the lists a load hands the views: a list of records only is answered as
// it is, and the same list gives the same answer, so that a view sees an unchanged list as
// unchanged from one load to the next.
export function shownRecords<T>(list: readonly T[]): T[] {
  if (!Array.isArray(list)) return [];
  if (list.every(isRecord)) return list as T[];
  let shown = shownLists.get(list);
  if (!shown) {
    shown = list.filter(isRecord);
    shownLists.set(list, shown);
  }
  return shown as T[];
}

// A name on one line of its own (a pill, a choice, a chart's label, a date) shows at most this much.
export const SHORT_TEXT_LENGTH = 60;

// The records that a choice can name: those with a usable id, the first of each id.
export function usableRecords<T>(list: readonly T[]): T[] {
  const seen = new Set<string>();
  return recordsIn<T>(list).filter((record) => {
    const id = idOf(record);
    if (id === undefined || seen.has(id)) return false;
    seen.add(id);
    return true;
  });
}
