// What to do next, beside the picture: the program says what it waits for and the page shows
// the line it gives (runtime/guidance.h), with readings over the kanji when ふりがな is on. The
// picture gets a name that says the scene, and a screen reader hears the line once when a
// prompt or menu appears, never on every frame of a sweep.
'use strict';

(function () {
  const box = document.getElementById('guide');
  const line = document.getElementById('guide-line');
  const announcer = document.getElementById('announce');
  const canvas = document.getElementById('screen');
  const furiganaToggle = document.getElementById('furigana');

  // Readings are marked {漢字|かんじ} in the program's line.
  const MARK = /\{([^|{}]+)\|([^{}]+)\}/g;
  const plain = (marked) => marked.replace(MARK, '$1');

  // Kept for the next visit like the palette; a browser that keeps nothing starts without.
  let furigana = false;
  try {
    furigana = localStorage.getItem('kaitentai.furigana') === 'on';
  } catch (e) {}
  furiganaToggle.checked = furigana;

  // The program's line, and a panel's while it holds the keys.
  let marked = '';
  let held = null;
  let lastKind = -1;
  let lastSaid = '';

  function show() {
    window.kaitentai.phrased(line, held === null ? marked : held, furigana);
    box.classList.toggle('furigana', furigana);
  }

  // Options clicked with the mouse or a finger leave the focus where it was, so that Space
  // stays the pause key; by Tab they take it as any control does.
  document.querySelectorAll('#keys label, #keys input').forEach(function (el) {
    el.addEventListener('mousedown', function (e) { e.preventDefault(); });
  });

  furiganaToggle.addEventListener('change', function () {
    furigana = furiganaToggle.checked;
    try {
      localStorage.setItem('kaitentai.furigana', furigana ? 'on' : 'off');
    } catch (e) {}
    show();
  });

  // A polite announcement as a wait begins: the line, and on a list its items as the text
  // layer has them, so that a pupil who cannot see the picture knows the choices.
  function announce(kind, text) {
    if (!text || (kind === lastKind && text === lastSaid)) return;
    lastKind = kind;
    lastSaid = text;
    const items = window.kaitentai.tell('mirror', 'listItems') || [];
    announcer.textContent = [text].concat(items).join('。');
  }

  const shown = {
    line: '', scene: '', kind: 0, announced: '',
    situation: function (kind, guidance, scene) {
      // A sweep renames the scene at every position: only what changed is touched, so the
      // page lays out nothing new while the program draws.
      if (scene !== shown.scene) canvas.setAttribute('aria-label', scene);
      // The same wait under a new name (the grid's frame moved to another figure) is said.
      const renamed = scene !== shown.scene && shown.scene !== '' && kind === shown.kind && guidance === marked;
      shown.scene = scene;
      shown.kind = kind;
      if (renamed) {
        announcer.textContent = scene;
        shown.announced = scene;
      }
      if (guidance === marked) return;
      marked = guidance;
      if (held !== null) return;
      shown.line = plain(guidance);
      show();
      // The text layer of a new screen reaches the page with its first frame, after this.
      setTimeout(function () {
        if (marked === guidance) announce(kind, shown.line);
        shown.announced = announcer.textContent;
      }, 0);
    },
    // A panel's line in place of the program's, or (null) the program's again.
    hold: function (panelLine) {
      if (panelLine === held) return;
      held = panelLine;
      shown.line = plain(held === null ? marked : held);
      // Not announced: the panel takes the focus, and a screen reader reads what it says.
      show();
    },
    ended: function () {
      held = null;
      marked = '';
      shown.line = '';
      show();
    },
  };
  window.kaitentai.join('guide', shown);
})();
