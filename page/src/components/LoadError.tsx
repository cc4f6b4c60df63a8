// A view whose document could not be read (or whose load could not be completed) says so and
// why, above whatever it could show, so that an empty list is never taken for an empty profile.
// Every change reads the stored document afresh, so no write can follow a failed read.
import { errorText } from '../lib/errorText';
import { shownText } from '../lib/fields';

export const LOAD_ERROR_TEXT = 'Kunde inte läsa in data: ';

export function loadErrorText(error: unknown, text = LOAD_ERROR_TEXT): string {
  return `${text}${shownText(errorText(error), 500)}`;
}

// `text` says what could not be read; the error's own text follows it.
export function LoadError({ error, text }: { error: unknown; text?: string }) {
  return (
    <div className="load-error" role="alert">
      {loadErrorText(error, text)}
    </div>
  );
}
