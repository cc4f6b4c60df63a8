import type { AccountForm } from '../../lib/accountEdits';
import type { AccountSubtype, AccountType } from '../../lib/documents';

interface AccountFieldsProps {
  // "" in the add dialog, "edit-" in the edit dialog: the fields' ids
  idPrefix: string;
  form: AccountForm;
  onChange: (form: AccountForm) => void;
  // the add dialog's name field takes the focus and must be filled
  nameFirst?: boolean;
}

// Name, type and, for an asset, its subtype: the fields both account dialogs share.
export function AccountFields({ idPrefix, form, onChange, nameFirst = false }: AccountFieldsProps) {
  const id = (field: string) => `${idPrefix}${field}`;
  return (
    <>
      <div className="dialog-section">
        <label htmlFor={id('name')}>Kontonamn:</label>
        <input
          id={id('name')}
          type="text"
          placeholder="t.ex. SEB lönekonto"
          value={form.name}
          required={nameFirst}
          data-autofocus={nameFirst || undefined}
          onChange={(event) => onChange({ ...form, name: event.target.value })}
        />
      </div>
      <div className="dialog-section">
        <label htmlFor={id('type')}>Kontotyp:</label>
        <select
          id={id('type')}
          value={form.type}
          onChange={(event) => onChange({ ...form, type: event.target.value as AccountType })}
        >
          <option value="asset">Tillgång</option>
          <option value="liability">Skuld</option>
        </select>
      </div>
      {form.type === 'asset' && (
        <div className="dialog-section">
          <label htmlFor={id('subtype')}>Tillgångstyp:</label>
          <select
            id={id('subtype')}
            value={form.subtype}
            onChange={(event) => onChange({ ...form, subtype: event.target.value as AccountSubtype })}
          >
            <option value="cash">Kontanter</option>
            <option value="equity">Värdepapper</option>
          </select>
        </div>
      )}
    </>
  );
}
