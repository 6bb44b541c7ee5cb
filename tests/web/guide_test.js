'use strict';
// Every pupil knows what to do next, in Chromium: the line beside the picture follows each wait
// of a whole simulation by keyboard and by touch, names a key exactly when it is lit, and never
// covers the picture or the keys; Space pauses a sweep as F6 does and Escape ends on the grid
// as F10 does; a tap on the picture is Enter only where Enter is lit; 全画面 fills the screen;
// Tab reaches the controls without taking the keys from the program; the text layer is in the
// page as text at every wait of three whole simulations, equal to what the headless program's
// trace puts on the text layer.
// Usage: node guide_test.js SITE_DIR KAITENTAI_BIN WORK_DIR

const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');
const { launchChromium, checks, runMain, waitIdleAfter, fastClock } = require('./page_helpers');

const [siteDir, kaitentai, workDir] = process.argv.slice(2).map((p) => path.resolve(p));
const SETTLE_MS = 60000;
const KEYBOARD = { ENTER: 'Enter', UP: 'ArrowUp', DOWN: 'ArrowDown', LEFT: 'ArrowLeft', RIGHT: 'ArrowRight',
  SPACE: ' ', ESC: 'Escape', F6: 'F6', F10: 'F10' };
// By touch: the picture stands for Enter, the key row for the rest (Space and Escape are F6
// and F10 there).
const BUTTON = { UP: 'Up', DOWN: 'Down', LEFT: 'Left', RIGHT: 'Right', SPACE: 'F6', F6: 'F6', ESC: 'F10', F10: 'F10' };

const { check, finish } = checks();

// What each wait's line must say, by the screens' rules.
const SAYS = {
  grid: '図形を選んで', speed: '速さ', interval: '間隔', figure: 'Enter で次へ',
  sweep: '回っています ― F6（スペース）で一時停止', paused: '一時停止中 ― Enter で続ける',
  swept: 'Enter で次へ', outline: 'Enter で次へ', thick: 'Enter で次へ', after: '2 別の図形',
};

// Figure 1, fast and wide, paused once, to its end and back to the grid. `wait` is where the
// program must be after the key; `sweep` waits for the sweep to run before going on.
const WALK = [
  { key: null, wait: 'grid' },
  { key: 'ENTER', wait: 'speed' },
  { key: '1', wait: 'speed' },
  { key: 'ENTER', wait: 'interval' },
  { key: '1', wait: 'interval' },
  { key: 'ENTER', wait: 'figure' },
  { key: 'ENTER', wait: 'sweep', running: true },
  { key: 'SPACE', wait: 'paused' },
  { key: 'ENTER', wait: 'sweep', running: true },
  { key: null, wait: 'swept' },
  { key: 'ENTER', wait: 'outline' },
  { key: 'ENTER', wait: 'thick' },
  { key: 'ENTER', wait: 'after' },
  { key: '2', wait: 'after' },
  { key: 'ENTER', wait: 'grid' },
];

// Read as painted: what the page changes at a wait is laid out and the picture placed for it
// by the next frame, and a person sees nothing before that frame.
const state = (page) => page.evaluate(async () => {
  await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
  const box = (el) => {
    const r = el.getBoundingClientRect();
    return { l: r.left, t: r.top, r: r.right, b: r.bottom, w: r.width, h: r.height };
  };
  const k = window.kaitentai;
  const g = window.kaitentai.part('guide');
  return {
    state: k.state, idleCount: k.idleCount, frames: k.frames, lit: k.liveKeys.slice(),
    line: document.getElementById('guide').textContent, kind: g.kind,
    label: document.getElementById('screen').getAttribute('aria-label'),
    role: document.getElementById('screen').getAttribute('role'),
    guideBox: box(document.getElementById('guide')), canvasBox: box(document.getElementById('screen')),
    keysBox: box(document.getElementById('keys')),
    viewport: { w: innerWidth, h: innerHeight },
  };
});

// Boxes that share an edge, to within rounding, do not overlap.
const overlap = (a, b) => a.l < b.r - 0.5 && b.l < a.r - 0.5 && a.t < b.b - 0.5 && b.t < a.b - 0.5;

