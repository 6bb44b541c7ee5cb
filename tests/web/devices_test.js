'use strict';
// A whole lesson as a pupil does it alone, on each device: Chromebook by keys only (no function
// row: Space, Escape, arrows, Enter, digits, Tab) and by touch, iPad both ways and a phone both
// ways by touch. Figure 5 with a pause and 振り返り, its menu, 切り口 both ways, どの図形？ for three
// rounds, 授業用's GIF, full screen and back, the grid and the end. Every control the pupil
// needs must be in view when it is needed (inside the viewport, not covered: the element at its
// centre is it) and at least 24 px each way; the picture keeps its size from the first wait of
// a simulation to its menu; the miniatures at whole device scales; no script error. Then every
// line of guidance and panel text is checked at three widths: none starts with a small kana or
// a closing mark, none is one character alone. In the WebKit engine, with script markup off, the page is its notice alone.
// Usage: node devices_test.js SITE_DIR KAITENTAI_BIN WORK_DIR [DRIVER_PORT MINIBROWSER]

const fs = require('fs');
const path = require('path');
const { checks, runMain, launchChromium, fastClock, waitIdleAfter, until, serve, lineBreaksInPage } =
  require('./page_helpers');

const [siteDir, , workDir] = process.argv.slice(2, 5).map((p) => path.resolve(p));
const driverPort = Number(process.argv[5] || 0);
const miniBrowser = process.argv[6];
const { check, finish } = checks();
const SETTLE_MS = 120000;

const PROFILES = [
  { name: 'Chromebook, keys only', width: 1366, height: 768, dpr: 1, touch: false },
  { name: 'Chromebook, touch', width: 1366, height: 768, dpr: 1.25, touch: true },
  { name: 'iPad sideways', width: 1180, height: 820, dpr: 2, touch: true, webkit: true },
  { name: 'iPad upright', width: 820, height: 1180, dpr: 2, touch: true, webkit: true },
  { name: 'phone upright', width: 390, height: 844, dpr: 3, touch: true },
  { name: 'phone sideways', width: 844, height: 390, dpr: 3, touch: true },
];

// Runs in the page: null when the control (or, READ, the text) SELECTOR finds is where a
// pupil can use it.
function usableInPage(selector, read) {
  const el = document.querySelector(selector);
  if (!el) return `${selector} is not there`;
  const r = el.getBoundingClientRect();
  const where = `${Math.round(r.left)},${Math.round(r.top)} ${Math.round(r.width)}x${Math.round(r.height)}`;
  if (!read && (r.width < 24 || r.height < 24)) return `${selector} is ${where}, under 24 px`;
  if (r.left < -0.5 || r.top < -0.5 || r.right > innerWidth + 0.5 || r.bottom > innerHeight + 0.5)
    return `${selector} at ${where} lies outside the ${innerWidth}x${innerHeight} view`;
  const at = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
  if (at !== el && !el.contains(at)) {
    const name = at ? at.id || at.className || at.tagName : 'nothing';
    return `${selector} at ${where} is covered by ${name}`;
  }
  return null;
}

const PICTURE = () => {
  const r = document.getElementById('screen').getBoundingClientRect();
  return `${r.width.toFixed(1)}x${r.height.toFixed(1)}`;
};

// One browser's ways of doing things, the same for both engines.
async function chromiumPage(base, p) {
  const browser = await launchChromium();
  const context = await browser.newContext({ viewport: { width: p.width, height: p.height }, deviceScaleFactor: p.dpr,
    hasTouch: p.touch, isMobile: p.touch && p.width < 1000 });
  const page = await context.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  await fastClock(page);
  await page.goto(base);
  const KEY = { TAB: 'Tab', ENTER: 'Enter', ESCAPE: 'Escape', SPACE: ' ', LEFT: 'ArrowLeft', RIGHT: 'ArrowRight',
    UP: 'ArrowUp', DOWN: 'ArrowDown' };
  return {
    name: 'Chromium',
    run: (fn, ...args) => page.evaluate(`(${fn}).apply(null, ${JSON.stringify(args)})`),
    key: (token) => page.keyboard.press(KEY[token] || token),
    tap: (css) => (p.touch ? page.tap(css) : page.click(css)),
    tapAt: (css, fx) => page.locator(css).tap({ position: { x: fx.x, y: fx.y } }),
    idleAfter: (n) => waitIdleAfter(page, n, SETTLE_MS),
    settle: () => page.clock.runFor(400),
    gif: async (act) => {
      const [d] = await Promise.all([page.waitForEvent('download', { timeout: 60000 }), act()]);
      return d.suggestedFilename();
    },
    errors: () => errors,
    shot: (file) => page.screenshot({ path: file, scale: 'css' }),
    close: () => browser.close(),
  };
}

