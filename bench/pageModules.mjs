// What the page benchmarks share: the page's pure modules bundled with Vite for Node, and
// a timer that reports the median and the fastest of its runs.

import { createRequire } from 'node:module';
import { mkdtempSync, rmSync } from 'node:fs';
import { cpus, loadavg, tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const pageDir = fileURLToPath(new URL('../page/', import.meta.url));

// Bundles each named module of page/src/lib (a name without ".ts") and runs `work` with the
// loaded modules; the bundle folder is removed afterwards.
export async function withPageModules(names, work) {
  const outDir = mkdtempSync(join(tmpdir(), 'fickel-bench-'));
  try {
    const vite = await import(pathToFileURL(createRequire(join(pageDir, 'package.json')).resolve('vite')).href);
    await vite.build({
      configFile: false,
      publicDir: false,
      root: pageDir,
      logLevel: 'warn',
      build: {
        outDir,
        emptyOutDir: true,
        minify: true,
        lib: {
          entry: Object.fromEntries(names.map((name) => [name, join(pageDir, `src/lib/${name}.ts`)])),
          formats: ['es'],
        },
      },
    });
    const modules = {};
    for (const name of names) modules[name] = await import(pathToFileURL(join(outDir, `${name}.js`)).href);
    console.log(`${cpus().length} × ${cpus()[0].model}, load average ${loadavg().map((load) => load.toFixed(1)).join(' ')}`);
    await work(modules);
  } finally {
    rmSync(outDir, { recursive: true, force: true });
  }
}

// Each figure is the median and the fastest of the timed runs, after warm-up runs, each run on
// a collected heap (with --expose-gc): an import runs after the user's pause and pays for the
// collections its own garbage causes, not for the garbage of earlier runs.
export function timer(runs, warmUps = 3) {
  return (label, work) => {
    for (let i = 0; i < warmUps; i++) work();
    const times = [];
    for (let i = 0; i < runs; i++) {
      global.gc?.();
      const start = process.hrtime.bigint();
      work();
      times.push(Number(process.hrtime.bigint() - start) / 1e6);
    }
    times.sort((a, b) => a - b);
    const median = times[Math.floor(times.length / 2)];
    console.log(`${label.padEnd(58)} median ${median.toFixed(1).padStart(7)} ms   fastest ${times[0].toFixed(1).padStart(7)} ms`);
  };
}
