'use strict';
// 投影図 in Chromium or the WebKit engine (WebKitWebDriver): after a simulation, the panel
// shows the picture --projection draws for
// the same figure, pixel for pixel, beside its finished solid, for three figures; only then is
// it offered; at a phone's,
// a tablet's and a laptop's size its controls are in view; axe-core finds nothing; its keys stay
// in it, and closing it leaves the program's menu as it was.
// In WebKit the same is played on the real clock, by a finger, axe-core left to Chromium.
// Usage: node projections_test.js SITE_DIR KAITENTAI_BIN WORK_DIR [DRIVER_PORT MINIBROWSER]

const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');
const { PNG } = require('pngjs');
const { launchChromium, checks, runMain, routes, fastClock, waitIdleAfter, serve, canvasPixels, compare,
  axeProblems, until } = require('./page_helpers');

const [siteDir, kaitentai, workDir] = process.argv.slice(2);
const driverPort = Number(process.argv[5] || 0);
const miniBrowser = process.argv[6];
const KEYBOARD = { ENTER: 'Enter', UP: 'ArrowUp', DOWN: 'ArrowDown', LEFT: 'ArrowLeft', RIGHT: 'ArrowRight' };
const ROUTES = routes(kaitentai);
const SIZES = [[1366, 900], [390, 844], [1024, 768]];

const { check, finish } = checks();

function projection(w) {
  const png = path.join(workDir, `figure-${w}.png`);
  // In Japanese, as the page is.
  const env = { ...process.env, LC_ALL: 'ja_JP.UTF-8' };
  const r = spawnSync(kaitentai, ['--figure', w, '--projection', '--png', png], { encoding: 'utf8', env });
  if (r.status !== 0) throw new Error(`--projection failed: ${r.stderr}`);
  const p = PNG.sync.read(fs.readFileSync(png));
  return { w: p.width, h: p.height, data: p.data };
}

function viewInPage() {
  const c = document.getElementById('projections-view');
  const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  let s = '';
  for (let i = 0; i < d.length; i += 0x8000) s += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
  return { w: c.width, h: c.height, data: btoa(s) };
}
const fromPage = (v) => ({ ...v, data: Buffer.from(v.data, 'base64') });
const viewPixels = async (page) => fromPage(await page.evaluate(viewInPage));
// The views --projection draws, at the right of the panel's picture; the 見取図 on its left.
function differ(got, want) {
  if (got.h < want.h || got.w <= want.w) return `${got.w}x${got.h}, too small for ${want.w}x${want.h}`;
  let n = 0, solid = 0;
  for (let y = 0; y < got.h; y++)
    for (let x = 0; x < got.w; x++) {
      const o = (y * got.w + x) * 4, vx = x - (got.w - want.w);
      if (vx < 0) {
        if (got.data[o] || got.data[o + 1] || got.data[o + 2]) solid++;
        continue;
      }
      const i = (y * want.w + vx) * 4;
      const same = y < want.h ? got.data[o] === want.data[i] && got.data[o + 1] === want.data[i + 1] &&
        got.data[o + 2] === want.data[i + 2] : !(got.data[o] || got.data[o + 1] || got.data[o + 2]);
      if (!same) n++;
    }
  if (n) return `${n} pixels of the views differ`;
  return solid > 1000 ? null : `only ${solid} pixels of the solid beside them`;
}

const state = (page) => page.evaluate(() => ({ idle: window.kaitentai.idleCount, keys: window.kaitentai.keyLog.length }));
async function type(page, token) {
  const { idle } = await state(page);
  await page.keyboard.press(KEYBOARD[token] || token);
  await waitIdleAfter(page, idle);
}
const panel = (page) => page.evaluate(() => ({ open: !document.getElementById('projections').hidden,
  offered: !document.getElementById('projections-open').disabled }));

// Every control of the open panel and the view itself lie inside the window, with some size.
function outOfViewInPage() {
  const out = [];
  for (const id of ['projections-close', 'projections-view', 'projections-title']) {
    const r = document.getElementById(id).getBoundingClientRect();
    if (r.width < 1 || r.height < 1 || r.left < 0 || r.top < 0 || r.right > innerWidth || r.bottom > innerHeight)
      out.push(`${id} at ${Math.round(r.left)},${Math.round(r.top)} ${Math.round(r.width)}x${Math.round(r.height)}`);
  }
  return out.length ? out.join('; ') : null;
}
const outOfView = (page) => page.evaluate(outOfViewInPage);

