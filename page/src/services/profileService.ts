// A profile's password and the demonstration profile. Listing, creating, deleting and renaming
// profiles go with the documents, in financeService.
import { invokeCommand } from './bridge';

// Anything but true in the answer counts as a wrong password.
export async function verifyUserPassword(userName: string, password: string): Promise<boolean> {
  return (await invokeCommand<boolean>('verify_user_password', { userName, password })) === true;
}

export async function setUserPassword(userName: string, password: string): Promise<void> {
  await invokeCommand('set_user_password', { userName, password });
}

export async function changeUserPassword(userName: string, currentPassword: string, newPassword: string): Promise<void> {
  await invokeCommand('change_user_password', { userName, currentPassword, newPassword });
}

export async function removeUserPassword(userName: string, currentPassword: string): Promise<void> {
  await invokeCommand('remove_user_password', { userName, currentPassword });
}

export async function loadDemoUser(): Promise<void> {
  await invokeCommand('load_demo_user');
}
