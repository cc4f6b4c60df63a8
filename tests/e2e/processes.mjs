// The processes of one started app: WebKitWebDriver, the program it started and the
// WebKit processes the program started. They are found through /proc, so this is Linux only.

import { readFileSync, readdirSync } from 'node:fs';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The state letter and parent of a process, or null once it is gone.
function statOf(pid) {
  try {
    const text = readFileSync(`/proc/${pid}/stat`, 'utf8');
    const fields = text.slice(text.lastIndexOf(')') + 2).split(' ');
    return { state: fields[0], parent: Number(fields[1]) };
  } catch {
    return null;
  }
}

// A zombie has exited: only its parent's wait is outstanding.
function hasExited(pid) {
  const stat = statOf(pid);
  return stat === null || stat.state === 'Z' || stat.state === 'X';
}

/** The process and all its descendants, the process first. */
export function processTree(root) {
  const parents = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    const stat = statOf(name);
    if (stat !== null) parents.set(Number(name), stat.parent);
  }
  const tree = [root];
  for (let i = 0; i < tree.length; i++) {
    for (const [pid, parent] of parents) if (parent === tree[i]) tree.push(pid);
  }
  return tree;
}

export function signal(pid, name) {
  try {
    process.kill(pid, name);
  } catch {
    // already gone
  }
}

/** Waits until every one of pids has exited; answers those still running at the deadline. */
async function waitForExit(pids, timeout) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const running = pids.filter((pid) => !hasExited(pid));
    if (running.length === 0 || Date.now() >= deadline) return running;
    await sleep(50);
  }
}

/**
 * Ends the processes: first they get `grace` ms to end by themselves, then SIGTERM, then SIGKILL.
 * Answers once none of them runs any more.
 */
export async function endProcesses(pids, grace) {
  let running = await waitForExit(pids, grace);
  for (const name of ['SIGTERM', 'SIGKILL']) {
    if (running.length === 0) return;
    for (const pid of running) signal(pid, name);
    running = await waitForExit(running, 5_000);
  }
  if (running.length > 0) throw new Error(`processes ${running.join(', ')} did not end`);
}
