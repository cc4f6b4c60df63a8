// The CPU time that the program and its web process spend on an action, from the schedulers'
// counters of all their threads: load on other processes of a shared machine hardly changes it.

import { readdirSync, readFileSync } from 'node:fs';
import { processTree } from '../tests/e2e/processes.mjs';

// command names are cut to 15 characters
const commandName = (pid) => readFileSync(`/proc/${pid}/comm`, 'utf8').trim();

// [the web process, the program] of an app started by the harness.
export function pageAndProgram(app) {
  const tree = processTree(app.driverPid);
  return [
    tree.find((pid) => commandName(pid) === 'WebKitWebProces'),
    tree.find((pid) => commandName(pid) === 'fickel-automati'),
  ];
}

// The CPU time of each thread of a process in ms: the first field of its schedstat (ns).
function threadCpuMs(pid) {
  const threads = new Map();
  for (const task of readdirSync(`/proc/${pid}/task`)) {
    try {
      threads.set(task, Number(readFileSync(`/proc/${pid}/task/${task}/schedstat`, 'utf8').split(' ')[0]) / 1e6);
    } catch {
      // the thread ended meanwhile
    }
  }
  return threads;
}

// What the threads spent since `before`; a thread that ended meanwhile loses only its last part.
function cpuSince(before, pid) {
  let ms = 0;
  for (const [task, now] of threadCpuMs(pid)) ms += now - (before.get(task) ?? 0);
  return ms;
}

// Runs an action and adds the CPU time the page's and the program's processes spent meanwhile.
export async function withCpu(processes, action) {
  const before = processes.map(threadCpuMs);
  const result = await action();
  const [page, program] = processes.map((pid, i) => cpuSince(before[i], pid));
  return { ...result, pageCpu: page, programCpu: program };
}