// Where the line stands: in view, on its own, over neither the picture nor the keys.
function placeProblem(s) {
  const g = s.guideBox;
  if (g.h < 10 || g.w < 100) return `the line is ${g.w}x${g.h}`;
  if (g.t < 0 || g.b > s.viewport.h + 0.5 || g.l < 0 || g.r > s.viewport.w + 0.5) return 'the line is out of view';
  if (overlap(g, s.canvasBox)) return 'the line covers the picture';
  if (overlap(g, s.keysBox)) return 'the line covers the keys';
  return null;
}

// The line names Enter, F6 and F10 exactly when they are lit.
function namesProblem(s) {
  for (const key of ['Enter', 'F6', 'F10']) {
    const named = s.line.includes(key), lit = s.lit.includes(key);
    if (named !== lit) return `"${s.line}" ${named ? 'names' : 'does not name'} ${key}, which is ${lit ? '' : 'not '}lit`;
  }
  return null;
}

// On a fast clock (tests/web/page_helpers.js) when FAST.
async function open(browser, viewport, touch, fast) {
  const context = await browser.newContext({ viewport, hasTouch: touch, reducedMotion: 'reduce' });
  const page = await context.newPage();
  if (fast) await fastClock(page);
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto('file://' + path.join(siteDir, 'kaitentai.html'));
  await page.waitForFunction(() => !!window.kaitentai && window.kaitentai.state === 'idle', null, { timeout: SETTLE_MS });
  return { context, page, errors };
}

async function press(page, token, via) {
  if (via === 'keyboard' || (!BUTTON[token] && token !== 'ENTER' && !/^\d$/.test(token)))
    return page.keyboard.press(KEYBOARD[token] || token);
  if (token === 'ENTER') return page.tap('#screen');
  const sel = BUTTON[token] ? `#keys [data-key="${BUTTON[token]}"]` : `#keys [data-ch="${token}"]`;
  return page.tap(sel);
}

const progress = (label) => {
  const m = /：(\d+) \/ (\d+)/.exec(label || '');
  return m ? Number(m[1]) : -1;
};

// Runs in the page: each size the canvas is laid out at for a frame, as the browser reports it
// before painting that frame.
function watchPicture() {
  const seen = [];
  const observer = new ResizeObserver((entries) => {
    const r = entries[entries.length - 1].contentRect;
    const size = `${r.width}x${r.height}`;
    if (seen[seen.length - 1] !== size) seen.push(size);
  });
  observer.observe(document.getElementById('screen'));
  window.pictureSizes = { stop: () => { observer.disconnect(); return seen; } };
}

