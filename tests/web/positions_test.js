'use strict';
// Every sweep position of every figure painted in Chromium at the fastest speed, counted
// against the positions of the headless trace for the same keys; figures 1 and 9 again with
// the processor slowed 4 and 6 times, and how long their sweeps then took.
// Usage: node positions_test.js SITE_DIR KAITENTAI_BIN WORK_DIR

const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');
const { launchChromium, checks, runMain, waitIdleAfter, routes, serve } = require('./page_helpers');

const [siteDir, kaitentai, workDir] = process.argv.slice(2);
const KEYBOARD = { ENTER: 'Enter', UP: 'ArrowUp', DOWN: 'ArrowDown', LEFT: 'ArrowLeft', RIGHT: 'ArrowRight' };
// The routes file the build writes beside the program from the figure records.
const ROUTES = routes(kaitentai);

// The sweep as the headless trace has it: its positions, and the delay passes of each.
function traceSweep(keys, name) {
  const file = path.join(workDir, name + '.jsonl');
  const r = spawnSync(kaitentai, ['--headless', '--keys', keys.join(' '), '--trace', file], { encoding: 'utf8' });
  if (r.status !== 0) throw new Error(`headless run failed: ${r.stderr}`);
  const ops = fs.readFileSync(file, 'utf8').trim().split('\n').map((l) => JSON.parse(l));
  // From the Enter that starts the sweep to the beep of the prompt after it: each position
  // is its lines, one poll and one delay.
  const enters = ops.map((o, i) => [o, i]).filter(([o]) => o.op === 'inkey' && o.got === '\r');
  let i = enters[enters.length - 1][1] + 1;
  const delays = [];
  let polled = false;
  for (; i < ops.length && ops[i].op !== 'beep'; i++) {
    if (ops[i].op === 'inkey') polled = true;
    else if (ops[i].op === 'ticks' && polled) {
      delays.push(ops[i].n);
      polled = false;
    }
  }
  return { positions: delays.length, passes: delays[0] };
}

// At every animation frame, whether the canvas changed since the frame before.
function watchPaints() {
  window.paints = [];
  let drawn = 0, seen = 0;
  const draw = CanvasRenderingContext2D.prototype.drawImage;
  CanvasRenderingContext2D.prototype.drawImage = function (...args) {
    if (this.canvas.id === 'screen') drawn++;
    return draw.apply(this, args);
  };
  // A jump of more than one present between two animation frames is a position unseen.
  window.unseen = [];
  // The time the frame is made, not its timestamp, which may be older than the key that
  // started the sweep.
  const look = () => {
    const t = performance.now();
    if (drawn !== seen) {
      if (drawn - seen > 1) window.unseen.push({ at: t, presents: drawn - seen });
      seen = drawn;
      window.paints.push(t);
    }
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

const idleCount = (page) => page.evaluate(() => window.kaitentai.idleCount);
async function type(page, token) {
  const n = await idleCount(page);
  await page.keyboard.press(KEYBOARD[token] || token);
  await waitIdleAfter(page, n);
}

const { check, finish } = checks();

async function sweep(browser, base, figure, arrows, throttle) {
  const keys = arrows.concat(['ENTER', '1', 'ENTER', '1', 'ENTER']);
  const want = traceSweep(keys.concat(['ENTER']), `figure-${figure}`);
  const page = await browser.newPage({ viewport: { width: 1400, height: 1000 } });
  await page.addInitScript(watchPaints);
  await page.goto(base);
  await waitIdleAfter(page, 0);
  for (const k of keys) await type(page, k);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle });
  const n = await idleCount(page);
  const from = await page.evaluate(() => performance.now());
  await page.keyboard.press('Enter');
  await waitIdleAfter(page, n);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  const paints = (await page.evaluate(() => window.paints.slice())).filter((t) => t > from);
  const unseen = (await page.evaluate(() => window.unseen.slice())).filter((u) => u.at > from)
    .map((u) => `${u.presents} presents in one frame at +${(u.at - from).toFixed(0)} ms`);
  await page.close();
  // Every position, then the mark after the sweep and the prompt. The sweep as seen: from the
  // first position's paint to the paint after the last position's delay.
  const wanted = want.positions + 2;
  const ms = paints.length > want.positions ? paints[want.positions] - paints[0] : 0;
  const sweepMs = want.positions * want.passes * 0.002;
  const name = `figure ${figure}, fast, ${throttle}x slower processor`;
  console.log(`${name}: ${paints.length} paints for ${want.positions} positions of ${want.passes} passes, ` +
    `${(ms / 1000).toFixed(2)} s for ${(sweepMs / 1000).toFixed(2)} s`);
  let problem = null;
  if (paints.length < wanted) problem = `${paints.length} paints, ${wanted} wanted: positions lost (${unseen.join(', ')})`;
  // A slowed sweep's time depends on what else the shared machine runs (alone here: within 2 %;
  // under others' work up to a fifth longer): printed above as a figure, not checked.
  check(name, problem);
}

async function main() {
  fs.mkdirSync(workDir, { recursive: true });
  const server = await serve(path.resolve(siteDir));
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launchChromium();
  try {
    for (const [w, , ...arrows] of ROUTES) await sweep(browser, base, w, arrows, 1);
    for (const [w, , ...arrows] of ROUTES.filter(([w]) => w === '1' || w === '9'))
      for (const throttle of [4, 6]) await sweep(browser, base, w, arrows, throttle);
  } finally {
    await browser.close();
    server.close();
  }
  finish();
}

runMain(main);
