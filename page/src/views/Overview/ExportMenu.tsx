import { useEffect, useLayoutEffect, useRef } from 'react';

interface ExportMenuProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  // while an export runs its entries are disabled
  busy: boolean;
  onJsonBackup: () => void;
  onCsvExport: () => void;
}

// The button "Exportera ▾" and its menu. Escape and a press outside the drop-down close the
// menu; whenever it closes with the focus inside it, the focus goes back to the button.
export function ExportMenu({ open, onOpenChange, busy, onJsonBackup, onCsvExport }: ExportMenuProps) {
  const dropdown = useRef<HTMLDivElement>(null);
  const button = useRef<HTMLButtonElement>(null);

  useEffect(() => {
    if (!open) return;
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key !== 'Escape') return;
      event.preventDefault();
      onOpenChange(false);
      button.current?.focus();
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

  // An entry that had the focus is gone with the menu (after an export, say): the focus
  // would otherwise fall back to the page.
  const wasOpen = useRef(open);
  useLayoutEffect(() => {
    if (wasOpen.current && !open && document.activeElement === document.body) button.current?.focus();
    wasOpen.current = open;
  }, [open]);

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
      {open && (
        <div className="export-menu">
          <button type="button" disabled={busy} onClick={onJsonBackup}>
            JSON-backup
          </button>
          <button type="button" disabled={busy} onClick={onCsvExport}>
            CSV-export
          </button>
        </div>
      )}
    </div>
  );
}