async function webkitPage(base, p) {
  const { Session } = require('./webdriver');
  const s = await Session.start(driverPort, { binary: miniBrowser, args: ['--automation'] });
  await s.setWindow(p.width, p.height);
  await s.go(base);
  await s.run(() => {
    window.testErrors = [];
    addEventListener('error', (e) => window.testErrors.push(String(e.message)));
  });
  const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
  return {
    name: 'WebKit',
    run: (fn, ...args) => s.run(fn, ...args),
    key: (token) => s.key(token === 'ESCAPE' ? '\uE00C' : token === 'SPACE' ? ' ' : token),
    tap: (css) => s.press(css, 'touch'),
    tapAt: null,
    idleAfter: (n) => until(() => s.run((k) => !!window.kaitentai && window.kaitentai.state === 'idle' &&
      window.kaitentai.idleCount > k, n), `the program to wait after wait ${n}`, SETTLE_MS),
    settle: () => sleep(400),
    gif: null,
    errors: () => s.run(() => window.testErrors),
    shot: async (file) => fs.writeFileSync(file, await s.screenshot()),
    close: () => s.close(),
  };
}

// The lesson on one device; null when the pupil got through, else where it stopped.
async function lesson(b, p) {
  const keysOnly = !p.touch;
  const idle = () => b.run(() => window.kaitentai.idleCount);
  const usable = async (...selectors) => {
    for (const sel of selectors) {
      const problem = await b.run(usableInPage, sel.replace(/^text /, ''), sel.startsWith('text '));
      if (problem) throw new Error(problem);
    }
  };
  // The pupil's own way to a key the program reads: the keyboard, or the row on the screen.
  const ROW = { ENTER: 'Enter', SPACE: 'F6', ESCAPE: 'F10', LEFT: 'Left', RIGHT: 'Right', UP: 'Up', DOWN: 'Down' };
  const press = async (token) => {
    const n = await idle();
    if (keysOnly) await b.key(token);
    else {
      const css = ROW[token] ? `#keys [data-key="${ROW[token]}"]` : `#keys [data-ch="${token}"]`;
      await usable(css);
      await b.tap(css);
    }
    await b.idleAfter(n);
  };
  // A control reached by Tab.
  const tabTo = async (css) => {
    for (let k = 0; k < 40; k++) {
      if (await b.run((c) => document.activeElement === document.querySelector(c), css)) return;
      await b.key('TAB');
    }
    throw new Error(`Tab does not reach ${css}`);
  };
  // A button: by Tab to it and Enter, or a finger.
  const use = async (css) => {
    await usable(css);
    if (!keysOnly) return b.tap(css);
    await tabTo(css);
    return b.key('ENTER');
  };
  const line = () => b.run(() => document.getElementById('guide').textContent);
  const sizes = new Set();
  const sized = async () => sizes.add(await b.run(PICTURE));
  const sameSize = (what) => {
    if (sizes.size !== 1) throw new Error(`${what}: the picture took the sizes ${[...sizes].join(', ')}`);
    sizes.clear();
  };

  await b.idleAfter(0);
  // Figure 5, the sphere, fastest and widest.
  for (const k of ['RIGHT', 'RIGHT', 'RIGHT', 'RIGHT', 'ENTER', '1', 'ENTER', '1', 'ENTER']) await press(k);
  await sized();
  // Into the sweep, then paused: 振り返り offers what was drawn.
  let n = await idle();
  if (keysOnly) await b.key('ENTER');
  else await b.tap('#keys [data-key="Enter"]');
  await b.settle();
  if (keysOnly) await b.key('SPACE');
  else await b.tap('#keys [data-key="F6"]');
  await b.idleAfter(n);
  await sized();
  await usable('#look-back-slider');
  if (keysOnly) {
    await tabTo('#look-back-slider');
    await b.key('LEFT');
    await b.key('LEFT');
  } else if (b.tapAt) {
    const box = await b.run(() => { const r = document.getElementById('look-back-slider').getBoundingClientRect(); return { w: r.width, h: r.height }; });
    await b.tapAt('#look-back-slider', { x: box.w * 0.3, y: box.h / 2 });
  } else await b.tap('#look-back-slider');
  if (!(await b.run(() => !!window.kaitentai.part('lookBack').shownInstead())))
    throw new Error('the slider shows no earlier position');
  // The sweep goes on by the program's key: the live picture again.
  await press('SPACE');
  if (await b.run(() => !!window.kaitentai.part('lookBack').shownInstead()))
    throw new Error('the picture stays at the earlier position once the sweep goes on');
  await sized();
  while (!(await line()).includes('2 別の図形')) {
    await press('ENTER');
    await sized();
  }
  sameSize('figure 5 from its first wait to its menu');

  // 切り口, both ways, and closed: the program's menu has its keys again.
  await use('#cuts-open');
  await usable('#cuts-axis', '#cuts-across', '#cuts-close');
  if (keysOnly) await b.key('RIGHT');
  else await b.tap('#cuts-across');
  await usable('#cuts-height', '#cuts-axis', '#cuts-close');
  if (keysOnly) await b.key('ESCAPE');
  else await b.tap('#cuts-close');
  if (!(await b.run(() => document.getElementById('cuts').hidden))) throw new Error('切り口 did not close');
  if (await b.run(() => !!document.activeElement.closest('button, input')))
    throw new Error(`after 切り口 the focus stays on ${await b.run(() => document.activeElement.id)}`);
  if (!(await line()).includes('2 別の図形')) throw new Error(`after 切り口 the line says ${await line()}`);

  // どの図形？, three rounds: the question, all ten choices and 閉じる in view at once.
  await use('#quiz-open');
  for (let round = 0; round < 3; round++) {
    const choices = Array.from({ length: 10 }, (_, i) => `#quiz-choices button:nth-child(${i + 1})`);
    await usable('#quiz-close', 'text #quiz-question', ...choices);
    // Each miniature at a whole number of device pixels per pixel of its 72x96: no line lost.
    const scales = await b.run(() => [...document.querySelectorAll('.quiz-choice canvas')].map((c) => {
      const r = c.getBoundingClientRect();
      return [(r.width * devicePixelRatio) / 72, (r.height * devicePixelRatio) / 96];
    }));
    const odd = scales.find(([x, y]) => Math.abs(x - Math.round(x)) > 0.01 || Math.abs(y - x) > 0.01 || x < 0.99);
    if (odd) throw new Error(`a miniature is drawn at ${odd[0].toFixed(3)} x ${odd[1].toFixed(3)} device pixels per pixel`);
    // What the pupil sees of the first question, kept for the README.
    if (round === 0) await b.shot(path.join(workDir, `${b.name}-${p.name.replace(/\W+/g, '-')}-${p.width}x${p.height}.png`));
    const meant = (await b.run(() => window.kaitentai.part('quiz').order()))[round];
    n = await idle();
    if (keysOnly) {
      if (meant > 5) await b.key('DOWN');
      for (let k = 1; k < (meant - 1) % 5 + 1; k++) await b.key('RIGHT');
      await b.key('ENTER');
    } else await b.tap(choices[meant - 1]);
    await until(() => b.run((k) => window.kaitentai.state === 'idle' && window.kaitentai.idleCount > k &&
      window.kaitentai.liveKeys.join() === 'Enter', n), `round ${round + 1}'s figure stage`, SETTLE_MS);
    await sized();
    while (!(await b.run(() => !document.getElementById('quiz-next').disabled))) {
      await press('ENTER');
      await sized();
    }
    sameSize(`round ${round + 1}, figure ${meant}, from its first wait to its menu`);
    if (!(await line()).includes('次の問題')) throw new Error(`at round ${round + 1}'s menu the line says ${await line()}`);
    if (round < 2) {
      if (keysOnly) await b.key('ENTER');
      else await use('#quiz-next');
    } else if (keysOnly) await b.key('ESCAPE');
    else await use('#quiz-stop');
    await b.settle();
  }
  if (!(await b.run(() => document.getElementById('quiz-bar').hidden))) throw new Error('どの図形？ did not stop');
  if (!(await line()).includes('2 別の図形')) throw new Error(`after どの図形？ the line says ${await line()}`);

  // 授業用: the pupil's own figure 5, not the quiz's last.
  await use('#lesson');
  await usable('#lesson-gif');
  const caption = await b.run(() => document.querySelector('#lesson-menu p').textContent);
  if (!caption.includes('図形 5')) throw new Error(`授業用 offers "${caption}"`);
  if (b.gif) {
    const name = await b.gif(keysOnly ? async () => { await tabTo('#lesson-gif'); await b.key('ENTER'); }
      : () => b.tap('#lesson-gif'));
    if (name !== 'kaitentai-figure-05.gif') throw new Error(`授業用 saved ${name}`);
  }
  if (!(await b.run(() => document.getElementById('lesson-menu').hidden))) await use('#lesson');

  // Full screen and back, where the browser offers it.
  if (await b.run(() => !document.getElementById('fullscreen').hidden)) {
    await use('#fullscreen');
    await until(() => b.run(() => !!document.fullscreenElement), 'full screen', 10000);
    await use('#fullscreen');
    await until(() => b.run(() => !document.fullscreenElement), 'full screen left', 10000);
    await b.settle();
  }

  // Back to the grid, and the end.
  await press('2');
  await press('ENTER');
  if (keysOnly) await b.key('ESCAPE');
  else await b.tap('#keys [data-key="F10"]');
  await until(() => b.run(() => window.kaitentai.state === 'ended'), 'the end', SETTLE_MS);
  const errors = await b.errors();
  if (errors.length) throw new Error('script errors: ' + errors.join(' | '));
  return null;
}

