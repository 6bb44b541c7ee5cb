'use strict';
// The page as the class server (tools/serve.py) gives it. Its policy lets the page do all it
// does, the one-file page, both saves and the worksheet included, with no violation reported.
// And a new version whose files reach the host out of order (sw.js first, the rest later, as a
// copy under way): pupils keep the whole old version, working, until every new file is there;
// then the new one is taken whole, and nothing of the old is left.
// Usage: node update_test.js SOURCE_DIR SITE_DIR KAITENTAI_BIN WORK_DIR

const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');
const { launchChromium, checks, runMain, waitIdleAfter, classServer, canvasPixels, headlessPictures, compare,
  download } = require('./page_helpers');

const [srcDir, siteDir, kaitentai, workDir] = process.argv.slice(2).map((p) => path.resolve(p));
const headlessPixels = headlessPictures(kaitentai, workDir);
const SETTLE_MS = 60000;
const KEYBOARD = { ENTER: 'Enter', RIGHT: 'ArrowRight', DOWN: 'ArrowDown' };
// Figure 2, the cone, to its end; figure 3 into its sweep.
const CONE = ['RIGHT', 'ENTER', 'ENTER', 'ENTER', 'ENTER', 'ENTER', 'ENTER', 'ENTER'];
const SECOND = ['RIGHT', 'RIGHT', 'ENTER', 'ENTER', 'ENTER'];

const sha = (file) => crypto.createHash('sha256').update(fs.readFileSync(file)).digest('hex');

// tools/serve.py over DIR on a free loopback port, once it answers.
const serve = (dir) => classServer(srcDir, dir);

// Waits until FN (run in the page, async allowed) gives a true value; whether it did in MS.
async function until(page, fn, arg, ms) {
  for (const end = Date.now() + ms; Date.now() < end;) {
    if (await page.evaluate(fn, arg)) return true;
    await new Promise((r) => setTimeout(r, 200));
  }
  return false;
}

const idleCount = (page) => page.evaluate(() => window.kaitentai.idleCount);
// Types the keys, each once the program waits; null when the picture is the headless one's.
async function play(page, steps, name) {
  const before = await page.evaluate(() => window.kaitentai.keyLog.length);
  for (const token of steps) {
    const n = await idleCount(page);
    await page.keyboard.press(KEYBOARD[token]);
    await waitIdleAfter(page, n);
  }
  const taken = (await page.evaluate(() => window.kaitentai.keyLog.length)) - before;
  if (taken !== steps.length) return `the program took ${taken} of ${steps.length} keys`;
  return compare(await canvasPixels(page), headlessPixels(steps.join(' '), name));
}

// Console errors, page errors and every policy violation the page reports.
async function watch(context) {
  await context.addInitScript(() => {
    window.violations = [];
    document.addEventListener('securitypolicyviolation',
      (e) => window.violations.push(`${e.effectiveDirective} blocked ${e.blockedURI || 'inline'}`));
  });
  const seen = { errors: [] };
  context.on('page', (page) => {
    page.on('console', (m) => { if (m.type() === 'error') seen.errors.push(m.text().slice(0, 300)); });
    page.on('pageerror', (e) => seen.errors.push(String(e)));
  });
  seen.problems = async (page) => {
    const found = seen.errors.slice();
    const v = await page.evaluate(() => window.violations);
    if (v.length) found.unshift('policy violations: ' + v.join(' | '));
    return found.length ? found.join(' | ') : null;
  };
  return seen;
}

const { attempt, finish } = checks();

// Both pages, played and both saves made, under the policy the server sends.
async function policy(browser, host) {
  for (const file of ['', 'kaitentai.html']) {
    await attempt(`the policy lets /${file} do all it does`, async () => {
      const server = await serve(host);
      const context = await browser.newContext({ viewport: { width: 1400, height: 1000 }, acceptDownloads: true });
      const seen = await watch(context);
      const page = await context.newPage();
      const response = await page.goto(server.base + file);
      const sent = response.headers()['content-security-policy'] || '';
      let problem = /script-src 'self' 'wasm-unsafe-eval'/.test(sent) ? null : `policy sent: "${sent}"`;
      await waitIdleAfter(page, 0);
      if (!problem) problem = await play(page, CONE, `policy ${file || 'index'}`);
      const saved = [];
      if (!problem) saved.push((await download(page, '#save-picture')).name, (await download(page, '#save-animation')).name);
      if (!problem && !(/\.png$/.test(saved[0]) && /\.gif$/.test(saved[1]))) problem = `saved ${saved.join(', ')}`;
      // The 授業用 worksheet opens as a page of its own under the same policy, styled.
      if (!problem) {
        await page.click('#lesson');
        const [sheet] = await Promise.all([page.waitForEvent('popup'), page.click('#lesson-sheet')]);
        await sheet.waitForLoadState();
        const boxes = await sheet.evaluate(() => getComputedStyle(document.querySelector('.boxes')).display);
        if (boxes !== 'grid') problem = `the worksheet is not styled (its boxes: ${boxes})`;
        await sheet.close();
        await page.click('#lesson');
      }
      if (!problem) problem = await seen.problems(page);
      await context.close();
      server.stop();
      return problem;
    });
  }
}

