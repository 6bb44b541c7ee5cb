'use strict';
// The page from the class server (tools/serve.py) in the WebKit engine, every iPad browser's:
// under the policy the server sends, the WebAssembly starts, the style sheet applies, the
// program plays and the worker keeps the page; no policy violation is reported while it plays.
// The one file too, served as it is: its unpacked style and scripts are allowed.
// Usage: node webkit_policy_test.js SOURCE_DIR SITE_DIR WORK_DIR DRIVER_PORT MINIBROWSER

const fs = require('fs');
const path = require('path');
const { Session } = require('./webdriver');
const { runMain, classServer, until: waitUntil } = require('./page_helpers');

const [srcDir, siteDir, workDir] = process.argv.slice(2, 5).map((p) => path.resolve(p));
const driverPort = Number(process.argv[5]);
const BROWSER = { binary: process.argv[6], args: ['--automation'] };
const SETTLE_MS = 90000;

// Null once FN (run in the page) gives a true value, else what it waited for.
const until = (s, fn, what) => waitUntil(() => s.run(fn), what, SETTLE_MS, 100).then(() => null, (e) => e.message);

async function main() {
  const host = path.join(workDir, 'policy-host');
  fs.rmSync(host, { recursive: true, force: true });
  fs.cpSync(siteDir, host, { recursive: true });
  const server = await classServer(srcDir, host);
  const base = server.base;
  const s = await Session.start(driverPort, BROWSER);
  let failed = false;
  try {
    await s.setWindow(1400, 1000);
    for (const [file, name] of [['', 'the hosted page'], ['kaitentai.html', 'the one file']]) {
      const problem = await play(s, base + file, !file);
      console.log(`${problem ? 'FAIL' : 'ok  '} ${name} runs in WebKit under the server's policy${problem ? ': ' + problem : ''}`);
      failed = failed || !!problem;
    }
  } finally {
    await s.close().catch(() => {});
    server.stop();
  }
  process.exit(failed ? 1 : 0);
}

async function play(s, url, hosted) {
  await s.go(url);
  let problem = await until(s, () => !!window.kaitentai && window.kaitentai.state === 'idle',
    'the program to start (its WebAssembly refused?)');
  if (!problem) {
    await s.run(() => {
      window.violations = [];
      document.addEventListener('securitypolicyviolation',
        (e) => window.violations.push(`${e.effectiveDirective} blocked ${e.blockedURI || 'inline'}`));
    });
    // Figure 1 into its settings and on to the sweep: the program answers keys.
    for (const key of ['\uE007', '\uE007', '\uE007']) {
      const n = await s.run(() => window.kaitentai.idleCount);
      await s.cmd('POST', '/actions', { actions: [{ type: 'key', id: 'k', actions: [
        { type: 'keyDown', value: key }, { type: 'keyUp', value: key }] }] });
      problem = problem || await until(s, new Function(`return window.kaitentai.state === 'idle' &&
        window.kaitentai.idleCount > ${n};`), 'the program to take a key');
    }
  }
  if (!problem) {
    // The style sheet's own rule for the key row: not the browser's default layout.
    const display = await s.run(() => getComputedStyle(document.getElementById('keys')).display);
    if (display === 'block') problem = 'the style sheet did not apply';
  }
  // The one file has no worker: it is all in itself.
  if (!problem && hosted) problem = await until(s, () => !!navigator.serviceWorker.controller, 'the service worker');
  if (!problem) {
    const v = await s.run(() => window.violations);
    if (v.length) problem = 'policy violations: ' + v.join(' | ');
  }
  return problem;
}

runMain(main);
