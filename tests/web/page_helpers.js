// What the browser tests share: a small static server for the site folder, and the canvas
// read back as the program's picture.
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

module.exports = { serve, axeProblems, download, gifPictures, canvasInPage, watchStartInPage, startProblem, pictureFrom, canvasPixels, headlessPictures,
  compare, editListed };
