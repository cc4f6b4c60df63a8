interface TransactionsHeaderProps {
  onToggleCategories: () => void;
  onAdd: () => void;
  onImport: () => void;
}

// The view's heading and its actions.
export function TransactionsHeader({ onToggleCategories, onAdd, onImport }: TransactionsHeaderProps) {
  return (
    <div className="transactions-header">
      <h1>Transaktioner</h1>
      <div className="header-actions">
        <button type="button" className="category-btn" onClick={onToggleCategories}>
          Kategorier
        </button>
        <button type="button" className="add-btn" onClick={onAdd}>
          Lägg till
        </button>
        <button type="button" className="import-btn" onClick={onImport}>
          Importera
        </button>
      </div>
    </div>
  );
}