async function figure(browser, base, w, prompts, arrows, size) {
  const page = await browser.newPage({ viewport: { width: size[0], height: size[1] } });
  await fastClock(page);
  try {
    await page.goto(base);
    await waitIdleAfter(page, 0);
    for (const k of arrows.concat(['ENTER', '1', 'ENTER', '1', 'ENTER'])) await type(page, k);
    if ((await panel(page)).offered) return 'offered before the simulation';
    for (let k = 0; k < prompts; k++) await type(page, 'ENTER');
    if (!(await panel(page)).offered) return 'not offered at the menu after the simulation';
    const menu = await canvasPixels(page);
    const quiet = await state(page);
    await page.click('#projections-open');
    let problem = differ(await viewPixels(page), projection(w));
    if (problem) return `the views: ${problem}`;
    // Kept beside the test's other files, to be looked at.
    await page.screenshot({ path: path.join(workDir, `panel-${w}-${size.join('x')}.png`) });
    problem = await outOfView(page);
    if (problem) return `out of view: ${problem}`;
    problem = await axeProblems(page);
    if (problem) return `axe-core: ${problem}`;
    const live = await page.evaluate(() => window.kaitentai.liveKeys.join(' '));
    if (live !== 'F10') return `the keys lit are ${live}`;
    // Keys off the panel reach nothing else; Escape closes it.
    await page.evaluate(() => document.activeElement.blur());
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Escape');
    const after = await state(page);
    if (after.idle !== quiet.idle || after.keys !== quiet.keys) return 'the panel reached the program';
    if ((await panel(page)).open) return 'Escape did not close the panel';
    const diff = compare(await canvasPixels(page), menu);
    if (diff) return `the menu changed under the panel: ${diff}`;
    // Opened again by a tap, closed by its button.
    await page.click('#projections-open');
    await page.click('#projections-close');
    return (await panel(page)).open ? 'its button did not close the panel' : null;
  } finally {
    await page.close();
  }
}

// The same in WebKit, one window resized for each case, the simulation on the real clock.
async function webkitFigure(s, base, w, prompts, arrows, size) {
  const run = (fn, ...args) => s.run(fn, ...args);
  const idle = () => run(() => (window.kaitentai && window.kaitentai.state === 'idle' ? window.kaitentai.idleCount : -1));
  async function typed(token) {
    const n = await idle();
    await s.key(token);
    await until(async () => (await idle()) > n, `the program to wait after ${token}`, 120000);
  }
  const offered = () => run(() => !document.getElementById('projections-open').disabled);
  await s.setWindow(size[0], size[1]);
  await s.go(base);
  await until(async () => (await idle()) > 0, 'the program to start', 120000);
  for (const k of arrows.concat(['ENTER', '1', 'ENTER', '1', 'ENTER'])) await typed(k);
  if (await offered()) return 'offered before the simulation';
  for (let k = 0; k < prompts; k++) await typed('ENTER');
  if (!(await offered())) return 'not offered at the menu after the simulation';
  const keys = await run(() => window.kaitentai.keyLog.length);
  await s.press('#projections-open', 'touch');
  let problem = differ(fromPage(await run(viewInPage)), projection(w));
  if (problem) return `the views: ${problem}`;
  problem = await run(outOfViewInPage);
  if (problem) return `out of view: ${problem}`;
  await s.press('#projections-close', 'touch');
  if (await run(() => !document.getElementById('projections').hidden)) return 'its button did not close the panel';
  if ((await run(() => window.kaitentai.keyLog.length)) !== keys) return 'the panel reached the program';
  return null;
}

async function main() {
  fs.mkdirSync(workDir, { recursive: true });
  const server = await serve(path.resolve(siteDir));
  const base = `http://127.0.0.1:${server.address().port}/`;
  const chosen = ROUTES.filter(([w]) => ['2', '8', '9'].includes(w));
  if (driverPort) {
    const { Session } = require('./webdriver');
    const s = await Session.start(driverPort, { binary: miniBrowser, args: ['--automation'] });
    try {
      for (let i = 0; i < chosen.length; i++) {
        const [w, prompts, ...arrows] = chosen[i];
        const size = SIZES[i % SIZES.length];
        check(`WebKit: figure ${w} at ${size.join('x')}`, await webkitFigure(s, base, w, Number(prompts), arrows, size));
      }
    } finally {
      await s.close();
      await server.stop();
    }
    return finish();
  }
  const browser = await launchChromium();
  try {
    for (let i = 0; i < chosen.length; i++) {
      const [w, prompts, ...arrows] = chosen[i];
      const size = SIZES[i % SIZES.length];
      check(`figure ${w} at ${size.join('x')}`, await figure(browser, base, w, Number(prompts), arrows, size));
    }
  } finally {
    await browser.close();
    await server.stop();
  }
  finish();
}

runMain(main);