async function walk(browser, via) {
  const { context, page, errors } = await open(browser, { width: 1024, height: 768 }, via === 'touch');
  let problem = null;
  for (let i = 0; i < WALK.length && !problem; i++) {
    const step = WALK[i];
    const at = `step ${i + 1} (${step.key || 'no key'} to ${step.wait})`;
    const before = await state(page);
    if (step.key) await press(page, step.key, via);
    if (step.running) {
      await page.waitForFunction((n) => window.kaitentai.state === 'running' && window.kaitentai.frames > n + 3,
        before.frames, { timeout: SETTLE_MS });
    } else if (step.key || before.state !== 'idle') {
      await waitIdleAfter(page, before.idleCount);
    }
    let s = await state(page);
    if (!s.line.includes(SAYS[step.wait])) problem = `the line reads "${s.line}"`;
    problem = problem || namesProblem(s) || placeProblem(s);
    if (!problem && s.role !== 'img') problem = `the picture's role is ${s.role}`;
    const name = step.wait === 'grid' ? /^サンプル図形を選ぶ画面：円柱ができる図形$/
      : /speed|interval/.test(step.wait) ? /^移動速度と回転間隔を選ぶ画面$/ : /^円柱のシミュレーション：/;
    if (!problem && !name.test(s.label)) problem = `the picture is named "${s.label}"`;
    if (!problem && step.running) {
      // The sweep goes on under the same name and line; a tap on the picture does not pause.
      const first = s.frames;
      if (s.label !== '円柱のシミュレーション：回転中') problem = `the turning picture is named "${s.label}"`;
      if (via === 'touch') await page.tap('#screen');
      await page.waitForTimeout(600);
      s = await state(page);
      if (!problem && (!(s.frames > first + 3) || s.state !== 'running'))
        problem = `the sweep did not go on (${first} then ${s.frames} frames, ${s.state})`;
      else if (!problem && !s.line.includes(SAYS.sweep)) problem = `the line reads "${s.line}" later in the sweep`;
    }
    if (!problem && step.wait === 'paused' && !(progress(s.label) > 0))
      problem = `the paused picture is named "${s.label}"`;
    if (!problem && step.wait === 'paused' && via === 'keyboard') {
      // Space at the pause's prompt does nothing: still paused, the sweep still.
      const held = progress(s.label);
      await page.keyboard.press(' ');
      await page.waitForTimeout(400);
      const t = await state(page);
      if (t.state !== 'idle' || progress(t.label) !== held || !t.line.includes(SAYS.paused))
        problem = 'Space at the pause went on';
    }
    // From the end of the sweep to the menu after it, the picture keeps its size in every frame,
    // between the stages too.
    if (!problem && step.wait === 'swept') await page.evaluate(watchPicture);
    if (!problem && step.wait === 'after' && step.key === 'ENTER') {
      const sizes = await page.evaluate(() => window.pictureSizes.stop());
      if (sizes.length !== 1) problem = `the picture changed size between the stages: ${sizes.join(', ')}`;
    }
    if (problem) problem = `${at}: ${problem}`;
  }
  // On the grid, Escape (keyboard) or F10 ends.
  if (!problem) {
    if (via === 'keyboard') await page.keyboard.press('Escape');
    else await page.tap('#keys [data-key="F10"]');
    await page.waitForFunction(() => window.kaitentai.state === 'ended', null, { timeout: SETTLE_MS })
      .catch(() => { problem = 'Escape on the grid did not end the program'; });
    if (!problem && (await state(page)).line !== '') problem = 'a line is left after the end';
  }
  if (!problem && errors.length) problem = 'console: ' + errors.join(' | ');
  check(`the line follows every wait of a simulation (${via})`, problem);
  await context.close();
}

// The text layer by its rules, from the trace's operations: 80 columns by 25 rows, a
// full-width character two columns, going on at the next row past the last column.
function textLayer() {
  const rows = () => Array.from({ length: 25 }, () => Array(80).fill(' '));
  let cells = rows(), col = 0, row = 0;
  const wide = (ch) => !(ch.codePointAt(0) < 0x7f || (ch.codePointAt(0) >= 0xff61 && ch.codePointAt(0) <= 0xff9f));
  const put = (c, r, ch) => {
    if (r < 0 || r >= 25 || c < 0 || c >= 80) return;
    // A full-width character half overwritten leaves a blank.
    if (cells[r][c] === '') cells[r][c - 1] = ' ';
    if (c + 1 < 80 && cells[r][c + 1] === '') cells[r][c + 1] = ' ';
    cells[r][c] = ch;
  };
  return {
    apply(op) {
      if (op.op === 'cls') cells = rows();
      if (op.op === 'locate') { col = op.col; row = op.row; }
      if (op.op === 'print') {
        for (const ch of op.text) {
          const w = wide(ch) ? 2 : 1;
          if (col + w > 80) { col = 0; row++; }
          if (cells[row] && cells[row][col] === '' ) cells[row][col - 1] = ' ';
          put(col, row, ch);
          if (w === 2 && row < 25) {
            if (col + 2 < 80 && cells[row][col + 2] === '') cells[row][col + 2] = ' ';
            cells[row][col + 1] = '';
          }
          col += w;
        }
        if (op.end === 0) { col = 0; row++; }
      }
    },
    shown() {
      return cells.map((r) => r.join('').replace(/ +$/, '')).filter((r) => r.trim() !== '');
    },
  };
}

