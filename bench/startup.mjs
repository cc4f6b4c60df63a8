// Start-up benchmark, under a display:
//   xvfb-run -a node bench/startup.mjs [runs] [label=program[:page folder] ...]
// Starts each program through WebDriver `runs` times, the programs taking turns (in an
// order that rotates from run to run, so that a busy moment of the machine falls on all of
// them), and reports for each:
//  - from the program's exec (its start time in /proc) to the page's navigation start,
//    its first contentful paint, its DOMContentLoaded, and the moment the page's first
//    command (greet, sent as soon as WebDriver lets a script run) is answered, each taken
//    on the page's own clock; "session" is exec to that first script;
//  - the time from the document's arrival to DOMContentLoaded, which waits for the first
//    script's load, parse and run, and the page's script and style files loaded by then;
//  - the proportional set size of the program's process tree (the program and the
//    WebKit processes it started), summed from /proc/<pid>/smaps_rollup, 1 s after the answer.
// Without programs it compares `bare`, build/bench_bare_page (a bare WebKitGTK window with a
// one-line page, built with -DFICKEL_BENCH=ON), `page`, the same window showing dist/ (the
// page without the program's native side), and `program`, build/fickel-automation; the first
// program is the one the others are compared with. A page folder is handed to the program
// in FICKEL_BENCH_PAGE.

import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { loadavg } from 'node:os';
import path from 'node:path';
import { automationBinary, repoRoot, startApp } from '../tests/e2e/harness.mjs';
import { processTree } from '../tests/e2e/processes.mjs';

const [runsArgument, ...programArguments] = process.argv.slice(2);
const runs = Number(runsArgument ?? 8);
const programs = programArguments.length
  ? programArguments.map((argument) => {
      const [label, binary, page] = argument.split(/[=:]/);
      return { label, binary: path.resolve(binary), page: page && path.resolve(page) };
    })
  : [
      { label: 'bare', binary: path.join(repoRoot, 'build', 'bench_bare_page') },
      { label: 'page', binary: path.join(repoRoot, 'build', 'bench_bare_page'), page: path.join(repoRoot, 'dist') },
      { label: 'program', binary: automationBinary },
    ].filter((program) => {
      if (!existsSync(program.binary)) console.log(`${program.binary} is missing: ${program.label} left out`);
      return existsSync(program.binary);
    });

const ticksPerSecond = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }));

function statFields(pid) {
  const text = readFileSync(`/proc/${pid}/stat`, 'utf8');
  return text.slice(text.lastIndexOf(')') + 2).split(' ');
}

// The wall-clock time in ms at which the process was started.
function execTime(pid) {
  const startedAfterBoot = Number(statFields(pid)[19]) / ticksPerSecond;
  const bootedAt = Date.now() / 1000 - Number(readFileSync('/proc/uptime', 'utf8').split(' ')[0]);
  return (bootedAt + startedAfterBoot) * 1000;
}

// The proportional set size, and the private part of it, in KiB. The shared part of PSS
// shrinks while other programs map the same libraries, so on a busy machine the private
// part is the steadier figure of the two.
function memoryKiB(pid) {
  try {
    const fields = Object.fromEntries(
      readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8')
        .split('\n')
        .map((line) => line.split(/:\s+/))
        .map(([name, value]) => [name, Number.parseInt(value, 10)]),
    );
    return { pss: fields.Pss, private: fields.Private_Clean + fields.Private_Dirty };
  } catch {
    return { pss: 0, private: 0 }; // ended meanwhile
  }
}

// Runs in the page: answers the page's own timings once its first command is answered.
// Resource timing has no entries for the app's own scheme, so the page's files are counted
// from the document: its scripts and style sheets, and the preload and style sheet links the
// chunk loader adds for a view's chunk.
const pageTimings = `const done = arguments[arguments.length - 1];
  const sent = Date.now();
  window.__fickel.invoke('greet', { name: 'Ada' }).then((answer) => {
    const timing = performance.timing;
    done({
      answered: Date.now(), sent, answer,
      navigation: performance.timeOrigin,
      firstPaint: performance.timeOrigin + performance.getEntriesByName('first-contentful-paint')[0]?.startTime,
      documentArrived: timing.responseEnd,
      domContentLoaded: timing.domContentLoadedEventStart,
      files: document.querySelectorAll('script[src], link[rel=modulepreload], link[rel=stylesheet]').length,
    });
  });`;

