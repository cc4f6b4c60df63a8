// The suggestions over all loaded transactions: transaction id to suggested category id.
import { useEffect, useState } from 'react';
import type { Transaction } from '../../lib/documents';
import { suggestCategories } from '../../lib/categorySuggester';
import { useErrorReport } from '../../components/ErrorBoundary';

// Computed once for each loaded list, after the loaded rows are on screen: a large list takes
// a noticeable moment, a chosen category shows at once, and until the new map is ready the
// previous one serves.
export function useSuggestions(transactions: readonly Transaction[]): ReadonlyMap<string, string> {
  const [suggestions, setSuggestions] = useState<ReadonlyMap<string, string>>(() => new Map());
  // an error in the timer would otherwise vanish, and with it every later suggestion
  const report = useErrorReport();
  useEffect(() => {
    const timer = setTimeout(() => {
      try {
        setSuggestions(suggestCategories(transactions));
      } catch (error) {
        report(error);
      }
    }, 0);
    return () => clearTimeout(timer);
  }, [transactions, report]);
  return suggestions;
}
