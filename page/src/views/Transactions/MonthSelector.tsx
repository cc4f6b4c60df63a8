import { formatMonthLabel } from '../../lib/months';

interface MonthSelectorProps {
  month: string;
  onStep: (step: number) => void;
}

export function MonthSelector({ month, onStep }: MonthSelectorProps) {
  return (
    <div className="month-selector">
      <button type="button" aria-label="Föregående månad" onClick={() => onStep(-1)}>
        ←
      </button>
      <span className="current-month">{formatMonthLabel(month)}</span>
      <button type="button" aria-label="Nästa månad" onClick={() => onStep(1)}>
        →
      </button>
    </div>
  );
}
