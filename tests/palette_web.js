'use strict';
// The palette toggle on the page, watched over time: the canvas against the headless picture
// in each palette. Usage: node palette_web.js SITE_DIR KAITENTAI_BIN WORK_DIR

const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');
const { PNG } = require('pngjs');
const { launchChromium, checks, runMain, waitIdleAfter, serve, canvasPixels, canvasInPage, pictureFrom } =
  require('./web/page_helpers');

const [siteDir, kaitentai, workDir] = process.argv.slice(2);
// A change of colours must show within a few frames, not at the next key.
const SHOWN_WITHIN_MS = 1000;


let shots = 0;
function headless(keys, palette) {
  const png = path.join(workDir, `shot-${shots++}.png`);
  const r = spawnSync(kaitentai, ['--headless', '--keys', keys, '--palette', palette, '--png', png],
    { encoding: 'utf8' });
  if (r.status !== 0) throw new Error(`headless run of "${keys}" failed: ${r.stderr}`);
  return PNG.sync.read(fs.readFileSync(png)).data;
}

const canvas = canvasPixels;

function same(got, want) {
  for (let i = 0; i < 640 * 400 * 4; i += 4)
    if (got[i] !== want[i] || got[i + 1] !== want[i + 1] || got[i + 2] !== want[i + 2]) return false;
  return true;
}

// The colours of the pictures' pixels, as "r,g,b".
function colours(px) {
  const s = new Set();
  for (let i = 0; i < px.length; i += 4) s.add(`${px[i]},${px[i + 1]},${px[i + 2]}`);
  return s;
}

async function shows(page, want, withinMs) {
  const end = Date.now() + withinMs;
  do {
    if (same(await canvas(page), want)) return true;
    await page.waitForTimeout(50);
  } while (Date.now() < end);
  return false;
}

const state = (page) => page.evaluate(() => ({ ...window.kaitentai, keyLog: null }));

const { check, finish } = checks();

async function main() {
  fs.mkdirSync(workDir, { recursive: true });
  const server = await serve(path.resolve(siteDir));
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launchChromium();
  const errors = [];
  try {
    const page = await browser.newPage({ viewport: { width: 1400, height: 1000 } });
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    page.on('pageerror', (e) => errors.push(String(e)));
    await page.goto(base);
    await waitIdleAfter(page, 0);

    const gridClassic = headless('', 'classic'), gridSafe = headless('', 'safe');
    check('a first visit starts in the classic colours',
      !(await page.isChecked('#palette')) && same(await canvas(page), gridClassic) ? null : 'not classic');

    // The program is waiting for a key: the toggle alone repaints, and the wait goes on.
    await page.click('#palette');
    check('the toggle recolours a waiting screen at once',
      (await shows(page, gridSafe, SHOWN_WITHIN_MS)) ? null : 'the canvas kept its colours');
    let s = await state(page);
    await page.keyboard.press('ArrowRight');
    await waitIdleAfter(page, s.idleCount);
    check('keys still reach the program after the toggle',
      same(await canvas(page), headless('RIGHT', 'safe')) ? null : 'the frame did not move as in safe RIGHT');

    // Kept for the next visit.
    await page.reload();
    await waitIdleAfter(page, 0);
    check('a reload keeps the safe colours',
      (await page.isChecked('#palette')) && same(await canvas(page), gridSafe) ? null : 'back to classic');

    // During a sweep: the first frame that reaches the canvas after the toggle, and every one
    // after it, is in the new colours. (How often frames come is the pacing's business.)
    for (const key of ['Enter', 'Enter', 'Enter']) {
      s = await state(page);
      await page.keyboard.press(key);
      await waitIdleAfter(page, s.idleCount);
    }
    s = await state(page);
    await page.keyboard.press('Enter');
    await page.waitForTimeout(300);
    // The canvas as it was when the box was ticked, in the same task of the page: a frame the
    // program showed while a click was on its way there was no frame after the toggle.
    const before = pictureFrom(await page.evaluate(
      `(() => { const p = (${canvasInPage})(); document.getElementById('palette').click(); return p; })()`));
    const toggled = Date.now();
    const classicSet = colours(headless('ENTER ENTER ENTER ENTER', 'classic'));
    const strays = [];
    let frames = 0, firstMs = null, last = before;
    while (frames < 3) {
      const now = await state(page);
      const f = await canvas(page);
      if (!same(f, last)) {
        frames++;
        if (firstMs === null) firstMs = Date.now() - toggled;
        strays.push(...[...colours(f)].filter((c) => !classicSet.has(c)));
        last = f;
      }
      if (now.state === 'idle' && now.idleCount > s.idleCount) break;
      await page.waitForTimeout(20);
    }
    if (firstMs !== null) console.log(`first frame after the toggle: ${firstMs} ms; ${frames} frames looked at`);
    check('a sweep goes on in the new colours',
      firstMs === null ? 'no frame reached the canvas after the toggle'
        : strays.length ? `a frame in colours of the old palette: ${[...new Set(strays)].join(' ')}` : null);
    const stored = await page.evaluate(() => localStorage.getItem('kaitentai.palette'));
    check('the choice is stored', stored === 'classic' ? null : `stored ${stored}`);
    check('no console errors', errors.length ? errors.join(' | ') : null);
    await page.close();
  } finally {
    await browser.close();
    server.close();
  }
  finish();
}

runMain(main);
