'use strict';
// The page where pupils meet it: the one-file page opened from a folder with nothing beside it,
// the hosted page reloaded with no network, a new version replacing the old, and what a tablet
// needs to install it. Pictures are compared pixel for pixel with the headless program.
// Usage: node page_test.js SITE_DIR KAITENTAI_BIN WORK_DIR

const fs = require('fs');
const path = require('path');
const { pathToFileURL } = require('url');
const { launchChromium, checks, runMain, waitIdleAfter, serve, canvasPixels, watchStartInPage, startProblem,
  headlessPictures, compare, editListed } = require('./page_helpers');

const [siteDir, kaitentai, workDir] = process.argv.slice(2).map((p) => path.resolve(p));
const headlessPixels = headlessPictures(kaitentai, workDir);
const SETTLE_MS = 60000;
const KEYBOARD = { ENTER: 'Enter', UP: 'ArrowUp', DOWN: 'ArrowDown', LEFT: 'ArrowLeft', RIGHT: 'ArrowRight' };
const BUTTON = { ENTER: 'Enter', UP: 'Up', DOWN: 'Down', LEFT: 'Left', RIGHT: 'Right', F6: 'F6', F10: 'F10' };
// Figure 2, the cone, to its end; figure 7 chosen by clicks into its settings.
const CONE = ['RIGHT', 'ENTER', 'ENTER', 'ENTER', 'ENTER', 'ENTER', 'ENTER', 'ENTER'];
const CLICKED = ['DOWN', 'RIGHT', 'ENTER', '2', 'DOWN'];


const idleCount = (page) => page.evaluate(() => window.kaitentai.idleCount);

// Plays the keys, each once the program waits, and compares the end with the headless picture.
async function playAndCompare(page, steps, via, name) {
  for (const token of steps) {
    const n = await idleCount(page);
    if (via === 'keyboard') await page.keyboard.press(KEYBOARD[token] || token);
    else await page.click(BUTTON[token] ? `#keys [data-key="${BUTTON[token]}"]` : `#keys [data-ch="${token}"]`);
    await waitIdleAfter(page, n);
  }
  const taken = await page.evaluate(() => window.kaitentai.keyLog.length);
  if (taken !== steps.length) return `the program took ${taken} of ${steps.length} keys`;
  return compare(await canvasPixels(page), headlessPixels(steps.join(' '), name));
}

function watch(page) {
  const seen = { errors: [], requests: [] };
  page.on('console', (m) => { if (m.type() === 'error') seen.errors.push(m.text()); });
  page.on('pageerror', (e) => seen.errors.push(String(e)));
  page.on('request', (r) => seen.requests.push(r.url()));
  return seen;
}

const { attempt, finish } = checks();

// The one file, alone in a folder as on a USB stick, opened as a file.
async function oneFile(browser) {
  const stick = path.join(workDir, 'usb-stick');
  fs.rmSync(stick, { recursive: true, force: true });
  fs.mkdirSync(stick, { recursive: true });
  const file = path.join(stick, 'kaitentai.html');
  fs.copyFileSync(path.join(siteDir, 'kaitentai.html'), file);
  // As the browser writes it: a clone under a folder with spaces or kanji is percent-encoded.
  const url = pathToFileURL(file).href;
  // The last: a browser that cannot compile the program while it is inflated compiles it
  // from its bytes.
  const ways = [['keyboard', CONE, ''], ['buttons', CLICKED, ''], ['keyboard', CONE, ', no compile while inflating']];
  for (const [via, steps, refused] of ways) {
    await attempt(`one file from file:// (${via}${refused})`, async () => {
      const context = await browser.newContext({ viewport: { width: 1400, height: 1000 } });
      const page = await context.newPage();
      const seen = watch(page);
      await page.addInitScript(watchStartInPage);
      if (refused) await page.addInitScript(() => { WebAssembly.compileStreaming = () => Promise.reject(new TypeError('refused')); });
      await page.goto(url);
      await waitIdleAfter(page, 0);
      let problem = startProblem(await page.evaluate(() => window.startSeen)) ||
        (await playAndCompare(page, steps, via, `one file ${via}`));
      // data: and blob: addresses are the file's own bytes.
      const elsewhere = seen.requests.filter((u) => u !== url && !/^(data|blob):/.test(u));
      if (!problem && elsewhere.length) problem = 'it loads more than itself: ' + elsewhere.join(' ');
      if (!problem && (await page.isVisible('#status'))) problem = 'status shown: ' + (await page.textContent('#status'));
      if (!problem && (await page.evaluate(() => !!(navigator.serviceWorker && navigator.serviceWorker.controller))))
        problem = 'a service worker controls the file';
      if (!problem && seen.errors.length) problem = 'console: ' + seen.errors.join(' | ');
      await context.close();
      return problem;
    });
  }
}

