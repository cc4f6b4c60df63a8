import { useMemo, type ClipboardEvent } from 'react';
import { fieldExcerpt, lineCount, pastedTextProblem, textAfterPaste } from '../lib/pastedText';

interface PastedTextFieldProps {
  id: string;
  className: string;
  rows: number;
  placeholder: string;
  // the whole text, also when the field shows only its start
  text: string;
  onChange: (text: string) => void;
  // a paste too large to import: it never reaches the field, whose text stays as it was
  onRefused: (problem: string) => void;
}

const count = new Intl.NumberFormat('sv-SE');

// The text area of an import. A text too long for the web view to lay out at once is kept
// whole but shown only in part, read-only; a large paste is taken without the field's own
// insertion, which costs the web view seconds per thousand lines.
export function PastedTextField({ id, className, rows, placeholder, text, onChange, onRefused }: PastedTextFieldProps) {
  // derived once per text: the view renders again on every choice it shows
  const shown = useMemo(() => {
    const excerpt = fieldExcerpt(text);
    return excerpt === null ? null : { excerpt, lines: lineCount(text) };
  }, [text]);
  const noteId = `${id}-note`;

  function paste(event: ClipboardEvent<HTMLTextAreaElement>) {
    if (shown !== null) return;
    const pasted = textAfterPaste(event);
    const problem = pastedTextProblem(pasted);
    if (problem) {
      event.preventDefault();
      onRefused(problem);
    } else if (fieldExcerpt(pasted) !== null) {
      event.preventDefault();
      onChange(pasted);
    }
  }

  return (
    <>
      <textarea
        id={id}
        className={className}
        rows={rows}
        placeholder={placeholder}
        value={shown?.excerpt ?? text}
        readOnly={shown !== null}
        aria-describedby={shown !== null ? noteId : undefined}
        onChange={(event) => onChange(event.target.value)}
        onPaste={paste}
      />
      {shown !== null && (
        <p className="pasted-text-note">
          <span id={noteId}>
            Texten är för lång för att visas här i sin helhet ({count.format(shown.lines)} rader,{' '}
            {count.format(text.length)} tecken): fältet visar bara början och kan inte ändras. Hela texten läses in.
          </span>{' '}
          <button type="button" onClick={() => onChange('')}>
            Töm fältet
          </button>
        </p>
      )}
    </>
  );
}
