// 切り口: after a simulation, the cuts of its solid beside the menu: through the axis (the
// figure and its mirror image), or across the axis at a height the pupil chooses with the
// slider (↑ ↓, in cm up from the solid's lowest point), drawn on the solid and in its true
// shape. The program draws both from the true solid, as its --section option does
// (page/web_cuts.cpp); the panel's keys stay in the panel.
'use strict';

(function () {
  // Half a cm a step: the solids' ends (whole or half cm) among them, and one step beyond
  // each end, so that the pupil sees where it ends.
  const STEP = 0.5;
  // kt_cuts_shape's numbers (lesson/cuts.h).
  const SHAPE = { none: 0, point: 1, circle: 2, disc: 3 };
  const openButton = document.getElementById('cuts-open');
  const panel = document.getElementById('cuts');
  const axisButton = document.getElementById('cuts-axis');
  const acrossButton = document.getElementById('cuts-across');
  const view = document.getElementById('cuts-view');
  const heightRow = document.getElementById('cuts-height-row');
  const height = document.getElementById('cuts-height');
  const heightAt = document.getElementById('cuts-height-at');
  const said = document.getElementById('cuts-said');
  const closeButton = document.getElementById('cuts-close');
  const paletteToggle = document.getElementById('palette');

  let source = 0;
  let figure = 0;
  let across = false;

  // While it is open the panel holds the keys, wherever the focus is (a tap on an iPad leaves
  // it on the page): the program's menu waits under it unchanged, and the row and the line
  // beside the picture say what the keys do here.
  const LINES = {
    axis: '→で{軸|じく}に{垂直|すいちょく}な{平面|へいめん}で{切|き}る　F10（Esc）で{閉|と}じる',
    across: '↑↓で{高|たか}さを{変|か}える　←で{軸|じく}をふくむ{平面|へいめん}で{切|き}る　F10（Esc）で{閉|と}じる',
  };
  const kt = window.kaitentai;
  const held = () => { if (kt.holdChanged) kt.holdChanged(); };

  const program = () => (kt.started() && source ? kt.program : null);
  // Right after a simulation: the program waits at its menu.
  function canOpen() {
    const m = program();
    return !!m && kt.state === 'idle' && m.cuts_figure(source) > 0;
  }

  function offer() {
    openButton.disabled = !panel.hidden || !canOpen();
  }

  // At most two decimals, no trailing zeros.
  const cm = (v) => `${Number(v.toFixed(2))} cm`;

  // The words under the cut. The ten solids' cuts are each one shape: a ring the last.
  function cutWords(h) {
    const m = program();
    const r = (k) => cm(m.cuts_radius(figure, h, k));
    switch (m.cuts_shape(figure, h)) {
      case SHAPE.none: return 'この高さには立体がありません。';
      case SHAPE.point: return '点になります（{軸|じく}の上の 1 点）。';
      case SHAPE.circle: return `円周（線）になります（半径 ${r(0)}）。面積はありません。`;
      case SHAPE.disc: return `円になります（半径 ${r(0)}）。`;
      default: return `ドーナツの形（二つの円にはさまれた形）になります（内側の半径 ${r(0)}、外側の半径 ${r(1)}）。`;
    }
  }

  function say() {
    const m = program();
    if (!across) {
      // On the axis one shape with its mirror image, apart from it two.
      const one = m.cuts_shape(figure, m.cuts_top(figure) / 2) === SHAPE.disc;
      said.textContent = one
        ? '{軸|じく}をふくむ{平面|へいめん}で{切|き}ると、もとの{図形|ずけい}と、それを{軸|じく}で{折|お}り{返|かえ}した{図形|ずけい}を{合|あ}わせた{形|かたち}になります。'
        : '{軸|じく}をふくむ{平面|へいめん}で{切|き}ると、もとの{図形|ずけい}と、それを{軸|じく}で{折|お}り{返|かえ}した{図形|ずけい}の、はなれた{二|ふた}つの{形|かたち}になります。';
      return;
    }
    const h = Number(height.value);
    heightAt.textContent = `下から ${cm(h)}`;
    said.textContent = cutWords(h);
  }

  function show() {
    const m = program();
    if (!m || panel.hidden) return;
    axisButton.setAttribute('aria-pressed', String(!across));
    acrossButton.setAttribute('aria-pressed', String(across));
    heightRow.hidden = !across;
    m.cuts_show(source, across ? 1 : 0, Number(height.value), paletteToggle.checked ? 1 : 0);
    say();
  }

  function open() {
    const m = program();
    if (!canOpen()) return;
    figure = m.cuts_figure(source);
    const top = m.cuts_top(figure);
    height.step = String(STEP);
    height.min = String(-STEP);
    height.max = String(top + STEP);
    height.value = String(Math.round(top / 2 / STEP) * STEP);
    panel.hidden = false;
    show();
    (across ? height : axisButton).focus();
    offer();
    held();
  }

  // Closed, the panel no longer holds the keys, and the page hears of it.
  function hide() {
    if (panel.hidden) return;
    panel.hidden = true;
    held();
  }

  function close() {
    hide();
    offer();
    kt.focusProgram();
  }

  function cutAcross(yes) {
    if (across === yes) return;
    across = yes;
    show();
    if (across) height.focus();
    held();
  }

  function key(name) {
    if (name === 'F10') return close();
    if (name === 'Left') return cutAcross(false);
    if (name === 'Right') return cutAcross(true);
    if (!across || (name !== 'Up' && name !== 'Down')) return;
    if (name === 'Up') height.stepUp();
    else height.stepDown();
    show();
  }

  openButton.addEventListener('click', open);
  closeButton.addEventListener('click', close);
  axisButton.addEventListener('click', function () { cutAcross(false); });
  acrossButton.addEventListener('click', function () { cutAcross(true); });
  height.addEventListener('input', show);
  paletteToggle.addEventListener('change', show);
  panel.addEventListener('keydown', function (e) {
    // The panel's keys stay in it: the program's menu waits under it unchanged. The arrows do
    // what the line says wherever the focus is in it; the height's slider takes its own.
    if (e.key === 'Escape') close();
    const arrow = { ArrowLeft: 'Left', ArrowRight: 'Right', ArrowUp: 'Up', ArrowDown: 'Down' }[e.key];
    if (arrow && e.target !== height) {
      e.preventDefault();
      key(arrow);
    }
    e.stopPropagation();
  });

  kt.join('cuts', {
    source: function (s) {
      source = s;
      if (!s) hide();
    },
    holdsKeys: function () { return !panel.hidden; },
    key: key,
    liveKeys: function () { return across ? ['Up', 'Down', 'Left', 'F10'] : ['Right', 'F10']; },
    line: function () { return across ? LINES.across : LINES.axis; },
    picture: function (rgba, w, h) {
      if (view.width !== w || view.height !== h) {
        view.width = w;
        view.height = h;
      }
      view.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(rgba), w, h), 0, 0);
    },
    idle: offer,
    running: function () {
      hide();
      offer();
    },
  });
  offer();
})();
