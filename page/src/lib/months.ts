// Month texts (year-month, as 2025-01) and the local calendar date they are stepped in.

const MONTH_NAMES = [
  'januari',
  'februari',
  'mars',
  'april',
  'maj',
  'juni',
  'juli',
  'augusti',
  'september',
  'oktober',
  'november',
  'december',
];

const pad = (value: number, width: number) => String(value).padStart(width, '0');

// Snapshots are dated on the 5th of their month.
export function snapshotDateOf(year: number, month: number): string {
  return `${pad(year, 4)}-${pad(month, 2)}-05`;
}

function monthText(date: Date): string {
  return `${pad(date.getFullYear(), 4)}-${pad(date.getMonth() + 1, 2)}`;
}

export function getCurrentMonth(now: Date = new Date()): string {
  return monthText(now);
}

// The first day of the month in the local calendar, moved by `step` months with the carry into the year.
export function shiftMonth(month: string, step: number): string {
  const [year, monthNumber] = month.split('-').map(Number);
  return monthText(new Date(year, monthNumber - 1 + step, 1));
}

const STARTS_WITH_MONTH = /^\d{4}-\d{2}/;

// The month of the latest date, as dates compare as text; none when no date begins with a month.
export function monthOfLatest(dates: readonly string[]): string | undefined {
  let latest: string | undefined;
  for (const date of dates) {
    if (STARTS_WITH_MONTH.test(date) && (latest === undefined || date > latest)) latest = date;
  }
  return latest?.slice(0, 7);
}

export function formatMonthLabel(month: string): string {
  const [year, monthNumber] = month.split('-');
  return `${MONTH_NAMES[Number(monthNumber) - 1]} ${year}`;
}

// Today in the local calendar as year-month-day: just after midnight the UTC date is still yesterday.
export function localDateText(now: Date = new Date()): string {
  return `${monthText(now)}-${pad(now.getDate(), 2)}`;
}
