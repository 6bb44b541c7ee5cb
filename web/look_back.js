// 振り返り: once a sweep has ended, or while it is paused, a slider over its positions shows
// any of them again on the canvas as it was shown. The slider keeps its own arrow keys while it
// has the focus, and leaving it in any way brings back the live picture. The program keeps the frames and
// draws the position asked for (page/web_look_back.cpp); nothing of it is woken for this.
'use strict';

(function () {
  const panel = document.getElementById('look-back');
  const slider = document.getElementById('look-back-slider');
  const at = document.getElementById('look-back-at');
  const paletteToggle = document.getElementById('palette');
  const picture = document.createElement('canvas');
  const pictureCtx = picture.getContext('2d');
  // What the program offered (0: nothing), whether a position is on the canvas.
  let source = 0;
  let looking = false;

  const kt = window.kaitentai;
  const program = () => (kt.started() && source ? kt.program : null);
  const redraw = () => { if (kt.redraw) kt.redraw(); };

  function say() {
    at.textContent = `${slider.value} / ${slider.max}`;
    slider.setAttribute('aria-valuetext', `${slider.max} のうち ${slider.value} 番目`);
  }

  function show() {
    const m = program();
    if (!m || panel.hidden) return;
    looking = true;
    m.look_back_show(source, Number(slider.value), paletteToggle.checked ? 1 : 0);
  }

  function leave() {
    if (!looking) return;
    looking = false;
    redraw();
  }

  // The program waits for a key: what it has of the sweep on the screen is offered, at its
  // latest position, which is the live picture.
  function idle() {
    const m = program();
    const n = m ? m.look_back_positions(source) : 0;
    panel.hidden = n < 1;
    if (n < 1) return;
    slider.disabled = false;
    slider.max = String(n);
    slider.value = String(n);
    say();
  }

  // The program goes on: the picture is live again, and the slider waits for the next wait. It
  // stays where it is, greyed, until the simulation is over: a row that went at every Enter and
  // came back at the next wait would make the picture grow and shrink between two stages.
  function running() {
    if (document.activeElement === slider) slider.blur();
    slider.disabled = true;
    leave();
  }

  slider.addEventListener('input', function () {
    say();
    show();
  });
  slider.addEventListener('focus', show);
  slider.addEventListener('blur', leave);
  slider.addEventListener('keydown', function (e) {
    // The slider keeps ← → and its jumps; ↑ ↓ too, unless the program takes them now (its line
    // then says so). Escape only leaves it; every other key leaves it and reaches the program.
    const vertical = e.key === 'ArrowUp' || e.key === 'ArrowDown';
    const programTakes = vertical && kt.liveKeys.indexOf(e.key.slice(5)) >= 0;
    if (/^(Arrow(Left|Right)|Home|End|PageUp|PageDown)$/.test(e.key) || (vertical && !programTakes)) {
      e.stopPropagation();
      return;
    }
    if (e.key === 'Tab' || e.key === 'Shift') return;
    if (programTakes) e.preventDefault();
    if (e.key === 'Escape') {
      e.stopPropagation();
      e.preventDefault();
    }
    slider.blur();
  });
  // Leaving it any other way brings the live picture back too: a finger or the mouse anywhere
  // else (a drag leaves no focus to lose), a key for the program, a panel taking the focus.
  document.addEventListener('pointerdown', function (e) {
    if (e.target === slider) return;
    if (document.activeElement === slider) slider.blur();
    leave();
  }, true);
  window.addEventListener('keydown', function (e) {
    if (e.target !== slider) leave();
  }, true);
  document.addEventListener('focusin', function (e) {
    if (e.target !== slider) leave();
  });

  kt.join('lookBack', {
    source: function (s) {
      source = s;
      if (!s) {
        running();
        panel.hidden = true;
      }
    },
    picture: function (rgba, w, h) {
      if (picture.width !== w || picture.height !== h) {
        picture.width = w;
        picture.height = h;
      }
      pictureCtx.putImageData(new ImageData(new Uint8ClampedArray(rgba), w, h), 0, 0);
      redraw();
    },
    // What the canvas shows instead of the live picture, or null.
    shownInstead: function () { return looking ? picture : null; },
    idle: idle,
    running: running,
  });
})();