// With scripts off (as an iPad's Files app opens it) the one file says what to do instead, in
// Japanese, and shows no keys or buttons that could not work.
async function scriptsOff(browser) {
  await attempt('one file with scripts off: the notice alone', async () => {
    const context = await browser.newContext({ javaScriptEnabled: false });
    const page = await context.newPage();
    await page.goto(pathToFileURL(path.join(siteDir, 'kaitentai.html')).href);
    const notice = (await page.isVisible('#noscript')) ? await page.textContent('#noscript') : '';
    const shown = [];
    for (const sel of ['#keys button', '#save button', '#screen'])
      if (await page.isVisible(sel)) shown.push(sel);
    await context.close();
    if (!/iPad/.test(notice) || !/https/.test(notice)) return `the notice says: "${notice}"`;
    return shown.length ? `shown with scripts off: ${shown.join(', ')}` : null;
  });
}

// A browser that cannot inflate the one file (no DecompressionStream: Safari before 16.4) says
// which browsers open it, and shows no keys or buttons that could not work.
async function cannotInflate(browser) {
  await attempt('one file where it cannot be inflated: the notice alone', async () => {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.addInitScript(() => { delete window.DecompressionStream; });
    await page.goto(pathToFileURL(path.join(siteDir, 'kaitentai.html')).href);
    await page.waitForSelector('#status', { state: 'visible', timeout: SETTLE_MS });
    const notice = await page.textContent('#status');
    const shown = [];
    for (const sel of ['#keys button', '#save button', '#screen', '#guide'])
      if (await page.isVisible(sel)) shown.push(sel);
    await context.close();
    if (!/Chrome/.test(notice) || !/https/.test(notice)) return `the notice says: "${notice}"`;
    return shown.length ? `shown: ${shown.join(', ')}` : null;
  });
}

// The hosted page opened as a file cannot load its program: it points to the one file beside it.
async function hostedAsFile(browser) {
  await attempt('the hosted page opened as a file points to the one file', async () => {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto('file://' + path.join(siteDir, 'index.html'));
    await page.waitForFunction(() => /kaitentai\.html/.test(document.getElementById('status').textContent),
      null, { timeout: 5000 }).catch(() => {});
    const text = await page.textContent('#status');
    await context.close();
    return text.includes('kaitentai.html') ? null : `it says: ${text}`;
  });
}

// The hosted page fetches its program once, and starts also from a host that sends it as plain
// bytes (a school server that does not know the .wasm type): then it is compiled from them.
async function programFetched(browser, host) {
  // Compiled from its bytes, it is fetched once more after the streaming compile refused it.
  // On a busy machine the head's async loader may come after the page's scripts have started the
  // program: the same, without a word on the console.
  const bytes = { '.wasm': 'application/octet-stream' };
  const hosts = [['application/wasm', {}, 1], ['sent as bytes', bytes, 2],
    ['application/wasm, the head\'s loader late', {}, 1, true], ['sent as bytes, the head\'s loader late', bytes, 2, true]];
  for (const [kind, types, wanted, late] of hosts) {
    await attempt(`hosted page, its program ${kind}: fetched ${wanted === 1 ? 'once' : 'twice'}, started`, async () => {
      const server = await serve(host, types);
      const context = await browser.newContext({ viewport: { width: 1400, height: 1000 } });
      const page = await context.newPage();
      if (late) {
        await page.route('**/program_compile.js', async (route) => {
          await new Promise((resolve) => setTimeout(resolve, 1500));
          await route.continue();
        });
      }
      const seen = watch(page);
      await page.goto(`http://127.0.0.1:${server.address().port}/`);
      await waitIdleAfter(page, 0);
      const fetched = seen.requests.filter((u) => u.endsWith('/kaitentai.wasm')).length;
      let problem = fetched === wanted ? null : `kaitentai.wasm fetched ${fetched} times, ${wanted} wanted`;
      if (!problem) problem = await playAndCompare(page, [], 'keyboard', `first picture, program ${kind}`);
      if (!problem && seen.errors.length) problem = 'console: ' + seen.errors.join(' | ');
      await context.close();
      await server.stop();
      return problem;
    });
  }
}

