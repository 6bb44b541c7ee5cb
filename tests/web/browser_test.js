'use strict';
// Opens the browser build in Chromium, plays key scripts through keyboard events and through
// the on-screen keys, and compares the canvas with the headless picture of the same script.
// Usage: node browser_test.js SITE_DIR KAITENTAI_BIN WORK_DIR

const fs = require('fs');
const http = require('http');
const path = require('path');
const { spawnSync } = require('child_process');
const { chromium } = require('playwright-core');
const { PNG } = require('pngjs');

const [siteDir, kaitentai, workDir] = process.argv.slice(2);
const CHROMIUM = process.env.KAITENTAI_CHROMIUM || '/usr/bin/chromium';
const SETTLE_MS = 60000;

// A case is a list of steps; a step is a script token, pressed once the program waits for a
// key. A step { key, running: true } does not wait for the program to settle afterwards, and
// { key, afterMs } is pressed that long after the step before: a key during a sweep.
const CASES = [
  { name: 'grid', steps: ['RIGHT', 'RIGHT', 'F6', 'DOWN', 'LEFT'], checkF6: true },
  { name: 'settings speed', steps: ['ENTER', 'DOWN', 'DOWN'] },
  { name: 'settings interval', steps: ['DOWN', 'ENTER', '2', 'UP'] },
  { name: 'paused sweep',
    steps: ['ENTER', 'ENTER', 'ENTER', { key: 'ENTER', running: true }, { key: 'F6', afterMs: 1500 }] },
  { name: 'finished simulation', steps: ['RIGHT', 'RIGHT', 'RIGHT', 'RIGHT', 'ENTER', '2', 'ENTER',
    'ENTER', 'ENTER', 'ENTER'] },
];
// Every figure to the menu after its simulation, first speed and interval: the Enter presses
// each waits for between its stages.
[4, 4, 3, 3, 2, 3, 3, 3, 2, 2].forEach((waits, i) => {
  const move = (i >= 5 ? ['DOWN'] : []).concat(Array(i % 5).fill('RIGHT'));
  CASES.push({ name: `figure ${i + 1} to its end`, via: ['keyboard'],
    steps: move.concat(Array(3 + waits).fill('ENTER')) });
});

const KEYBOARD = { ENTER: 'Enter', UP: 'ArrowUp', DOWN: 'ArrowDown', LEFT: 'ArrowLeft', RIGHT: 'ArrowRight' };
const BUTTON = { ENTER: 'Enter', UP: 'Up', DOWN: 'Down', LEFT: 'Left', RIGHT: 'Right', F6: 'F6', F10: 'F10' };
const KEY_NAMES = ['ENTER', 'RIGHT', 'LEFT', 'UP', 'DOWN'];

function serve(dir) {
  const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
    '.wasm': 'application/wasm' };
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/$/, '/index.html');
    const file = path.join(dir, path.normalize(name));
    if (!file.startsWith(dir) || !fs.existsSync(file)) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// The key as a headless script token, timed when it was taken while the program ran.
function scriptFromLog(log) {
  let prev = 0;
  return log.map((k) => {
    let t = k.key < 5 ? KEY_NAMES[k.key] : k.key < 15 ? 'F' + (k.key - 4) : String.fromCharCode(k.ch);
    if (k.at !== 'idle') t += '@' + (k.passes - prev);
    prev = k.passes;
    return t;
  }).join(' ');
}

function headlessPixels(script, name) {
  const png = path.join(workDir, name.replace(/\W+/g, '_') + '.png');
  const r = spawnSync(kaitentai, ['--headless', '--keys', script, '--png', png], { encoding: 'utf8' });
  if (r.status !== 0) throw new Error(`headless run of "${script}" failed: ${r.stderr}`);
  return PNG.sync.read(fs.readFileSync(png)).data;
}

