// 投影図: after a simulation, the front view (立面図) above the top view (平面図) of its solid,
// beside the finished picture the menu waits over. The program draws them, as its --projection
// option does (page/web_projections.cpp); the panel's keys stay in the panel.
'use strict';

(function () {
  const openButton = document.getElementById('projections-open');
  const panel = document.getElementById('projections');
  const view = document.getElementById('projections-view');
  const closeButton = document.getElementById('projections-close');
  const paletteToggle = document.getElementById('palette');

  let source = 0;

  const LINE = 'F10（Esc）で{閉|と}じる';
  const kt = window.kaitentai;
  const held = () => { if (kt.holdChanged) kt.holdChanged(); };

  const program = () => (kt.started() && source ? kt.program : null);
  // Right after a simulation: the program waits at its menu.
  function canOpen() {
    const m = program();
    return !!m && kt.state === 'idle' && m.projections_figure(source) > 0;
  }

  function offer() {
    openButton.disabled = !panel.hidden || !canOpen();
  }

  function show() {
    const m = program();
    if (!m || panel.hidden) return;
    m.projections_show(source, paletteToggle.checked ? 1 : 0);
  }

  function open() {
    if (!canOpen()) return;
    panel.hidden = false;
    show();
    closeButton.focus();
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
    openButton.focus();
  }

  openButton.addEventListener('click', open);
  closeButton.addEventListener('click', close);
  paletteToggle.addEventListener('change', show);
  panel.addEventListener('keydown', function (e) {
    // The panel's keys stay in it: the program's menu waits under it unchanged.
    if (e.key === 'Escape') close();
    e.stopPropagation();
  });

  kt.join('projections', {
    source: function (s) {
      source = s;
      if (!s) hide();
    },
    holdsKeys: function () { return !panel.hidden; },
    key: function (name) { if (name === 'F10') close(); },
    liveKeys: function () { return ['F10']; },
    line: function () { return LINE; },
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
