// Saving what the screen shows, for slides and worksheets: the picture as a PNG, and the last
// simulation as an animated GIF. The program keeps the simulation's frames and makes the GIF
// itself, by the rules of its --gif option, when the button is pressed; this page only asks
// for it and hands the file to the browser.
'use strict';

(function () {
  const kt = window.kaitentai;
  const pictureButton = document.getElementById('save-picture');
  const animationButton = document.getElementById('save-animation');

  let last = null;
  let ended = false;
  let available = false;

  // Called by the page with every frame it puts on the canvas: its picture, which the page
  // keeps up to date, so nothing is copied here.
  function shown(picture) {
    last = picture;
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

  // The program's own picture at its own size, whatever size the page shows it at.
  function savePicture() {
    if (!last) return;
    const picture = document.createElement('canvas');
    picture.width = last.width;
    picture.height = last.height;
    picture.getContext('2d').putImageData(last, 0, 0);
    picture.toBlob((blob) => { if (blob) download(blob, `kaitentai-${stamp()}.png`); }, 'image/png');
  }

  function offer() {
    animationButton.disabled = ended || !available;
  }

  function saveAnimation() {
    if (!available || ended || !kt.part('screen')) return;
    // Pressed once, made once: the button comes back with the file.
    animationButton.disabled = true;
    kt.tell('screen', 'askSave');
  }

  [pictureButton, animationButton].forEach(function (b) {
    // Like the on-screen keys, these never take the focus: the keyboard stays with the program.
    b.addEventListener('mousedown', function (e) { e.preventDefault(); });
  });
  pictureButton.addEventListener('click', savePicture);
  animationButton.addEventListener('click', saveAnimation);

  kt.join('save', {
    // For the page's other pictures (lesson.js).
    download: download,
    stamp: stamp,
    shown: shown,
    animationAvailable: function (yes) {
      available = yes;
      offer();
    },
    animationMade: function (gif) {
      download(new Blob([gif], { type: 'image/gif' }), `kaitentai-${stamp()}.gif`);
      offer();
    },
    ended: function () {
      ended = true;
      pictureButton.disabled = true;
      offer();
    },
    restarted: function () {
      ended = false;
      available = false;
      last = null;
      pictureButton.disabled = false;
      offer();
    },
  });
})();
