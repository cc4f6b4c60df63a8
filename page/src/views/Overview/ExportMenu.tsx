import { useEffect, useRef, type RefObject } from 'react';
import { useReturnFocus } from '../../hooks/useReturnFocus';

interface ExportEntriesProps {
  // while an export runs its entries are disabled
  busy: boolean;
  onJsonBackup: () => void;
  onCsvExport: () => void;
}

interface ExportMenuProps extends ExportEntriesProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
}

// The button "Exportera ▾" and its menu. Escape and a press outside the drop-down close the
// menu; whenever it closes with the focus inside it, the focus goes back to the button.
export function ExportMenu({ open, onOpenChange, ...entries }: ExportMenuProps) {
  const dropdown = useRef<HTMLDivElement>(null);
  const button = useRef<HTMLButtonElement>(null);

  useEffect(() => {
    if (!open) return;
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key !== 'Escape') return;
      event.preventDefault();
      onOpenChange(false);
    };
    const onPressOutside = (event: MouseEvent) => {
      if (!dropdown.current?.contains(event.target as Node)) onOpenChange(false);
    };
    document.addEventListener('keydown', onKeyDown);
    document.addEventListener('mousedown', onPressOutside, true);
    return () => {
      document.removeEventListener('keydown', onKeyDown);
      document.removeEventListener('mousedown', onPressOutside, true);
    };
  }, [open, onOpenChange]);

  return (
    <div className="export-dropdown" ref={dropdown}>
      <button
        ref={button}
        type="button"
        className="export-btn"
        title="Exportera data"
        aria-expanded={open}
        onClick={() => onOpenChange(!open)}
      >
        Exportera ▾
      </button>
      {open && <ExportEntries opener={button} {...entries} />}
    </div>
  );
}

// The menu, which exists only while it is open.
function ExportEntries({ opener, busy, onJsonBackup, onCsvExport }: ExportEntriesProps & { opener: RefObject<HTMLButtonElement | null> }) {
  const menu = useRef<HTMLDivElement>(null);
  useReturnFocus(menu, () => opener.current);
  return (
    <div className="export-menu" ref={menu}>
      <button type="button" disabled={busy} onClick={onJsonBackup}>
        JSON-backup
      </button>
      <button type="button" disabled={busy} onClick={onCsvExport}>
        CSV-export
      </button>
    </div>
  );
}