// Every text of the lesson at WIDTH: the line at each wait and the panels' texts.
const TEXTS = '#guide-line, #quiz-title, #quiz-question, #quiz-hint, #quiz-bar-text, #cuts-said, header h1, ' +
  '#keys button, #keys label, #look-back label, #cuts button, #quiz button, #quiz-bar button, #ended p';
async function lineBreaks(base, width, height, dpr) {
  const b = await chromiumPage(base, { width, height, dpr, touch: false });
  const found = new Set();
  const look = async () => {
    for (const on of [false, true]) {
      await b.run((v) => { const f = document.getElementById('furigana'); if (f.checked !== v) f.click(); }, on);
      for (const p of await b.run(lineBreaksInPage, TEXTS)) found.add(`${on ? 'ふりがな ' : ''}${p}`);
    }
  };
  try {
    const type = async (k) => {
      const n = await b.run(() => window.kaitentai.idleCount);
      await b.key(k);
      await b.idleAfter(n);
      await look();
    };
    await b.idleAfter(0);
    await look();
    for (const k of ['DOWN', 'RIGHT', 'RIGHT', 'RIGHT', 'ENTER', '1', 'ENTER', '1', 'ENTER', 'ENTER', 'ENTER']) await type(k);
    await b.tap('#cuts-open');
    await look();
    await b.tap('#cuts-across');
    await look();
    await b.key('ESCAPE');
    await b.tap('#quiz-open');
    await look();
    const order = await b.run(() => window.kaitentai.part('quiz').order());
    for (let i = 1; i <= 10; i++) {
      if (i === order[0]) continue;
      await b.tap(`#quiz-choices button:nth-child(${i})`);
      await look();
    }
    await b.tap(`#quiz-choices button:nth-child(${order[0]})`);
    await b.settle();
    await look();
  } finally {
    await b.close();
  }
  return [...found];
}