// At each wait of the script, what the text layer holds, from the headless program's trace: a
// wait ends where a read takes the key typed at it.
function layersAtWaits(script) {
  const trace = path.join(workDir, 'mirror.jsonl');
  const r = spawnSync(kaitentai, ['--headless', '--keys', script, '--trace', trace], { encoding: 'utf8' });
  if (r.status !== 0) throw new Error(`headless run failed: ${r.stderr}`);
  const layer = textLayer();
  const waits = [];
  for (const line of fs.readFileSync(trace, 'utf8').split('\n').filter(Boolean)) {
    const op = JSON.parse(line);
    if ((op.op === 'input' || op.op === 'inkey') && op.got !== '') waits.push(layer.shown());
    layer.apply(op);
  }
  waits.push(layer.shown());
  return waits;
}

// A row as it is read aloud: the screen's font draws the long vowel as a full-width minus,
// and the reader must say ー; a chooser's number is read without its brackets.
const readAloud = (row) => row.replace(/(?<=[\u3041-\u30ff])\uff0d/g, '\u30fc').replace(/<\u3000*([\uff10-\uff19]+)>/g, '$1');

const mirrorRows = (page) => page.evaluate(() =>
  [...document.querySelectorAll('#mirror p')].map((p) => p.textContent));

async function mirror(browser) {
  const routes = { 1: [], 5: ['RIGHT', 'RIGHT', 'RIGHT', 'RIGHT'], 9: ['DOWN', 'RIGHT', 'RIGHT', 'RIGHT'] };
  const prompts = { 1: 4, 5: 2, 9: 2 };
  // After its sweep Enter draws the cylinder's outline; the sphere and the torus have none.
  const afterSweep = { 1: '回転体の外形をかきます', 5: 'もとの図形を太い線でかきます', 9: 'もとの図形を太い線でかきます' };
  // The text at the waits only: the sweeps run on a fast clock.
  const { context, page, errors } = await open(browser, { width: 1024, height: 768 }, false, true);
  let problem = null, waits = 0;
  for (const w of [1, 5, 9]) {
    const keys = routes[w].concat(['ENTER', '1', 'ENTER', '1', 'ENTER'], Array(prompts[w]).fill('ENTER'), ['2', 'ENTER']);
    const want = layersAtWaits(keys.join(' ')).map((rows) => rows.map(readAloud));
    for (let i = 0; i <= keys.length && !problem; i++) {
      const got = await mirrorRows(page);
      waits++;
      if (JSON.stringify(got) !== JSON.stringify(want[i]))
        problem = `figure ${w}, wait ${i + 1}: the page has ${JSON.stringify(got)}, the text layer ${JSON.stringify(want[i])}`;
      if (i === keys.length) break;
      const n = (await state(page)).idleCount;
      await page.keyboard.press(KEYBOARD[keys[i]] || keys[i]);
      await waitIdleAfter(page, n);
      // The Enter at the generating figure: the sweep has run to its end.
      if (i === routes[w].length + 5) {
        const line = (await state(page)).line;
        if (!line.includes(afterSweep[w])) problem = `figure ${w}: after the sweep the line says ${line}`;
      }
    }
    if (problem) break;
  }
  const lang = await page.evaluate(() => document.getElementById('mirror').closest('[lang]').lang);
  if (!problem && lang !== 'ja') problem = `the text's language is ${lang}`;
  if (!problem && errors.length) problem = 'console: ' + errors.join(' | ');
  check(`the page's text equals the text layer at every wait of three simulations (${waits} waits), ` +
    'and the line after each sweep names the stage Enter draws next', problem);
  await context.close();
}

