// Japanese lines broken between phrases, never inside a word: no line starts with a small kana,
// the long vowel or a closing mark, a number stays with its item, and no word is cut in two. The
// browser's word list (Intl.Segmenter) finds the words; particles, endings and punctuation go
// with the word before them. Each phrase is a box of its own, kept whole on a line where it
// fits (a <wbr> would break even where the line must not wrap); what the text says (its
// textContent, what a screen reader reads) is unchanged.
'use strict';

(function () {
  const kt = window.kaitentai;
  const words = window.Intl && Intl.Segmenter ? new Intl.Segmenter('ja', { granularity: 'word' }) : null;
  // Hiragana, small kana, the long vowel, iteration marks, punctuation and closing marks.
  const FOLLOWS = /^[ぁ-ゖゝゞーァィゥェォッャュョヮヵヶ々、。，．・：；？！…〉》」』】〕）］｝)\]}.,:;!?%％/／]+$/;
  const OPENS = /^[（「『【〔［｛〈《([{]+$/;
  const SPACE = /^\s+$/;

  // Text marked {漢字|かんじ} as words, each { text, reading }: a word with its reading is one.
  function tokens(marked) {
    const out = [];
    const plain = (t) => {
      for (const s of words ? words.segment(t) : [{ segment: t }]) out.push({ text: s.segment });
    };
    let at = 0;
    for (const m of marked.matchAll(/\{([^|{}]+)\|([^{}]+)\}/g)) {
      plain(marked.slice(at, m.index));
      out.push({ text: m[1], reading: m[2] });
      at = m.index + m[0].length;
    }
    plain(marked.slice(at));
    return out;
  }

  // The words in phrases: a word joins the phrase before unless it begins one.
  function phrases(list) {
    const units = [];
    let joinNext = false;
    for (const w of list) {
      const last = units[units.length - 1];
      const end = last ? last.map((x) => x.text).join('') : '';
      const join = !!last && (joinNext || SPACE.test(w.text) ||
        (FOLLOWS.test(w.text) && !(/^[ぁ-ゖ]/.test(w.text) && /[\s、。]$/.test(end))) ||
        (OPENS.test(w.text) && !/\s$/.test(end)) || (/^[←-⇿]+$/.test(w.text) && /[←-⇿]$/.test(end)) ||
        (w.text.length === 1 && /[^\s0-9０-９]/.test(w.text) && !/\s$/.test(end)));
      joinNext = OPENS.test(w.text) || (SPACE.test(w.text) && /(^|[\s、。])[0-9０-９]+$/.test(end));
      if (join) last.push(w);
      else units.push([w]);
    }
    return units;
  }

  // MARKED into EL in phrases, with the readings over their words where READINGS.
  kt.phrased = function (el, marked, readings) {
    el.textContent = '';
    for (const unit of phrases(tokens(marked))) {
      const span = document.createElement('span');
      span.className = 'phrase';
      // A space after the phrase stays between the boxes: inside one, it would be dropped.
      const after = [];
      while (unit.length > 1 && SPACE.test(unit[unit.length - 1].text)) after.unshift(unit.pop());
      for (const w of unit) {
        if (!w.reading || !readings) span.append(w.text);
        else {
          const ruby = document.createElement('ruby');
          const rt = document.createElement('rt');
          rt.textContent = w.reading;
          ruby.append(w.text, rt);
          span.append(ruby);
        }
      }
      el.append(span, ...after.map((w) => w.text));
    }
  };

  // The panels' texts, however their scripts write them (readings marked as in the line):
  // rewritten in phrases once written, with the readings while ふりがな is on.
  const PHRASED = '#quiz-title, #quiz-question, #quiz-hint, #quiz-bar-text, #cuts-said, #ended p, header h1, ' +
    '#cuts-axis, #cuts-across, #projections-said';
  const furigana = document.getElementById('furigana');
  const written = new WeakMap();
  function rephrase(el) {
    const n = el.childNodes.length;
    if (n > 1 || (n === 1 && el.firstChild.nodeType !== Node.TEXT_NODE)) return;
    if (!el.textContent.trim()) return written.delete(el);
    written.set(el, el.textContent);
    kt.phrased(el, el.textContent, furigana.checked);
  }
  const all = document.querySelectorAll(PHRASED);
  const seen = new MutationObserver(function (changes) {
    for (const c of changes) {
      const owner = (c.target.nodeType === Node.ELEMENT_NODE ? c.target : c.target.parentElement).closest(PHRASED);
      if (owner) rephrase(owner);
    }
  });
  all.forEach((el) => {
    rephrase(el);
    seen.observe(el, { childList: true, characterData: true, subtree: true });
  });
  furigana.addEventListener('change', function () {
    all.forEach((el) => { if (written.has(el)) kt.phrased(el, written.get(el), furigana.checked); });
  });
})();
