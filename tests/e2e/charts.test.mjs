// The overview's charts and its two exports in the real program on the demonstration profile,
// the exported files read back from disk and compared with the stored document.

import assert from 'node:assert/strict';
import { mkdtemp, readdir, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { describe, test } from 'node:test';
import { By } from 'selenium-webdriver';
import { acceptAlert, click, eventually, runScript, TRANSACTIONS_SHOWN, withApp } from './harness.mjs';

const CHARTS = [
  ['Netto', (t) => t.netWorth],
  ['Tillgångar', (t) => t.assets],
  ['Skulder', (t) => t.liabilities],
];

const balancesFile = (app) => path.join(app.dataDir, 'users', 'demo', 'balances.json');

async function storedDocument(app) {
  const stored = JSON.parse(await readFile(balancesFile(app), 'utf8'));
  return stored.data ?? stored;
}

// The files under the HOME, the web view's own storage and cache folders left out.
async function filesOf(home) {
  const names = await readdir(home, { recursive: true });
  return names.filter((name) => !/^\.(local|cache)(\/|$)/.test(name)).sort();
}

function totals(snapshot, accounts) {
  let assets = 0;
  let liabilities = 0;
  for (const { accountId, amount } of snapshot.balances) {
    const account = accounts.find((item) => item.id === accountId);
    if (account?.type === 'asset') assets += amount;
    else if (account) liabilities += amount;
  }
  return { assets, liabilities, netWorth: assets - liabilities };
}

async function openDemo(driver) {
  await click(driver, By.css('.load-demo'), 'the demo button');
  await eventually(
    () => runScript(driver, `return document.querySelector('.overview-table')?.getAttribute('aria-rowcount') === '20'`),
    'the 18 rows of the demonstration profile',
  );
}

// Each chart's heading and its dots' positions, once every chart has the number of dots.
function chartDots(driver, count) {
  return eventually(async () => {
    const charts = await runScript(
      driver,
      `return [...document.querySelectorAll('.diagram .charts-grid > .chart-container')].map((card) => ({
        heading: card.querySelector('h3')?.textContent,
        dots: [...card.querySelectorAll('.recharts-line-dot')].map((dot) => [Number(dot.getAttribute('cx')), Number(dot.getAttribute('cy'))]),
      }))`,
    );
    return charts.length === 3 && charts.every((chart) => chart.dots.length === count) && charts;
  }, `three charts of ${count} points`);
}

async function exportFrom(driver, entry) {
  await click(driver, By.css('.export-btn'), 'the export button');
  await click(driver, By.xpath(`//div[@class="export-menu"]/button[.="${entry}"]`), entry);
}

const menuClosed = (driver) =>
  eventually(() => runScript(driver, `return document.querySelector('.export-menu') === null`), 'the export menu to close');

function expectedCsv({ accounts, snapshots }) {
  const columns = [...accounts.filter((a) => a.type === 'asset'), ...accounts.filter((a) => a.type === 'liability')];
  const lines = [['Datum', ...columns.map((a) => a.name), 'Tillgångar totalt', 'Skulder totalt', 'Nettoförmögenhet']];
  for (const snapshot of snapshots) {
    const amounts = columns.map((a) => String(snapshot.balances.find((entry) => entry.accountId === a.id)?.amount ?? ''));
    const t = totals(snapshot, accounts);
    lines.push([snapshot.date, ...amounts, String(t.assets), String(t.liabilities), String(t.netWorth)]);
  }
  return lines.map((cells) => `${cells.join(',')}\n`).join('');
}

describe('the overview charts and exports on the demonstration profile', () => {
  test('"Diagram" draws three charts of 18 points, oldest first, loaded afresh each time the tab is chosen', async () => {
    await withApp({}, async (app) => {
      const { driver } = app;
      await openDemo(driver);
      const { accounts, snapshots } = await storedDocument(app);
      assert.equal(snapshots.length, 18);
      await click(driver, By.xpath('//div[@class="tab-buttons"]/button[.="Diagram"]'), 'the Diagram tab');
      const charts = await chartDots(driver, 18);
      assert.deepEqual(
        charts.map((chart) => chart.heading),
        CHARTS.map(([heading]) => heading),
      );

      // Each line's heights follow the sums of the snapshots, oldest at the left.
      const oldestFirst = snapshots.toReversed().map((snapshot) => totals(snapshot, accounts));
      charts.forEach(({ heading, dots }, c) => {
        const values = oldestFirst.map(CHARTS[c][1]);
        const xs = dots.map(([x]) => x);
        assert.deepEqual(xs, [...xs].sort((a, b) => a - b), `${heading}: points from left to right`);
        const [low, high] = [Math.min(...values), Math.max(...values)];
        const [lowY, highY] = [dots[values.indexOf(low)][1], dots[values.indexOf(high)][1]];
        dots.forEach(([, y], i) => {
          const expected = lowY + ((values[i] - low) / (high - low)) * (highY - lowY);
          assert.ok(Math.abs(y - expected) < 1, `${heading}: point ${i} at ${y}, expected ${expected}`);
        });
      });
      const ticks = await eventually(
        () =>
          runScript(
            driver,
            `const card = document.querySelector('.chart-container');
            const texts = (axis) => [...card.querySelectorAll('.recharts-' + axis + '-tick-labels .recharts-cartesian-axis-tick-value')].map((t) => t.textContent);
            const ticks = { x: texts('xAxis'), y: texts('yAxis') };
            return ticks.x.length > 1 && ticks.y.length > 1 && ticks;`,
          ),
        'the axis labels',
      );
      const dates = snapshots.map((snapshot) => snapshot.date).toReversed();
      assert.ok(ticks.x.every((tick) => dates.includes(tick)), `date labels ${ticks.x}`);
      assert.deepEqual(ticks.x, [...ticks.x].sort());
      assert.ok(ticks.y.every((tick) => /^-?\d+(\.\d Mkr| kkr| kr)$/.test(tick)), `amount labels ${ticks.y}`);

      // A row added on this tab is drawn once the tab is chosen again.
      await click(driver, By.css('.add-row-btn'), '"+ Lägg till rad"');
      await eventually(async () => (await storedDocument(app)).snapshots.length === 19, 'the new row on disk');
      await chartDots(driver, 18);
      await click(driver, By.xpath('//div[@class="tab-buttons"]/button[.="Tabell"]'), 'the Tabell tab');
      await click(driver, By.xpath('//div[@class="tab-buttons"]/button[.="Diagram"]'), 'the Diagram tab');
      await chartDots(driver, 19);
    });
  });

  test('both exports write the chosen file, read back equal to the stored document', async () => {
    const folder = await mkdtemp(path.join(tmpdir(), 'fickel-e2e-charts-'));
    const chosen = path.join(folder, 'vald fil');
    try {
      await withApp({ saveDialogAnswer: chosen }, async (app) => {
        const { driver } = app;
        await openDemo(driver);
        const stored = await storedDocument(app);

        await exportFrom(driver, 'JSON-backup');
        assert.equal(await acceptAlert(driver), 'Backup sparad!');
        await menuClosed(driver);
        const { accounts, balances, snapshots } = stored;
        assert.equal(await readFile(chosen, 'utf8'), JSON.stringify({ accounts, balances, snapshots }, null, 2));
        assert.ok(Array.isArray(balances));

        await exportFrom(driver, 'CSV-export');
        assert.equal(await acceptAlert(driver), 'CSV exporterad!');
        await menuClosed(driver);
        const csv = await readFile(chosen, 'utf8');
        assert.equal(csv, expectedCsv(stored));
        assert.equal(csv.split('\n').length, 18 + 2);
      });
    } finally {
      await rm(folder, { recursive: true, force: true });
    }
  });

  test('a cancelled dialog writes nothing, shows no message and closes the menu', async () => {
    await withApp({ saveDialogAnswer: '' }, async (app) => {
      const { driver } = app;
      await openDemo(driver);
      const before = await filesOf(app.home);
      const document = await readFile(balancesFile(app), 'utf8');
      for (const entry of ['JSON-backup', 'CSV-export']) {
        await exportFrom(driver, entry);
        // An open alert would make this script fail; the menu closes only once the export has ended.
        await menuClosed(driver);
        await assert.rejects(driver.switchTo().alert(), { name: 'NoSuchAlertError' });
      }
      assert.deepEqual(await filesOf(app.home), before);
      assert.equal(await readFile(balancesFile(app), 'utf8'), document);
    });
  });
});

// Every label of each chart in the section, as the window lays it out: its box, text and colour,
// the box of the drawing (labels outside it are cut) and of the section with the legend.
const CHART_LABELS = `
  const box = (element) => { const r = element.getBoundingClientRect(); return { left: r.left, top: r.top, right: r.right, bottom: r.bottom }; };
  return [...document.querySelectorAll(arguments[0])].map((section) => {
    const wrapper = section.querySelector('.recharts-wrapper');
    const svg = wrapper?.querySelector(':scope > svg.recharts-surface');
    // an SVG text is drawn in its fill, an HTML one in its colour
    const label = (element) => {
      const style = getComputedStyle(element);
      return { text: element.textContent, box: box(element), color: element instanceof SVGElement ? style.fill : style.color };
    };
    return wrapper && svg && {
      chart: box(section),
      drawing: box(svg),
      drawn: [...svg.querySelectorAll('text')].filter((t) => t.textContent !== '').map(label),
      legend: [...section.querySelectorAll('.recharts-legend-item-text > span, .chart-legend-text')].map(label),
      ticks: ['yAxis', 'xAxis'].map((axis) =>
        [...svg.querySelectorAll('.recharts-' + axis + '-tick-labels .recharts-cartesian-axis-tick-value')].map((t) => t.textContent)),
    };
  });`;

const within = (inner, outer) =>
  inner.left >= outer.left - 0.5 && inner.top >= outer.top - 0.5 && inner.right <= outer.right + 0.5 && inner.bottom <= outer.bottom + 0.5;
const overlap = (a, b) => a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;

// WCAG contrast of an rgb(...) colour against white.
function contrastOnWhite(rgb) {
  const [r, g, b] = rgb.match(/\d+/g).slice(0, 3).map((c) => {
    const v = Number(c) / 255;
    return v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
  });
  return 1.05 / (0.2126 * r + 0.7152 * g + 0.0722 * b + 0.05);
}

// The sections' charts once each has drawn labels, checked against each other and their boxes.
async function checkedLabels(driver, selector, count, what) {
  const charts = await eventually(async () => {
    const found = await runScript(driver, CHART_LABELS, selector);
    return found.length === count && found.every((chart) => chart && chart.drawn.length > 0) && found;
  }, what);
  for (const [c, { chart, drawing, drawn, legend, ticks }] of charts.entries()) {
    const name = `${what} ${c + 1}`;
    for (const { text, box } of drawn) assert.ok(within(box, drawing), `${name}: "${text}" cut at ${JSON.stringify(box)} by ${JSON.stringify(drawing)}`);
    for (const { text, box } of legend) assert.ok(within(box, chart), `${name}: legend "${text}" outside the chart`);
    const all = [...drawn, ...legend];
    all.forEach((a, i) =>
      all.slice(i + 1).forEach((b) => assert.ok(!overlap(a.box, b.box), `${name}: "${a.text}" and "${b.text}" overlap`)),
    );
    for (const axis of ticks) assert.equal(new Set(axis).size, axis.length, `${name}: repeated ticks ${axis}`);
    for (const { text, color } of all) assert.ok(contrastOnWhite(color) >= 4.5, `${name}: "${text}" in ${color}`);
  }
  return charts;
}

const windowOf = (size) => {
  const [width, height] = size.split('x');
  return TRANSACTIONS_SHOWN.replace('default_width = 1400', `default_width = ${width}`).replace('default_height = 800', `default_height = ${height}`);
};

describe('chart labels in the window', () => {
  for (const size of ['1400x800', '1024x700']) {
    test(`at ${size}: inside their charts, clear of each other, readable, and each axis without repeats`, async () => {
      await withApp({ screen: size, configToml: windowOf(size) }, async (app) => {
        const { driver } = app;
        await openDemo(driver);
        await click(driver, By.xpath('//div[@class="tab-buttons"]/button[.="Diagram"]'), 'the Diagram tab');
        const lines = await checkedLabels(driver, '.diagram .chart-container', 3, 'the overview chart');
        for (const { ticks, legend } of lines) {
          assert.ok(ticks[0].length > 1, `value ticks ${ticks[0]}`);
          assert.equal(legend.length, 1);
        }

        // the month before the current one has the most categories of the demonstration profile
        await click(driver, By.xpath('//button[contains(@class,"nav-item") and .//span[.="Transaktioner"]]'), '"Transaktioner"');
        await click(driver, By.xpath('//button[contains(@class,"tab-pill") and .="Sammanfattning"]'), '"Sammanfattning"');
        await click(driver, By.css('button[aria-label="Föregående månad"]'), '"←"');
        const pies = await checkedLabels(driver, '.summary-tab .pie-chart-section', 2, 'the pie');
        const sliceLabels = pies.flatMap(({ drawn }) => drawn);
        assert.ok(sliceLabels.every(({ text }) => /^.+ \d+%$/.test(text)), `slice labels ${sliceLabels.map((l) => l.text)}`);
        await checkedLabels(driver, '.summary-tab .line-chart-section', 1, 'the category chart');
      });
    });
  }
});
