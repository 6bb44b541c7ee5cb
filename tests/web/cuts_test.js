'use strict';
// 切り口 in Chromium: after a simulation, the panel's cut through the axis and across the axis
// at a height are the pictures --section draws for the same figure, for three figures; the
// height moves with ↑ ↓ and only the panel hears them; a height without material shows no cut
// and says so; closing the panel leaves the program's menu as it was.
// Usage: node cuts_test.js SITE_DIR KAITENTAI_BIN WORK_DIR

const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');
const { PNG } = require('pngjs');
const { launchChromium, checks, runMain, routes, fastClock, waitIdleAfter, serve, canvasPixels, compare,
  axeProblems } = require('./page_helpers');

const [siteDir, kaitentai, workDir] = process.argv.slice(2);
const KEYBOARD = { ENTER: 'Enter', UP: 'ArrowUp', DOWN: 'ArrowDown', LEFT: 'ArrowLeft', RIGHT: 'ArrowRight' };
const ROUTES = routes(kaitentai);
// The cut's colour on the solid and in its true shape (green, 4: 0x00AA00).
const CUT = [0x00, 0xaa, 0x00];

const { check, finish } = checks();

function section(w, what) {
  const png = path.join(workDir, `figure-${w}-${what.replace(':', '-')}.png`);
  const r = spawnSync(kaitentai, ['--figure', w, '--section', what, '--png', png], { encoding: 'utf8' });
  if (r.status !== 0) throw new Error(`--section ${what} failed: ${r.stderr}`);
  const p = PNG.sync.read(fs.readFileSync(png));
  return { w: p.width, h: p.height, data: p.data };
}

// The panel's canvas as it was drawn, pixel for pixel, whatever size it is shown at (its bytes
// carried as base64: a plain array of a million numbers takes seconds to cross).
const viewPixels = async (page) => {
  const v = await page.evaluate(() => {
    const c = document.getElementById('cuts-view');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let s = '';
    for (let i = 0; i < d.length; i += 0x8000) s += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
    return { w: c.width, h: c.height, data: btoa(s) };
  });
  return { ...v, data: Buffer.from(v.data, 'base64') };
};
function differ(got, want) {
  if (got.w !== want.w || got.h !== want.h) return `${got.w}x${got.h}, not ${want.w}x${want.h}`;
  let n = 0;
  for (let i = 0; i < got.data.length; i += 4)
    if (got.data[i] !== want.data[i] || got.data[i + 1] !== want.data[i + 1] || got.data[i + 2] !== want.data[i + 2]) n++;
  return n ? `${n} pixels differ` : null;
}
function cutPixels(p) {
  let n = 0;
  for (let i = 0; i < p.data.length; i += 4)
    if (p.data[i] === CUT[0] && p.data[i + 1] === CUT[1] && p.data[i + 2] === CUT[2]) n++;
  return n;
}

const state = (page) => page.evaluate(() => ({ idle: window.kaitentai.idleCount, keys: window.kaitentai.keyLog.length }));
async function type(page, token) {
  const { idle } = await state(page);
  await page.keyboard.press(KEYBOARD[token] || token);
  await waitIdleAfter(page, idle);
}
const panel = (page) => page.evaluate(() => ({ said: document.getElementById('cuts-said').textContent,
  height: Number(document.getElementById('cuts-height').value), top: Number(document.getElementById('cuts-height').max),
  open: !document.getElementById('cuts').hidden, offered: !document.getElementById('cuts-open').disabled }));

// The simulation before the panel runs on a fast clock.
async function figure(browser, base, w, prompts, arrows) {
  const page = await browser.newPage({ viewport: { width: 1366, height: 900 } });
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
    await page.click('#cuts-open');
    let problem = differ(await viewPixels(page), section(w, 'axis'));
    if (problem) return `through the axis: ${problem}`;
    problem = await axeProblems(page);
    if (problem) return `axe-core, the panel through the axis: ${problem}`;
    await page.click('#cuts-across');
    // ↑ three times from where the slider starts: three pixels higher.
    const start = (await panel(page)).height;
    for (let k = 0; k < 3; k++) await page.keyboard.press('ArrowUp');
    const at = await panel(page);
    if (at.height !== start + 3) return `↑↑↑ moved the height from ${start} to ${at.height}`;
    problem = differ(await viewPixels(page), section(w, `across:${at.height}`));
    if (problem) return `across at ${at.height}: ${problem}`;
    if (!/(円|輪)/.test(at.said)) return `at ${at.height} it says "${at.said}"`;
    problem = await axeProblems(page);
    if (problem) return `axe-core, the panel across the axis: ${problem}`;
    // With the focus off the panel (a tap on the page leaves it there on an iPad), its keys
    // still work in it, from the keyboard and from the on-screen keys, and reach nothing else.
    await page.evaluate(() => document.activeElement.blur());
    const live = await page.evaluate(() => window.kaitentai.liveKeys.join(' '));
    if (live !== 'Up Down Left F10') return `across, the keys lit are ${live}`;
    await page.keyboard.press('ArrowUp');
    await page.click('#keys [data-key="Down"]');
    await page.click('#keys [data-key="Down"]');
    if ((await panel(page)).height !== at.height - 1) return `↑ ↓ ↓ off the panel moved the height from ${at.height} to ${(await panel(page)).height}`;
    const pressed = () => page.evaluate(() => document.getElementById('cuts-across').getAttribute('aria-pressed'));
    await page.keyboard.press('ArrowLeft');
    if ((await pressed()) !== 'false') return '← off the panel did not cut through the axis';
    await page.click('#keys [data-key="Right"]');
    if ((await pressed()) !== 'true') return 'the on-screen → did not cut across the axis';
    await page.focus('#cuts-height');
    // Past the top: no cut, and the page says so.
    await page.keyboard.press('End');
    const past = await panel(page);
    const view = await viewPixels(page);
    if (past.said !== 'この高さには立体がありません。') return `above the solid (${past.height}) it says "${past.said}"`;
    if (cutPixels(view)) return `above the solid (${past.height}) ${cutPixels(view)} pixels of a cut are drawn`;
    await page.keyboard.press('Escape');
    const after = await state(page);
    if (after.idle !== quiet.idle || after.keys !== quiet.keys) return 'the panel reached the program';
    if ((await panel(page)).open) return 'Escape did not close the panel';
    const diff = compare(await canvasPixels(page), menu);
    return diff ? `the menu changed under the panel: ${diff}` : null;
  } finally {
    await page.close();
  }
}

async function main() {
  fs.mkdirSync(workDir, { recursive: true });
  const server = await serve(path.resolve(siteDir));
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launchChromium();
  try {
    for (const [w, prompts, ...arrows] of ROUTES.filter(([w]) => ['2', '7', '9'].includes(w)))
      check(`figure ${w}`, await figure(browser, base, w, Number(prompts), arrows));
  } finally {
    await browser.close();
    await server.stop();
  }
  finish();
}

runMain(main);
