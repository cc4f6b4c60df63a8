// A profile's password and the demonstration profile. Listing, creating, deleting and renaming
// profiles go with the documents, in financeService.
import { failureKindOf, invokeCommand, type FailureKind } from './bridge';

export type { FailureKind };

// Anything but true in the answer counts as a wrong password.
export async function verifyUserPassword(userName: string, password: string): Promise<boolean> {
  return (await invokeCommand<boolean>('verify_user_password', { userName, password })) === true;
}

// Null once the password is set or changed; 'wrong_password' when the current one is refused.
// Any other failure rejects with its error text.
export function setUserPassword(userName: string, password: string): Promise<FailureKind | null> {
  return failureKindOf('set_user_password', { userName, password });
}

export function changeUserPassword(
  userName: string,
  currentPassword: string,
  newPassword: string,
): Promise<FailureKind | null> {
  return failureKindOf('change_user_password', { userName, currentPassword, newPassword });
}

export async function removeUserPassword(userName: string, currentPassword: string): Promise<void> {
  await invokeCommand('remove_user_password', { userName, currentPassword });
}

export async function loadDemoUser(): Promise<void> {
  await invokeCommand('load_demo_user');
}
