// The page around the program: shows its frames on the canvas, turns the keyboard and the
// on-screen keys into the keys it reads, beeps, and offers a fresh start once it has ended.
// It is the part "screen" of the page (web/program.js), which hands it the program's calls.
'use strict';

(function () {
  // The numbers the program shares with the page, as it announces them at start: its key
  // numbers, the bits of the keys it takes now, its palettes in order and its picture's size.
  // Among the keys, Space and Escape stand for F6 and F10 where a keyboard has no function row;
  // the program lets them act only while the key they stand for does.
  let KEY = null;
  let LIVE = null;
  let PALETTES = [];
  let SIZE = null;
  const ARROWS = { ArrowRight: 'Right', ArrowLeft: 'Left', ArrowUp: 'Up', ArrowDown: 'Down' };
  // F5, F11 and F12 stay with the browser: reload, full screen, developer tools.
  const BROWSER_KEYS = new Set(['F5', 'F11', 'F12']);

  const canvas = document.getElementById('screen');
  const stage = document.getElementById('stage');
  const status = document.getElementById('status');
  const endedPanel = document.getElementById('ended');
  const restartButton = document.getElementById('restart');
  const keyButtons = document.querySelectorAll('#keys button');
  const paletteToggle = document.getElementById('palette');
  const ctx = canvas.getContext('2d');
  // The program's pixels land here, then go to the canvas at a whole scale.
  const source = document.createElement('canvas');
  const sourceCtx = source.getContext('2d');
  let image = null;

  // What tests and curious teachers can see of the running program.
  const shown = Object.assign(window.kaitentai, {
    state: 'loading', idleCount: 0, keyLog: [], frames: 0, liveKeys: [],
    audioState: function () { return audio ? audio.state : 'none'; },
    press: function (name) { if (KEY) send(KEY[name]); },
  });
  // The panels around the picture (振り返り, どの図形？, 切り口) draw on it or type the program's keys.
  shown.redraw = function () { draw(); };
  // A panel took the keys or gave them back: the row and the line say whose they are.
  shown.holdChanged = function () {
    if (shown.state === 'ended') return;
    const held = holder();
    markLiveKeys(programBits);
    shown.tell('guide', 'hold', held ? held.line() : null);
  };
  shown.type = function (name, ch) { if (KEY) send(KEY[name], ch); };
  // A panel closed hands the focus back to the program: to its picture, where every key is
  // the program's, and not to a button that the next Enter would press.
  canvas.tabIndex = -1;
  shown.focusProgram = function () { canvas.focus({ preventScroll: true }); };

  // The box chooses the second palette, the first otherwise. The choice is kept by the
  // palette's name for the next visit, and read back once the program has said the names; a
  // browser that keeps nothing (private mode, storage off) starts with the first.
  let storedPalette = null;
  try {
    storedPalette = localStorage.getItem('kaitentai.palette');
  } catch (e) {}
  paletteToggle.addEventListener('change', function () {
    const name = PALETTES[paletteToggle.checked ? 1 : 0];
    try {
      if (name) localStorage.setItem('kaitentai.palette', name);
    } catch (e) {}
    // A program waiting for a key shows the new colours at once.
    if (wakeOnKey) {
      const wake = wakeOnKey;
      wakeOnKey = null;
      wake();
    }
  });

  const queue = [];
  let wakeOnKey = null;
  let restart = null;
  // アニメーションを保存 was pressed: the program makes the GIF at its next turn.
  let saveAsked = false;

  function send(key, ch) {
    if (shown.state === 'ended' || shown.state === 'loading') return;
    startAudio();
    queue.push({ key: key, ch: ch || 0 });
    if (wakeOnKey) {
      const wake = wakeOnKey;
      wakeOnKey = null;
      wake();
    }
  }

  function keyFromEvent(e) {
    if (!KEY || e.ctrlKey || e.altKey || e.metaKey) return null;
    if (e.key === 'Enter') return [KEY.Enter];
    if (e.key === ' ' || e.code === 'Space') return [KEY.Space];
    if (e.key === 'Escape') return [KEY.Escape];
    if (ARROWS[e.key]) return [KEY[ARROWS[e.key]]];
    if (/^F([1-9]|10)$/.test(e.key)) return BROWSER_KEYS.has(e.key) ? null : [KEY[e.key]];
    if (/^[0-9A-Za-z]$/.test(e.key)) return [KEY.Char, e.key.charCodeAt(0)];
    // The key itself, not what an input method or another layout makes of it.
    const digit = /^(?:Digit|Numpad)([0-9])$/.exec(e.code);
    if (digit) return [KEY.Char, digit[1].charCodeAt(0)];
    const letter = /^Key([A-Z])$/.exec(e.code);
    if (letter && (e.isComposing || e.key === 'Process' || e.key === 'Unidentified'))
      return [KEY.Char, letter[1].toLowerCase().charCodeAt(0)];
    return null;
  }

  // A panel that stands in for the picture (どの図形？) may hold the keys: the keyboard and the
  // row then work the panel, and the program waits under it unchanged.
  function holder() {
    return shown.panels().find(function (p) { return p.holdsKeys && p.holdsKeys(); }) || null;
  }
  const HELD = { ArrowRight: 'Right', ArrowLeft: 'Left', ArrowUp: 'Up', ArrowDown: 'Down', Enter: 'Enter',
    Escape: 'F10', F10: 'F10' };

  window.addEventListener('keydown', function (e) {
    if (shown.state === 'ended') return;
    // A control reached by Tab takes its own Enter and Space; every other key still goes on, and
    // a slider (振り返り), which does nothing with Enter or Space, lets them go on too.
    const control = e.target.closest ? e.target.closest('button, input, a, summary') : null;
    if (control && ((e.key === ' ' && control.type !== 'range') || (e.key === 'Enter' && !/^(checkbox|range)$/.test(control.type))))
      return;
    const k = keyFromEvent(e);
    const held = holder();
    if (held && HELD[e.key] && !e.ctrlKey && !e.altKey && !e.metaKey) {
      e.preventDefault();
      held.key(HELD[e.key]);
      return;
    }
    if (!k) return;
    // The program's other keys do nothing while a panel holds them; Tab and the browser's
    // keys still work.
    e.preventDefault();
    if (!held) send(k[0], k[1]);
  });

  // The keys the program acts on now stand out; the others stay usable, only calmer, since a
  // key that does nothing now is harmless. Keyboard, mouse and touch see the same row.
  function liveBit(b) {
    return b.dataset.key === 'Char' ? LIVE.Digit1 + Number(b.dataset.ch) - 1 : LIVE[b.dataset.key];
  }
  let programBits = 0;
  function markLiveKeys(bits) {
    programBits = bits;
    const held = holder();
    const heldLive = held ? held.liveKeys() : null;
    shown.liveKeys = [];
    keyButtons.forEach(function (b) {
      const live = heldLive ? b.dataset.key !== 'Char' && heldLive.indexOf(b.dataset.key) >= 0
        : ((bits >>> liveBit(b)) & 1) === 1;
      b.classList.toggle('live', live);
      if (live) shown.liveKeys.push(b.dataset.ch || b.dataset.key);
    });
  }

  keyButtons.forEach(function (b) {
    // The on-screen keys never take the focus, so the keyboard keeps reaching the program.
    b.addEventListener('mousedown', function (e) { e.preventDefault(); });
    b.addEventListener('click', function () {
      const held = holder();
      if (held) return held.key(b.dataset.key);
      const ch = b.dataset.ch ? b.dataset.ch.charCodeAt(0) : 0;
      if (KEY) send(KEY[b.dataset.key], ch);
    });
  });

  restartButton.addEventListener('click', function () {
    if (!restart) return;
    queue.length = 0;
    endedPanel.hidden = true;
    document.body.classList.remove('hidden-screen');
    document.body.classList.add('starting');
    document.body.classList.remove('simulated');
    firstPicture = true;
    keyButtons.forEach(function (b) { b.disabled = false; });
    shown.state = 'running';
    shown.tell('save', 'restarted');
    const go = restart;
    restart = null;
    go();
  });

  // Browsers start sound only after the user has done something on the page. A running
  // sound context keeps the browser's audio process busy even in silence, so it runs only
  // while a beep sounds.
  let audio = null;
  let sounding = 0;
  function startAudio() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (audio || !Context) return;
    audio = new Context();
    if (!sounding) audio.suspend();
  }

  function tone() {
    const osc = audio.createOscillator();
    const gain = audio.createGain();
    osc.type = 'square';
    osc.frequency.value = 2000;
    gain.gain.value = 0.05;
    osc.connect(gain).connect(audio.destination);
    osc.onended = function () {
      if (--sounding === 0) audio.suspend();
    };
    osc.start(audio.currentTime);
    osc.stop(audio.currentTime + 0.1);
  }

  function beep() {
    if (!audio) return;
    sounding++;
    audio.resume().then(tone, function () { sounding--; });
  }

  // As large as the room allows, aspect kept, by the program's own rule: a whole number of
  // device pixels per program pixel, or where that cannot fill the room the next whole number
  // up with only that last step smoothed down, so edges stay crisp and every pixel looks the
  // same size. The room is what the browser reports after its own layout, so placing the
  // picture never makes it lay out the page early.
  let room = null;
  let wholeScale = 0;
  function fit() {
    if (!room || !SIZE || !shown.started()) return;
    const v = shown.program.page_fit(room.w, room.h);
    const w = v % 65536, h = Math.floor(v / 65536) % 65536, k = Math.floor(v / 4294967296);
    canvas.style.width = w / room.dpr + 'px';
    canvas.style.height = h / room.dpr + 'px';
    canvas.style.imageRendering = w === SIZE.w * k ? 'pixelated' : 'auto';
    if (k !== wholeScale) {
      wholeScale = k;
      canvas.width = SIZE.w * k;
      canvas.height = SIZE.h * k;
      draw();
    }
  }

  // The canvas holds the picture at a whole scale: a part of it is drawn where the whole puts it.
  function draw(x, y, w, h) {
    if (w === undefined) x = 0, y = 0, w = SIZE.w, h = SIZE.h;
    const k = canvas.width / SIZE.w;
    ctx.imageSmoothingEnabled = false;
    // While a panel shows a picture instead (振り返り a position), the canvas is drawn from it.
    let instead = null;
    shown.panels().forEach(function (p) { instead = instead || (p.shownInstead && p.shownInstead()); });
    ctx.drawImage(instead || source, x, y, w, h, x * k, y * k, w * k, h * k);
  }

  function measured(entries) {
    const e = entries[entries.length - 1];
    const dpr = window.devicePixelRatio || 1;
    const w = Math.round(e.contentRect.width * dpr), h = Math.round(e.contentRect.height * dpr);
    // The browser's own count of device pixels where it has one, unless it disagrees with the
    // ratio (an emulated screen reports its pixels unscaled).
    const exact = e.devicePixelContentBoxSize && e.devicePixelContentBoxSize[0];
    const agrees = exact && Math.abs(exact.inlineSize - w) <= 1 && Math.abs(exact.blockSize - h) <= 1;
    room = agrees ? { w: exact.inlineSize, h: exact.blockSize, dpr: dpr } : { w: w, h: h, dpr: dpr };
    fit();
  }
  if (window.ResizeObserver) {
    const observer = new ResizeObserver(measured);
    // Device pixels where the browser counts them (not WebKit): no rounding of our own.
    try {
      observer.observe(stage, { box: 'device-pixel-content-box' });
    } catch (e) {
      observer.observe(stage);
    }
  } else {
    // Older browsers: measured once the page is laid out anyway.
    const measure = function () {
      measured([{ contentRect: { width: stage.clientWidth, height: stage.clientHeight } }]);
    };
    window.addEventListener('resize', measure);
    requestAnimationFrame(measure);
  }

  // Scripts run: the notice for a browser without them goes.
  const noScripts = document.getElementById('noscript');
  if (noScripts) noScripts.remove();
  // Nothing is shown until the program first waits for a key: its first complete picture.
  status.textContent = '読み込み中…';
  let firstPicture = true;
  function pictureComplete() {
    if (!firstPicture) return;
    firstPicture = false;
    status.hidden = true;
    document.body.classList.remove('starting');
  }

  // The page that is one file carries its program inside; the hosted one loads it apart.
  const programApart = !document.getElementById('program-wasm');

  // Browsers do not load the program from a page opened as a file.
  if (location.protocol === 'file:' && programApart)
    status.textContent = 'このページはウェブサーバーから開いてください（たとえば ./run --web）。' +
      '同じフォルダーの kaitentai.html は、ファイルのまま開けます。';

  // The hosted page keeps its files for the next visit without network. A new version takes
  // over at once while nobody has pressed a key yet, else at the next visit.
  if (programApart && 'serviceWorker' in navigator && /^https?:$/.test(location.protocol)) {
    const hadWorker = !!navigator.serviceWorker.controller;
    navigator.serviceWorker.addEventListener('controllerchange', function () {
      if (hadWorker && !shown.keyLog.length && shown.state !== 'ended') location.reload();
    });
    navigator.serviceWorker.register('sw.js').catch(function (e) {
      console.warn('the page will not work offline: ' + e);
    });
  }

  shown.join('screen', {
    announce: function (shared) {
      KEY = shared.keys;
      LIVE = shared.live;
      PALETTES = shared.palettes;
      if (storedPalette !== null) paletteToggle.checked = PALETTES.indexOf(storedPalette) === 1;
      storedPalette = null;  // a fresh start after the end keeps the box as it is
      if (!SIZE) {
        SIZE = shared.picture;
        source.width = SIZE.w;
        source.height = SIZE.h;
        image = sourceCtx.createImageData(SIZE.w, SIZE.h);
      }
      fit();
    },
    takeKey: function (passes, at) {
      if (!queue.length) return -1;
      const k = queue.shift();
      shown.keyLog.push({ key: k.key, ch: k.ch, passes: passes, at: ['idle', 'tick', 'step'][at] });
      // Only the latest keys: a tab left open all day must not grow without end.
      if (shown.keyLog.length > 1000) shown.keyLog.shift();
      return k.key * 256 + k.ch;
    },
    waitForKey: function () {
      shown.state = 'idle';
      shown.idleCount++;
      pictureComplete();
      const waiting = new Promise(function (resolve) {
        wakeOnKey = function () {
          shown.state = 'running';
          shown.panels().forEach(function (p) { p.running(); });
          resolve();
        };
      });
      shown.panels().forEach(function (p) { p.idle(); });
      return waiting;
    },
    present: function (rgba, x, y, w, h) {
      // Only the rectangle that changed is put in: the rest is as it was.
      if (w > 0 && h > 0) {
        const row = SIZE.w * 4;
        image.data.set(rgba.subarray(y * row, (y + h) * row), y * row);
        sourceCtx.putImageData(image, 0, 0, x, y, w, h);
        draw(x, y, w, h);
      }
      shown.frames++;
      shown.tell('save', 'shown', image);
      if (shown.state === 'loading') shown.state = 'running';
    },
    beep: beep,
    // アニメーションを保存 (save.js): the program makes the GIF at its next turn.
    askSave: function () {
      saveAsked = true;
      if (wakeOnKey) {
        const wake = wakeOnKey;
        wakeOnKey = null;
        wake();
      }
    },
    takeSaveAsked: function () {
      const asked = saveAsked;
      saveAsked = false;
      return asked;
    },
    liveKeys: markLiveKeys,
    palette: function () { return paletteToggle.checked ? 1 : 0; },
    ended: function () {
      shown.tell('save', 'ended');
      shown.state = 'ended';
      shown.panels().forEach(function (p) { p.running(); });
      markLiveKeys(0);
      shown.tell('guide', 'ended');
      document.body.classList.add('hidden-screen');
      keyButtons.forEach(function (b) { b.disabled = true; });
      endedPanel.hidden = false;
      restartButton.focus();
      return new Promise(function (resolve) { restart = resolve; });
    },
    aborted: function () {
      status.hidden = false;
      status.textContent = 'エラーが起きました。ページを読み込み直してください。';
    },
  });
})();
