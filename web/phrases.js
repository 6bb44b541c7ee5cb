// Japanese lines broken between phrases, never inside a word: no line starts with a small kana,
// a long vowel or a closing mark, a number stays with its item, and no word is cut in two. The
// browser's word list (Intl.Segmenter) finds the words; particles, endings and punctuation go
// with the word before them. Each phrase is a box of its own, kept whole on a line where it
// fits (a <wbr> would break even where the line must not wrap); what the text says (its textContent, what a screen reader reads) is unchanged.
'use strict';

(function () {
  const segmenter = window.Intl && Intl.Segmenter ? new Intl.Segmenter('ja', { granularity: 'word' }) : null;
  // Hiragana, small kana, the long vowel, iteration marks, punctuation and closing marks.
  const FOLLOWS = /^[\u3041-\u3096\u309d\u309e\u30fc\u30a1\u30a3\u30a5\u30a7\u30a9\u30c3\u30e3\u30e5\u30e7\u30ee\u30f5\u30f6\u3005\u3001\u3002\uff0c\uff0e\u30fb\uff1a\uff1b\uff1f\uff01\u2026\u3009\u300b\u300d\u300f\u3011\u3015\uff09\uff3d\uff5d)\]}.,:;!?%\uff05/\uff0f]+$/;
  const OPENS = /^[\uff08\u300c\u300e\u3010\u3014\uff3b\uff5b\u3008\u300a([{]+$/;
  const SPACE = /^\s+$/;
  const ENDS_SENTENCE = /[\s\u3001\u3002]$/;
  const NUMBER = /^[0-9\uff10-\uff19]+$/;

  // The phrases of TEXT as [start, end) offsets.
  function phrases(text) {
    if (!segmenter) return [[0, text.length]];
    const units = [];
    let joinNext = false;
    for (const { segment: s, index: at } of segmenter.segment(text)) {
      const last = units[units.length - 1];
      const lastText = last ? text.slice(last[0], last[1]) : '';
      let join = !!last && (joinNext || SPACE.test(s) || (FOLLOWS.test(s) && !(/^[\u3041-\u3096]/.test(s) &&
        ENDS_SENTENCE.test(lastText))) || (OPENS.test(s) && !SPACE.test(lastText.slice(-1))));
      // A run of arrows or other signs is one.
      if (last && !join && /^[\u2190-\u21ff]+$/.test(s) && /[\u2190-\u21ff]$/.test(lastText)) join = true;
      joinNext = OPENS.test(s) || (SPACE.test(s) && !!last && NUMBER.test(lastText.trim().split(/\s/).pop()));
      if (join) last[1] = at + s.length;
      else units.push([at, at + s.length]);
    }
    // A phrase of one letter goes with the one before it (or, first, the one after).
    for (let i = 0; i < units.length; i++) {
      if (units.length < 2 || text.slice(units[i][0], units[i][1]).trim().length !== 1) continue;
      if (i > 0 && !SPACE.test(text[units[i - 1][1] - 1])) {
        units[i - 1][1] = units[i][1];
        units.splice(i--, 1);
      } else if (i + 1 < units.length && !SPACE.test(text[units[i][1] - 1])) {
        units[i][1] = units[i + 1][1];
        units.splice(i + 1, 1);
      }
    }
    return units;
  }

  // EL's content: PIECES ({ text, reading }) in phrases, each kept on one line, a readings
  // over its word where READINGS.
  function fill(el, pieces, readings) {
    const text = pieces.map((p) => p.text).join('');
    let units = phrases(text);
    // A word with its reading is never split.
    let at = 0;
    for (const p of pieces) {
      const start = at, end = at + p.text.length;
      at = end;
      if (!p.reading) continue;
      const merged = [];
      for (const u of units) {
        const m = merged[merged.length - 1];
        if (m && u[0] > start && u[0] < end) m[1] = u[1];
        else merged.push(u.slice());
      }
      units = merged;
    }
    el.textContent = '';
    const starts = [];
    at = 0;
    for (const p of pieces) {
      starts.push(at);
      at += p.text.length;
    }
    // The text from A to B into TO, a word with its reading as one ruby.
    const put = (to, a, b) => {
      pieces.forEach((p, i) => {
        const from = Math.max(a, starts[i]), upto = Math.min(b, starts[i] + p.text.length);
        if (from >= upto) return;
        if (p.reading && readings) {
          const ruby = document.createElement('ruby');
          const rt = document.createElement('rt');
          rt.textContent = p.reading;
          ruby.append(p.text, rt);
          to.append(ruby);
        } else to.append(p.text.slice(from - starts[i], upto - starts[i]));
      });
    };
    for (const u of units) {
      // A space after the phrase stays between the boxes: inside one, it would be dropped.
      let end = u[1];
      while (end > u[0] + 1 && /\s/.test(text[end - 1])) end--;
      const span = document.createElement('span');
      span.className = 'phrase';
      put(span, u[0], end);
      el.append(span);
      put(el, end, u[1]);
    }
  }

  const kt = window.kaitentai;
  kt.phrases = phrases;
  // Text with readings marked {漢字|かんじ}, shown over the word where READINGS.
  kt.phrased = function (el, marked, readings) {
    const pieces = [];
    let at = 0;
    for (const m of marked.matchAll(/\{([^|{}]+)\|([^{}]+)\}/g)) {
      if (m.index > at) pieces.push({ text: marked.slice(at, m.index) });
      pieces.push({ text: m[1], reading: m[2] });
      at = m.index + m[0].length;
    }
    if (at < marked.length) pieces.push({ text: marked.slice(at) });
    fill(el, pieces, readings);
  };

  // The panels' texts, however their scripts write them (readings marked as in the line):
  // rewritten in phrases once written, with the readings while ふりがな is on.
  const PHRASED = '#quiz-title, #quiz-question, #quiz-hint, #quiz-bar-text, #cuts-said, #ended p, header h1, ' +
    '#cuts-axis, #cuts-across';
  const furigana = document.getElementById('furigana');
  const written = new WeakMap();
  function rephrase(el) {
    const n = el.childNodes.length;
    if (n > 1 || (n === 1 && el.firstChild.nodeType !== Node.TEXT_NODE)) return;
    if (!el.textContent.trim()) {
      written.delete(el);
      return;
    }
    written.set(el, el.textContent);
    kt.phrased(el, el.textContent, furigana.checked);
  }
  const all = document.querySelectorAll(PHRASED);
  all.forEach(rephrase);
  const seen = new MutationObserver(function (changes) {
    for (const c of changes) {
      const el = c.target.nodeType === Node.ELEMENT_NODE ? c.target : c.target.parentElement;
      const owner = el && el.closest(PHRASED);
      if (owner) rephrase(owner);
    }
  });
  all.forEach((el) => seen.observe(el, { childList: true, characterData: true, subtree: true }));
  furigana.addEventListener('change', function () {
    all.forEach((el) => { if (written.has(el)) kt.phrased(el, written.get(el), furigana.checked); });
  });
})();
