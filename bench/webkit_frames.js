'use strict';
// Frames the WebKit engine paints during fast sweeps, against the sweep positions the program
// draws: a figure, not a test, since this machine renders WebKit in software.
// Usage: node webkit_frames.js SITE_DIR KAITENTAI_BIN DRIVER_PORT MINIBROWSER (bench/webkit_frames.sh)

const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');
const { Session } = require('../tests/web/webdriver');
const { serve } = require('../tests/web/page_helpers');

const [siteDir, kaitentai] = process.argv.slice(2, 4).map((p) => path.resolve(p));
const port = Number(process.argv[4]);
const miniBrowser = process.argv[5];
// Figure 1 (40 ms positions) and the three of 20 ms positions: their keys from the grid's first
// cell to the start of their simulations at the fastest speed and widest interval, from the
// figure records by the tool the build puts beside the program.
const FIGURES = Object.fromEntries(['1', '8', '9', '10'].map((w) => [w,
  spawnSync(path.join(path.dirname(kaitentai), 'figure_routes'), ['--start-keys', w], { encoding: 'latin1' })
    .stdout.trim().split(/\s+/)]));

// At every animation frame, whether the canvas changed since the one before.
const HOOK = `<script>
window.paints = [];
(function () {
  var drawn = 0, seen = 0, draw = CanvasRenderingContext2D.prototype.drawImage;
  CanvasRenderingContext2D.prototype.drawImage = function () {
    if (this.canvas.id === 'screen') drawn++;
    return draw.apply(this, arguments);
  };
  function look(t) { if (drawn !== seen) { seen = drawn; paints.push(t); } requestAnimationFrame(look); }
  requestAnimationFrame(look);
})();
</script>`;

// The sweep's positions by the headless program: the delays between the Enter that starts it
// and the next wait, one per position, from its trace.
function positions(keys) {
  const trace = path.join(os.tmpdir(), `kt-frames-${process.pid}.jsonl`);
  spawnSync(kaitentai, ['--headless', '--keys', keys.join(' '), '--trace', trace]);
  const lines = fs.readFileSync(trace, 'utf8').trim().split('\n').map((l) => JSON.parse(l));
  fs.rmSync(trace);
  const inputs = lines.map((l, i) => (l.op === 'input' || l.op === 'inkey') && l.got === '\r' ? i : -1).filter((i) => i >= 0);
  const from = inputs[inputs.length - 1];
  return lines.slice(from).filter((l) => l.op === 'ticks').length;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
async function idleAfter(s, n) {
  for (let i = 0; i < 3000; i++) {
    if (await s.run((k) => window.kaitentai && window.kaitentai.state === 'idle' && window.kaitentai.idleCount > k, n)) return;
    await sleep(40);
  }
  throw new Error('the program never waited again');
}

async function main() {
  const host = fs.mkdtempSync(path.join(os.tmpdir(), 'kt-frames-site-'));
  fs.cpSync(siteDir, host, { recursive: true });
  const index = path.join(host, 'index.html');
  fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<head>', '<head>\n' + HOOK));
  fs.rmSync(path.join(host, 'sw.js'));
  const server = await serve(host);
  const s = await Session.start(port, { binary: miniBrowser, args: ['--automation'] });
  try {
    await s.setWindow(1400, 1000);
    for (const [w, keys] of Object.entries(FIGURES)) {
      await s.go(`http://127.0.0.1:${server.address().port}/`);
      await idleAfter(s, 0);
      for (const k of keys) {
        const n = await s.run(() => window.kaitentai.idleCount);
        await s.key(k);
        await idleAfter(s, n);
      }
      const n = await s.run(() => window.kaitentai.idleCount);
      const from = await s.run(() => performance.now());
      await s.key('ENTER');
      await idleAfter(s, n);
      const [painted, seconds] = await s.run((t) => [window.paints.filter((p) => p > t).length,
        (performance.now() - t) / 1000], from);
      console.log(`figure ${w}, fast sweep: ${painted} frames painted for ${positions(keys.concat(['ENTER']))} ` +
        `positions, ${seconds.toFixed(2)} s`);
    }
  } finally {
    await s.close().catch(() => {});
    server.close();
    fs.rmSync(host, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