// Announced politely once per prompt or menu, not at every frame of a sweep.
async function announcements(browser) {
  const { context, page } = await open(browser, { width: 1024, height: 768 }, false);
  const live = await page.evaluate(() => {
    const a = document.getElementById('announce');
    return a.getAttribute('aria-live') + ' ' + a.getAttribute('role');
  });
  let problem = live === 'polite status' ? null : `the announcer is ${live}`;
  await page.evaluate(() => {
    window.said = [];
    new MutationObserver(() => window.said.push(document.getElementById('announce').textContent))
      .observe(document.getElementById('announce'), { childList: true, characterData: true, subtree: true });
  });
  for (const k of ['Enter', '1', 'Enter', '1', 'Enter']) {
    const n = (await state(page)).idleCount;
    await page.keyboard.press(k);
    await waitIdleAfter(page, n);
  }
  // Into the sweep, for a second and a half of its frames.
  await page.keyboard.press('Enter');
  await page.waitForTimeout(1500);
  const said = await page.evaluate(() => window.said);
  const want = ['速さ', '間隔', 'Enter で次へ', '回っています'];
  if (!problem && said.length !== want.length) problem = `${said.length} announcements: ${JSON.stringify(said)}`;
  if (!problem && !want.every((w, i) => said[i].includes(w))) problem = `announced ${JSON.stringify(said)}`;
  if (!problem && !said[0].includes('速い')) problem = `the speed list's items are not announced: ${said[0]}`;
  if (!problem && !said[0].includes('メインメニューへ')) problem = `the long vowel is not read as ー: ${said[0]}`;
  if (!problem && /[<>\uff0d]/.test(said.join())) problem = `brackets or a minus are read aloud: ${said[0]}`;
  check('a prompt or menu is announced once, a sweep not frame by frame', problem);
  await context.close();
}

// A move on the grid says the figure the frame is now on, by the solid its record names, and
// the picture is named so; the picture's pixels are the program's.
async function gridNames(browser) {
  const { context, page } = await open(browser, { width: 1024, height: 768 }, false);
  let problem = null;
  for (const [key, solid] of [['ArrowRight', '円すい'], ['ArrowDown', '円すいから円柱をくりぬいた立体'],
    ['ArrowLeft', '二つの円すいを合わせた立体から円柱をくりぬいた立体']]) {
    const n = (await state(page)).idleCount;
    await page.keyboard.press(key);
    await waitIdleAfter(page, n);
    await page.waitForTimeout(50);
    const s = await page.evaluate(() => ({ said: document.getElementById('announce').textContent,
      label: document.getElementById('screen').getAttribute('aria-label') }));
    const want = `サンプル図形を選ぶ画面：${solid}ができる図形`;
    if (!problem && (s.said !== want || s.label !== want)) problem = `after ${key}: said "${s.said}", named "${s.label}", not "${want}"`;
  }
  check('a move on the grid says the figure under the frame by its solid', problem);
  await context.close();
}

// 全画面 and back, by the button.
async function fullscreen(browser) {
  const { context, page } = await open(browser, { width: 1024, height: 768 }, false);
  const visible = await page.isVisible('#fullscreen');
  let problem = visible ? null : 'the 全画面 button is hidden in Chromium';
  if (!problem) {
    await page.click('#fullscreen');
    await page.waitForFunction(() => document.fullscreenElement === document.documentElement, null, { timeout: 5000 })
      .catch(() => { problem = 'the page did not go full screen'; });
  }
  if (!problem) {
    await page.waitForFunction(() => document.getElementById('fullscreen').getAttribute('aria-pressed') === 'true',
      null, { timeout: 5000 }).catch(() => { problem = 'the button does not show that the page is in full screen'; });
    // The program's keys still reach it: → moves the grid's frame.
    const n = (await state(page)).idleCount;
    await page.keyboard.press('ArrowRight');
    await waitIdleAfter(page, n);
    const lit = (await state(page)).lit;
    if (!problem && !lit.includes('Left')) problem = 'in full screen → did not reach the program';
  }
  if (!problem) {
    await page.click('#fullscreen');
    await page.waitForFunction(() => !document.fullscreenElement, null, { timeout: 5000 })
      .catch(() => { problem = 'the button did not leave full screen'; });
  }
  check('全画面 fills the screen and the button leaves it', problem);

  // Where the browser has no full screen, no button.
  const bare = await browser.newContext();
  const p2 = await bare.newPage();
  await p2.addInitScript(() => {
    // As on an iPhone: neither the standard nor the WebKit form.
    for (const name of ['fullscreenEnabled', 'webkitFullscreenEnabled'])
      Object.defineProperty(Document.prototype, name, { get: () => false });
  });
  await p2.goto('file://' + path.join(siteDir, 'kaitentai.html'));
  await p2.waitForFunction(() => !!window.kaitentai && window.kaitentai.state === 'idle', null, { timeout: SETTLE_MS });
  check('no 全画面 button where the browser has no full screen', (await p2.isVisible('#fullscreen')) ? 'it shows' : null);
  await bare.close();
  await context.close();
}

