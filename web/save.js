// Saving what the screen shows, for slides and worksheets: the picture as a PNG, and the last
// simulation, from its generating figure on, as an animated GIF of the frames the page showed,
// each held as long as it was shown. The GIF follows the desktop's rules: only the changed
// rectangle per frame, delays in hundredths rounded from the start so they never drift, no
// frame under 20 ms (viewers would hold it for 100 ms). The encoder loads only when needed.
'use strict';

(function () {
  const W = 640;
  const H = 400;
  const SHORTEST_CS = 2;
  const LONGEST_CS = 65535;
  // An animation ends on a pause of this length, however long or briefly the screen then stayed.
  const LAST_HOLD_MS = 2000;

  const pictureButton = document.getElementById('save-picture');
  const animationButton = document.getElementById('save-animation');

  // Colour numbers in the order the colours first appear: the program has only 16.
  const colours = new Map();
  function colourNumber(rgb) {
    let n = colours.get(rgb);
    if (n === undefined) {
      n = colours.size;
      colours.set(rgb, n);
    }
    return n;
  }

  // The frames of the simulation being watched: each the rectangle that changed and when.
  let recording = null;
  let lastRgba = null;
  let ended = false;

  function indexed(rgba) {
    const px = new Uint8Array(W * H);
    let lastRgb = -1, last = 0;
    for (let i = 0, o = 0; i < px.length; i++, o += 4) {
      const rgb = (rgba[o] << 16) | (rgba[o + 1] << 8) | rgba[o + 2];
      if (rgb !== lastRgb) {
        lastRgb = rgb;
        last = colourNumber(rgb);
      }
      px[i] = last;
    }
    return px;
  }

  function changedRect(a, b) {
    let x0 = W, x1 = -1, y0 = H, y1 = -1;
    for (let y = 0; y < H; y++) {
      const row = y * W;
      let l = 0;
      while (l < W && a[row + l] === b[row + l]) l++;
      if (l === W) continue;
      let r = W - 1;
      while (a[row + r] === b[row + r]) r--;
      if (y < y0) y0 = y;
      y1 = y;
      if (l < x0) x0 = l;
      if (r > x1) x1 = r;
    }
    return y1 < 0 ? null : { x: x0, y: y0, w: x1 - x0 + 1, h: y1 - y0 + 1 };
  }

  function crop(px, r) {
    const out = new Uint8Array(r.w * r.h);
    for (let y = 0; y < r.h; y++) out.set(px.subarray((r.y + y) * W + r.x, (r.y + y) * W + r.x + r.w), y * r.w);
    return out;
  }

  function paste(px, r, part) {
    for (let y = 0; y < r.h; y++) px.set(part.subarray(y * r.w, (y + 1) * r.w), (r.y + y) * W + r.x);
  }

  // Called by the page with every frame it puts on the canvas. Outside a simulation only the
  // picture is kept, as it came; colour numbers and rectangles cost time only while recording.
  function shown(rgba) {
    if (!lastRgba) lastRgba = new Uint8ClampedArray(W * H * 4);
    lastRgba.set(rgba);
    if (!recording || recording.over) return;
    const px = indexed(rgba);
    const before = recording.last;
    recording.last = px;
    const ms = performance.now();
    const rect = before ? changedRect(before, px) : { x: 0, y: 0, w: W, h: H };
    if (!rect) return;
    recording.frames.push({ rect: rect, part: crop(px, rect), ms: ms });
  }

  function simulationBegins() {
    recording = { frames: [], last: null, over: false, started: false };
  }

  // The first wait of a simulation shows its generating figure: the animation starts there,
  // not with the screen half drawn before it.
  function waitBegins() {
    if (!recording || recording.started || !recording.last) return;
    const last = recording.frames[recording.frames.length - 1];
    recording.frames = [{ rect: { x: 0, y: 0, w: W, h: H }, part: recording.last.slice(), ms: last.ms }];
    recording.started = true;
    animationButton.disabled = false;
  }

  // The simulation has handed over to the grid: nothing after it belongs to the animation.
  function simulationEnds() {
    if (recording) recording.over = true;
  }

  function stamp() {
    const d = new Date();
    const two = (n) => String(n).padStart(2, '0');
    return `${d.getFullYear()}${two(d.getMonth() + 1)}${two(d.getDate())}-${two(d.getHours())}${two(d.getMinutes())}${two(d.getSeconds())}`;
  }

  function download(blob, name) {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  }

  // The program's own 640x400 picture, whatever size the page shows it at.
  function savePicture() {
    if (!lastRgba) return;
    const picture = document.createElement('canvas');
    picture.width = W;
    picture.height = H;
    picture.getContext('2d').putImageData(new ImageData(lastRgba, W, H), 0, 0);
    picture.toBlob((blob) => { if (blob) download(blob, `kaitentai-${stamp()}.png`); }, 'image/png');
  }

  // Replays the recorded rectangles into whole pictures and writes them the desktop's way.
  async function encode(rec) {
    // The page in one file carries the encoder as text (it cannot import a file beside it).
    const inline = document.getElementById('gifenc-module');
    const source = inline
      ? URL.createObjectURL(new Blob([inline.textContent], { type: 'text/javascript' }))
      : './gifenc.esm.js';
    const { GIFEncoder } = await import(source);
    const gif = GIFEncoder();
    // 16 colours, or more should the page have changed its palette on the way.
    const depth = Math.max(4, Math.ceil(Math.log2(colours.size)));
    const palette = Array.from({ length: 1 << depth }, () => [0, 0, 0]);
    colours.forEach((n, rgb) => { palette[n] = [rgb >> 16, (rgb >> 8) & 255, rgb & 255]; });

    const screen = new Uint8Array(W * H);
    let onFile = null;
    let pending = null;
    let writtenCs = 0;
    const startMs = rec.frames[0].ms;
    const dueCs = (ms) => Math.round((ms - startMs) / 10) - writtenCs;

    function put(part, r, cs) {
      const at = gif.bytesView().length;
      gif.writeFrame(part, r.w, r.h, { palette: palette, delay: cs * 10, repeat: 0, colorDepth: depth, dispose: 1 });
      if (!r.x && !r.y) return;
      // gifenc places every frame at the top left: the rectangle's place goes into the image
      // descriptor it has just written, after the 8-byte graphic control block. (The first
      // frame, the only one with the file's header before it, is the whole screen.)
      const bytes = gif.bytesView();
      if (bytes[at + 8] !== 0x2c) throw new Error('unexpected GIF layout');
      bytes[at + 9] = r.x & 255;
      bytes[at + 10] = r.x >> 8;
      bytes[at + 11] = r.y & 255;
      bytes[at + 12] = r.y >> 8;
    }
    function write(cs) {
      let r = onFile ? changedRect(onFile, pending) : { x: 0, y: 0, w: W, h: H };
      if (!r) r = { x: 0, y: 0, w: 1, h: 1 };
      const first = Math.min(cs, LONGEST_CS);
      put(crop(pending, r), r, first);
      for (let rest = cs - first; rest > 0; rest -= LONGEST_CS)
        put(pending.subarray(0, 1), { x: 0, y: 0, w: 1, h: 1 }, Math.min(rest, LONGEST_CS));
      onFile = pending;
      writtenCs += cs;
    }
    for (const f of rec.frames) {
      paste(screen, f.rect, f.part);
      if (pending) {
        const cs = dueCs(f.ms);
        if (cs >= SHORTEST_CS) write(cs);
      }
      pending = screen.slice();
    }
    const lastMs = rec.frames[rec.frames.length - 1].ms;
    write(Math.max(dueCs(lastMs + LAST_HOLD_MS), SHORTEST_CS));
    gif.finish();
    return new Blob([gif.bytes()], { type: 'image/gif' });
  }

  async function saveAnimation() {
    if (!recording || !recording.started) return;
    const rec = { frames: recording.frames.slice() };
    animationButton.disabled = true;
    try {
      download(await encode(rec), `kaitentai-${stamp()}.gif`);
    } catch (e) {
      console.error('アニメーションを保存できませんでした: ' + e);
    } finally {
      animationButton.disabled = ended;
    }
  }

  [pictureButton, animationButton].forEach(function (b) {
    // Like the on-screen keys, these never take the focus: the keyboard stays with the program.
    b.addEventListener('mousedown', function (e) { e.preventDefault(); });
  });
  pictureButton.addEventListener('click', savePicture);
  animationButton.addEventListener('click', saveAnimation);

  window.kaitentaiSave = {
    shown: shown,
    waitBegins: waitBegins,
    simulationBegins: simulationBegins,
    simulationEnds: simulationEnds,
    ended: function () {
      ended = true;
      simulationEnds();
      pictureButton.disabled = animationButton.disabled = true;
    },
    restarted: function () {
      ended = false;
      recording = null;
      lastRgba = null;
      pictureButton.disabled = false;
      animationButton.disabled = true;
    },
  };
})();
