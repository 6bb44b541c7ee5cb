// What the browser tests share: their checks, Chromium, a small static server for the site
// folder, the program's waits on the real clock or on a fast one, and the canvas read back as
// the program's picture.
const fs = require('fs');
const http = require('http');
const path = require('path');
const { spawnSync } = require('child_process');
const { PNG } = require('pngjs');

// Serves DIR on a free loopback port; resolves to the server, whose stop() also ends the
// connections still open: stopping it is what no network means to the page, whatever the
// browser's emulation covers. `otherTypes` overrides the type sent for an extension, as a
// host that does not know it does.
function serve(dir, otherTypes) {
  const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
    '.wasm': 'application/wasm', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
    ...otherTypes };
  const sockets = new Set();
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/\/$/, '/index.html');
    const file = path.join(dir, path.normalize(name));
    if (!file.startsWith(dir + path.sep) || !fs.existsSync(file)) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache' });
    res.end(fs.readFileSync(file));
  });
  server.on('connection', (c) => { sockets.add(c); c.on('close', () => sockets.delete(c)); });
  server.stop = () => new Promise((resolve) => {
    server.close(resolve);
    for (const c of sockets) c.destroy();
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Runs in the page: the canvas as the program's 640x400 picture (RGBA, base64), one sample from
// the middle of each program pixel's square, whatever whole scale the canvas is drawn at; null
// when the canvas is not a whole multiple of 640x400.
function canvasInPage() {
  const c = document.getElementById('screen');
  const k = c.width / 640;
  if (!Number.isInteger(k) || c.height !== 400 * k) return null;
  const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  const out = new Uint8Array(640 * 400 * 4);
  for (let y = 0; y < 400; y++)
    for (let x = 0; x < 640; x++) {
      const o = ((y * k + (k >> 1)) * c.width + x * k + (k >> 1)) * 4;
      out.set(d.subarray(o, o + 4), (y * 640 + x) * 4);
    }
  let s = '';
  for (let i = 0; i < out.length; i += 0x8000) s += String.fromCharCode.apply(null, out.subarray(i, i + 0x8000));
  return btoa(s);
}

// Runs in the page before its scripts: at every animation frame from the start until the program
// first waits for a key, whether the canvas could be seen. What the pupil sees of the start.
function watchStartInPage() {
  window.startSeen = { frames: 0, shownEarly: 0 };
  const look = () => {
    const c = document.getElementById('screen');
    const k = window.kaitentai;
    if (k && k.idleCount > 0) return;
    window.startSeen.frames++;
    if (c && c.getClientRects().length && getComputedStyle(c).visibility === 'visible' && k && k.frames > 0)
      window.startSeen.shownEarly++;
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

// Null when nothing of the picture was shown before it was complete, else what was.
function startProblem(seen) {
  if (!seen) return 'the start was not watched';
  return seen.shownEarly ? `${seen.shownEarly} of ${seen.frames} frames before the first wait showed the picture` : null;
}

// The canvas picture from what canvasInPage returned.
function pictureFrom(b64) {
  if (b64 === null) throw new Error('the canvas is not a whole multiple of 640x400');
  return Buffer.from(b64, 'base64');
}

// Reads the page's canvas back as the program's 640x400 picture (RGBA).
async function canvasPixels(page) {
  return pictureFrom(await page.evaluate(canvasInPage));
}

// headlessPictures(KAITENTAI, WORK)(SCRIPT, NAME[, OPTIONS]): the headless program's picture
// after the keys of SCRIPT (RGBA, 640x400), its PNG kept in WORK under NAME; OPTIONS are more
// of its options (a palette).
function headlessPictures(kaitentai, workDir) {
  return (script, name, options = []) => {
    const png = path.join(workDir, name.replace(/\W+/g, '_') + '.png');
    const r = spawnSync(kaitentai, ['--headless', '--keys', script, '--png', png, ...options], { encoding: 'utf8' });
    if (r.status !== 0) throw new Error(`headless run of "${script}" failed: ${r.stderr}`);
    return PNG.sync.read(fs.readFileSync(png)).data;
  };
}

// Null when the canvas picture equals the headless one, else how they differ.
function compare(got, want) {
  let differ = 0, first = null;
  for (let i = 0; i < 640 * 400; i++) {
    const o = i * 4;
    if (got[o] !== want[o] || got[o + 1] !== want[o + 1] || got[o + 2] !== want[o + 2]) {
      if (!first) first = `(${i % 640}, ${Math.floor(i / 640)}) canvas ${got.slice(o, o + 3).join(',')} headless ${want.slice(o, o + 3).join(',')}`;
      differ++;
    }
  }
  return differ ? `${differ} pixels differ, first at ${first}` : null;
}

// Changes a file of a hosted site and the SHA-256 its service worker lists for it, since the
// worker takes a version only with the files it lists.
function editListed(dir, name, change) {
  const file = path.join(dir, name);
  const sha = () => require('crypto').createHash('sha256').update(fs.readFileSync(file)).digest('hex');
  const before = sha();
  fs.writeFileSync(file, change(fs.readFileSync(file, 'utf8')));
  const sw = path.join(dir, 'sw.js');
  fs.writeFileSync(sw, fs.readFileSync(sw, 'utf8').split(before).join(sha()));
}

// axe-core over the page as it is now (Playwright), with the rules of WCAG 2.2 A and AA and
// axe's best practices: null, or the violations and where they are.
async function axeProblems(page) {
  if (!(await page.evaluate(() => !!window.axe))) await page.addScriptTag({ path: require.resolve('axe-core/axe.min.js') });
  const result = await page.evaluate(() => window.axe.run(document, {
    runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'] },
  }));
  const v = result.violations;
  return v.length ? v.map((x) => `${x.id} (${x.nodes.map((n) => n.target.join(' ')).join(', ')})`).join('; ') : null;
}

// What the page downloads when SELECTOR is clicked: the name it suggests and the bytes.
async function download(page, selector) {
  const [d] = await Promise.all([page.waitForEvent('download', { timeout: 30000 }), page.click(selector)]);
  return { name: d.suggestedFilename(), bytes: fs.readFileSync(await d.path()) };
}

// Every picture a GIF shows, in order, with its delay.
function gifPictures(bytes) {
  const { GifReader } = require('omggif');
  const gif = new GifReader(new Uint8Array(bytes));
  const canvas = new Uint8Array(gif.width * gif.height * 4);
  const out = [];
  for (let i = 0; i < gif.numFrames(); i++) {
    gif.decodeAndBlitFrameRGBA(i, canvas);
    out.push({ delay: gif.frameInfo(i).delay, info: gif.frameInfo(i), rgba: Buffer.from(canvas) });
  }
  return { width: gif.width, height: gif.height, loops: gif.loopCount() === 0, pictures: out };
}

// The checks of one test. check(NAME, PROBLEM) prints ok, or FAIL with PROBLEM; attempt(NAME,
// BODY) checks what BODY resolves to, or what it threw; finish() ends the test, failed when any
// check failed.
function checks() {
  const failures = [];
  let count = 0;
  const check = (name, problem) => {
    count++;
    if (problem) failures.push(`${name}: ${problem}`);
    console.log(`${problem ? 'FAIL' : 'ok  '} ${name}${problem ? ': ' + problem : ''}`);
  };
  const attempt = async (name, body) => {
    try {
      check(name, await body());
    } catch (e) {
      check(name, String(e.stack || e));
    }
  };
  const finish = () => {
    console.log(`${count - failures.length} passed, ${failures.length} failed`);
    process.exit(failures.length ? 1 : 0);
  };
  return { check, attempt, finish, failures };
}

// Runs a test's main(): whatever it throws fails the test.
function runMain(main) {
  main().catch((e) => {
    console.error(e);
    process.exit(1);
  });
}

// Headless Chromium, kept off the network but for the test's own pages.
function launchChromium() {
  const { chromium } = require('playwright-core');
  return chromium.launch({
    executablePath: process.env.KAITENTAI_CHROMIUM || '/usr/bin/chromium',
    args: ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
}

// The routes file the build writes beside the program from its figure records: for every
// figure, [number, Enters its simulation waits for, ...arrows from the grid's first cell].
function routes(kaitentai) {
  return fs.readFileSync(path.join(path.dirname(kaitentai), 'simulation_routes.txt'), 'latin1')
    .split('\n').filter((line) => line.trim() && !line.startsWith('#'))
    .map((line) => line.trim().split(/\s+/));
}

// A page on a fast clock: Playwright's clock stands in for the page's timers and clocks, and
// while the test waits for the program, the time it waits for passes at once. A sweep then takes
// no real time, and the page itself is the pupils' page unchanged. For cases about pictures
// only: cases about time (frames during a sweep, pacing, keys during a sweep) keep the real
// clock. Called before the page is opened.
const fastPages = new WeakSet();
async function fastClock(page) {
  await page.clock.install();
  fastPages.add(page);
}
// How much time passes at once, at most, before the test looks again.
const FAST_STEP_MS = 250;

// Until the program waits for a key again after its wait number N (the page counts them).
async function waitIdleAfter(page, n, timeoutMs = 60000) {
  const waiting = (k) => !!window.kaitentai && window.kaitentai.state === 'idle' && window.kaitentai.idleCount > k;
  if (!fastPages.has(page)) {
    await page.waitForFunction(waiting, n, { timeout: timeoutMs });
    return;
  }
  for (const end = Date.now() + timeoutMs; !(await page.evaluate(waiting, n));) {
    if (Date.now() > end) throw new Error(`waited ${timeoutMs} ms for the program to wait after its wait ${n}`);
    await page.clock.runFor(FAST_STEP_MS);
  }
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Until PROBE resolves to a true value, asked every EVERY_MS; after TIMEOUT_MS it throws,
// naming WHAT it waited for.
async function until(probe, what, timeoutMs, everyMs = 40) {
  for (const end = Date.now() + timeoutMs; !(await probe()); await sleep(everyMs))
    if (Date.now() > end) throw new Error(`waited ${timeoutMs} ms for ${what}`);
}

// A free port on loopback.
function freePort() {
  return new Promise((resolve) => {
    const s = require('net').createServer().listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

// The class server (tools/serve.py of SRC_DIR) over DIR on a free loopback port, once it
// answers: its address, what it said so far, and stop().
async function classServer(srcDir, dir) {
  const { spawn } = require('child_process');
  const port = await freePort();
  const child = spawn('python3', [path.join(srcDir, 'tools/serve.py'), '--port', String(port), dir],
    { stdio: ['ignore', 'pipe', 'pipe'], env: { ...process.env, LANG: 'C.UTF-8' } });
  // The server goes with this test, however the test ends short of a signal that cannot be
  // caught.
  const end = () => child.kill();
  process.once('exit', end);
  for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) process.once(signal, () => process.exit(1));
  let said = '';
  child.stdout.on('data', (d) => { said += d; });
  child.stderr.on('data', (d) => { said += d; });
  const base = `http://127.0.0.1:${port}/`;
  for (let i = 0; i < 100; i++) {
    const up = await new Promise((resolve) => {
      http.get(base, (r) => { r.resume(); resolve(true); }).on('error', () => resolve(false));
    });
    if (up) return { base, said: () => said, stop: () => child.kill() };
    await sleep(100);
  }
  child.kill();
  throw new Error(`tools/serve.py did not answer: ${said}`);
}

// Runs in the page: how the Japanese text of the elements SELECTOR finds is broken into lines
// as laid out now. A line must not start with a small kana, the long vowel or a closing mark,
// nor hold one character alone (readings over the words are not the line's); a key's label
// is one line; the line of guidance and its readings lie inside its room. [] when all is well.
function lineBreaksInPage(selector) {
  const NO_START = /[ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶー、。，．・：；？！）」』】〕〉》］｝)\]}.,:;!?]/;
  const problems = [];
  for (const el of document.querySelectorAll(selector)) {
    if (!el.getClientRects().length || getComputedStyle(el).visibility === 'hidden') continue;
    const lines = [];
    const walker = document.createTreeWalker(el, NodeFilter.SHOW_TEXT);
    for (let t = walker.nextNode(); t; t = walker.nextNode()) {
      if (t.parentElement.closest('rt')) continue;
      for (let i = 0; i < t.length; i++) {
        const r = document.createRange();
        r.setStart(t, i);
        r.setEnd(t, i + 1);
        const box = r.getClientRects()[0];
        if (!box || !box.width) continue;
        const last = lines[lines.length - 1];
        if (!last || box.top > last.top + box.height / 2 || box.left < last.right - box.width / 2)
          lines.push({ top: box.top, right: box.right, text: t.data[i] });
        else {
          last.text += t.data[i];
          last.right = box.right;
        }
      }
    }
    const name = el.id ? '#' + el.id : el.tagName.toLowerCase();
    const texts = lines.map((l) => l.text.trim()).filter((l) => l);
    for (const l of texts.length > 1 ? texts : []) {
      if (NO_START.test(l[0])) problems.push(`${name}: a line starts with "${l[0]}" (${texts.join(' / ')})`);
      else if (l.length === 1) problems.push(`${name}: a line of one character "${l}" (${texts.join(' / ')})`);
    }
    // A key's label is one line.
    if (el.closest('#keys') && texts.length > 1) problems.push(`the key "${texts.join(' / ')}" takes ${texts.length} lines`);
  }
  // The line and its readings inside its room, which cuts off what is outside.
  const room = document.getElementById('guide').getBoundingClientRect();
  for (const el of document.querySelectorAll('#guide-line, #guide-line rt')) {
    const r = el.getBoundingClientRect();
    if (r.height && (r.top < room.top - 0.5 || r.bottom > room.bottom + 0.5))
      problems.push(`#guide: text from ${r.top.toFixed(1)} to ${r.bottom.toFixed(1)} in its room from ${room.top.toFixed(1)} to ${room.bottom.toFixed(1)}`);
  }
  return problems;
}

module.exports = { lineBreaksInPage, checks, runMain, launchChromium, routes, fastClock, waitIdleAfter, sleep, until, freePort, classServer,
  serve, axeProblems, download, gifPictures, canvasInPage, watchStartInPage, startProblem, pictureFrom, canvasPixels, headlessPictures,
  compare, editListed };
