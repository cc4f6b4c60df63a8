// The page's user-name rules, applied before any command sees the name. They are at
// least as strict as the native ones, so a name accepted here is accepted there too.

export interface UserNameCheck {
  valid: boolean;
  error?: string;
}

const MAX_LENGTH = 50;
// Tested in this order; the first one found is named in the message.
const FORBIDDEN_CHARACTERS = ['/', '\\', ':', '*', '?', '"', '<', '>', '|', '.'];
const ALLOWED_CHARACTERS = /^[A-Za-z0-9åäöÅÄÖ _-]*$/;
const RESERVED_NAMES = new Set([
  'CON',
  'PRN',
  'AUX',
  'NUL',
  ...[1, 2, 3, 4, 5, 6, 7, 8, 9].flatMap((n) => [`COM${n}`, `LPT${n}`]),
]);

function invalid(error: string): UserNameCheck {
  return { valid: false, error };
}

export function validateUserName(name: string): UserNameCheck {
  const trimmed = name.trim();
  if (trimmed === '') return invalid('Användarnamn får inte vara tomt');
  // length counts UTF-16 code units
  if (trimmed.length > MAX_LENGTH) return invalid(`Användarnamn får max vara ${MAX_LENGTH} tecken`);
  if (name !== trimmed) return invalid('Användarnamn får inte ha mellanslag i början eller slutet');
  if (name.includes('  ')) return invalid('Användarnamn får inte ha flera mellanslag i rad');
  if (name.includes('..')) return invalid("Användarnamn får inte innehålla '..'");
  const forbidden = FORBIDDEN_CHARACTERS.find((character) => name.includes(character));
  if (forbidden !== undefined) return invalid(`Användarnamn får inte innehålla '${forbidden}'`);
  if (!ALLOWED_CHARACTERS.test(name)) {
    return invalid('Användarnamn får endast innehålla bokstäver, siffror, mellanslag, bindestreck och understreck');
  }
  if (RESERVED_NAMES.has(name.toUpperCase())) return invalid('Detta användarnamn är reserverat och kan inte användas');
  return { valid: true };
}
