import { createUserData, listUsers } from '../../services/financeService';
import { validateUserName } from '../../lib/userName';
import { errorText } from '../../lib/errorText';

export type CreateProfileResult = { name: string } | { error: string };

// Checks the typed name, refuses a taken one in any letter case, and writes the profile's
// first document. Nothing is written unless every check passed.
export async function createProfile(typed: string): Promise<CreateProfileResult> {
  const name = typed.trim();
  const check = validateUserName(name);
  if (!check.valid) return { error: check.error || 'Ogiltigt användarnamn' };

  let existing: string[];
  try {
    existing = await listUsers();
  } catch (error) {
    return { error: errorText(error) };
  }
  const lowerName = name.toLowerCase();
  if (existing.some((user) => user.toLowerCase() === lowerName)) {
    return { error: `Användaren '${name}' finns redan` };
  }

  try {
    await createUserData(name);
  } catch (error) {
    console.error('Failed to create user:', error);
    return { error: errorText(error) || 'Kunde inte skapa användare' };
  }
  return { name };
}
