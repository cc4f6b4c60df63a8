import { useState } from 'react';
import { getCurrentMonth, monthOfLatest, shiftMonth } from '../../lib/months';

// The month whose rows the view shows: this month at first, stepped by the month selector.
export function useShownMonth() {
  const [month, setMonth] = useState(getCurrentMonth);
  const step = (step: number) => setMonth((current) => shiftMonth(current, step));
  // the month of the newest of the dates, if any is a date
  const showLatestOf = (dates: readonly string[]) => {
    const latest = monthOfLatest(dates);
    if (latest !== undefined) setMonth(latest);
  };
  return { month, step, showLatestOf };
}
