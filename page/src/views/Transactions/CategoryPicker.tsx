import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import clsx from 'clsx';
import { useReturnFocus } from '../../hooks/useReturnFocus';
import type { Category, Transaction } from '../../lib/documents';
import { pickerEntries, pickerPlacement, type PickerPosition } from '../../lib/categoryPicker';
import { categoryIdOf, idOf, nameOf, shownText } from '../../lib/fields';
import './categoryPicker.css';

interface CategoryPickerProps {
  transaction: Transaction;
  categories: readonly Category[];
  categoriesById: ReadonlyMap<string, Category>;
  suggestions: ReadonlyMap<string, string>;
  position: PickerPosition;
  // the button that opened the picker takes the focus back when it closes
  opener: HTMLElement;
  busy: boolean;
  onChooseCategory: (categoryId: string) => void;
  onToggleTransfer: () => void;
  onClear: () => void;
  onClose: () => void;
}

export function CategoryPicker({
  transaction,
  categories,
  categoriesById,
  suggestions,
  position,
  opener,
  busy,
  onChooseCategory,
  onToggleTransfer,
  onClear,
  onClose,
}: CategoryPickerProps) {
  const popup = useRef<HTMLDivElement>(null);
  const entries = pickerEntries(transaction, categories, categoriesById, suggestions);
  const [placement, setPlacement] = useState({ top: position.top, left: position.left });

  // Measured before the first paint, so a popup that must move never shows in the wrong place.
  useLayoutEffect(() => {
    const size = popup.current!.getBoundingClientRect();
    const view = { width: window.innerWidth, height: window.innerHeight };
    setPlacement(pickerPlacement(position, size, opener.getBoundingClientRect().top, view));
  }, [position, opener]);

  useEffect(() => {
    popup.current?.querySelector<HTMLElement>('.category-pill')?.focus();
  }, []);
  useReturnFocus(popup, () => opener);

  // the offered categories all have a usable id, and each is offered once
  const pill = (category: Category, variant?: string) => (
    <button
      key={idOf(category)}
      type="button"
      className={clsx('category-pill', variant, categoryIdOf(transaction) === idOf(category) && 'active')}
      disabled={busy}
      onClick={() => onChooseCategory(category.id)}
    >
      {shownText(nameOf(category))}
    </button>
  );

  return (
    <>
      <div className="category-picker-backdrop" onClick={onClose} />
      <div
        ref={popup}
        className="category-picker-popup fixed"
        role="dialog"
        aria-label="Välj kategori"
        style={{ top: placement.top, left: placement.left, minWidth: position.width }}
        onKeyDown={(event) => {
          if (event.key === 'Escape') onClose();
        }}
      >
        <div className="category-picker-header">
          <span>Välj kategori</span>
          <button type="button" className="category-picker-close" aria-label="Stäng" onClick={onClose}>
            ×
          </button>
        </div>
        {entries.suggestion && (
          <div className="category-picker-section">
            <div className="category-picker-label">Förslag</div>
            <div className="category-pills">{pill(entries.suggestion, 'suggested')}</div>
          </div>
        )}
        <div className="category-picker-section">
          <div className="category-picker-label">{entries.categoriesLabel}</div>
          <div className="category-pills">{entries.categories.map((category) => pill(category))}</div>
        </div>
        <div className="category-picker-section">
          <div className="category-picker-label">Övrigt</div>
          <div className="category-pills">
            <button
              type="button"
              className={clsx('category-pill', 'internal', transaction.isTransfer === true && 'active')}
              disabled={busy}
              onClick={onToggleTransfer}
            >
              Intern överföring
            </button>
            {entries.clearOffered && (
              <button type="button" className="category-pill clear" disabled={busy} onClick={onClear}>
                Rensa
              </button>
            )}
          </div>
        </div>
      </div>
    </>
  );
}
