'use strict';
// 切り口 in Chromium: after a simulation, the panel's cut through the axis and across the axis
// at a height in cm are the pictures --section draws for the same figure, for three figures;
// the height moves with ↑ ↓ by half a centimetre and only the panel hears them; the words
// under the cut name its shape and radii as the formulas give them, at the solid's ends (an
// apex a point, a tangent a circle) and between; a height without material shows no cut and
// says so; the names on the picture are at least 12 CSS pixels tall; closing the panel leaves
// the program's menu as it was.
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
// The names on the picture: 16-pixel glyphs, each pixel drawn twice as large.
const NAME_PIXELS = 32;
// The slider's step, in cm.
const STEP = 0.5;

// Each solid as its measures state it, and its cut across the axis y cm above its lowest
// point by the formulas a pupil uses: [inner, outer] radii, or null outside the solid.
const semichord = (r, d) => Math.sqrt(r * r - d * d);
const SOLIDS = {
  // A cone: radius 6, height 12, its apex at the top.
  2: { top: 12, standsOnAxis: true, cut: (y) => [0, (6 * (12 - y)) / 12] },
  // A cone with a hole of radius 4: the base radius 10, 10 tall; the hole meets the slant at the top.
  7: { top: 10, standsOnAxis: false, cut: (y) => [4, 10 - (6 * y) / 10] },
  // A torus: a circle of radius 4 whose centre is 9 from the axis.
  9: { top: 8, standsOnAxis: false, cut: (y) => [9 - semichord(4, y - 4), 9 + semichord(4, y - 4)] },
};
const cm = (v) => `${Number(v.toFixed(2))} cm`;
// What the words must say at a height: the shape's word and each radius in cm.
function expectedWords(w, y) {
  const s = SOLIDS[w];
  if (y < 0 || y > s.top) return { word: 'この高さには立体がありません', radii: [] };
  const [inner, outer] = s.cut(y);
  if (outer < 1e-9) return { word: '点になります', radii: [] };
  if (outer - inner < 1e-9) return { word: '円周（線）になります', radii: [cm(inner)] };
  if (inner < 1e-9) return { word: '円になります', radii: [cm(outer)] };
  return { word: 'ドーナツの形', radii: [`内側の半径 ${cm(inner)}`, `外側の半径 ${cm(outer)}`] };
}
function wordsProblem(w, y, said) {
  const want = expectedWords(w, y);
  for (const part of [want.word, ...want.radii])
    if (!said.includes(part)) return `at ${y} cm it says "${said}", without "${part}"`;
  return null;
}

const { check, finish } = checks();

function section(w, what) {
  const png = path.join(workDir, `figure-${w}-${what.replace(':', '-')}.png`);
  // In Japanese, as the page is: the names on the picture are in the reader's language.
  const env = { ...process.env, LC_ALL: 'ja_JP.UTF-8' };
  const r = spawnSync(kaitentai, ['--figure', w, '--section', what, '--png', png], { encoding: 'utf8', env });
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
    const axisWords = SOLIDS[w].standsOnAxis ? 'もとの図形と、それを軸で折り返した図形を合わせた形' : 'はなれた二つの形';
    if (!(await panel(page)).said.includes(axisWords)) return `through the axis it says "${(await panel(page)).said}"`;
    problem = await axeProblems(page);
    if (problem) return `axe-core, the panel through the axis: ${problem}`;
    await page.click('#cuts-across');
    // ↑ three times from where the slider starts, half-way up: 1.5 cm higher.
    const start = (await panel(page)).height;
    if (start !== SOLIDS[w].top / 2) return `the slider starts at ${start} cm`;
    for (let k = 0; k < 3; k++) await page.keyboard.press('ArrowUp');
    const at = await panel(page);
    if (at.height !== start + 1.5) return `↑↑↑ moved the height from ${start} to ${at.height}`;
    problem = differ(await viewPixels(page), section(w, `across:${at.height}`));
    if (problem) return `across at ${at.height}: ${problem}`;
    problem = wordsProblem(w, at.height, at.said);
    if (problem) return problem;
    // The names on the picture, as large as the canvas is shown.
    const shown = await page.evaluate(() => {
      const c = document.getElementById('cuts-view');
      const r = c.getBoundingClientRect();
      return Math.min(r.width / c.width, r.height / c.height);
    });
    if (NAME_PIXELS * shown < 12) return `the names are ${NAME_PIXELS * shown} CSS pixels tall`;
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
    if ((await panel(page)).height !== at.height - STEP) return `↑ ↓ ↓ off the panel moved the height from ${at.height} to ${(await panel(page)).height}`;
    const pressed = () => page.evaluate(() => document.getElementById('cuts-across').getAttribute('aria-pressed'));
    await page.keyboard.press('ArrowLeft');
    if ((await pressed()) !== 'false') return '← off the panel did not cut through the axis';
    await page.click('#keys [data-key="Right"]');
    if ((await pressed()) !== 'true') return 'the on-screen → did not cut across the axis';
    await page.focus('#cuts-height');
    // Past the top and below the bottom: no cut, and the page says so; a step back, the
    // solid's top and bottom, each as --section draws it.
    for (const [out, back, end] of [['End', 'ArrowDown', SOLIDS[w].top], ['Home', 'ArrowUp', 0]]) {
      await page.keyboard.press(out);
      const past = await panel(page);
      const view = await viewPixels(page);
      if (past.said !== 'この高さには立体がありません。') return `beyond the solid (${past.height}) it says "${past.said}"`;
      if (cutPixels(view)) return `beyond the solid (${past.height}) ${cutPixels(view)} pixels of a cut are drawn`;
      await page.keyboard.press(back);
      const there = await panel(page);
      if (there.height !== end) return `${out} then ${back} went to ${there.height}, not ${end}`;
      problem = wordsProblem(w, end, there.said) || differ(await viewPixels(page), section(w, `across:${end}`));
      if (problem) return `at ${end} cm: ${problem}`;
    }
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
