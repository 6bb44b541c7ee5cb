'use strict';
// The page in the WebKit engine, which every iPad browser uses: the one file from file:// and
// the hosted page from 127.0.0.1, driven through WebKitWebDriver. Every wait of the ten
// figures, the key row by mouse and by finger, the palette box, both save buttons, 振り返り,
// the page offline, and the sideways layout, each against the headless program's pictures or
// the layout's own rules; a script error anywhere from load on fails the case.
// Usage: node webkit_test.js SITE_DIR KAITENTAI_BIN WORK_DIR DRIVER_PORT MINIBROWSER

const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');
const { PNG } = require('pngjs');
const { GifReader } = require('omggif');
const { checks, runMain, routes, sleep, until: waitUntil, serve, canvasInPage, watchStartInPage, startProblem,
  pictureFrom, headlessPictures, compare, editListed } = require('./page_helpers');
const { Session, lostBrowser } = require('./webdriver');

const [siteDir, kaitentai, workDir] = process.argv.slice(2, 5).map((p) => path.resolve(p));
const driverPort = Number(process.argv[5]);
const miniBrowser = process.argv[6];
const headlessPixels = headlessPictures(kaitentai, workDir);
const SETTLE_MS = 90000;
const BUTTON = { ENTER: 'Enter', UP: 'Up', DOWN: 'Down', LEFT: 'Left', RIGHT: 'Right', F6: 'F6', F10: 'F10' };

// Every figure to the menu after its simulation, first speed and interval: its way from the
// grid's first cell and the Enter presses it waits for between its stages.
const ROUTES = routes(kaitentai);
if (ROUTES.length !== 10) throw new Error(`simulation_routes.txt has ${ROUTES.length} figures, not 10`);

// Put first in the page's head: every error and rejection from the first script on, and what
// the page hands the browser to download.
const HOOK = `<script>
window.testSeen = { errors: [], saved: [] };
addEventListener('error', function (e) { testSeen.errors.push('error: ' + e.message); });
addEventListener('unhandledrejection', function (e) { testSeen.errors.push('rejection: ' + e.reason); });
(function () {
  var logError = console.error;
  console.error = function () { testSeen.errors.push('console: ' + [].join.call(arguments, ' ')); logError.apply(console, arguments); };
  var blobs = new Map();
  var make = URL.createObjectURL;
  URL.createObjectURL = function (b) { var u = make.call(URL, b); blobs.set(u, b); return u; };
  var click = HTMLAnchorElement.prototype.click;
  HTMLAnchorElement.prototype.click = function () {
    if (!this.download) return click.call(this);
    var blob = blobs.get(this.href), name = this.download;
    var r = new FileReader();
    r.onload = function () { testSeen.saved.push({ name: name, data: r.result.split(',')[1] }); };
    r.readAsDataURL(blob);
  };
})();
(${watchStartInPage})();
</script>`;
function hooked(html) {
  if (!html.includes('<head>')) throw new Error('no <head> to hook');
  return html.replace('<head>', '<head>\n' + HOOK);
}

const { check, finish } = checks();
// The browser of the cases; started again when its page crashed or hung.
let s = null;
const BROWSER = { binary: miniBrowser, args: ['--automation'] };
async function startBrowser() {
  const session = await Session.start(driverPort, BROWSER);
  await session.setWindow(1400, 1000);
  return session;
}

// A case whose browser crashes or hangs under a loaded machine's software rendering is played
// once more in a new browser; a second loss fails it.
async function attempt(name, body) {
  for (let tries = 1; ; tries++) {
    try {
      check(name, await body());
      return;
    } catch (e) {
      if (!lostBrowser(e) || tries === 2) {
        check(name, String(e.stack || e));
        if (lostBrowser(e)) s = await startBrowser();
        return;
      }
      console.log(`     the browser was lost (${String(e).split('\n')[0]}); once more in a new one`);
      await s.close().catch(() => {});
      s = await startBrowser();
    }
  }
}

const idleCount = (s) => s.run(() => window.kaitentai ? window.kaitentai.idleCount : -1);
const until = (s, fn, arg, what) => waitUntil(() => s.run(fn, arg), what, SETTLE_MS);
const waitIdleAfter = (s, n) => until(s, (k) => !!window.kaitentai && window.kaitentai.state === 'idle' &&
  window.kaitentai.idleCount > k, n, `the program to wait after wait ${n}`);
const errorsSeen = async (s) => {
  const e = await s.run(() => window.testSeen ? window.testSeen.errors : ['the hook did not run']);
  return e.length ? e.join(' | ') : null;
};
const canvas = async (s) => pictureFrom(await s.run(canvasInPage));