// Tab reaches every control, each shows its focus, and the program's keys still reach it.
async function tabbing(browser) {
  const { context, page } = await open(browser, { width: 1024, height: 768 }, false);
  const seen = [];
  let problem = null;
  for (let i = 0; i < 30; i++) {
    await page.keyboard.press('Tab');
    const f = await page.evaluate(() => {
      const e = document.activeElement;
      if (!e || e === document.body) return null;
      const s = getComputedStyle(e);
      return { id: e.id || e.dataset.key + (e.dataset.ch || ''), outline: s.outlineStyle, width: parseFloat(s.outlineWidth),
        inKeys: !!e.closest('#keys') };
    });
    if (!f) continue;
    if (seen.includes(f.id)) break;
    seen.push(f.id);
    if (f.outline === 'none' || f.width < 2) problem = problem || `${f.id} shows no focus`;
  }
  for (const want of ['Up', 'Enter', 'F6', 'F10', 'palette', 'furigana', 'fullscreen'])
    if (!seen.includes(want)) problem = problem || `Tab never reaches ${want} (${seen.join(' ')})`;
  // With a key of the row focused, the arrows and digits still go to the program.
  await page.focus('#keys [data-key="Up"]');
  const n = (await state(page)).idleCount;
  await page.keyboard.press('ArrowRight');
  await waitIdleAfter(page, n);
  if (!(await state(page)).lit.includes('Left')) problem = problem || '→ with a key focused did not reach the program';
  check('Tab reaches the controls, shows the focus, leaves the keys to the program', problem);
  await context.close();
}

// ふりがな puts readings over the kanji and is kept for the next visit.
async function furigana(browser) {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
  let page = await context.newPage();
  await page.goto('file://' + path.join(siteDir, 'kaitentai.html'));
  await page.waitForFunction(() => !!window.kaitentai && window.kaitentai.state === 'idle', null, { timeout: SETTLE_MS });
  let problem = (await page.$$('#guide ruby')).length ? 'readings shown before ふりがな is on' : null;
  await page.click('label:has(#furigana)');
  const ruby = await page.$$eval('#guide ruby', (r) => r.map((x) => x.textContent));
  if (!problem && !ruby.includes('図形ずけい')) problem = `the readings are ${JSON.stringify(ruby)}`;
  await page.reload();
  await page.waitForFunction(() => !!window.kaitentai && window.kaitentai.state === 'idle', null, { timeout: SETTLE_MS });
  if (!problem && !(await page.isChecked('#furigana'))) problem = 'ふりがな is not kept';
  if (!problem && !(await page.$$('#guide ruby')).length) problem = 'no readings after the reload';
  check('ふりがな shows readings over the kanji and is kept', problem);
  await context.close();
}

// axe-core over the page at every kind of screen, with the rules of WCAG 2.2 A and AA and
// axe's best practices: no violation anywhere. And every control at least 24x24 CSS pixels
// with a name, whatever axe counts as an exception.
const AXE = require.resolve('axe-core/axe.min.js');
const AUDITED = [
  { screen: 'grid', keys: [] },
  { screen: 'lists', keys: ['Enter', '2'] },
  { screen: 'figure', keys: ['Enter', 'Enter'] },
  { screen: 'sweep', keys: ['Enter'], running: true },
  { screen: 'pause', keys: [' '] },
  { screen: 'menu', keys: ['Enter', 'Enter', 'Enter', 'Enter'], sweepEnds: true },
  // The teacher's 授業用 menu opened over the after-simulation menu, and closed again.
  { screen: '授業用 menu', keys: [], click: '#lesson' },
  { screen: 'end', keys: ['2', 'Enter', 'Escape'], ends: true },
];

