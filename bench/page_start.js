'use strict';
// The page's start against a minimal canvas page, in Chromium: from the start of navigation to
// the first frame that shows the picture, and to the first task after that frame. Kaitentai
// shows nothing until its first complete picture (the grid, waiting for a key); the minimal
// page fetches a tiny WebAssembly program and draws a 640x400 picture with it into a canvas. Also the bytes of the one
// file and of the hosted page.
// Usage: NODE_PATH=build/web-test/node_modules node bench/page_start.js SITE_DIR [RUNS]

const fs = require('fs');
const path = require('path');
const os = require('os');
const { execFileSync } = require('child_process');
const { chromium } = require('playwright-core');
const { serve } = require('../tests/web/page_helpers');

const site = path.resolve(process.argv[2] || 'build-web/site');
const runs = Number(process.argv[3] || 9);

// A tiny program of its own: one function, the colour of a pixel's column (red on the left
// half), which the minimal page fetches, compiles and asks for every pixel.
const TINY_WASM = Buffer.from([
  0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00, // the header
  0x01, 0x06, 0x01, 0x60, 0x01, 0x7f, 0x01, 0x7f, // a type: (i32) -> i32
  0x03, 0x02, 0x01, 0x00, // one function of it
  0x07, 0x05, 0x01, 0x01, 0x70, 0x00, 0x00, // exported as "p"
  0x0a, 0x0e, 0x01, 0x0c, 0x00, // its code: 255 when x < 320, else 0
  0x20, 0x00, 0x41, 0xc0, 0x02, 0x49, 0x41, 0xff, 0x01, 0x6c, 0x0b,
]);

const MINIMAL = `<!doctype html><meta charset="utf-8"><title>minimal</title>
<body style="margin:0;background:#000"><canvas id="c" width="640" height="400"></canvas>
<script>
WebAssembly.instantiateStreaming(fetch('tiny.wasm')).then(({ instance }) => {
  const c = document.getElementById('c').getContext('2d');
  const img = c.createImageData(640, 400);
  for (let i = 0; i < img.data.length; i += 4) { img.data[i] = instance.exports.p((i >> 2) % 640); img.data[i + 3] = 255; }
  c.putImageData(img, 0, 0);
  requestAnimationFrame(() => { const t = performance.now(); setTimeout(() => console.log('shown at ' + t + ' ' + performance.now()), 0); });
});
</script>`;

// On the page: the time of the first frame after the canvas is revealed.
function watchFirstPicture() {
  new MutationObserver((list, obs) => {
    if (document.body && !document.body.classList.contains('starting')) {
      obs.disconnect();
      requestAnimationFrame(() => { const t = performance.now(); setTimeout(() => console.log('shown at ' + t + ' ' + performance.now()), 0); });
    }
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['class'] });
}

// The time is told on the console: asking the page for it would run the driver's own script
// in the page while it starts, on the same thread.
async function time(browser, url, init, again) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  if (again) {
    // A pupil's next visit: the page's worker answers, and the browser has kept what it compiled.
    const first = await context.newPage();
    await first.goto(url);
    await first.waitForFunction(() => navigator.serviceWorker.controller, null, { timeout: 60000 });
    await first.close();
  }
  const page = await context.newPage();
  if (init) await page.addInitScript(init);
  const told = page.waitForEvent('console', { predicate: (m) => m.text().startsWith('shown at '), timeout: 60000 });
  await page.goto(url);
  const t = (await told).text().slice('shown at '.length).split(' ').map(Number);
  await context.close();
  return t;
}

// The Japanese fonts the style names, as this machine has them: without any, every run of
// Japanese text is shaped through fontconfig's fallback, which makes the page's layouts slower
// than on a pupil's device (a Chromebook has Noto Sans CJK JP, an iPad Hiragino Sans).
function styleFonts() {
  const named = ['Hiragino Sans', 'Noto Sans CJK JP', 'Yu Gothic', 'Meiryo'];
  let list;
  try {
    list = execFileSync('fc-list', [':', 'family'], { encoding: 'utf8' });
  } catch (e) {
    return 'not known (no fc-list)';
  }
  const have = named.filter((f) => list.includes(f));
  return have.length ? have.join(', ')
    : 'none of them (Debian: fonts-noto-cjk for a Chromebook\'s; the figures are then slower)';
}

const median = (a) => a.slice().sort((x, y) => x - y)[a.length >> 1];

async function main() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'page-start-'));
  fs.writeFileSync(path.join(dir, 'minimal.html'), MINIMAL);
  fs.writeFileSync(path.join(dir, 'tiny.wasm'), TINY_WASM);
  const server = await serve(site);
  const minimalServer = await serve(dir);
  const browser = await chromium.launch({ executablePath: process.env.KAITENTAI_CHROMIUM || '/usr/bin/chromium',
    args: ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking'] });
  const rows = { minimal: [], hosted: [], oneFile: [], again: [] };
  try {
    for (let i = 0; i < runs; i++) {
      rows.minimal.push(await time(browser, `http://127.0.0.1:${minimalServer.address().port}/minimal.html`));
      rows.hosted.push(await time(browser, `http://127.0.0.1:${server.address().port}/`, watchFirstPicture));
      rows.oneFile.push(await time(browser, 'file://' + path.join(site, 'kaitentai.html'), watchFirstPicture));
      rows.again.push(await time(browser, `http://127.0.0.1:${server.address().port}/`, watchFirstPicture, true));
    }
  } finally {
    await browser.close();
    server.close();
    minimalServer.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
  // The frame's start, and the first task after it: the frame has been drawn by then, which
  // is when a pupil sees the picture.
  const m = median(rows.minimal.map((r) => r[0])), mp = median(rows.minimal.map((r) => r[1]));
  for (const [name, runs] of Object.entries(rows)) {
    const t = runs.map((r) => r[0]), p = median(runs.map((r) => r[1]));
    console.log(`${name.padEnd(8)} start to first picture: min ${Math.min(...t).toFixed(0)} ms, ` +
      `median ${median(t).toFixed(0)} ms, ${(median(t) / m).toFixed(2)}x the minimal page; ` +
      `drawn by ${p.toFixed(0)} ms (${(p / mp).toFixed(2)}x; goal <= 2x)`);
  }
  console.log(`the style's Japanese fonts on this machine: ${styleFonts()}`);
  const size = (f) => fs.statSync(path.join(site, f)).size;
  const hosted = fs.readdirSync(site).filter((f) => f !== 'kaitentai.html');
  // What a first visit loads: the page, its scripts, style and program (the icons, the GIF
  // encoder and its licence only when needed).
  const firstVisit = ['index.html', 'program_compile.js', 'style.css', 'program.js', 'save.js', 'page.js', 'kaitentai.js', 'kaitentai.wasm', 'sw.js'];
  console.log(`one file ${size('kaitentai.html')} bytes; hosted page ${hosted.reduce((a, f) => a + size(f), 0)} bytes ` +
    `in ${hosted.length} files, ${firstVisit.reduce((a, f) => a + size(f), 0)} of them on a first visit before the worker`);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
