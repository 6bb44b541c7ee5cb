// The program's text layer as text in the page, row by row as it is on the screen, so that a
// screen reader, the browser's enlarging or a read-aloud tool can take what the canvas only
// shows as pixels. Rows without text are left out; spaces within a row are kept.
'use strict';

(function () {
  const mirror = document.getElementById('mirror');
  // The chooser's label: "<", a number in full-width digits after a full-width space, "> ".
  const ITEM = /<[\u3000\uff10-\uff19]+>\s*(\S.*)$/;

  let rows = [];

  // As the words are read: the screen's font has no long vowel and shows it with the
  // full-width minus, which a reader would say as "minus"; a chooser's number is read without
  // its brackets.
  const LONG = /([\u3041-\u30ff])\uff0d/g;
  const BRACKETS = /<[\u3000]*([\uff10-\uff19]+)>/g;
  const read = (row) => row.replace(LONG, '$1\u30fc').replace(LONG, '$1\u30fc').replace(BRACKETS, '$1');

  window.kaitentai.join('mirror', {
    rows: function () { return rows.slice(); },
    // The items of the list shown last: from the last item 1 on.
    listItems: function () {
      const items = [];
      for (const r of rows) {
        const m = ITEM.exec(r);
        if (!m) continue;
        if (/<\u3000\uff11>/.test(r)) items.length = 0;
        items.push(read(m[0]).replace(/\s+/, ' '));
      }
      return items;
    },
    textRows: function (text) {
      rows = text.replace(/\n$/, '').split('\n');
      const shown = rows.filter((r) => r.trim() !== '').map(read);
      const lines = mirror.children;
      // Rows that stay the same stay in place, so a reader's position in them is kept.
      for (let i = 0; i < shown.length; i++) {
        if (i < lines.length) {
          if (lines[i].textContent !== shown[i]) lines[i].textContent = shown[i];
        } else {
          const p = document.createElement('p');
          p.textContent = shown[i];
          mirror.append(p);
        }
      }
      while (lines.length > shown.length) mirror.lastElementChild.remove();
    },
  });
})();