// The WebKit engine with script markup off (the scripts of the page do not run, yet the browser
// runs scripts and so draws no <noscript>): the notice, and no control that could not work,
// for the one file and the hosted page.
async function scriptsOff(url) {
  const { Session } = require('./webdriver');
  const s = await Session.start(driverPort, { binary: miniBrowser, args: ['--automation', '--enable-javascript-markup=false'] });
  try {
    await s.setWindow(1180, 820);
    await s.go(url);
    await new Promise((r) => setTimeout(r, 4000));
    const seen = await s.run(() => {
      const shown = (el) => el.getClientRects().length > 0 && getComputedStyle(el).visibility === 'visible';
      const notice = document.getElementById('noscript');
      return { notice: notice && shown(notice) ? notice.textContent : '', controls: [...document.querySelectorAll('button, input')]
        .filter((el) => shown(el) && el.getBoundingClientRect().width > 0).map((el) => el.id || el.textContent) };
    });
    if (!/JavaScript/.test(seen.notice)) return `no notice (it reads "${seen.notice}")`;
    return seen.controls.length ? `controls shown that cannot work: ${seen.controls.join(', ')}` : null;
  } finally {
    await s.close().catch(() => {});
  }
}

async function main() {
  fs.mkdirSync(workDir, { recursive: true });
  const server = await serve(siteDir);
  const base = `http://127.0.0.1:${server.address().port}/`;
  try {
    for (const p of PROFILES.filter((x) => !driverPort || x.webkit)) {
      const name = `${p.name} ${p.width}x${p.height}`;
      const b = driverPort ? await webkitPage(base, p) : await chromiumPage(base, p);
      try {
        const size = await b.run(() => `${innerWidth}x${innerHeight}`);
        check(`a whole lesson in ${b.name}, ${name} (view ${size})`, await lesson(b, p).catch((e) => String(e.message || e)));
      } finally {
        await b.close().catch(() => {});
      }
    }
    if (driverPort) {
      const { pathToFileURL } = require('url');
      check('WebKit with script markup off, the one file: the notice alone',
        await scriptsOff(pathToFileURL(path.join(siteDir, 'kaitentai.html')).href));
      check('WebKit with script markup off, the hosted page: the notice alone', await scriptsOff(base));
    } else
      for (const [w, h, dpr] of [[390, 844, 3], [844, 390, 3], [1366, 768, 1]]) {
        const found = await lineBreaks(base, w, h, dpr);
        check(`every line of guidance and panel text at ${w} px wide breaks between phrases`,
          found.length ? found.join('; ') : null);
      }
  } finally {
    await server.stop();
  }
  finish();
}

runMain(main);