async function canvasPixels(page) {
  const b64 = await page.evaluate(() => {
    const c = document.getElementById('screen');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let s = '';
    for (let i = 0; i < d.length; i += 0x8000) s += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
    return btoa(s);
  });
  return Buffer.from(b64, 'base64');
}

function compare(got, want) {
  let differ = 0, first = null;
  for (let i = 0; i < 640 * 400; i++) {
    const o = i * 4;
    if (got[o] !== want[o] || got[o + 1] !== want[o + 1] || got[o + 2] !== want[o + 2]) {
      if (!first) first = `(${i % 640}, ${Math.floor(i / 640)}) canvas ${got.slice(o, o + 3).join(',')} headless ${want.slice(o, o + 3).join(',')}`;
      differ++;
    }
  }
  return differ ? `${differ} pixels differ, first at ${first}` : null;
}

const shown = (page) => page.evaluate(() => ({ ...window.kaitentai, keyLog: window.kaitentai.keyLog.slice() }));

async function waitIdleAfter(page, count) {
  await page.waitForFunction((n) => window.kaitentai.state === 'idle' && window.kaitentai.idleCount > n,
    count, { timeout: SETTLE_MS });
}

async function press(page, token, via) {
  if (via === 'keyboard') {
    await page.keyboard.press(KEYBOARD[token] || token);
  } else {
    const sel = BUTTON[token] ? `#keys [data-key="${BUTTON[token]}"]` : `#keys [data-ch="${token}"]`;
    await page.click(sel);
  }
}

async function open(browser, errors) {
  const page = await browser.newPage({ viewport: { width: 1400, height: 1000 } });
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(base);
  await waitIdleAfter(page, 0);
  // Runs after the page's own handler: sees whether the browser's action was stopped.
  await page.evaluate(() => {
    window.defaultPrevented = {};
    window.addEventListener('keydown', (e) => { window.defaultPrevented[e.key] = e.defaultPrevented; });
  });
  return page;
}

async function play(page, steps, via) {
  for (const step of steps) {
    const token = typeof step === 'string' ? step : step.key;
    const { idleCount } = await shown(page);
    if (step.afterMs) await page.waitForTimeout(step.afterMs);
    await press(page, token, via);
    if (!step.running) await waitIdleAfter(page, idleCount);
  }
}

let base;
const failures = [];
let checks = 0;
function check(name, problem) {
  checks++;
  if (problem) failures.push(`${name}: ${problem}`);
  console.log(`${problem ? 'FAIL' : 'ok  '} ${name}${problem ? ': ' + problem : ''}`);
}

async function pixelCase(browser, c, via) {
  const name = `${c.name} (${via})`;
  const errors = [];
  const page = await open(browser, errors);
  await play(page, c.steps, via);
  const s = await shown(page);
  let problem = null;
  if (s.keyLog.length !== c.steps.length) problem = `the program took ${s.keyLog.length} of ${c.steps.length} keys`;
  // A key that arrives during a run must land at a delay pass, where a script can place it.
  else if (s.keyLog.some((k) => k.at === 'step')) problem = 'a key was taken between two program steps';
  if (!problem) problem = compare(await canvasPixels(page), headlessPixels(scriptFromLog(s.keyLog), name));
  if (!problem && c.checkF6 && via === 'keyboard' && !(await page.evaluate(() => window.defaultPrevented.F6)))
    problem = 'F6 went on to the browser';
  if (!problem && errors.length) problem = 'console: ' + errors.join(' | ');
  check(name, problem);
  await page.close();
}