async function audit(browser) {
  const { context, page, errors } = await open(browser, { width: 1024, height: 768 }, false);
  for (const a of AUDITED) {
    let problem = null;
    for (const [i, k] of a.keys.entries()) {
      const n = (await state(page)).idleCount;
      await page.keyboard.press(k);
      const last = i === a.keys.length - 1;
      if (last && a.running) await page.waitForTimeout(800);
      else if (last && a.ends) await page.waitForFunction(() => window.kaitentai.state === 'ended', null, { timeout: SETTLE_MS });
      else await waitIdleAfter(page, n);
      // Enter after the pause: the rest of the sweep, to its own prompt.
      if (a.sweepEnds && i === 0) await waitIdleAfter(page, n + 1).catch(() => {});
    }
    if (a.click) await page.click(a.click);
    if (!(await page.evaluate(() => !!window.axe))) await page.addScriptTag({ path: AXE });
    const result = await page.evaluate(() => window.axe.run(document, {
      runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'] },
    }));
    const v = result.violations;
    if (v.length) problem = v.map((x) => `${x.id} (${x.nodes.map((n) => n.target.join(' ')).join(', ')})`).join('; ');
    const small = await page.evaluate(() => [...document.querySelectorAll('button, input, a, [role=button]')]
      .filter((e) => e.getClientRects().length)
      .map((e) => {
        const r = e.getBoundingClientRect();
        const label = e.closest('label');
        const box = label ? label.getBoundingClientRect() : r;
        const name = e.getAttribute('aria-label') || (label ? label.textContent : e.textContent).trim();
        return { id: e.id || e.dataset.key || e.tagName, w: box.width, h: box.height, name };
      })
      .filter((c) => c.w < 24 || c.h < 24 || !c.name));
    if (!problem && small.length) problem = 'small or nameless: ' + JSON.stringify(small);
    if (a.click) await page.click(a.click);
    check(`axe-core finds nothing on the ${a.screen} screen`, problem);
  }
  if (errors.length) check('no console errors during the audit', errors.join(' | '));
  await context.close();
}

// The line beside the picture at a phone's, a tablet's, a projector's and a laptop's size.
async function pictures(browser) {
  const shots = path.join(workDir, 'screenshots');
  fs.mkdirSync(shots, { recursive: true });
  for (const [width, height, dpr] of [[390, 844, 3], [844, 390, 3], [1024, 768, 1], [1366, 768, 1]]) {
    const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: dpr,
      hasTouch: width < 900, reducedMotion: 'reduce' });
    const page = await context.newPage();
    await page.goto('file://' + path.join(siteDir, 'kaitentai.html'));
    await page.waitForFunction(() => !!window.kaitentai && window.kaitentai.state === 'idle', null, { timeout: SETTLE_MS });
    let problem = null;
    for (const k of ['Enter', '1', 'Enter', '1', 'Enter']) {
      const n = (await state(page)).idleCount;
      await page.keyboard.press(k);
      await waitIdleAfter(page, n);
      problem = problem || placeProblem(await state(page));
    }
    await page.keyboard.press('Enter');
    await page.waitForTimeout(1200);
    problem = problem || placeProblem(await state(page));
    await page.screenshot({ path: path.join(shots, `guide-${width}x${height}.png`) });
    check(`the line covers neither the picture nor the keys at ${width}x${height}`, problem);
    await context.close();
  }
  console.log(`pictures in ${shots}`);
}

async function main() {
  fs.mkdirSync(workDir, { recursive: true });
  const browser = await launchChromium();
  try {
    for (const via of ['keyboard', 'touch']) await walk(browser, via);
    await mirror(browser);
    await announcements(browser);
    await gridNames(browser);
    await fullscreen(browser);
    await tabbing(browser);
    await furigana(browser);
    await audit(browser);
    await pictures(browser);
  } finally {
    await browser.close();
  }
  finish();
}

runMain(main);
