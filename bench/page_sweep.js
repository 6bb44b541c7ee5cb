'use strict';
// The page's script time for figure 1's fast sweep in Chromium, against a minimal canvas page
// showing 100 positions in 4.02 s the least way a page can: one line drawn into its picture,
// the picture put into a canvas and that drawn enlarged to the screen's canvas, one timer a
// position. Both are measured by the browser's own count of script time (CDP Performance).
// Usage: NODE_PATH=build/web-test/node_modules node bench/page_sweep.js SITE_DIR KAITENTAI_BIN [RUNS]

const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { chromium } = require('playwright-core');
const { serve } = require('../tests/web/page_helpers');

const site = path.resolve(process.argv[2] || 'build-web/site');
const kaitentai = path.resolve(process.argv[3] || 'build/kaitentai');
const runs = Number(process.argv[4] || 5);
const KEYBOARD = { ENTER: 'Enter', UP: 'ArrowUp', DOWN: 'ArrowDown', LEFT: 'ArrowLeft', RIGHT: 'ArrowRight' };
// Figure 1 at the fastest speed and the widest interval, up to the Enter that starts its sweep:
// its keys from the figure records, by the tool the build puts beside the program.
const keys = execFileSync(path.join(path.dirname(kaitentai), 'figure_routes'), ['--start-keys', '1'],
  { encoding: 'latin1' }).trim().split(/\s+/);

const MINIMAL = `<!doctype html><meta charset="utf-8"><title>minimal sweep</title>
<body style="margin:0;background:#000"><canvas id="c" width="1280" height="800"></canvas>
<script>
const screen = document.getElementById('c').getContext('2d');
const source = document.createElement('canvas');
source.width = 640;
source.height = 400;
const sourceCtx = source.getContext('2d');
const img = sourceCtx.createImageData(640, 400);
const start = performance.now();
let k = 0;
function position() {
  for (let x = 100; x < 540; x++) {
    const i = ((50 + 3 * k) * 640 + x) * 4;
    img.data[i] = 255, img.data[i + 2] = 255, img.data[i + 3] = 255;
  }
  sourceCtx.putImageData(img, 0, 0);
  screen.imageSmoothingEnabled = false;
  screen.drawImage(source, 0, 0, 1280, 800);
  k++;
  if (k < 100) setTimeout(position, Math.max(0, start + 40.202 * k - performance.now()));
  else window.done = true;
}
window.go = function () { setTimeout(position, 0); };
</script>`;

async function scriptMs(cdp) {
  const { metrics } = await cdp.send('Performance.getMetrics');
  return metrics.find((m) => m.name === 'ScriptDuration').value * 1000;
}

const idle = (page, n) => page.waitForFunction((k) => window.kaitentai.state === 'idle' && window.kaitentai.idleCount > k,
  n, { timeout: 60000 });
const idleCount = (page) => page.evaluate(() => window.kaitentai.idleCount);

async function kaitentaiSweep(browser, url) {
  const page = await browser.newPage({ viewport: { width: 1400, height: 1000 } });
  await page.goto(url);
  await idle(page, 0);
  for (const k of keys) {
    const n = await idleCount(page);
    await page.keyboard.press(KEYBOARD[k] || k);
    await idle(page, n);
  }
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const n = await idleCount(page);
  const before = await scriptMs(cdp);
  const t0 = Date.now();
  await page.keyboard.press('Enter');
  await idle(page, n);
  const ms = (await scriptMs(cdp)) - before;
  console.error(`the sweep took ${Date.now() - t0} ms`);
  await page.close();
  return ms;
}

async function minimalSweep(browser, url) {
  const page = await browser.newPage({ viewport: { width: 1400, height: 1000 } });
  await page.goto(url);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const before = await scriptMs(cdp);
  await page.evaluate(() => window.go());
  await page.waitForFunction(() => window.done === true, null, { timeout: 60000 });
  const ms = (await scriptMs(cdp)) - before;
  await page.close();
  return ms;
}

const median = (a) => a.slice().sort((x, y) => x - y)[a.length >> 1];

async function main() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'page-sweep-'));
  fs.writeFileSync(path.join(dir, 'minimal.html'), MINIMAL);
  const server = await serve(site);
  const minimalServer = await serve(dir);
  const browser = await chromium.launch({ executablePath: process.env.KAITENTAI_CHROMIUM || '/usr/bin/chromium',
    args: ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking'] });
  const minimal = [], page = [];
  try {
    for (let i = 0; i < runs; i++) {
      minimal.push(await minimalSweep(browser, `http://127.0.0.1:${minimalServer.address().port}/minimal.html`));
      page.push(await kaitentaiSweep(browser, `http://127.0.0.1:${server.address().port}/`));
    }
  } finally {
    await browser.close();
    server.close();
    minimalServer.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
  const r = (a) => `min ${Math.min(...a).toFixed(0)} ms, median ${median(a).toFixed(0)} ms`;
  console.log(`script per fast sweep: minimal page ${r(minimal)}; Kaitentai ${r(page)}: ` +
    `${(median(page) / median(minimal)).toFixed(2)}x the minimal page (goal <= 2x)`);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
