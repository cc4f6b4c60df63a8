import { useEffect, useRef, type FocusEvent, type KeyboardEvent } from 'react';
import { DATE_FIELD } from '../../lib/overviewColumns';

interface CellEditorProps {
  field: string;
  text: string;
  onTextChange: (text: string) => void;
  onKeyDown: (event: KeyboardEvent<HTMLInputElement>) => void;
  onBlur: (event: FocusEvent<HTMLInputElement>) => void;
}

// The input of the open cell: focused with its whole text selected as soon as it is shown. The
// table scrolls the cell into view itself, clear of its sticky header rows and date column.
export function CellEditor({ field, text, onTextChange, onKeyDown, onBlur }: CellEditorProps) {
  const input = useRef<HTMLInputElement>(null);
  useEffect(() => {
    input.current?.focus({ preventScroll: true });
    input.current?.select();
  }, []);
  const isDate = field === DATE_FIELD;
  const placeholder = isDate ? 'yyyy-mm-dd' : '0';
  return (
    <input
      ref={input}
      className="cell-input"
      type={isDate ? 'text' : 'number'}
      placeholder={placeholder}
      aria-label={placeholder}
      value={text}
      onChange={(event) => onTextChange(event.target.value)}
      onKeyDown={onKeyDown}
      onBlur={onBlur}
    />
  );
}
