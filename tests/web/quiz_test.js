'use strict';
// どの図形？ played through, ten rounds, in Chromium (Playwright) or the WebKit engine
// (WebKitWebDriver): half the answers by the keyboard, half by a finger on the miniatures or
// the key row. Every other round is first answered wrong, and its hint must say what the
// figures' stated shapes say; a right answer takes the program itself to that figure, whose
// simulation then waits at its figure stage as the headless program shows it (the first from
// where the pupil left the grid's frame, the others from the menu after a simulation); the score
// counts the rounds right at once; while the game is open the keys are its own, and the
// program under it reads none; the page keeps nothing of it.
// Usage: node quiz_test.js SITE_DIR KAITENTAI_BIN WORK_DIR [DRIVER_PORT MINIBROWSER]

const fs = require('fs');
const path = require('path');
const { launchChromium, runMain, routes, until: waitUntil, serve, canvasInPage, pictureFrom, headlessPictures,
  compare, axeProblems } = require('./page_helpers');

const [siteDir, kaitentai, workDir] = process.argv.slice(2, 5).map((p) => path.resolve(p));
const driverPort = Number(process.argv[5] || 0);
const miniBrowser = process.argv[6];
const headlessPixels = headlessPictures(kaitentai, workDir);
const ROUTES = new Map(routes(kaitentai)
  .map(([w, prompts, ...arrows]) => [Number(w), { prompts: Number(prompts), arrows }]));
// The figures as the program's description states them: on the axis or apart from it, and
// with a round edge or none.
const TOUCHES = new Set([1, 2, 3, 4, 5]);
const ROUND = new Set([5, 9, 10]);
const SETTLE_MS = 90000;

// One browser's ways of doing things, the same for both engines.
async function chromiumPage(base) {
  const browser = await launchChromium();
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 }, hasTouch: true });
  const page = await context.newPage();
  await page.goto(base);
  const KEY = { TAB: 'Tab', ENTER: 'Enter', LEFT: 'ArrowLeft', RIGHT: 'ArrowRight', UP: 'ArrowUp', DOWN: 'ArrowDown' };
  return {
    name: 'Chromium',
    run: (fn, ...args) => page.evaluate(`(${fn}).apply(null, ${JSON.stringify(args)})`),
    key: (token) => page.keyboard.press(KEY[token] || token),
    tap: (css) => page.tap(css),
    click: (css) => page.click(css),
    audit: () => axeProblems(page),
    close: () => browser.close(),
  };
}

async function webkitPage(base) {
  const { Session } = require('./webdriver');
  const s = await Session.start(driverPort, { binary: miniBrowser, args: ['--automation'] });
  await s.setWindow(1280, 900);
  await s.go(base);
  return {
    name: 'WebKit',
    run: (fn, ...args) => s.run(fn, ...args),
    key: (token) => s.key(token),
    tap: (css) => s.press(css, 'touch'),
    click: (css) => s.click(css),
    // axe-core runs in Chromium; here the same panels are only played.
    audit: null,
    close: () => s.close(),
  };
}

const until = (b, fn, what, ...args) => waitUntil(() => b.run(fn, ...args), what, SETTLE_MS);
const idleCount = (b) => b.run(() => (window.kaitentai ? window.kaitentai.idleCount : -1));
const waitIdleAfter = (b, n) => until(b, (k) => !!window.kaitentai && window.kaitentai.state === 'idle' &&
  window.kaitentai.idleCount > k, `the program to wait after wait ${n}`, n);
async function typeToProgram(b, token) {
  const n = await idleCount(b);
  await b.key(token);
  await waitIdleAfter(b, n);
}

// While the game is open it holds the keys: the line says its keys and the row lights them.
const QUESTION_LINE = '↑↓←→で図形を選んで Enter　F10（Esc）で閉じる';
const SCORE_LINE = 'Enter でもう一度　F10（Esc）で閉じる';
const keysLogged = (b) => b.run(() => window.kaitentai.keyLog.length);
async function heldProblem(b, line, lit) {
  const s = await b.run(() => ({ line: document.getElementById('guide').textContent, lit: window.kaitentai.liveKeys.join() }));
  if (s.line !== line) return `the line reads "${s.line}"`;
  if (s.lit !== lit) return `the row lights ${s.lit}, not ${lit}`;
  return null;
}

