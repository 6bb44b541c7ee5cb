'use strict';
// Asyncify makes only the functions page/can_wait.json names able to wait. Every function on the
// stack when the program waits for the page must be one of them: each figure's simulation is
// run to its menu at the fastest speed, and the program ended, in a build that records those
// stacks (wait_stacks.js).
// Usage: node can_wait_test.js SITE_DIR KAITENTAI_BIN CAN_WAIT_JSON

const fs = require('fs');
const path = require('path');
const { launchChromium, checks, runMain, waitIdleAfter, routes, serve, fastClock } = require('./page_helpers');

const [siteDir, kaitentai, listFile] = process.argv.slice(2);
const KEYBOARD = { ENTER: 'Enter', UP: 'ArrowUp', DOWN: 'ArrowDown', LEFT: 'ArrowLeft', RIGHT: 'ArrowRight' };
const patterns = JSON.parse(fs.readFileSync(listFile, 'utf8')).map(
  (p) => new RegExp('^' + p.split('*').map((s) => s.replace(/[.+?^${}()|[\]\\]/g, '\\$&')).join('.*') + '$'));
const listed = (name) => patterns.some((re) => re.test(name));

const { check, finish } = checks();

async function type(page, token) {
  const n = await page.evaluate(() => window.kaitentai.idleCount);
  await page.keyboard.press(KEYBOARD[token] || token);
  await waitIdleAfter(page, n);
}

async function main() {
  const server = await serve(path.resolve(siteDir));
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launchChromium();
  const seen = new Set();
  try {
    // Every figure on a fast clock; figure 9, the longest, again on the real one, where a long
    // run of drawing stops to be shown as it goes.
    const all = routes(kaitentai);
    for (const [w, enters, ...arrows] of all.concat(all.filter(([w]) => w === '9').map((r) => ['real'].concat(r.slice(1))))) {
      const page = await browser.newPage();
      if (w !== 'real') await fastClock(page);
      await page.goto(base);
      await waitIdleAfter(page, 0);
      const keys = arrows.concat(['ENTER', '1', 'ENTER', '1', 'ENTER'], Array(Number(enters)).fill('ENTER'));
      for (const k of keys) await type(page, k);
      for (const f of await page.evaluate(() => [...window.ktWaitFrames])) seen.add(f);
      await page.close();
    }
    // The program ended from the grid, waiting to be started again.
    const page = await browser.newPage();
    await page.goto(base);
    await waitIdleAfter(page, 0);
    await page.keyboard.press('F10');
    await page.waitForFunction(() => window.kaitentai.state === 'ended', null, { timeout: 20000 });
    for (const f of await page.evaluate(() => [...window.ktWaitFrames])) seen.add(f);
    await page.close();
  } finally {
    await browser.close();
    server.close();
  }
  const missing = [...seen].filter((f) => !listed(f));
  console.log(`${seen.size} functions seen on the stack at a wait: ${[...seen].sort().join('; ')}`);
  check('the stacks were seen', seen.size > 5 ? null : 'no stack was recorded');
  check('every function on a waiting stack is listed', missing.length ? 'not listed: ' + missing.join('; ') : null);
  finish();
}

runMain(main);
