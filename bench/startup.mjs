// Start-up benchmark, under a display: xvfb-run -a node bench/startup.mjs [runs]
// Starts build/fickel-automation through WebDriver several times and reports
//  - from the program's exec (its start time in /proc) to the page's navigation start,
//    its DOMContentLoaded, and the moment the page's first command (greet, sent as soon
//    as WebDriver lets a script run) is answered, each taken on the page's own clock;
//  - the proportional set size of the program's process tree (the program and the
//    WebKit processes it started), summed from /proc/<pid>/smaps_rollup.
// The WebDriver session itself costs time too: "session" is exec to the first script.

import { execFileSync } from 'node:child_process';
import { readFileSync, readdirSync } from 'node:fs';
import { startApp } from '../tests/e2e/harness.mjs';

const runs = Number(process.argv[2] ?? 5);
const ticksPerSecond = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }));

// Fields after the command name in /proc/<pid>/stat.
function stat(pid) {
  const text = readFileSync(`/proc/${pid}/stat`, 'utf8');
  return text.slice(text.lastIndexOf(')') + 2).split(' ');
}

function processes() {
  return readdirSync('/proc')
    .filter((name) => /^\d+$/.test(name))
    .flatMap((name) => {
      try {
        return [{ pid: Number(name), parent: Number(stat(name)[1]) }];
      } catch {
        return []; // ended meanwhile
      }
    });
}

function processTree(root) {
  const all = processes();
  const tree = [root];
  for (let i = 0; i < tree.length; i++) tree.push(...all.filter((p) => p.parent === tree[i]).map((p) => p.pid));
  return tree;
}

// The wall-clock time in ms at which the process was started.
function execTime(pid) {
  const startedAfterBoot = Number(stat(pid)[19]) / ticksPerSecond;
  const bootedAt = Date.now() / 1000 - Number(readFileSync('/proc/uptime', 'utf8').split(' ')[0]);
  return (bootedAt + startedAfterBoot) * 1000;
}

function pssKiB(pid) {
  try {
    const line = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8').split('\n').find((l) => l.startsWith('Pss:'));
    return Number(line.split(/\s+/)[1]);
  } catch {
    return 0;
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const figures = { navigation: [], domContentLoaded: [], firstAnswer: [], session: [], pssMiB: [] };

for (let run = 0; run < runs; run++) {
  const app = await startApp();
  try {
    const program = processes().find((p) => p.parent === app.driverPid).pid;
    const exec = execTime(program);
    const page = await app.driver.executeAsyncScript(`const done = arguments[arguments.length - 1];
      const sent = Date.now();
      window.__fickel.invoke('greet', { name: 'Ada' }).then((answer) => done({
        answered: Date.now(), sent, answer,
        navigation: performance.timeOrigin,
        domContentLoaded: performance.timing.domContentLoadedEventEnd }));`);
    if (!page.answer.startsWith('Hello, Ada!')) throw new Error(`unexpected answer ${page.answer}`);
    figures.navigation.push(page.navigation - exec);
    figures.domContentLoaded.push(page.domContentLoaded - exec);
    figures.firstAnswer.push(page.answered - exec);
    figures.session.push(page.sent - exec);

    await new Promise((resolve) => setTimeout(resolve, 1000)); // let the web process settle
    const tree = processTree(program);
    figures.pssMiB.push(tree.reduce((sum, pid) => sum + pssKiB(pid), 0) / 1024);
    console.log(`run ${run + 1}: navigation ${figures.navigation.at(-1).toFixed(0)} ms, ` +
      `DOMContentLoaded ${figures.domContentLoaded.at(-1).toFixed(0)} ms, ` +
      `first answer ${figures.firstAnswer.at(-1).toFixed(0)} ms (sent at ${figures.session.at(-1).toFixed(0)} ms), ` +
      `${tree.length} processes, PSS ${figures.pssMiB.at(-1).toFixed(1)} MiB`);
  } finally {
    await app.close();
  }
}

const summary = (values, unit, digits = 0) =>
  `median ${median(values).toFixed(digits)} ${unit} (min ${Math.min(...values).toFixed(digits)}, ` +
  `max ${Math.max(...values).toFixed(digits)})`;
console.log(`exec to navigation start:      ${summary(figures.navigation, 'ms')}`);
console.log(`exec to DOMContentLoaded:      ${summary(figures.domContentLoaded, 'ms')}`);
console.log(`exec to first answered command: ${summary(figures.firstAnswer, 'ms')}`);
console.log(`process tree PSS:              ${summary(figures.pssMiB, 'MiB', 1)}`);
console.log('(exec time from /proc has a 10 ms resolution)');
