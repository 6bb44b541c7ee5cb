'use strict';
// 振り返り in Chromium: after a sweep, the slider's picture at position k is the headless
// picture after k positions (--figure N --at k --text), for three figures at the three
// speeds; the slider's arrows never reach the program, looking back wakes nothing, and leaving
// the slider brings back the live picture. A paused sweep offers the positions drawn so far.
// Usage: node look_back_test.js SITE_DIR KAITENTAI_BIN WORK_DIR

const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');
const { PNG } = require('pngjs');
const { checks, runMain, launchChromium, routes, fastClock, waitIdleAfter: idleAfter, serve, canvasPixels, compare,
  headlessPictures, axeProblems } = require('./page_helpers');

const [siteDir, kaitentai, workDir] = process.argv.slice(2);
const KEYBOARD = { ENTER: 'Enter', UP: 'ArrowUp', DOWN: 'ArrowDown', LEFT: 'ArrowLeft', RIGHT: 'ArrowRight' };
const SPEEDS = ['速い', '普通', '遅い'];
const headlessPixels = headlessPictures(kaitentai, workDir);
const ROUTES = routes(kaitentai);
const { check, finish } = checks();

// The headless picture after k positions of figure w at speed s (1 to 3), as RGBA.
function atPosition(w, s, k) {
  const png = path.join(workDir, `figure-${w}-speed-${s}-at-${k}.png`);
  const r = spawnSync(kaitentai, ['--figure', w, '--speed', SPEEDS[s - 1], '--at', String(k), '--text', '--png', png],
    { encoding: 'utf8' });
  if (r.status !== 0) throw new Error(`--at ${k} failed: ${r.stderr}`);
  return PNG.sync.read(fs.readFileSync(png)).data;
}

const state = (page) => page.evaluate(() => ({ idle: window.kaitentai.idleCount, keys: window.kaitentai.keyLog.length,
  state: window.kaitentai.state }));
const waitIdleAfter = (page, n) => idleAfter(page, n, 120000);
async function type(page, token) {
  const { idle } = await state(page);
  await page.keyboard.press(KEYBOARD[token] || token);
  await waitIdleAfter(page, idle);
}
const slider = (page) => page.evaluate(() => {
  const s = document.getElementById('look-back-slider');
  return { shown: !document.getElementById('look-back').hidden, max: Number(s.max), value: Number(s.value),
    focused: document.activeElement === s, said: document.getElementById('look-back-at').textContent };
});
// Puts the slider at k as a drag would.
const setSlider = (page, k) => page.evaluate((v) => {
  const s = document.getElementById('look-back-slider');
  s.focus();
  s.value = String(v);
  s.dispatchEvent(new Event('input', { bubbles: true }));
}, k);

