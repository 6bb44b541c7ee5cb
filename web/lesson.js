// The page's 授業用 menu: the figure of the last simulation as a teacher uses it on a slide or
// a worksheet, made by running that figure again inside the page at its speed and interval:
// its animation of the drawing alone (no menu, prompt, hint or ▼), its stage pictures in one
// ZIP or one by one, and a worksheet of the ten figures to print. Like the other buttons,
// these never take the keyboard from the program.
'use strict';

(function () {
  const kt = window.kaitentai;
  const PAPER = -1;
  const SPEEDS = ['速い', '普通', '遅い'];
  const INTERVALS = ['広い', '普通', '狭い'];
  // With the readings of the words a first-year pupil may not read yet.
  const QUESTION = '次の<ruby>図形<rt>ずけい</rt></ruby>を<ruby>直線<rt>ちょくせん</rt></ruby>を<ruby>軸<rt>じく</rt></ruby>として' +
    '1<ruby>回転<rt>かいてん</rt></ruby>させてできる<ruby>立体<rt>りったい</rt></ruby>の<ruby>見取図<rt>みとりず</rt></ruby>をかきなさい。';
  const SHEET_STYLE = `@page { size: A4; margin: 12mm; } body { margin: 0; font-family: sans-serif; }
    .page { width: 186mm; break-after: page; } h1 { font-size: 13pt; font-weight: normal; }
    .name { text-align: right; font-size: 11pt; } .name span { display: inline-block; width: 30mm; border-bottom: 1px solid; }
    .boxes { display: grid; grid-template-columns: repeat(2, minmax(0, 1fr)); gap: 3mm; }
    .box { position: relative; border: 1px solid #444; height: 44mm; display: flex; gap: 2mm; padding: 6mm 2mm 2mm; box-sizing: border-box; }
    .box .n { position: absolute; left: 2mm; top: 1mm; font-size: 10pt; }
    .box img, .box > span:last-child { flex: 1 1 0; min-width: 0; min-height: 0; height: 100%; object-fit: contain; }
    @media print { #print { display: none; } }`;
  // Full-width spaces leave room to write in.
  const NAME = '年\u3000\u3000組\u3000\u3000番\u3000名前';

  const nav = document.getElementById('save');
  const toggle = document.createElement('button');
  toggle.type = 'button';
  toggle.id = 'lesson';
  toggle.textContent = '授業用';
  toggle.title = '授業用の画像とプリント';
  toggle.setAttribute('aria-expanded', 'false');
  const menu = document.createElement('div');
  menu.id = 'lesson-menu';
  menu.hidden = true;
  const caption = document.createElement('p');
  menu.appendChild(caption);
  function item(id, text, act) {
    const b = document.createElement('button');
    b.type = 'button';
    b.id = id;
    b.textContent = text;
    b.addEventListener('click', () => { act().catch((e) => console.error(text + ': ' + e)); });
    menu.appendChild(b);
    return b;
  }
  const forFigure = [
    item('lesson-gif', 'アニメーション（GIF）', saveGif),
    item('lesson-zip', '段階の画像（ZIP）', saveZip),
    item('lesson-pngs', '段階の画像（1 枚ずつ）', savePngs),
  ];
  item('lesson-sheet', 'プリント（問題と解答）', openSheet);
  nav.appendChild(toggle);
  nav.appendChild(menu);
  [toggle].concat(Array.from(menu.querySelectorAll('button'))).forEach((b) => {
    b.addEventListener('mousedown', (e) => e.preventDefault());
  });
  toggle.addEventListener('click', () => {
    menu.hidden = !menu.hidden;
    toggle.setAttribute('aria-expanded', String(!menu.hidden));
    // Closed, the menu gives the keys back to the program.
    if (menu.hidden) kt.focusProgram();
  });

  // The figure of the last simulation and its settings items, told by the program.
  let current = null;
  function showCurrent() {
    caption.textContent = current
      ? `図形 ${current.figure}（${SPEEDS[current.speed - 1]}・${INTERVALS[current.interval - 1]}）`
      : 'シミュレーションを始めると、その図形の画像を作れます';
    forFigure.forEach((b) => { b.disabled = !current; });
  }
  showCurrent();

  // The figure run once more inside the page: its animation as a GIF, or its stages.
  let collecting = null;
  kt.join('lesson', {
    lessonFigure: function (figure, speed, interval) {
      // A simulation has begun: 振り返り's row keeps its room from now on (web/style.css).
      document.body.classList.add('simulated');
      // 授業用 is for the figure the pupil chose: どの図形？ taking the program to its answers
      // leaves it as it was.
      const quiz = kt.part('quiz');
      if (quiz && quiz.inPlay()) return;
      current = { figure: figure, speed: speed, interval: interval };
      showCurrent();
    },
    lessonGif: function (bytes) { collecting.gif = bytes; },
    lessonStage: function (name, px) { collecting.stages.push({ name: name, px: px }); },
  });
  function run(figure, speed, interval, animation) {
    collecting = { gif: null, stages: [] };
    const ran = kt.program.lesson_run(figure, speed, interval, animation ? 1 : 0);
    const out = collecting;
    collecting = null;
    if (!ran) throw new Error(`figure ${figure} did not run`);
    return out;
  }
  function palette(p) {
    return Array.from({ length: 16 }, (_, n) => {
      const rgb = kt.program.lesson_colour(p, n);
      return [rgb >> 16, (rgb >> 8) & 255, rgb & 255];
    });
  }
  const screenPalette = () => palette(kt.tell('screen', 'palette'));
  const two = (n) => String(n).padStart(2, '0');
  const baseName = () => `kaitentai-figure-${two(current.figure)}`;

  // The picture's part `crop` in COLOURS, each pixel a k x k square.
  function canvasOf(px, colours, crop, k) {
    const W = kt.shared.picture.w;
    const r = crop || { x: 0, y: 0, w: W, h: kt.shared.picture.h };
    const n = k || 1;
    const c = document.createElement('canvas');
    c.width = r.w * n;
    c.height = r.h * n;
    const img = new ImageData(c.width, c.height);
    for (let y = 0; y < c.height; y++)
      for (let x = 0; x < c.width; x++) {
        const rgb = colours[px[(r.y + Math.floor(y / n)) * W + r.x + Math.floor(x / n)]];
        const o = (y * c.width + x) * 4;
        img.data[o] = rgb[0];
        img.data[o + 1] = rgb[1];
        img.data[o + 2] = rgb[2];
        img.data[o + 3] = 255;
      }
    c.getContext('2d').putImageData(img, 0, 0);
    return c;
  }
  function pngOf(px, colours) {
    return new Promise((resolve, reject) => {
      canvasOf(px, colours).toBlob((b) => (b ? resolve(b) : reject(new Error('no PNG'))), 'image/png');
    });
  }

  async function saveGif() {
    const r = run(current.figure, current.speed, current.interval, true);
    kt.part('save').download(new Blob([r.gif], { type: 'image/gif' }), `${baseName()}.gif`);
  }

  async function stagePngs() {
    const r = run(current.figure, current.speed, current.interval, false);
    const colours = screenPalette();
    const out = [];
    for (const s of r.stages) out.push({ name: `${s.name}.png`, blob: await pngOf(s.px, colours) });
    return out;
  }
  async function savePngs() {
    for (const s of await stagePngs()) kt.part('save').download(s.blob, `${baseName()}-${s.name}`);
  }
  async function saveZip() {
    const files = await stagePngs();
    for (const f of files) f.bytes = new Uint8Array(await f.blob.arrayBuffer());
    kt.part('save').download(zip(files), `${baseName()}-stages.zip`);
  }

  // A ZIP of stored (not compressed) files: PNGs gain nothing from deflating again.
  const CRC = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  function crc32(bytes) {
    let c = 0xffffffff;
    for (const b of bytes) c = CRC[(c ^ b) & 255] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  }
  // Every entry is dated now: in DOS's form (local time, in steps of 2 s, from 1980) and as
  // the seconds since 1970 of the extended timestamp, which unzip prefers where it is there.
  function zip(files) {
    const when = new Date();
    const parts = [];
    const central = [];
    let offset = 0;
    const enc = new TextEncoder();
    function header(size, fields) {
      const h = new DataView(new ArrayBuffer(size));
      fields.forEach(([at, bytes, v]) => {
        if (bytes === 1) h.setUint8(at, v);
        else if (bytes === 2) h.setUint16(at, v, true);
        else h.setUint32(at, v, true);
      });
      return new Uint8Array(h.buffer);
    }
    const time = (when.getHours() << 11) | (when.getMinutes() << 5) | (when.getSeconds() >> 1);
    const date = (Math.min(Math.max(when.getFullYear() - 1980, 0), 127) << 9) | ((when.getMonth() + 1) << 5) | when.getDate();
    const stamp = header(9, [[0, 2, 0x5455], [2, 2, 5], [4, 1, 1], [5, 4, Math.floor(when.getTime() / 1000)]]);
    for (const f of files) {
      const name = enc.encode(f.name);
      const crc = crc32(f.bytes);
      const n = f.bytes.length;
      const local = header(30, [[0, 4, 0x04034b50], [4, 2, 20], [10, 2, time], [12, 2, date], [14, 4, crc],
        [18, 4, n], [22, 4, n], [26, 2, name.length], [28, 2, stamp.length]]);
      parts.push(local, name, stamp, f.bytes);
      central.push(header(46, [[0, 4, 0x02014b50], [4, 2, 20], [6, 2, 20], [12, 2, time], [14, 2, date], [16, 4, crc],
        [20, 4, n], [24, 4, n], [28, 2, name.length], [30, 2, stamp.length], [42, 4, offset]]), name, stamp);
      offset += local.length + name.length + stamp.length + n;
    }
    const size = central.reduce((s, p) => s + p.length, 0);
    const end = header(22, [[0, 4, 0x06054b50], [8, 2, files.length], [10, 2, files.length], [12, 4, size], [16, 4, offset]]);
    return new Blob(parts.concat(central, [end]), { type: 'application/zip' });
  }

  // The part of the screen both pictures draw on, with a little room around.
  function bounds(a, b) {
    const W = kt.shared.picture.w, H = kt.shared.picture.h;
    let x0 = W, y0 = H, x1 = -1, y1 = -1;
    for (const px of [a, b])
      for (let y = 0; y < H; y++)
        for (let x = 0; x < W; x++)
          if (px[y * W + x]) {
            if (x < x0) x0 = x;
            if (x > x1) x1 = x;
            if (y < y0) y0 = y;
            if (y > y1) y1 = y;
          }
    if (x1 < 0) return { x: 0, y: 0, w: W, h: H };
    x0 = Math.max(0, x0 - 6), y0 = Math.max(0, y0 - 6);
    x1 = Math.min(W - 1, x1 + 6), y1 = Math.min(H - 1, y1 + 6);
    return { x: x0, y: y0, w: x1 - x0 + 1, h: y1 - y0 + 1 };
  }

  // The worksheet as a page of its own to print: page 1 the ten figures in numbered boxes with
  // room to draw (問題), page 2 the same boxes with the solids (解答), in the paper colours.
  async function openSheet() {
    const sheet = window.open('', '_blank');
    if (!sheet) throw new Error('the browser did not open the worksheet');
    const colours = palette(PAPER);
    const boxes = [];
    for (let n = 1; n <= 10; n++) {
      const r = run(n, 1, 1, false);
      const figure = r.stages[0].px;
      const solid = r.stages[r.stages.length - 1].px;
      const crop = bounds(figure, solid);
      // Three times as large: sharp at 300 dpi, and no line lost where a screen shows it small.
      boxes.push({ n: n, figure: canvasOf(figure, colours, crop, 3).toDataURL(),
        solid: canvasOf(solid, colours, crop, 3).toDataURL() });
    }
    const page = (answers) => `<section class="page"><h1>${answers ? '解答' : '問題\u3000' + QUESTION}</h1>
      <p class="name">${NAME}<span></span></p><div class="boxes">${boxes.map((b) =>
        `<div class="box"><span class="n">(${b.n})</span><img src="${b.figure}" alt="図形 ${b.n}">${answers
          ? `<img src="${b.solid}" alt="図形 ${b.n} の回転体">` : '<span></span>'}</div>`).join('')}</div></section>`;
    sheet.document.write(`<!doctype html><html lang="ja"><head><meta charset="utf-8"><title>回転体のプリント</title>
      </head><body><button id="print" type="button">印刷する</button>${page(false)}${page(true)}</body></html>`);
    sheet.document.close();
    // The new page keeps this one's policy, which the class server sends: it takes no inline
    // style or handler, but a constructed style sheet and a listener added from here.
    if ('adoptedStyleSheets' in sheet.document) {
      const css = new sheet.CSSStyleSheet();
      css.replaceSync(SHEET_STYLE);
      sheet.document.adoptedStyleSheets = [css];
    } else {
      const style = sheet.document.createElement('style');
      style.textContent = SHEET_STYLE;
      sheet.document.head.appendChild(style);
    }
    sheet.document.getElementById('print').addEventListener('click', () => sheet.print());
  }
})();
