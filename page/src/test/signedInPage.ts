import { vi } from 'vitest';
import { setSessionPassword } from '../services/financeService';
import { removeRecordingBridge } from './recordingBridge';

// The page as a signed-in user without a password sees it. The browser's boxes answer at
// once (confirm with OK) and console.error stays quiet; each is a spy the test may read.
export function signInWithoutPassword(userName = 'Anna') {
  localStorage.clear();
  localStorage.setItem('currentUser', userName);
  setSessionPassword(null);
  return {
    alertBox: vi.spyOn(window, 'alert').mockImplementation(() => {}),
    confirmBox: vi.spyOn(window, 'confirm').mockReturnValue(true),
    consoleError: vi.spyOn(console, 'error').mockImplementation(() => {}),
  };
}

// What every such test undoes after it.
export function leavePage() {
  removeRecordingBridge();
  vi.restoreAllMocks();
}
