import clsx from 'clsx';
import type { Category } from '../../lib/documents';
import { nameOf, recordKeys, shownText } from '../../lib/fields';
import './categoryManager.css';

export interface NewCategory {
  name: string;
  type: Category['type'];
}

interface CategoryManagerProps {
  categories: Category[];
  newCategory: NewCategory;
  onChange: (newCategory: NewCategory) => void;
  onAdd: () => void;
  onDelete: (category: Category) => void;
  busy: boolean;
}

const SECTIONS: { type: Category['type']; title: string }[] = [
  { type: 'income', title: 'Inkomstkategorier' },
  { type: 'expense', title: 'Utgiftskategorier' },
];

function withKeys(categories: Category[]) {
  const keys = recordKeys(categories);
  return categories.map((category, index) => ({ category, key: keys[index] }));
}

export function CategoryManager({ categories, newCategory, onChange, onAdd, onDelete, busy }: CategoryManagerProps) {
  return (
    <div className="category-manager">
      {SECTIONS.map(({ type, title }) => (
        <div key={type} className="category-section">
          <h3>{title}</h3>
          <ul className="category-list">
            {withKeys(categories.filter((category) => category.type === type)).map(({ category, key }) => (
              <li key={key} className={clsx('category-item', type === 'expense' && 'expense')}>
                <span>{shownText(nameOf(category))}</span>
                <button
                  type="button"
                  className="delete-category-btn"
                  title="Ta bort"
                  aria-label={`Ta bort ${shownText(nameOf(category), 100)}`}
                  disabled={busy}
                  onClick={() => onDelete(category)}
                >
                  ×
                </button>
              </li>
            ))}
          </ul>
        </div>
      ))}
      <div className="add-category-form">
        <input
          type="text"
          placeholder="Ny kategori..."
          aria-label="Ny kategori..."
          value={newCategory.name}
          onChange={(event) => onChange({ ...newCategory, name: event.target.value })}
          onKeyDown={(event) => {
            if (event.key === 'Enter') onAdd();
          }}
        />
        <select
          aria-label="Typ"
          value={newCategory.type}
          onChange={(event) => onChange({ ...newCategory, type: event.target.value as Category['type'] })}
        >
          <option value="income">Inkomst</option>
          <option value="expense">Utgift</option>
        </select>
        <button type="button" disabled={busy || newCategory.name.trim() === ''} onClick={onAdd}>
          Lägg till
        </button>
      </div>
    </div>
  );
}
