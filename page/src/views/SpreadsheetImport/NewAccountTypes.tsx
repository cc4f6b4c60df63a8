import type { AccountSubtype, AccountType } from '../../lib/documents';
import type { AccountChoices } from '../../lib/spreadsheetImport';

interface NewAccountTypesProps {
  names: string[];
  choices: AccountChoices;
  onTypeChange: (name: string, type: AccountType) => void;
  onSubtypeChange: (name: string, subtype: AccountSubtype) => void;
}

export function NewAccountTypes({ names, choices, onTypeChange, onSubtypeChange }: NewAccountTypesProps) {
  return (
    <div className="account-type-section">
      <h3>Välj kontotyp för nya konton:</h3>
      <div className="account-type-selection">
        {names.map((name) => {
          const type = choices.types.get(name) ?? 'asset';
          return (
            <div className="account-type-row" key={name}>
              <span className="account-name-label">{name}:</span>
              <select
                className="account-type-select"
                aria-label={`Kontotyp för ${name}`}
                value={type}
                onChange={(event) => onTypeChange(name, event.target.value as AccountType)}
              >
                <option value="asset">Tillgång</option>
                <option value="liability">Skuld</option>
              </select>
              {type === 'asset' && (
                <select
                  className="account-type-select"
                  aria-label={`Tillgångstyp för ${name}`}
                  style={{ marginLeft: '0.5rem' }}
                  value={choices.subtypes.get(name) ?? 'cash'}
                  onChange={(event) => onSubtypeChange(name, event.target.value as AccountSubtype)}
                >
                  <option value="cash">Kontanter</option>
                  <option value="equity">Värdepapper</option>
                </select>
              )}
            </div>
          );
        })}
      </div>
    </div>
  );
}
