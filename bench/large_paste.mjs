// Large pastes in the real window, under a display:
//   xvfb-run -a node bench/large_paste.mjs [runs] [program (default build/fickel-automation)]
// Each text is put on the X clipboard (xclip) and pasted with Ctrl+V into the spreadsheet
// import's text field, as a user pastes a sheet. Taken on the page's own clock: from the paste
// event until the frame after it, with the text read, the preview and summary (or the error)
// shown and the field laid out. Reported: the median and the fastest run per text, in ms, and
// how many characters the field shows. No figure is asserted.

import path from 'node:path';
import { holdClipboard } from '../tests/e2e/clipboard.mjs';
import { eventually, invoke, runScript, startApp } from '../tests/e2e/harness.mjs';

const runs = Number(process.argv[2] ?? 3);
const binary = process.argv[3] && path.resolve(process.argv[3]);

function sheet(rows) {
  const lines = ['Datum\tSparkonto\tLönekonto\tBolån'];
  for (let i = 0; i < rows; i++) {
    const month = `${3000 + Math.floor(i / 12)}-${String((i % 12) + 1).padStart(2, '0')}-05`;
    lines.push(`${month}\t1 234 567,50\t12 500\t1 500 000`);
  }
  return lines.join('\n');
}

const TEXTS = [
  ['1,000 rows', sheet(1_000)],
  ['20,000 rows', sheet(20_000)],
  ['100,000 rows', sheet(100_000)],
  ['9 MB on one line', `Datum\tA\n${'x'.repeat(9_000_000)}`],
  ['5 MB of printable noise', Array.from({ length: 5_000_000 }, (_, i) => String.fromCharCode(32 + ((i * 7919) % 95))).join('')],
  // over the limit: refused before it reaches the field
  ['50 MB of line ends', '\n'.repeat(50 * 1024 * 1024)],
];

// WebDriver's key codes
const CONTROL = '\uE009';

const FIELD = '.spreadsheet-import .tsv-textarea';

async function pasteOnce(driver, display, text) {
  const release = await holdClipboard(display, text);
  try {
    await runScript(
      driver,
      `window.__paste = {};
       const field = document.querySelector(${JSON.stringify(FIELD)});
       field.addEventListener('paste', () => {
         const start = performance.now();
         setTimeout(() => requestAnimationFrame(() => setTimeout(() => {
           window.__paste = { ms: performance.now() - start, shown: field.value.length };
         })));
       }, { once: true, capture: true });
       field.focus();`,
    );
    await driver.actions().keyDown(CONTROL).sendKeys('v').keyUp(CONTROL).perform();
    return await eventually(
      async () => {
        const result = await runScript(driver, 'return window.__paste');
        return result.ms !== undefined && result;
      },
      'the frame after the paste',
      600_000,
    );
  } finally {
    release();
    // empty the field for the next paste
    await runScript(driver, `document.querySelector('.pasted-text-note button')?.click();
      const clear = document.querySelector('.clear-btn'); if (!clear.disabled) clear.click();`);
  }
}

const app = await startApp({ binary });
try {
  const { driver } = app;
  await driver.manage().setTimeouts({ script: 600_000 });
  const empty = JSON.stringify({ version: 1, data: { accounts: [], balances: [], snapshots: [] } });
  const written = await invoke(driver, 'write_finance_data', { userName: 'Bench', data: empty, password: null });
  if (!written.ok) throw new Error(`write_finance_data: ${written.error}`);
  await driver.navigate().refresh();
  await eventually(async () => {
    await runScript(driver, `document.querySelector('.user-card')?.click()`);
    return runScript(driver, `return !!document.querySelector('.header-import-btn')`);
  }, 'the overview');
  await runScript(driver, `document.querySelector('.header-import-btn').click()`);
  await eventually(() => runScript(driver, `return !!document.querySelector(${JSON.stringify(FIELD)})`), 'the import view');
  for (const [name, text] of TEXTS) {
    const times = [];
    let shown;
    for (let run = 0; run < runs; run++) {
      const result = await pasteOnce(driver, app.display, text);
      times.push(result.ms);
      shown = result.shown;
    }
    times.sort((a, b) => a - b);
    console.log(
      `${name.padEnd(24)} paste → next frame: median ${Math.round(times[Math.floor(times.length / 2)])} ms, ` +
        `fastest ${Math.round(times[0])} ms; the field shows ${shown} of ${text.length} characters`,
    );
  }
} finally {
  await app.close();
}
