// What is wrong with the typed passwords, tested in this order, or null when they may be sent.
// No password is trimmed.
export function passwordRuleError(
  currentPassword: string,
  newPassword: string,
  confirmation: string,
  changing: boolean,
): string | null {
  if (newPassword === '') return 'Ange ett nytt lösenord';
  // length counts UTF-16 code units
  if (newPassword.length < 4) return 'Lösenordet måste vara minst 4 tecken';
  if (confirmation !== newPassword) return 'Lösenorden matchar inte';
  if (changing && currentPassword === '') return 'Ange ditt nuvarande lösenord';
  return null;
}