// What the hint must say when `picked` is offered for `meant`.
function hintWanted(meant, picked) {
  if (TOUCHES.has(meant) !== TOUCHES.has(picked)) return TOUCHES.has(meant) ? '軸についています' : '軸からはなれています';
  if (ROUND.has(meant) !== ROUND.has(picked)) return ROUND.has(meant) ? '曲線の部分があります' : '直線だけで囲まれた図形です';
  return TOUCHES.has(meant) ? '軸についています' : '軸からはなれています';
}

async function playThrough(b) {
  await waitIdleAfter(b, 0);
  // The pupil has moved the grid's frame: the first figure is reached from where it stands.
  await typeToProgram(b, 'DOWN');
  await typeToProgram(b, 'RIGHT');
  const stored = await b.run(() => Object.keys(localStorage).sort().join());
  await b.click('#quiz-open');
  let problem = null;
  const rightAtOnce = [];
  for (let round = 0; round < 10 && !problem; round++) {
    const order = await b.run(() => window.kaitentai.part('quiz').order());
    if (round === 0 && order.slice().sort((x, y) => x - y).join() !== '1,2,3,4,5,6,7,8,9,10')
      return `the rounds are not the ten figures: ${order}`;
    const meant = order[round];
    const byKeys = round % 2 === 0;
    const asked = await b.run(() => document.getElementById('quiz-title').textContent);
    if (!asked.includes(`${round + 1} / 10`)) return `round ${round + 1} says "${asked}"`;
    if (round % 4 < 2) {
      const picked = meant % 10 + 1;
      await b.tap(`#quiz-choices button:nth-child(${picked})`);
      const hint = await b.run(() => document.getElementById('quiz-hint').textContent);
      if (!hint.includes(hintWanted(meant, picked)))
        return `figure ${picked} for ${meant}: the hint "${hint}" does not say ${hintWanted(meant, picked)}`;
      if (await b.run(() => document.getElementById('quiz').hidden)) return 'a wrong answer ended the round';
      const audit = round === 0 && b.audit ? await b.audit() : null;
      if (audit) return `axe-core, the question with its hint: ${audit}`;
    } else rightAtOnce.push(meant);
    if (round === 0) {
      const held = await heldProblem(b, QUESTION_LINE, 'Up,Down,Left,Right,Enter,F10');
      if (held) return `the question: ${held}`;
      // Tab still moves the focus, also from outside the panel (a click on the solid puts it
      // there).
      await b.run(() => document.activeElement.blur());
      await b.key('TAB');
      if (await b.run(() => document.activeElement === document.body)) return 'Tab does not move the focus in the game';
    }
    const n = await idleCount(b);
    const logged = await keysLogged(b);
    if (round % 4 === 3) {
      // By the key row, as a tablet has no other arrows: they move among the miniatures, and
      // the program under the question reads none of them.
      await b.run(() => document.querySelector('#quiz-choices button').focus());
      if (meant > 5) await b.tap('#keys [data-key="Down"]');
      for (let k = 1; k < (meant - 1) % 5 + 1; k++) await b.tap('#keys [data-key="Right"]');
      const at = await b.run(() => [...document.querySelectorAll('#quiz-choices button')].indexOf(document.activeElement) + 1);
      if (at !== meant) return `the row's arrows reached miniature ${at}, not ${meant}`;
      if (await keysLogged(b) !== logged) return 'the row\'s arrows reached the program under the question';
      await b.tap('#keys [data-key="Enter"]');
    } else if (byKeys) {
      // From the focused first miniature: → along the row, ↓ to the second row, then Enter.
      await b.run(() => document.querySelector('#quiz-choices button').focus());
      if (meant > 5) await b.key('DOWN');
      for (let k = 1; k < (meant - 1) % 5 + 1; k++) await b.key('RIGHT');
      const focused = await b.run(() => [...document.querySelectorAll('#quiz-choices button')].indexOf(document.activeElement) + 1);
      if (focused !== meant) return `the arrows reached miniature ${focused}, not ${meant}`;
      await b.key('ENTER');
    } else await b.tap(`#quiz-choices button:nth-child(${meant})`);
    // The program taken to the figure's first stage by its own keys.
    await until(b, (k) => window.kaitentai.state === 'idle' && window.kaitentai.idleCount > k &&
      window.kaitentai.liveKeys.join() === 'Enter' && document.getElementById('quiz').hidden, `figure ${meant}'s stage`, n);
    const { arrows, prompts } = ROUTES.get(meant);
    const keys = arrows.concat(['ENTER', '1', 'ENTER', '1', 'ENTER']).join(' ');
    const diff = compare(pictureFrom(await b.run(canvasInPage)), headlessPixels(keys, `${b.name} figure ${meant}`));
    if (diff) return `round ${round + 1}, figure ${meant}: the figure stage differs from the headless one: ${diff}`;
    for (let k = 0; k < prompts; k++) await typeToProgram(b, 'ENTER');
    const audit = round === 0 && b.audit ? await b.audit() : null;
    if (audit) return `axe-core, the bar after a right answer: ${audit}`;
    await b.click('#quiz-next');
  }
  const said = await b.run(() => document.getElementById('quiz-hint').textContent);
  const wanted = `10 問のうち ${rightAtOnce.length} 問を、1 回目で正解しました。`;
  if (said !== wanted) return `the score says "${said}", not "${wanted}"`;
  const audit = b.audit ? await b.audit() : null;
  if (audit) return `axe-core, the score: ${audit}`;
  const held = await heldProblem(b, SCORE_LINE, 'Enter,F10');
  if (held) return `the score: ${held}`;
  // The row's F10 closes the game and leaves the program where it was, waiting at the menu
  // after the last figure's simulation.
  const logged = await keysLogged(b);
  await b.tap('#keys [data-key="F10"]');
  const closed = await b.run(() => ({ hidden: document.getElementById('quiz').hidden, state: window.kaitentai.state,
    line: document.getElementById('guide').textContent, lit: window.kaitentai.liveKeys.join() }));
  if (!closed.hidden) return 'F10 of the key row left the score open';
  if (closed.state !== 'idle' || await keysLogged(b) !== logged) return `F10 of the key row reached the program (${closed.state})`;
  if (!closed.line.includes('2 別の図形') || closed.lit.split(',').indexOf('2') < 0)
    return `after the game the line reads "${closed.line}" with ${closed.lit} lit`;
  const after = await b.run(() => Object.keys(localStorage).sort().join());
  if (after !== stored) return `the page keeps "${after}" where it kept "${stored}"`;
  return null;
}

async function main() {
  fs.mkdirSync(workDir, { recursive: true });
  const server = await serve(siteDir);
  const base = `http://127.0.0.1:${server.address().port}/`;
  let failed = false;
  try {
    // A WebKit browser lost under a loaded machine's software rendering plays the game once more
    // in a new one, as the other WebKit cases do; a second loss fails it.
    for (let tries = 1; ; tries++) {
      const b = driverPort ? await webkitPage(base) : await chromiumPage(base);
      try {
        const problem = await playThrough(b);
        failed = !!problem;
        const audited = b.audit ? ', axe-core on the question, the bar and the score' : ' (axe-core runs in the Chromium test)';
        console.log(`${problem ? 'FAIL' : 'ok  '} ten rounds in ${b.name}, by keys and by touch${audited}${problem ? ': ' + problem : ''}`);
        break;
      } catch (e) {
        const { lostBrowser } = require('./webdriver');
        if (!driverPort || !lostBrowser(e) || tries === 2) throw e;
        console.log(`     the browser was lost (${String(e).split('\n')[0]}); once more in a new one`);
      } finally {
        await b.close().catch(() => {});
      }
    }
  } finally {
    await server.stop();
  }
  process.exit(failed ? 1 : 0);
}

runMain(main);