// The sweep itself is not watched: it runs on a fast clock.
async function figureAtSpeed(browser, base, w, arrows, speed) {
  const name = `figure ${w}, ${SPEEDS[speed - 1]}`;
  const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
  await fastClock(page);
  try {
    await page.goto(base);
    await waitIdleAfter(page, 0);
    for (const k of arrows.concat(['ENTER', String(speed), 'ENTER', '1', 'ENTER'])) await type(page, k);
    const before = await slider(page);
    if (before.shown) return check(name, 'the slider is offered before the sweep');
    await type(page, 'ENTER');
    const live = await canvasPixels(page);
    const after = await slider(page);
    const n = after.max;
    let problem = !after.shown ? 'no slider after the sweep'
      : after.value !== n ? `the slider starts at ${after.value}, not at the last position ${n}` : null;
    // As many as the headless program turns through: it refuses --at past the last.
    const past = spawnSync(kaitentai, ['--figure', w, '--speed', SPEEDS[speed - 1], '--at', String(n + 1), '--text',
      '--png', path.join(workDir, 'past.png')], { encoding: 'utf8', env: { ...process.env, LC_ALL: 'C', LANGUAGE: '' } });
    if (!problem && !/through (\d+) positions/.test(past.stderr)) problem = `--at ${n + 1} said "${past.stderr}"`;
    if (!problem && Number(/through (\d+) positions/.exec(past.stderr)[1]) !== n)
      problem = `${n} positions offered: ${past.stderr.trim()}`;
    const quiet = await state(page);
    // The arrows move the slider and only the slider.
    await page.focus('#look-back-slider');
    await page.keyboard.press('Home');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowRight');
    const moved = await slider(page);
    if (!problem && moved.value !== 3) problem = `Home and two → put the slider at ${moved.value}, not 3`;
    if (!problem && moved.said !== `3 / ${n}`) problem = `the slider says "${moved.said}"`;
    for (const k of [3, 1, Math.ceil(n / 2), n - 1, n]) {
      if (problem) break;
      if (k !== 3) await setSlider(page, k);
      const diff = compare(await canvasPixels(page), atPosition(w, speed, k));
      if (diff) problem = `position ${k} of ${n}: ${diff}`;
    }
    const audit = w === '1' && speed === 1 ? await axeProblems(page) : null;
    if (!problem && audit) problem = `axe-core, the slider in use: ${audit}`;
    const still = await state(page);
    if (!problem && (still.idle !== quiet.idle || still.keys !== quiet.keys || still.state !== 'idle'))
      problem = `looking back reached the program: ${JSON.stringify(quiet)} then ${JSON.stringify(still)}`;
    // Leaving the slider: the live picture again.
    await setSlider(page, 1);
    await page.evaluate(() => document.getElementById('look-back-slider').blur());
    const back = compare(await canvasPixels(page), live);
    if (!problem && back) problem = `after leaving the slider the picture is not the live one: ${back}`;
    // Enter still goes to the program, which goes on; the slider waits for the next wait.
    await setSlider(page, 2);
    const { keys } = await state(page);
    await type(page, 'ENTER');
    const onward = await page.evaluate(() => ({ keys: window.kaitentai.keyLog.length, lookBack: !document.getElementById('look-back').hidden,
      looking: !!window.kaitentai.part('lookBack').shownInstead() }));
    if (!problem && onward.keys !== keys + 1) problem = 'Enter on the slider did not reach the program';
    if (!problem && onward.looking) problem = 'the program went on under an old position';
    // And it shows what it shows without the slider ever used.
    const keysSoFar = arrows.concat(['ENTER', String(speed), 'ENTER', '1', 'ENTER', 'ENTER', 'ENTER']).join(' ');
    const unchanged = compare(await canvasPixels(page), headlessPixels(keysSoFar, `${name} onward`));
    if (!problem && unchanged) problem = `after looking back the next stage differs from the headless one: ${unchanged}`;
    check(name, problem);
  } finally {
    await page.close();
  }
}

// F6 during the sweep: the positions so far are offered while it is paused, the last as the
// screen is now.
async function paused(browser, base) {
  const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
  try {
    await page.goto(base);
    await waitIdleAfter(page, 0);
    for (const k of ['ENTER', '3', 'ENTER', '1', 'ENTER']) await type(page, k);
    const { idle } = await state(page);
    await page.keyboard.press('Enter');
    await page.waitForTimeout(1500);
    await page.keyboard.press('F6');
    await waitIdleAfter(page, idle);
    const s = await slider(page);
    const live = await canvasPixels(page);
    let problem = !s.shown ? 'no slider during the pause' : s.max < 5 || s.max > 60 ? `${s.max} positions offered` : null;
    const audit = await axeProblems(page);
    if (!problem && audit) problem = `axe-core, paused with the slider: ${audit}`;
    if (!problem) {
      await setSlider(page, s.max);
      const diff = compare(await canvasPixels(page), live);
      if (diff) problem = `the latest position is not the paused screen: ${diff}`;
    }
    if (!problem) {
      await setSlider(page, s.max - 1);
      const diff = compare(await canvasPixels(page), atPosition('1', 3, s.max - 1));
      if (diff) problem = `position ${s.max - 1}: ${diff}`;
    }
    check('a paused sweep', problem);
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
    for (const [w, , ...arrows] of ROUTES.filter(([w]) => ['1', '6', '10'].includes(w)))
      for (const speed of [1, 2, 3]) await figureAtSpeed(browser, base, w, arrows, speed);
    await paused(browser, base);
  } finally {
    await browser.close();
    await server.stop();
  }
  finish();
}

runMain(main);
