import type { FormEvent } from 'react';
import type { Account } from '../../lib/documents';
import { nameOf, SHORT_TEXT_LENGTH, shownText, usableRecords } from '../../lib/fields';

const NAME_PLACEHOLDER = 'Kontonamn (t.ex. SEB Lön)';

interface ImportAccountSectionProps {
  accounts: readonly Account[];
  chosenAccountId: string;
  onChoose: (accountId: string) => void;
  formShown: boolean;
  onShowForm: (shown: boolean) => void;
  newName: string;
  onNewNameChange: (name: string) => void;
  onCreate: () => void;
  busy: boolean;
}

// The account the imported transactions go into: chosen among the cash accounts, or created here.
export function ImportAccountSection(props: ImportAccountSectionProps) {
  const { accounts, chosenAccountId, onChoose, formShown, onShowForm, newName, onNewNameChange, onCreate, busy } = props;

  function submit(event: FormEvent) {
    event.preventDefault();
    onCreate();
  }

  return (
    <div className="dialog-section">
      <label htmlFor={formShown ? 'import-new-account-name' : 'import-account'}>Konto</label>
      {formShown ? (
        <form className="new-account-form" onSubmit={submit}>
          <input
            id="import-new-account-name"
            type="text"
            placeholder={NAME_PLACEHOLDER}
            aria-label={NAME_PLACEHOLDER}
            value={newName}
            data-autofocus
            autoFocus
            onChange={(event) => onNewNameChange(event.target.value)}
          />
          <button type="submit" className="save-btn" disabled={busy || newName.trim() === ''}>
            Skapa konto
          </button>
          {/* with no account at all there is nothing to go back to */}
          {accounts.length > 0 && (
            <button type="button" className="cancel-btn" onClick={() => onShowForm(false)}>
              Avbryt
            </button>
          )}
        </form>
      ) : (
        <>
          <select
            id="import-account"
            value={chosenAccountId}
            data-autofocus
            autoFocus
            onChange={(event) => onChoose(event.target.value)}
          >
            <option value="">-- Välj konto --</option>
            {usableRecords(accounts).map((account) => (
              <option key={account.id} value={account.id}>
                {shownText(nameOf(account), SHORT_TEXT_LENGTH)}
              </option>
            ))}
          </select>
          <button type="button" className="new-account-btn" onClick={() => onShowForm(true)}>
            + Nytt konto
          </button>
        </>
      )}
    </div>
  );
}
