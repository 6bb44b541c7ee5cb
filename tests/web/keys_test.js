'use strict';
// The row of keys under the screen lights the keys the program takes at that moment: on the
// grid, in the choosers, at a wait prompt, during a sweep and in its pause. Played by keyboard,
// mouse and touch, each checked at the moment it is true, against what the canvas shows then.
// Usage: node keys_test.js SITE_DIR KAITENTAI_BIN WORK_DIR

const fs = require('fs');
const path = require('path');
const { launchChromium, checks, runMain, waitIdleAfter } = require('./page_helpers');

const [siteDir, , workDir] = process.argv.slice(2).map((p) => path.resolve(p));
const SETTLE_MS = 60000;
const KEYBOARD = { ENTER: 'Enter', UP: 'ArrowUp', DOWN: 'ArrowDown', LEFT: 'ArrowLeft', RIGHT: 'ArrowRight' };
const BUTTON = { ENTER: 'Enter', UP: 'Up', DOWN: 'Down', LEFT: 'Left', RIGHT: 'Right', F6: 'F6', F10: 'F10' };
// Colour 11 of the classic palette: the wait mark.
const WAIT_MARK = [0xff, 0x55, 0xff];

// The keys each screen takes, by its rules. The grid's arrows are those that move the frame
// from (x, y); at an edge an arrow only beeps.
function grid(x, y) {
  const keys = ['Enter', 'F10'];
  if (y === 1) keys.push('Up');
  if (y === 0) keys.push('Down');
  if (x > 0) keys.push('Left');
  if (x < 4) keys.push('Right');
  return keys;
}
const chooser = (n) => ['Enter', 'Up', 'Down'].concat(['1', '2', '3', '4'].slice(0, n));
const PROMPT = ['Enter'];

// Each step: a key, then what the row must show once the program waits again (or, with
// sweep, while the sweep runs on). `dimmed` presses a key that is not lit: it must do no harm.
const STEPS = [
  { key: 'RIGHT', want: grid(1, 0) },
  { key: 'DOWN', want: grid(1, 1) },
  { key: 'DOWN', want: grid(1, 1), dimmed: true },
  { key: 'LEFT', want: grid(0, 1) },
  { key: 'UP', want: grid(0, 0) },
  { key: 'ENTER', want: chooser(4) },
  { key: '2', want: chooser(4) },
  { key: 'UP', want: chooser(4) },
  { key: 'ENTER', want: chooser(4) },
  { key: '1', want: chooser(4) },
  { key: 'ENTER', want: PROMPT, waitMark: true },
  { key: 'ENTER', sweep: true },
  { key: 'F6', want: PROMPT, waitMark: true },
  { key: 'ENTER', sweep: true },
  { key: null, want: PROMPT, waitMark: true },  // the sweep's end
  { key: 'ENTER', want: PROMPT, waitMark: true },
  { key: 'ENTER', want: PROMPT, waitMark: true },
  { key: 'ENTER', want: chooser(2) },
  { key: '4', want: chooser(2), dimmed: true },
  { key: '2', want: chooser(2) },
  { key: 'ENTER', want: grid(0, 0) },
];

const { check, finish } = checks();

const same = (a, b) => JSON.stringify([...a].sort()) === JSON.stringify([...b].sort());

// What the row shows: the lit keys, and each key's look, position and whether it can be used.
const row = (page) => page.evaluate(() => {
  const keys = [...document.querySelectorAll('#keys button')].map((b) => {
    const s = getComputedStyle(b);
    const r = b.getBoundingClientRect();
    return { name: b.dataset.ch || b.dataset.key, lit: b.classList.contains('live'), disabled: b.disabled,
      look: [s.color, s.backgroundColor, s.borderColor, s.boxShadow].join(' '),
      box: [r.left, r.top, r.width, r.height].map(Math.round).join(',') };
  });
  const k = window.kaitentai;
  return { keys, reported: k.liveKeys.slice(), state: k.state, idleCount: k.idleCount, frames: k.frames };
});

// Whether the canvas shows the wait mark: a pixel of its colour where it stands.
const waitMarkShown = (page) => page.evaluate((rgb) => {
  const c = document.getElementById('screen');
  const k = c.width / 640;
  const d = c.getContext('2d').getImageData(620 * k, 380 * k, 16 * k, 16 * k).data;
  for (let i = 0; i < d.length; i += 4) if (d[i] === rgb[0] && d[i + 1] === rgb[1] && d[i + 2] === rgb[2]) return true;
  return false;
}, WAIT_MARK);

function rowProblem(r, want) {
  const lit = r.keys.filter((k) => k.lit).map((k) => k.name);
  if (!same(lit, want)) return `lit ${lit.join(' ') || 'nothing'}, want ${want.join(' ')}`;
  if (!same(r.reported, want)) return `the page reports ${r.reported.join(' ')}`;
  if (r.keys.some((k) => k.disabled)) return 'a key is disabled';
  const litLook = r.keys.find((k) => k.lit).look;
  const dim = r.keys.find((k) => !k.lit);
  if (r.keys.some((k) => k.lit && k.look !== litLook)) return 'lit keys look unlike each other';
  if (dim && dim.look === litLook) return 'a lit key looks like the others';
  return null;
}

// A touched key looks pressed a moment longer than a clicked one; its lit look comes after.
const released = (page) => page.waitForFunction(() => !document.querySelector('#keys button:active'),
  null, { timeout: 2000 });

