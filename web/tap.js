// A tap or click on the picture is Enter while Enter does something, and nothing otherwise:
// on a tablet held up to the class, the picture itself is the key to the next stage.
'use strict';

(function () {
  const canvas = document.getElementById('screen');
  canvas.addEventListener('click', function () {
    const k = window.kaitentai;
    if (k && k.press && k.liveKeys.indexOf('Enter') >= 0) k.press('Enter');
  });
})();
