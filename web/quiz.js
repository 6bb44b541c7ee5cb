// どの図形？: the page shows a finished solid, and the pupil picks the figure that made it from
// the grid's ten miniatures, by keys or touch. Right: the program itself is taken to that
// figure with its own keys, and its simulation runs from the figure on. Wrong: a hint from the
// figure's record, and another try. Ten rounds in a random order, then the score; nothing is
// kept beyond the page. The pictures and the route to a figure are the program's
// (page/web_quiz.cpp).
'use strict';

(function () {
  const ROUNDS = 10;
  const COLUMNS = 5;
  const openButton = document.getElementById('quiz-open');
  const panel = document.getElementById('quiz');
  const title = document.getElementById('quiz-title');
  const solid = document.getElementById('quiz-solid');
  const question = document.getElementById('quiz-question');
  const choices = document.getElementById('quiz-choices');
  const hint = document.getElementById('quiz-hint');
  const again = document.getElementById('quiz-again');
  const closeButton = document.getElementById('quiz-close');
  const bar = document.getElementById('quiz-bar');
  const barText = document.getElementById('quiz-bar-text');
  const nextButton = document.getElementById('quiz-next');
  const stopButton = document.getElementById('quiz-stop');
  const paletteToggle = document.getElementById('palette');

  let source = 0;
  let order = [];
  let round = 0;
  let firstTries = 0;
  let tries = 0;
  // The figure the program is being taken to, and the keys of its route still to type.
  let goingTo = 0;
  let route = [];

  const kt = () => window.kaitentai;
  const program = () => (kt().started() && source ? kt().program : null);
  const palette = () => (paletteToggle.checked ? 1 : 0);
  // The program waits where a round can begin: the grid, or the menu after a simulation.
  function canBegin() {
    const m = program();
    return !!m && kt().state === 'idle' && !goingTo && m.quiz_where(source) !== 0;
  }

  const buttons = [];
  for (let n = 1; n <= ROUNDS; n++) {
    const b = document.createElement('button');
    b.type = 'button';
    b.className = 'quiz-choice';
    b.setAttribute('aria-label', `${n} 番の図形`);
    const c = document.createElement('canvas');
    c.width = 72;
    c.height = 96;
    b.append(c);
    b.addEventListener('click', function () { choose(n); });
    choices.append(b);
    buttons.push(b);
  }

  function draw(kind, n) {
    const m = program();
    if (m) m.quiz_show(source, kind, n, palette());
  }

  // After a right answer the bar waits while the figure's simulation runs; at its menu the bar
  // takes Enter (the next round) and Escape (stop), and its button the focus.
  let barHeld = false;
  function offer() {
    openButton.disabled = !canBegin() || !panel.hidden;
    nextButton.disabled = !canBegin();
    const holds = !bar.hidden && canBegin();
    if (holds === barHeld) return;
    barHeld = holds;
    if (holds) nextButton.focus();
    held();
  }

  // Each miniature at a whole number of device pixels per pixel, as near the height the page's
  // style asks for as that allows.
  function sizeMiniatures() {
    const dpr = window.devicePixelRatio || 1;
    const wanted = Number(getComputedStyle(choices).getPropertyValue('--miniature')) || 96;
    const k = Math.max(1, Math.round((wanted * dpr) / 96));
    for (const b of buttons) {
      b.firstChild.style.width = `${(72 * k) / dpr}px`;
      b.firstChild.style.height = `${(96 * k) / dpr}px`;
    }
  }
  window.addEventListener('resize', function () { if (!panel.hidden) sizeMiniatures(); });

  function ask() {
    const n = order[round];
    tries = 0;
    title.textContent = `どの図形？（${round + 1} / ${ROUNDS} 問目）`;
    question.hidden = false;
    question.textContent = 'この{立体|りったい}は、どの{図形|ずけい}を{回転|かいてん}させたものでしょう？';
    hint.textContent = '';
    choices.hidden = false;
    again.hidden = true;
    solid.hidden = false;
    draw(0, n);
    for (let k = 1; k <= ROUNDS; k++) draw(1, k);
    bar.hidden = true;
    panel.hidden = false;
    sizeMiniatures();
    buttons[0].focus();
    offer();
    held();
  }

  function begin() {
    order = [];
    for (let n = 1; n <= ROUNDS; n++) order.splice(Math.floor(Math.random() * (order.length + 1)), 0, n);
    round = 0;
    firstTries = 0;
    ask();
  }

  // The hint says how the figure that was meant differs from the one picked: touching the axis
  // or apart from it first, then straight or round edges.
  function hintFor(meant, picked) {
    const m = program();
    const a = m.quiz_hints(meant), b = m.quiz_hints(picked);
    const axis = (a & 1) ? 'もとの{図形|ずけい}は、{回転|かいてん}の{軸|じく}についています。'
      : 'もとの{図形|ずけい}は、{回転|かいてん}の{軸|じく}からはなれています。';
    const edges = (a & 2) ? 'もとの{図形|ずけい}には、{曲線|きょくせん}の{部分|ぶぶん}があります。'
      : 'もとの{図形|ずけい}は、{直線|ちょくせん}だけで{囲|かこ}まれた{図形|ずけい}です。';
    if ((a & 1) !== (b & 1)) return `ちがいます。ヒント：${axis}`;
    if ((a & 2) !== (b & 2)) return `ちがいます。ヒント：${edges}`;
    return `ちがいます。ヒント：${axis}${edges}ほかの{形|かたち}も{見|み}くらべましょう。`;
  }

  function choose(picked) {
    const meant = order[round];
    if (!program() || goingTo) return;
    if (picked !== meant) {
      tries++;
      hint.textContent = hintFor(meant, picked);
      return;
    }
    if (tries === 0) firstTries++;
    round++;
    panel.hidden = true;
    // The figure's simulation is the program's: its keys are the pupil's again.
    kt().focusProgram();
    held();
    bar.hidden = false;
    barText.textContent = `正解！（${round} / ${ROUNDS} 問目）図形を最後まで見ると次の問題に進めます。`;
    nextButton.textContent = round < ROUNDS ? '次の問題' : '結果を見る';
    goingTo = meant;
    route = routeTo(meant);
    if (kt().state === 'idle') step();
    offer();
  }

  // The program's route to figure n from where it waits, as the names and characters of its
  // keys; none on the grid's settings screen, the one place on the grid where F10 is not live.
  function routeTo(n) {
    const m = program();
    if (m.quiz_where(source) === 1 && kt().liveKeys.indexOf('F10') < 0) return [];
    const names = kt().shared.keys;
    const keys = [];
    for (let k = 0, c; (c = m.quiz_route_key(source, n, k)) >= 0; k++)
      keys.push([Object.keys(names).find((name) => names[name] === c >> 8), c & 255]);
    return keys;
  }

  // The route's next key, each when the program next waits, so each is read where a pupil's
  // would be.
  function step() {
    if (!goingTo || !program()) return;
    const k = route.shift();
    if (k) kt().type(k[0], k[1]);
    if (!route.length) goingTo = 0;
  }

  function finish() {
    title.textContent = 'どの図形？（おわり）';
    question.hidden = true;
    choices.hidden = true;
    solid.hidden = true;
    hint.textContent = `${ROUNDS} 問のうち ${firstTries} 問を、1 回目で正解しました。`;
    again.hidden = false;
    bar.hidden = true;
    panel.hidden = false;
    again.focus();
    held();
  }

  function stop() {
    const hadFocus = panel.contains(document.activeElement) || bar.contains(document.activeElement);
    panel.hidden = true;
    bar.hidden = true;
    goingTo = 0;
    route = [];
    offer();
    held();
    if (hadFocus) kt().focusProgram();
  }

  paletteToggle.addEventListener('change', function () {
    if (panel.hidden || choices.hidden) return;
    draw(0, order[round]);
    for (let k = 1; k <= ROUNDS; k++) draw(1, k);
  });
  openButton.addEventListener('click', function () { if (canBegin()) begin(); });
  nextButton.addEventListener('click', function () {
    if (!canBegin()) return;
    if (round < ROUNDS) ask();
    else finish();
  });
  again.addEventListener('click', function () { if (canBegin()) begin(); });
  closeButton.addEventListener('click', stop);
  stopButton.addEventListener('click', stop);
  panel.addEventListener('keydown', function (e) {
    // The panel's keys stay in it: the program's grid must not move under the question.
    const i = buttons.indexOf(document.activeElement);
    const move = { ArrowLeft: -1, ArrowRight: 1, ArrowUp: -COLUMNS, ArrowDown: COLUMNS }[e.key];
    if (move !== undefined) {
      e.preventDefault();
      if (i >= 0) buttons[(i + move + ROUNDS) % ROUNDS].focus();
    }
    if (e.key === 'Escape' || e.key === 'F10') {
      e.preventDefault();
      stop();
    }
    e.stopPropagation();
  });

  // The key row, or a key pressed where the focus is outside the panel, while it is open.
  function key(name) {
    if (name === 'F10') return stop();
    if (panel.hidden) {
      if (name === 'Enter') nextButton.click();
      return;
    }
    if (!choices.hidden) {
      const i = buttons.indexOf(document.activeElement);
      const move = { Left: -1, Right: 1, Up: -COLUMNS, Down: COLUMNS }[name];
      if (move !== undefined) buttons[i < 0 ? 0 : (i + move + ROUNDS) % ROUNDS].focus();
      else if (name === 'Enter') {
        if (i >= 0) choose(i + 1);
        else buttons[0].focus();
      }
    } else if (name === 'Enter' && !again.hidden && canBegin()) begin();
  }
  const LINES = {
    asking: '↑↓←→で{図形|ずけい}を{選|えら}んで Enter　F10（Esc）で{閉|と}じる',
    score: 'Enter でもう{一度|いちど}　F10（Esc）で{閉|と}じる',
    next: 'Enter で{次|つぎ}の{問題|もんだい}　F10（Esc）でやめる',
    last: 'Enter で{結果|けっか}を{見|み}る　F10（Esc）でやめる',
  };
  const held = () => { if (kt() && kt().holdChanged) kt().holdChanged(); };

  kt().join('quiz', {
    source: function (s) {
      source = s;
      if (!s) stop();
    },
    holdsKeys: function () { return !panel.hidden || barHeld; },
    key: key,
    liveKeys: function () {
      return panel.hidden || choices.hidden ? ['Enter', 'F10'] : ['Up', 'Down', 'Left', 'Right', 'Enter', 'F10'];
    },
    line: function () {
      if (panel.hidden) return round < ROUNDS ? LINES.next : LINES.last;
      return choices.hidden ? LINES.score : LINES.asking;
    },
    picture: function (rgba, w, h, kind, n) {
      const c = kind === 0 ? solid : buttons[n - 1].firstChild;
      c.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(rgba), w, h), 0, 0);
    },
    idle: function () {
      step();
      offer();
    },
    running: offer,
    // A game in play takes the program to its figures: those are not the pupil's own.
    inPlay: function () { return !panel.hidden || !bar.hidden; },
    // For tests: the figures in this game's order.
    order: function () { return order.slice(); },
  });
  offer();
})();