// Presses each token once the program waits and compares every wait with the headless picture.
async function play(s, steps, via, name, options) {
  const done = [];
  for (const token of steps) {
    const n = await idleCount(s);
    if (via === 'keyboard') await s.key(token);
    else {
      const css = BUTTON[token] ? `#keys [data-key="${BUTTON[token]}"]` : `#keys [data-ch="${token}"]`;
      if (via === 'mouse') await s.click(css);
      else await s.press(css, via);
    }
    await waitIdleAfter(s, n);
    done.push(token);
    const problem = compare(await canvas(s), headlessPixels(done.join(' '), `${name} ${done.length}`, options));
    if (problem) return `after ${done.join(' ')}: ${problem}`;
  }
  const taken = await s.run(() => window.kaitentai.keyLog.length);
  return taken === steps.length ? null : `the program took ${taken} of ${steps.length} keys`;
}

// Opens URL and waits for the program's first wait, its picture then the headless start and
// nothing of it shown before.
async function open(s, url, name) {
  await s.go(url);
  await waitIdleAfter(s, 0);
  const problem = startProblem(await s.run(() => window.startSeen)) ||
    compare(await canvas(s), headlessPixels('', name + ' start'));
  return problem ? 'at the start: ' + problem : null;
}


// The ten figures from the one file, alone in a folder as on a USB stick, every wait compared.
async function figures() {
  const stick = path.join(workDir, 'usb-stick');
  fs.rmSync(stick, { recursive: true, force: true });
  fs.mkdirSync(stick, { recursive: true });
  const file = path.join(stick, 'kaitentai.html');
  fs.writeFileSync(file, hooked(fs.readFileSync(path.join(siteDir, 'kaitentai.html'), 'utf8')));
  for (const [w, prompts, ...arrows] of ROUTES) {
    await attempt(`one file from file://: figure ${w}, every wait`, async () => {
      const name = `file figure ${w}`;
      const steps = arrows.concat(Array(3 + Number(prompts)).fill('ENTER'));
      return (await open(s, 'file://' + file, name)) || (await play(s, steps, 'keyboard', name)) ||
        (await errorsSeen(s));
    });
  }
}

// The on-screen keys by mouse and by finger, and a drag over them that must select nothing.
async function keyRow(base) {
  for (const [via, steps] of [['mouse', ['DOWN', 'RIGHT', 'ENTER', '2', 'DOWN']],
    ['touch', ['RIGHT', 'ENTER', 'DOWN', 'ENTER', '3', 'ENTER']]]) {
    await attempt(`hosted page: the key row by ${via}`, async () => {
      const name = `hosted ${via}`;
      return (await open(s, base, name)) || (await play(s, steps, via, name)) || (await errorsSeen(s));
    });
  }
  await attempt('hosted page: a drag over the keys and the picture selects no text', async () => {
    await open(s, base, 'drag');
    const keyTexts = () => {
      const sel = window.getSelection();
      const picked = [...document.querySelectorAll('#keys button, #options')]
        .filter((b) => sel.rangeCount && String(sel).includes(b.textContent.trim()));
      const text = String(sel).replace(/\s+/g, ' ').trim();
      sel.removeAllRanges();
      return picked.length ? `selected "${text}"` : null;
    };
    // From a key's label over the others, and from the title over the picture into the row.
    for (const [from, to] of [['#options', '#keys [data-key="Enter"]'], ['#keys [data-key="F10"]', '#screen'],
      ['header h1', '#options']]) {
      await s.drag(from, to);
      const problem = await s.run(keyTexts);
      if (problem) return `a drag from ${from} to ${to} ${problem}`;
    }
    return errorsSeen(s);
  });
}

// The palette box recolours the waiting grid at once and back.
async function paletteBox(base) {
  await attempt('hosted page: the palette box', async () => {
    let problem = await open(s, base, 'palette');
    await s.run(() => localStorage.removeItem('kaitentai.palette'));
    for (const palette of ['safe', 'classic']) {
      if (problem) break;
      const frames = await s.run(() => window.kaitentai.frames);
      await s.click('#palette');
      await until(s, (n) => window.kaitentai.frames > n && window.kaitentai.state === 'idle', frames, 'a new frame');
      problem = compare(await canvas(s), headlessPixels('', `palette ${palette}`, ['--palette', palette]));
      if (problem) problem = `${palette}: ${problem}`;
    }
    return problem || (await errorsSeen(s));
  });
}

async function saved(s, n) {
  await until(s, (k) => window.testSeen.saved.length > k, n, 'a file to be saved');
  const f = await s.run((k) => window.testSeen.saved[k], n);
  return { name: f.name, bytes: Buffer.from(f.data, 'base64') };
}