async function press(page, token, via) {
  if (via === 'keyboard') return page.keyboard.press(KEYBOARD[token] || token);
  const sel = BUTTON[token] ? `#keys [data-key="${BUTTON[token]}"]` : `#keys [data-ch="${token}"]`;
  return via === 'touch' ? page.tap(sel) : page.click(sel);
}

// The whole route by one way of pressing; returns the looks of the lit keys, to compare the
// ways with each other.
async function route(browser, via) {
  // Without the marks' short fade, each look is read as it settles.
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, hasTouch: via === 'touch',
    reducedMotion: 'reduce' });
  const page = await context.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto('file://' + path.join(siteDir, 'kaitentai.html'));
  await waitIdleAfter(page, 0);
  let problem = null;
  const looks = [];
  let r = await row(page);
  const boxes = r.keys.map((k) => k.box).join(' ');
  problem = rowProblem(r, grid(0, 0));
  if (problem) problem = 'at the start: ' + problem;
  for (let i = 0; i < STEPS.length && !problem; i++) {
    const s = STEPS[i];
    const at = `step ${i + 1} (${s.key || 'no key'})`;
    const before = await row(page);
    if (s.key) {
      const target = before.keys.find((k) => k.name === (BUTTON[s.key] || s.key));
      if (s.dimmed && target.lit) { problem = `${at}: the key to press is lit`; break; }
      if (!s.dimmed && !target.lit) { problem = `${at}: the key to press is not lit`; break; }
      await press(page, s.key, via);
    }
    if (s.sweep) {
      // While the sweep runs, F6 and nothing else, frame after frame.
      await page.waitForFunction((n) => window.kaitentai.frames > n + 2, before.frames, { timeout: SETTLE_MS });
      await released(page);
      for (let k = 0; k < 5 && !problem; k++) {
        r = await row(page);
        if (r.state !== 'running') problem = `${at}: the sweep is not running (${r.state})`;
        else problem = rowProblem(r, ['F6']);
        if (problem) problem = `${at}, ${k * 150} ms into the sweep: ${problem}`;
        await page.waitForTimeout(150);
      }
      const moved = (await row(page)).frames;
      if (!problem && moved <= r.frames) problem = `${at}: no new frame while F6 is lit`;
      continue;
    }
    await waitIdleAfter(page, before.idleCount);
    await released(page);
    r = await row(page);
    problem = rowProblem(r, s.want);
    if (!problem && (await waitMarkShown(page)) !== !!s.waitMark)
      problem = `the wait mark is ${s.waitMark ? 'not ' : ''}on the screen`;
    if (!problem && r.keys.map((k) => k.box).join(' ') !== boxes) problem = 'the keys moved when the marks changed';
    if (problem) problem = `${at}: ${problem}`;
    looks.push(r.keys.filter((k) => k.lit).map((k) => k.look)[0]);
  }
  if (!problem && errors.length) problem = 'console: ' + errors.join(' | ');
  check(`the lit keys follow the program (${via})`, problem);

  // After the end nothing is lit; a fresh start lights the grid's keys again.
  if (!problem) {
    const n = (await row(page)).idleCount;
    await press(page, 'F10', via === 'keyboard' ? 'keyboard' : 'mouse');
    await page.waitForFunction(() => window.kaitentai.state === 'ended', null, { timeout: SETTLE_MS });
    r = await row(page);
    problem = r.keys.some((k) => k.lit) ? 'a key is still lit after the end' : null;
    if (!problem) {
      await page.click('#restart');
      await waitIdleAfter(page, n);
      problem = rowProblem(await row(page), grid(0, 0));
    }
    check(`nothing lit after the end, the grid's keys after a fresh start (${via})`, problem);
  }
  await context.close();
  return looks;
}

// How the row looks on a phone, a projector and a laptop, at the grid, a prompt and a sweep.
async function pictures(browser) {
  const shots = path.join(workDir, 'screenshots');
  fs.mkdirSync(shots, { recursive: true });
  for (const [name, width, height, dpr] of [['phone', 390, 844, 3], ['projector', 1024, 768, 1], ['laptop', 1366, 768, 1]]) {
    const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: dpr, hasTouch: name === 'phone' });
    const page = await context.newPage();
    await page.goto('file://' + path.join(siteDir, 'kaitentai.html'));
    await waitIdleAfter(page, 0);
    // Each picture once the marks' fade has ended.
    await page.waitForTimeout(300);
    await page.screenshot({ path: path.join(shots, `${name}-grid.png`) });
    for (const k of ['ENTER', '1', 'ENTER', '1', 'ENTER']) {
      const n = (await row(page)).idleCount;
      await press(page, k, 'keyboard');
      await waitIdleAfter(page, n);
    }
    await page.waitForTimeout(300);
    await page.screenshot({ path: path.join(shots, `${name}-prompt.png`) });
    await press(page, 'ENTER', 'keyboard');
    await page.waitForTimeout(1000);
    await page.screenshot({ path: path.join(shots, `${name}-sweep.png`) });
    await context.close();
  }
  console.log(`pictures of the key row in ${shots}`);
}

async function main() {
  fs.mkdirSync(workDir, { recursive: true });
  const browser = await launchChromium();
  try {
    const looks = {};
    for (const via of ['keyboard', 'mouse', 'touch']) looks[via] = await route(browser, via);
    const differ = ['mouse', 'touch'].find((v) => JSON.stringify(looks[v]) !== JSON.stringify(looks.keyboard));
    check('the same look for keyboard, mouse and touch', differ ? `${differ} differs from the keyboard` : null);
    await pictures(browser);
  } finally {
    await browser.close();
  }
  finish();
}

runMain(main);
