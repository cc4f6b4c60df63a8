// The X clipboard of a display, held by xclip: what Ctrl+V in the program then pastes, through
// the web view's own paste (the page's scripts may not write the clipboard).

import { execFile, spawn } from 'node:child_process';
import { eventually } from './harness.mjs';

function readClipboard(env) {
  return new Promise((resolve) => {
    execFile('xclip', ['-o', '-selection', 'clipboard'], { env, maxBuffer: 64 * 1024 * 1024 }, (error, stdout) =>
      resolve(error ? null : stdout),
    );
  });
}

/** Puts the text on the clipboard of the display and answers the function that lets it go. */
export async function holdClipboard(display, text) {
  const env = { ...process.env, DISPLAY: display };
  // in the foreground, so that it can be ended; it serves the text until then
  const holder = spawn('xclip', ['-quiet', '-selection', 'clipboard'], { env, stdio: ['pipe', 'ignore', 'ignore'] });
  holder.stdin.end(text);
  const release = () => holder.kill();
  try {
    await eventually(async () => (await readClipboard(env)) === text, 'the clipboard to hold the text');
  } catch (error) {
    release();
    throw error;
  }
  return release;
}
