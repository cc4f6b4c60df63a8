// List rules shared by both documents: replace-or-append, newest-first order, removal by id.

interface Identified {
  id: string;
}

interface Dated {
  date: string;
}

export function sameId<T extends Identified>(record: T): (item: T) => boolean {
  return (item) => item.id === record.id;
}

// The first matching record is replaced in its place; without one the record goes last.
export function replaceOrAppend<T>(list: readonly T[], record: T, matches: (item: T) => boolean): T[] {
  const index = list.findIndex(matches);
  return index < 0 ? list.concat([record]) : list.with(index, record);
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

export function withoutId<T extends Identified>(list: readonly T[], id: string): T[] {
  return list.filter((item) => item.id !== id);
}

// Dates compare as texts; the sort is stable, so equal dates keep their relative order.
export function sortNewestFirst<T extends Dated>(list: readonly T[]): T[] {
  return list.slice().sort((a, b) => (a.date < b.date ? 1 : a.date > b.date ? -1 : 0));
}