// What a build writes for a new version: every file changed, the worker listing their hashes.
function makeVersion2(from, to) {
  fs.rmSync(to, { recursive: true, force: true });
  fs.cpSync(from, to, { recursive: true });
  const edit = (name, change) => fs.writeFileSync(path.join(to, name), change(fs.readFileSync(path.join(to, name))));
  edit('index.html', (b) => Buffer.from(b.toString('utf8').replace('<title>', '<title>v2 ')));
  edit('style.css', (b) => Buffer.concat([b, Buffer.from('\n/* v2 */\n')]));
  edit('kaitentai.js', (b) => Buffer.concat([b, Buffer.from('\n// v2\n')]));
  // A custom section named "v2": a valid module that is not the old one's bytes.
  edit('kaitentai.wasm', (b) => Buffer.concat([b, Buffer.from([0, 3, 2, 0x76, 0x32])]));
  const files = fs.readdirSync(to).filter((f) => f !== 'sw.js' && f !== 'kaitentai.html');
  const r = spawnSync('python3', [path.join(srcDir, 'tools/make-sw.py'), path.join(srcDir, 'web/sw.js'), to,
    ...files.map((f) => path.join(to, f))], { encoding: 'utf8' });
  if (r.status !== 0) throw new Error('make-sw.py: ' + r.stderr);
  return files;
}

// The version's cache as the page sees it: its name and each file's SHA-256.
const cached = (page) => page.evaluate(async () => {
  const names = await caches.keys();
  const out = {};
  for (const name of names) {
    const c = await caches.open(name);
    out[name] = {};
    for (const req of await c.keys()) {
      const body = await (await c.match(req)).arrayBuffer();
      const h = Array.from(new Uint8Array(await crypto.subtle.digest('SHA-256', body)),
        (b) => b.toString(16).padStart(2, '0')).join('');
      out[name][new URL(req.url).pathname.replace(/^\//, '') || './'] = h;
    }
  }
  return out;
});

// Null when CACHE holds exactly DIR's page files, byte for byte.
function holdsWhole(cache, dir, files) {
  const want = { './': sha(path.join(dir, 'index.html')) };
  for (const f of files) want[f] = sha(path.join(dir, f));
  const wrong = Object.keys(want).filter((f) => cache[f] !== want[f]);
  const extra = Object.keys(cache).filter((f) => !(f in want));
  if (!wrong.length && !extra.length) return null;
  return `not this version's: ${wrong.join(', ') || '-'}; not the page's: ${extra.join(', ') || '-'}`;
}

async function outOfOrder(browser, v1) {
  await attempt('an update arriving out of order: the old version whole, then the new one whole', async () => {
    const host = path.join(workDir, 'update-host');
    fs.rmSync(host, { recursive: true, force: true });
    fs.cpSync(v1, host, { recursive: true });
    const v2 = path.join(workDir, 'update-v2');
    const files = makeVersion2(v1, v2);
    const server = await serve(host);
    const context = await browser.newContext({ viewport: { width: 1400, height: 1000 } });
    const seen = await watch(context);
    const page = await context.newPage();
    await page.goto(server.base);
    await waitIdleAfter(page, 0);
    await page.waitForFunction(() => navigator.serviceWorker.controller, null, { timeout: SETTLE_MS });
    await until(page, async () => (await caches.keys()).length === 1, null, SETTLE_MS);
    const [old] = Object.keys(await cached(page));

    // The copy has begun: the new worker and page are there, the program and its style are not.
    const copy = (name) => fs.copyFileSync(path.join(v2, name), path.join(host, name));
    copy('sw.js');
    copy('index.html');
    await page.reload();
    await waitIdleAfter(page, 0);
    const trying = await until(page, async () => {
      const r = await navigator.serviceWorker.getRegistration();
      return !!(r && r.installing);
    }, null, SETTLE_MS);
    let problem = trying ? null : 'the browser never tried the new worker';
    if (!problem && (await page.title()).startsWith('v2 ')) problem = 'the new page was shown with the old program';
    if (!problem) problem = await play(page, CONE, 'old version during the copy');
    // Long enough for the new worker to have fetched and refused what is there.
    await new Promise((r) => setTimeout(r, 3000));
    let caches1 = await cached(page);
    if (!problem && (Object.keys(caches1).length !== 1 || !caches1[old]))
      problem = `caches during the copy: ${Object.keys(caches1).join(', ')}`;
    if (!problem) problem = holdsWhole(caches1[old] || {}, v1, files);

    // The copy ends; the new version is taken on a later try, without a visit.
    for (const f of files) copy(f);
    if (!problem) {
      await until(page, async (o) => {
        const k = await caches.keys();
        return k.length === 1 && k[0] !== o;
      }, old, 120000);
      caches1 = await cached(page);
      const names = Object.keys(caches1);
      problem = names.length === 1 && names[0] !== old ? holdsWhole(caches1[names[0]], v2, files)
        : `caches after the copy: ${names.join(', ')}`;
    }
    // The next visit runs the new version, and so it does with no network.
    if (!problem) {
      await page.reload();
      await waitIdleAfter(page, 0);
      if (!(await page.title()).startsWith('v2 ')) problem = 'the next visit still shows the old page';
    }
    server.stop();
    if (!problem) {
      await context.setOffline(true);
      await page.reload();
      await waitIdleAfter(page, 0);
      if (!(await page.title()).startsWith('v2 ')) problem = 'offline, the old page came back';
      if (!problem) problem = await play(page, SECOND, 'new version offline');
    }
    if (!problem) problem = await seen.problems(page);
    await context.close();
    return problem;
  });
}

async function main() {
  fs.mkdirSync(workDir, { recursive: true });
  const v1 = path.join(workDir, 'v1');
  fs.rmSync(v1, { recursive: true, force: true });
  fs.cpSync(siteDir, v1, { recursive: true });
  const browser = await launchChromium();
  try {
    await policy(browser, v1);
    await outOfOrder(browser, v1);
  } finally {
    await browser.close();
  }
  finish();
}

runMain(main);
