// List rules shared by both documents: replace-or-append, newest-first order, removal by id.
// Lists read from a document may hold entries of any shape; such entries stay where they are.
import { dateOf, idOf, sameUsableId } from './fields';

interface Identified {
  id: string;
}

interface Dated {
  date: string;
}

// Only a usable id matches: a record without one is never taken for another.
export function sameId<T extends Identified>(record: T): (item: T) => boolean {
  return (item) => sameUsableId(item, record);
}

// The first matching record is replaced in its place; without one the record goes last.
export function replaceOrAppend<T>(list: readonly T[], record: T, matches: (item: T) => boolean): T[] {
  const index = list.findIndex(matches);
  return index < 0 ? list.concat([record]) : list.with(index, record);
}

// Many records at once, in one pass over each list: each record is combined with the first item
// of its key, in that item's place, or appended when there is none; a later record of one key
// is combined with what the earlier one left.
export function mergeByKey<T, R, K>(
  list: readonly T[],
  records: Iterable<R>,
  keyOf: (entry: T | R) => K,
  combine: (stored: T | undefined, record: R) => T,
): T[] {
  const merged = list.slice();
  const indexByKey = new Map<K, number>();
  merged.forEach((item, index) => {
    const key = keyOf(item);
    if (!indexByKey.has(key)) indexByKey.set(key, index);
  });
  for (const record of records) {
    const key = keyOf(record);
    const index = indexByKey.get(key);
    if (index === undefined) {
      indexByKey.set(key, merged.length);
      merged.push(combine(undefined, record));
    } else {
      merged[index] = combine(merged[index], record);
    }
  }
  return merged;
}

// Like replaceOrAppend, but a missing record is an error with the given message.
export function replaceExisting<T>(
  list: readonly T[],
  record: T,
  matches: (item: T) => boolean,
  missingMessage: string,
): T[] {
  const index = list.findIndex(matches);
  if (index < 0) {
    throw new Error(missingMessage);
  }
  return list.with(index, record);
}

// An id that is not usable removes nothing.
export function withoutId<T extends Identified>(list: readonly T[], id: string): T[] {
  if (idOf({ id }) === undefined) return list.slice();
  return list.filter((item) => idOf(item) !== id);
}

// Dates compare as texts; the sort is stable, so equal dates keep their relative order. An entry
// without a date text sorts as the empty date, after every dated one.
export function sortNewestFirst<T extends Dated>(list: readonly T[]): T[] {
  return list.slice().sort((a, b) => {
    const [x, y] = [dateOf(a), dateOf(b)];
    return x < y ? 1 : x > y ? -1 : 0;
  });
}
