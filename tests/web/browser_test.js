'use strict';
// Opens the browser build in Chromium, plays key scripts through keyboard events and through
// the on-screen keys, and compares the canvas with the headless picture of the same script.
// Usage: node browser_test.js SITE_DIR KAITENTAI_BIN WORK_DIR

const fs = require('fs');
const path = require('path');
const { launchChromium, checks, runMain, waitIdleAfter, fastClock, routes, serve, canvasPixels, headlessPictures,
  compare } = require('./page_helpers');

const [siteDir, kaitentai, workDir] = process.argv.slice(2);
const headlessPixels = headlessPictures(kaitentai, workDir);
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
// Every figure to the menu after its simulation, first speed and interval: its way from the
// grid's first cell and the Enter presses it waits for between its stages, from the routes
// file the build writes beside the program from its figure records (the headless tests check
// it against the figures' rules).
const ROUTES = routes(kaitentai);
if (ROUTES.length !== 10) throw new Error(`simulation_routes.txt has ${ROUTES.length} figures, not 10`);
for (const [w, prompts, ...arrows] of ROUTES) {
  CASES.push({ name: `figure ${w} to its end`, via: ['keyboard'],
    steps: arrows.concat(Array(3 + Number(prompts)).fill('ENTER')) });
}

const KEYBOARD = { ENTER: 'Enter', UP: 'ArrowUp', DOWN: 'ArrowDown', LEFT: 'ArrowLeft', RIGHT: 'ArrowRight' };
const BUTTON = { ENTER: 'Enter', UP: 'Up', DOWN: 'Down', LEFT: 'Left', RIGHT: 'Right', F6: 'F6', F10: 'F10' };
const KEY_NAMES = ['ENTER', 'RIGHT', 'LEFT', 'UP', 'DOWN'];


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

const shown = (page) => page.evaluate(() => ({ ...window.kaitentai, keyLog: window.kaitentai.keyLog.slice() }));

async function press(page, token, via) {
  if (via === 'keyboard') {
    await page.keyboard.press(KEYBOARD[token] || token);
  } else {
    const sel = BUTTON[token] ? `#keys [data-key="${BUTTON[token]}"]` : `#keys [data-ch="${token}"]`;
    await page.click(sel);
  }
}