// Both save buttons: the picture as the headless PNG; the animation of figure 1 from its
// generating figure to the menu, ending on the canvas.
async function saveButtons(base) {
  await attempt('hosted page: 画像を保存 and アニメーションを保存', async () => {
    let problem = await open(s, base, 'save');
    if (problem) return problem;
    await s.click('#save-picture');
    const png = await saved(s, 0);
    if (!/\.png$/.test(png.name)) return `saved ${png.name}`;
    problem = compare(PNG.sync.read(png.bytes).data, headlessPixels('', 'save start'));
    if (problem) return 'the PNG: ' + problem;
    const toMenu = ['ENTER', 'ENTER', 'ENTER', 'ENTER', 'ENTER', 'ENTER', 'ENTER'];
    problem = await play(s, toMenu, 'keyboard', 'save figure 1');
    if (problem) return problem;
    await until(s, () => !document.getElementById('save-animation').disabled, null, 'the animation button');
    await s.click('#save-animation');
    const gif = await saved(s, 1);
    if (!/\.gif$/.test(gif.name)) return `saved ${gif.name}`;
    const reader = new GifReader(new Uint8Array(gif.bytes));
    if (reader.width !== 640 || reader.height !== 400) return `a GIF of ${reader.width}x${reader.height}`;
    // How many sweep positions this machine's WebKit paints is a figure for the benchmark; the
    // animation must start on the generating figure, move, and end on the picture shown.
    const rgba = new Uint8Array(640 * 400 * 4);
    reader.decodeAndBlitFrameRGBA(0, rgba);
    problem = compare(rgba, headlessPixels(toMenu.slice(0, 3).join(' '), 'save gif start'));
    if (problem) return 'the animation starts elsewhere: ' + problem;
    if (reader.numFrames() < 10) return `${reader.numFrames()} frames in the animation`;
    for (let i = 1; i < reader.numFrames(); i++) reader.decodeAndBlitFrameRGBA(i, rgba);
    problem = compare(rgba, headlessPixels(toMenu.join(' '), 'save gif end'));
    return problem ? 'the animation ends elsewhere: ' + problem : await errorsSeen(s);
  });
}

// Figure 1's fast sweep at position k, as the headless program draws it.
function atPosition(k) {
  const png = path.join(workDir, `look-back-at-${k}.png`);
  const r = spawnSync(kaitentai, ['--figure', '1', '--speed', 'fast', '--at', String(k), '--text', '--png', png],
    { encoding: 'utf8' });
  if (r.status !== 0) throw new Error(`--at ${k} failed: ${r.stderr}`);
  return PNG.sync.read(fs.readFileSync(png)).data;
}

// 振り返り after a sweep: a finger on the slider shows that position as the headless program
// draws it, the arrows move the slider alone, leaving it brings back the live picture, and the
// row stays while the next stage is drawn.
async function lookBack(base) {
  await attempt('hosted page: 振り返り by a finger and the arrows', async () => {
    let problem = await open(s, base, 'look back');
    if (problem) return problem;
    const toSwept = ['ENTER', '1', 'ENTER', '1', 'ENTER', 'ENTER'];
    problem = await play(s, toSwept, 'keyboard', 'look back');
    if (problem) return problem;
    const live = await canvas(s);
    const slider = () => s.run(() => {
      const e = document.getElementById('look-back-slider');
      return { shown: !document.getElementById('look-back').hidden, max: Number(e.max), value: Number(e.value),
        disabled: e.disabled };
    });
    const first = await slider();
    if (!first.shown || first.value !== first.max || first.max < 10) return `after the sweep the slider is ${JSON.stringify(first)}`;
    const keys = await s.run(() => window.kaitentai.keyLog.length);
    await s.press('#look-back-slider', 'touch');
    await sleep(300);
    const pressed = await slider();
    if (pressed.value === first.max) return 'a finger on the middle of the slider left it at the last position';
    problem = compare(await canvas(s), atPosition(pressed.value));
    if (problem) return `the finger's position ${pressed.value} of ${first.max}: ${problem}`;
    await s.run(() => document.getElementById('look-back-slider').focus());
    await s.key('LEFT');
    await sleep(300);
    const moved = await slider();
    if (moved.value !== pressed.value - 1) return `← put the slider at ${moved.value}, not ${pressed.value - 1}`;
    problem = compare(await canvas(s), atPosition(moved.value));
    if (problem) return `position ${moved.value} after ←: ${problem}`;
    if (await s.run(() => window.kaitentai.keyLog.length) !== keys) return 'looking back reached the program';
    await s.run(() => document.getElementById('look-back-slider').blur());
    problem = compare(await canvas(s), live);
    if (problem) return `after leaving the slider: ${problem}`;
    const n = await idleCount(s);
    await s.key('ENTER');
    await waitIdleAfter(s, n);
    problem = compare(await canvas(s), headlessPixels(toSwept.concat(['ENTER']).join(' '), 'look back outline'));
    if (problem) return `the outline: ${problem}`;
    const after = await slider();
    if (!after.shown || after.disabled) return `at the outline the slider is ${JSON.stringify(after)}`;
    return errorsSeen(s);
  });
}

