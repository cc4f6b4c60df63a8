import { formatMonthLabel } from '../../lib/months';

// In place of the table for a month without rows to show.
export function EmptyMonth({ month }: { month: string }) {
  return (
    <div className="empty-state">
      <p>{`Inga transaktioner för ${formatMonthLabel(month)}.`}</p>
      <p>Klicka på "Importera" för att importera transaktioner från din bank.</p>
    </div>
  );
}