// On a fast clock (tests/web/page_helpers.js) when FAST.
async function open(browser, errors, view, fast) {
  const page = await browser.newPage(view || { viewport: { width: 1400, height: 1000 } });
  if (fast) await fastClock(page);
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
const { check, finish } = checks();

async function pixelCase(browser, c, via) {
  const name = `${c.name} (${via})`;
  const errors = [];
  // A case that times its keys watches the real clock; the others need only the pictures.
  const page = await open(browser, errors, null, !c.steps.some((step) => step.afterMs));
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

// The canvas fills the room between the title and the key row, aspect kept: drawn at a whole
// number of device pixels per program pixel, smoothed only where that cannot fill the room.
async function scaleCase(browser) {
  const screens = [
    { name: 'phone in portrait', width: 390, height: 844, dpr: 3 },
    { name: 'phone in portrait, low density', width: 390, height: 844, dpr: 1 },
    { name: 'iPad', width: 820, height: 1180, dpr: 2 },
    { name: 'iPad landscape', width: 1180, height: 820, dpr: 2, fills: true },
    { name: '1024x768 projector', width: 1024, height: 768, dpr: 1, fills: true },
    { name: 'phone held sideways', width: 844, height: 390, dpr: 3, fills: true, beside: true },
    { name: 'large phone held sideways', width: 932, height: 430, dpr: 3, fills: true, beside: true },
    { name: '1366x768 laptop', width: 1366, height: 768, dpr: 1 },
    { name: 'small window, high density', width: 640, height: 500, dpr: 2 },
    { name: 'full HD', width: 1920, height: 1080, dpr: 1 },
  ];
  for (const sc of screens) {
    const errors = [];
    const page = await open(browser, errors,
      { viewport: { width: sc.width, height: sc.height }, deviceScaleFactor: sc.dpr });
    // Resizing to the screen from another size must come to the same result.
    await page.setViewportSize({ width: 700, height: 560 });
    await page.waitForTimeout(50);
    await page.setViewportSize({ width: sc.width, height: sc.height });
    await page.waitForTimeout(100);
    const m = await page.evaluate(() => {
      const box = (id) => document.querySelector(id).getBoundingClientRect();
      const c = document.getElementById('screen');
      const s = document.getElementById('stage');
      const keys = [...document.querySelectorAll('#keys button, #options')].map((k) => k.getBoundingClientRect());
      return { c: box('#screen'), h1: box('header h1'), keys, sw: s.clientWidth, sh: s.clientHeight,
        bw: c.width, bh: c.height, rendering: getComputedStyle(c).imageRendering,
        vw: innerWidth, vh: innerHeight };
    });
    const room = Math.min(m.sw / 640, m.sh / 400);
    const device = m.c.width * sc.dpr / 640;
    const k = m.bw / 640;
    // Within half a device pixel of a whole scale is that scale (the browser rounds the CSS
    // size); one pixel over is not: the next scale up, smoothed down.
    const near = 0.5 / 640;
    const exact = Math.abs(device - Math.round(device)) < near;
    let problem = null;
    if (m.c.width > m.sw + 0.5 || m.c.height > m.sh + 0.5) problem = 'larger than the room';
    else if (m.c.width < 0.85 * 640 * room) problem = `${(100 * m.c.width / (640 * room)).toFixed(0)} % of the room`;
    else if (Math.abs(m.c.width / m.c.height - 1.6) > 0.01) problem = 'aspect not 640:400';
    else if (m.h1.top < 0 || m.keys.some((b) => b.left < -0.5 || b.top < -0.5 || b.right > m.vw + 0.5 || b.bottom > m.vh + 0.5))
      problem = 'title or keys out of view';
    else if (m.keys.some((b) => b.left < m.c.right - 0.5 && b.right > m.c.left + 0.5 && b.top < m.c.bottom - 0.5 && b.bottom > m.c.top + 0.5))
      problem = 'a key over the picture';
    // Sideways the keys go left and right of the picture; otherwise they stay in a row below.
    else if (sc.beside ? !m.keys.every((b) => b.right <= m.c.left + 0.5 || b.left >= m.c.right - 0.5)
      : !m.keys.every((b) => b.top >= m.c.bottom - 0.5)) problem = `keys not ${sc.beside ? 'beside' : 'below'} the picture`;
    // Where the picture has the room's whole height or width but for a slim title and the keys.
    else if (sc.fills && m.c.height < 0.85 * Math.min(m.vw / 640, m.vh / 400) * 400)
      problem = `${(100 * m.c.height / m.vh).toFixed(1)} % of the height`;
    else if (m.keys.some((b) => b.width < 43.5 || b.height < 43.5)) problem = 'a key under 44 px';
    else if (!Number.isInteger(k) || m.bh !== 400 * k) problem = `canvas holds ${m.bw}x${m.bh}`;
    else if (k !== Math.max(1, Math.ceil(device - near))) problem = `drawn at ${k}x for ${device.toFixed(3)} device pixels`;
    else if (exact && m.rendering !== 'pixelated') problem = `a whole scale shown ${m.rendering}`;
    else if (!exact && m.rendering !== 'auto') problem = `the last step not smoothed (${m.rendering})`;
    if (!problem) problem = compare(await canvasPixels(page), headlessPixels('', sc.name));
    if (!problem && errors.length) problem = 'console: ' + errors.join(' | ');
    const size = `${m.c.width.toFixed(0)}x${m.c.height.toFixed(0)} CSS px in ${m.sw}x${m.sh}, ${k}x, ` +
      `${(100 * m.c.height / m.vh).toFixed(1)} % of the height, smallest key ` +
      `${Math.min(...m.keys.map((b) => Math.min(b.width, b.height))).toFixed(0)} px`;
    check(`fills the screen: ${sc.name} ${sc.width}x${sc.height}@${sc.dpr} (${size})`, problem);
    await page.close();
  }
}

// Watches, at every animation frame, whether the canvas changed since the one before:
// what a pupil sees, not what the program drew.
function watchPaints() {
  window.paints = [];
  let drawn = 0, seen = 0;
  const draw = CanvasRenderingContext2D.prototype.drawImage;
  CanvasRenderingContext2D.prototype.drawImage = function (...args) {
    if (this.canvas.id === 'screen') drawn++;
    return draw.apply(this, args);
  };
  const look = (t) => {
    if (drawn !== seen) {
      seen = drawn;
      window.paints.push(t);
    }
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

// Figure 1's sweep at each speed: 100 positions of 40, 80 or 120 ms, every one painted.
async function sweepCase(browser) {
  for (const [speed, name] of [[1, 'fast'], [2, 'normal'], [3, 'slow']]) {
    const page = await browser.newPage({ viewport: { width: 1400, height: 1000 } });
    await page.addInitScript(watchPaints);
    await page.goto(base);
    await waitIdleAfter(page, 0);
    await play(page, ['ENTER'].concat(Array(speed - 1).fill('DOWN'), ['ENTER', 'ENTER']), 'keyboard');
    const { idleCount } = await shown(page);
    const from = await page.evaluate(() => performance.now());
    const start = Date.now();
    await press(page, 'ENTER', 'keyboard');
    await waitIdleAfter(page, idleCount);
    const seconds = (Date.now() - start) / 1000;
    const paints = (await page.evaluate(() => window.paints.slice())).filter((t) => t > from);
    let gap = 0;
    for (let i = 1; i < paints.length; i++) gap = Math.max(gap, paints[i] - paints[i - 1]);
    console.log(`${name} sweep of figure 1 in the browser: ${seconds.toFixed(2)} s, ` +
      `${paints.length} frames painted, longest between two ${gap.toFixed(0)} ms`);
    let problem = null;
    if (paints.length < 100) problem = `${paints.length} frames painted for 100 positions`;
    else if (gap > 40 * speed + 60) problem = `${gap.toFixed(0)} ms without a new picture`;
    check(`every sweep position painted, ${name}`, problem);
    await page.close();
  }
}

// Processor time of the whole browser (every process: page, audio, GPU) over `ms`.
async function browserCpuMs(cdp, page, ms) {
  const total = async () => (await cdp.send('SystemInfo.getProcessInfo')).processInfo
    .reduce((sum, p) => sum + p.cpuTime, 0);
  const before = await total();
  await page.waitForTimeout(ms);
  return ((await total()) - before) * 1000;
}

// A page waiting for a key costs next to nothing, before the first key and after it: the
// sound runs only while a beep sounds.
async function idleCase(browser) {
  const page = await open(browser, []);
  const cdp = await browser.newBrowserCDPSession();
  await page.waitForTimeout(500);
  const before = await browserCpuMs(cdp, page, 5000);
  const { idleCount } = await shown(page);
  await press(page, 'LEFT', 'keyboard');  // no room to the left: a beep
  await waitIdleAfter(page, idleCount);
  await page.waitForTimeout(500);
  const state = await page.evaluate(() => window.kaitentai.audioState());
  const after = await browserCpuMs(cdp, page, 5000);
  console.log(`idle page, whole browser: ${before.toFixed(0)} ms of processor in 5 s before the first key, ` +
    `${after.toFixed(0)} ms after it (sound ${state})`);
  let problem = null;
  if (state === 'running') problem = 'the sound keeps running after the beep';
  else if (after > before * 1.5 + 50) problem = `idle after a key costs ${after.toFixed(0)} ms against ${before.toFixed(0)} ms`;
  check('idle page rests, before and after the first key', problem);
  await page.close();
}

async function main() {
  fs.mkdirSync(workDir, { recursive: true });
  const server = await serve(path.resolve(siteDir));
  base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launchChromium();
  try {
    for (const c of CASES) for (const via of c.via || ['keyboard', 'buttons']) await pixelCase(browser, c, via);
    for (const via of ['keyboard', 'buttons']) await endedCase(browser, via);
    await require('./lesson_save')(browser, { open, play, canvasPixels, headlessPixels, compare, check });
    await require('./lesson_menu')(browser, { open, play, check, kaitentai, workDir });
    await scaleCase(browser);
    await sweepCase(browser);
    await idleCase(browser);
  } finally {
    await browser.close();
    server.close();
  }
  finish();
}

runMain(main);