async function measure(program) {
  // the started program inherits the environment
  process.env.FICKEL_BENCH_PAGE = program.page ?? '';
  const app = await startApp({ binary: program.binary });
  try {
    const [, pid] = processTree(app.driverPid);
    const exec = execTime(pid);
    const page = await app.driver.executeAsyncScript(pageTimings);
    if (!page.answer.startsWith('Hello, Ada!')) throw new Error(`unexpected answer ${page.answer}`);
    await new Promise((resolve) => setTimeout(resolve, 1000)); // let the web process settle
    const tree = processTree(pid);
    const memory = tree.map(memoryKiB);
    const since = (time) => (time === null ? NaN : time - exec);
    return {
      navigation: since(page.navigation),
      firstPaint: since(page.firstPaint),
      domContentLoaded: since(page.domContentLoaded),
      firstAnswer: since(page.answered),
      session: since(page.sent),
      scriptRun: page.domContentLoaded - page.documentArrived,
      paintAfterNavigation: page.firstPaint === null ? NaN : page.firstPaint - page.navigation,
      files: page.files,
      pssMiB: memory.reduce((sum, m) => sum + m.pss, 0) / 1024,
      privateMiB: memory.reduce((sum, m) => sum + m.private, 0) / 1024,
      // the program, then the web and network processes
      pssByProcess: tree.map((p, i) => `${readFileSync(`/proc/${p}/comm`, 'utf8').trim()} ${(memory[i].pss / 1024).toFixed(1)}`),
    };
  } finally {
    await app.close();
  }
}

// A figure the page did not give (no paint entry) is left out.
const median = (values) => {
  const known = values.filter((value) => !Number.isNaN(value)).sort((a, b) => a - b);
  return known[Math.floor(known.length / 2)];
};
const figures = new Map(programs.map((program) => [program.label, []]));
const loadAtStart = loadavg();

for (let run = 0; run < runs; run++) {
  const order = programs.map((_, i) => programs[(i + run) % programs.length]);
  for (const program of order) {
    const figure = await measure(program);
    figures.get(program.label).push(figure);
    console.log(`run ${run + 1} ${program.label}: navigation ${figure.navigation.toFixed(0)} ms, ` +
      `first paint ${figure.firstPaint.toFixed(0)} ms, DOMContentLoaded ${figure.domContentLoaded.toFixed(0)} ms, ` +
      `first answer ${figure.firstAnswer.toFixed(0)} ms (sent at ${figure.session.toFixed(0)} ms), ` +
      `${figure.files} page files, PSS ${figure.pssMiB.toFixed(1)} MiB (${figure.pssByProcess.join(', ')})`);
  }
}

const rows = [
  ['exec to navigation start', 'navigation', 'ms', 0],
  ['exec to first paint', 'firstPaint', 'ms', 0],
  ['exec to DOMContentLoaded', 'domContentLoaded', 'ms', 0],
  ['exec to first answered command', 'firstAnswer', 'ms', 0],
  ['navigation start to first paint', 'paintAfterNavigation', 'ms', 0],
  ['document arrival to DOMContentLoaded', 'scriptRun', 'ms', 0],
  ['process tree PSS', 'pssMiB', 'MiB', 1],
  ['process tree private memory', 'privateMiB', 'MiB', 1],
];
const [reference] = programs;
for (const program of programs) {
  console.log(`\n${program.label} (${program.binary}), ${runs} starts:`);
  for (const [name, key, unit, digits] of rows) {
    const values = figures.get(program.label).map((figure) => figure[key]).filter((value) => !Number.isNaN(value));
    const ratio = median(values) / median(figures.get(reference.label).map((figure) => figure[key]));
    console.log(`  ${name.padEnd(42)} median ${median(values).toFixed(digits)} ${unit} ` +
      `(min ${Math.min(...values).toFixed(digits)}, max ${Math.max(...values).toFixed(digits)})` +
      (program === reference ? '' : `, ${ratio.toFixed(3)}× ${reference.label}`));
  }
}
const load = (averages) => averages.map((value) => value.toFixed(1)).join(' ');
console.log(`\nload average at start ${load(loadAtStart)}, at end ${load(loadavg())}`);
console.log('(exec time from /proc has a 10 ms resolution)');