// The hosted page once its service worker has kept it: reloaded with the server stopped.
async function offline(host) {
  await attempt('hosted page reloaded with the server stopped', async () => {
    const server = await serve(host);
    const base = `http://127.0.0.1:${server.address().port}/`;
    let problem = await open(s, base, 'offline first');
    if (!problem) {
      await until(s, () => !!(navigator.serviceWorker && navigator.serviceWorker.controller), null,
        'the service worker');
    }
    await server.stop();
    if (problem) return problem;
    await s.reload();
    await waitIdleAfter(s, 0);
    const cone = ['RIGHT', 'ENTER', 'ENTER', 'ENTER', 'ENTER', 'ENTER', 'ENTER', 'ENTER'];
    return (await play(s, cone, 'keyboard', 'offline cone')) || (await errorsSeen(s));
  });
}

// Held sideways and on tablets: the picture fills at least 85 % of the largest 16:10 picture
// the screen could hold (on a phone that is its height), the keys at least 44 px, all in view,
// none over the picture.
async function layout(base) {
  const sizes = [[844, 390], [932, 430], [1024, 768], [1180, 820]];
  for (const [width, height] of sizes) {
    await attempt(`layout at ${width}x${height}`, async () => {
      // The window's own parts take some height: size it until the page has the room wanted.
      let rect = await s.setWindow(width, height);
      for (let i = 0; i < 3; i++) {
        await sleep(200);
        const [w, h] = await s.run(() => [innerWidth, innerHeight]);
        if (w === width && h === height) break;
        rect = await s.setWindow(rect.width + width - w, rect.height + height - h);
      }
      let problem = await open(s, base, `layout ${width}`);
      const m = await s.run(() => {
        const box = (e) => { const r = e.getBoundingClientRect(); return { l: r.left, t: r.top, r: r.right, b: r.bottom, w: r.width, h: r.height }; };
        return { vw: innerWidth, vh: innerHeight, c: box(document.getElementById('screen')),
          keys: [...document.querySelectorAll('#keys button, #options')].map(box) };
      });
      const largest = Math.min(m.vw / 640, m.vh / 400) * 400;
      const fill = m.c.h / largest;
      const small = m.keys.filter((k) => k.w < 44 - 0.5 || k.h < 44 - 0.5).length;
      const out = m.keys.filter((k) => k.l < -0.5 || k.t < -0.5 || k.r > m.vw + 0.5 || k.b > m.vh + 0.5).length;
      const over = m.keys.filter((k) => k.l < m.c.r - 0.5 && k.r > m.c.l + 0.5 && k.t < m.c.b - 0.5 && k.b > m.c.t + 0.5).length;
      const beside = m.keys.every((k) => k.r <= m.c.l + 0.5 || k.l >= m.c.r - 0.5);
      console.log(`     WebKit ${m.vw}x${m.vh}: picture ${m.c.w.toFixed(0)}x${m.c.h.toFixed(0)}, ` +
        `${(100 * m.c.h / m.vh).toFixed(1)} % of the height, ${(100 * fill).toFixed(1)} % of the largest; ` +
        `keys ${beside ? 'beside' : 'below'}, smallest ${Math.min(...m.keys.map((k) => Math.min(k.w, k.h))).toFixed(0)} px`);
      if (problem) return problem;
      if (m.vw !== width || m.vh !== height) return `the page has ${m.vw}x${m.vh}`;
      if (fill < 0.85) return `the picture is ${(100 * fill).toFixed(1)} % of the largest`;
      if (small) return `${small} keys under 44 px`;
      if (out) return `${out} keys out of view`;
      if (over) return `${over} keys over the picture`;
      return errorsSeen(s);
    });
  }
}

async function main() {
  fs.mkdirSync(workDir, { recursive: true });
  const host = path.join(workDir, 'host');
  fs.rmSync(host, { recursive: true, force: true });
  fs.cpSync(siteDir, host, { recursive: true });
  editListed(host, 'index.html', hooked);

  s = await startBrowser();
  const server = await serve(host);
  const base = `http://127.0.0.1:${server.address().port}/`;
  try {
    await figures();
    await keyRow(base);
    await paletteBox(base);
    await saveButtons(base);
    await lookBack(base);
    await layout(base);
    // Its own folder on its own port: a fresh origin, so its service worker starts from nothing.
    const offlineHost = path.join(workDir, 'offline-host');
    fs.rmSync(offlineHost, { recursive: true, force: true });
    fs.cpSync(host, offlineHost, { recursive: true });
    await s.setWindow(1400, 1000);
    await offline(offlineHost);
  } finally {
    await s.close().catch(() => {});
    await server.stop();
  }
  finish();
}

runMain(main);
