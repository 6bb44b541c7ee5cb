// 全画面: the picture, the line beside it and the key row fill the screen, for the class
// display or a phone held sideways. Escape or the button leaves. Hidden where the browser has
// no way to do it (an iPhone), so that no button does nothing.
'use strict';

(function () {
  const button = document.getElementById('fullscreen');
  const root = document.documentElement;
  const enter = root.requestFullscreen || root.webkitRequestFullscreen;
  const leave = document.exitFullscreen || document.webkitExitFullscreen;
  const enabled = document.fullscreenEnabled || document.webkitFullscreenEnabled;
  const current = () => document.fullscreenElement || document.webkitFullscreenElement || null;

  if (!enter || !leave || !enabled) {
    button.hidden = true;
    return;
  }
  button.hidden = false;

  function update() {
    const on = !!current();
    button.setAttribute('aria-pressed', on ? 'true' : 'false');
    button.textContent = on ? '全画面をやめる' : '全画面';
  }
  // Clicking the button must not take the program's keys away from the page.
  button.addEventListener('mousedown', function (e) { e.preventDefault(); });
  button.addEventListener('click', function () {
    const asked = current() ? leave.call(document) : enter.call(root);
    // Reached by Tab, the button gives the keys back to the program once it has done its work.
    window.kaitentai.focusProgram();
    if (asked && asked.catch) asked.catch(function (e) { console.warn('full screen: ' + e); });
  });
  document.addEventListener('fullscreenchange', update);
  document.addEventListener('webkitfullscreenchange', update);
  update();
})();