// F10 on the grid ends the program; the page says so and starts it afresh on request.
async function endedCase(browser, via) {
  const name = `ended and started again (${via})`;
  const errors = [];
  const page = await open(browser, errors);
  await press(page, 'F10', via);
  await page.waitForFunction(() => window.kaitentai.state === 'ended', null, { timeout: SETTLE_MS });
  let problem = null;
  const text = await page.textContent('#ended');
  if (!(await page.isVisible('#ended')) || !text.includes('終了しました')) problem = 'no ended notice';
  else if (await page.isVisible('#screen')) problem = 'the canvas stays in view after the end';
  else if (via === 'keyboard' && !(await page.evaluate(() => window.defaultPrevented.F10)))
    problem = 'F10 went on to the browser';
  if (!problem) {
    const { idleCount } = await shown(page);
    await page.click('#restart');
    await waitIdleAfter(page, idleCount);
    problem = compare(await canvasPixels(page), headlessPixels('', name));
  }
  if (!problem && errors.length) problem = 'console: ' + errors.join(' | ');
  check(name, problem);
  await page.close();
}

// The canvas takes the largest whole scale that fits, sharp, also after the window changes.
async function scaleCase(browser) {
  const errors = [];
  const page = await open(browser, errors);
  let problem = null;
  for (const [w, h] of [[1400, 1000], [700, 560], [2100, 1400]]) {
    await page.setViewportSize({ width: w, height: h });
    await page.waitForTimeout(100);
    const m = await page.evaluate(() => {
      const c = document.getElementById('screen').getBoundingClientRect();
      const s = document.getElementById('stage');
      return { w: c.width, h: c.height, sw: s.clientWidth, sh: s.clientHeight,
        rendering: getComputedStyle(document.getElementById('screen')).imageRendering };
    });
    const scale = m.w / 640;
    const fits = m.w <= m.sw && m.h <= m.sh;
    const nextFits = 640 * (scale + 1) <= m.sw && 400 * (scale + 1) <= m.sh;
    if (!Number.isInteger(scale) || m.h !== 400 * scale || !fits || nextFits || m.rendering !== 'pixelated')
      problem = `window ${w}x${h}: canvas ${m.w}x${m.h} in ${m.sw}x${m.sh}, ${m.rendering}`;
  }
  if (!problem && errors.length) problem = 'console: ' + errors.join(' | ');
  check('whole-number scaling', problem);
  await page.close();
}

// How long the fast sweep of the first figure takes in the browser (printed, not judged).
async function sweepTiming(browser) {
  const page = await open(browser, []);
  await play(page, ['ENTER', 'ENTER', 'ENTER'], 'keyboard');
  const { idleCount } = await shown(page);
  const start = Date.now();
  await press(page, 'ENTER', 'keyboard');
  await waitIdleAfter(page, idleCount);
  console.log(`fast sweep of figure 1 in the browser: ${((Date.now() - start) / 1000).toFixed(2)} s`);
  await page.close();
}

// A page waiting for a key should cost next to nothing.
async function idleCase(browser) {
  const page = await open(browser, []);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const busy = async () =>
    (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  await page.waitForTimeout(500);
  const before = await busy();
  const start = Date.now();
  await page.waitForTimeout(3000);
  const share = (await busy()) - before;
  const seconds = (Date.now() - start) / 1000;
  console.log(`idle page: ${(share * 1000).toFixed(1)} ms of processor time in ${seconds.toFixed(1)} s`);
  check('idle page rests', share / seconds > 0.02 ? `busy ${((100 * share) / seconds).toFixed(1)}% of the time` : null);
  await page.close();
}

async function main() {
  fs.mkdirSync(workDir, { recursive: true });
  const server = await serve(path.resolve(siteDir));
  base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({
    executablePath: CHROMIUM,
    args: ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
  try {
    for (const c of CASES) for (const via of c.via || ['keyboard', 'buttons']) await pixelCase(browser, c, via);
    for (const via of ['keyboard', 'buttons']) await endedCase(browser, via);
    await require('./lesson_save')(browser, { open, play, canvasPixels, headlessPixels, compare, check });
    await scaleCase(browser);
    await idleCase(browser);
    await sweepTiming(browser);
  } finally {
    await browser.close();
    server.close();
  }
  console.log(`${checks - failures.length} passed, ${failures.length} failed`);
  process.exit(failures.length ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