async function waitForWorker(page) {
  await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller,
    null, { timeout: SETTLE_MS });
}
const cacheNames = (page) => page.evaluate(() => caches.keys());
const cachedFiles = (page) => page.evaluate(async () => {
  const names = await caches.keys();
  const c = await caches.open(names[0]);
  return (await c.keys()).map((r) => new URL(r.url).pathname.replace(/^\//, ''));
});

// The hosted page with its network gone: the server stopped, the browser offline.
async function offline(browser, host) {
  await attempt('hosted page reloaded with no network', async () => {
    const server = await serve(host);
    const base = `http://127.0.0.1:${server.address().port}/`;
    const context = await browser.newContext({ viewport: { width: 1400, height: 1000 } });
    const page = await context.newPage();
    const seen = watch(page);
    await page.goto(base);
    await waitIdleAfter(page, 0);
    await waitForWorker(page);
    const want = fs.readdirSync(host).filter((f) => f !== 'sw.js' && f !== 'kaitentai.html').concat(['']).sort();
    const kept = (await cachedFiles(page)).sort();
    let problem = JSON.stringify(kept) === JSON.stringify(want) ? null
      : `cached ${kept.join(',')}; the page has ${want.join(',')}`;
    await server.stop();
    await context.setOffline(true);
    await page.reload();
    await waitIdleAfter(page, 0);
    if (!problem) problem = await playAndCompare(page, CONE, 'keyboard', 'offline cone');
    if (!problem && seen.errors.length) problem = 'console: ' + seen.errors.join(' | ');
    await context.close();
    return problem;
  });
}

// A new version on the host: the next visit with network runs it and keeps only its cache.
async function update(browser, host) {
  await attempt('a new version replaces the old at the next visit', async () => {
    const server = await serve(host);
    const base = `http://127.0.0.1:${server.address().port}/`;
    const context = await browser.newContext({ viewport: { width: 1400, height: 1000 } });
    const page = await context.newPage();
    const seen = watch(page);
    await page.goto(base);
    await waitIdleAfter(page, 0);
    await waitForWorker(page);
    const [old] = await cacheNames(page);

    // What a new build does to the folder: other files, and a worker naming a new version.
    editListed(host, 'index.html', (text) => text.replace('<title>', '<title>v2 '));
    const sw = path.join(host, 'sw.js');
    const text = fs.readFileSync(sw, 'utf8');
    const bumped = text.replace(/(const CACHE = PREFIX \+ ")([0-9a-f]+)"/, '$1$2-v2"');
    if (bumped === text) return 'no version found in sw.js';
    fs.writeFileSync(sw, bumped);

    await page.reload();
    await page.waitForFunction(() => document.title.startsWith('v2 '), null, { timeout: SETTLE_MS });
    await waitIdleAfter(page, 0);
    const names = await cacheNames(page);
    let problem = names.length === 1 && names[0] !== old && names[0].endsWith('-v2') ? null
      : `caches after the update: ${names.join(', ')} (before: ${old})`;
    await server.stop();
    await context.setOffline(true);
    await page.reload();
    await waitIdleAfter(page, 0);
    if (!problem && !(await page.title()).startsWith('v2 ')) problem = 'offline, the old version came back';
    if (!problem) problem = await playAndCompare(page, CLICKED, 'buttons', 'updated clicks');
    if (!problem && seen.errors.length) problem = 'console: ' + seen.errors.join(' | ');
    await context.close();
    return problem;
  });
}

// What a tablet reads to put the page on its home screen, and what Chromium thinks of it.
async function installable(browser, host) {
  await attempt('installable: manifest, icons, apple touch icon', async () => {
    const server = await serve(host);
    const base = `http://127.0.0.1:${server.address().port}/`;
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(base);
    await waitIdleAfter(page, 0);
    const m = await page.evaluate(async () => {
      const link = document.querySelector('link[rel="manifest"]');
      const manifest = await (await fetch(link.href)).json();
      const size = (src) => new Promise((resolve) => {
        const img = new Image();
        img.onload = () => resolve(`${img.naturalWidth}x${img.naturalHeight}`);
        img.onerror = () => resolve('broken');
        img.src = new URL(src, link.href).href;
      });
      const loaded = [];
      for (const i of manifest.icons) loaded.push(await size(i.src));
      const apple = document.querySelector('link[rel="apple-touch-icon"]');
      return { manifest, loaded, apple: apple ? await size(apple.getAttribute('href')) : 'none' };
    });
    const problems = [];
    const mf = m.manifest;
    if (mf.name !== '回転体シミュレーション') problems.push(`name ${mf.name}`);
    if (!mf.short_name || mf.short_name.length > 12) problems.push(`short name ${mf.short_name}`);
    if (!['standalone', 'fullscreen'].includes(mf.display)) problems.push(`display ${mf.display}`);
    if (!mf.theme_color || !mf.background_color) problems.push('no theme or background colour');
    mf.icons.forEach((icon, k) => {
      if (m.loaded[k] !== icon.sizes) problems.push(`${icon.src} is ${m.loaded[k]}, said ${icon.sizes}`);
    });
    for (const size of ['192x192', '512x512'])
      if (!mf.icons.some((i) => i.sizes === size && (i.purpose || 'any').includes('any'))) problems.push(`no ${size} icon`);
    if (!mf.icons.some((i) => (i.purpose || '').includes('maskable'))) problems.push('no maskable icon');
    if (m.apple !== '180x180') problems.push(`apple touch icon ${m.apple}`);
    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    // Test contexts are private windows, where nothing installs: that one is not the page's fault.
    for (const e of installabilityErrors)
      if (e.errorId !== 'in-incognito') problems.push('Chromium: ' + e.errorId);
    await context.close();
    await server.stop();
    return problems.length ? problems.join('; ') : null;
  });
}

async function main() {
  fs.mkdirSync(workDir, { recursive: true });
  // A copy of the site, which the update case changes.
  const host = path.join(workDir, 'host');
  fs.rmSync(host, { recursive: true, force: true });
  fs.cpSync(siteDir, host, { recursive: true });
  const browser = await launchChromium();
  try {
    await oneFile(browser);
    await scriptsOff(browser);
    await cannotInflate(browser);
    await hostedAsFile(browser);
    await programFetched(browser, host);
    await installable(browser, host);
    await offline(browser, host);
    await update(browser, host);
  } finally {
    await browser.close();
  }
  finish();
}

runMain(main);
