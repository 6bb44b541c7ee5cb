// The page's one way to the program and back (page/boundary.h is the other side): this alone
// makes the Module that Emscripten runs, calls the program's functions and takes its calls into
// the page. Every other script is a part of the page that joins window.kaitentai, the page's one
// name: the program's calls meant for a part reach it under their own names, and a part calls
// the program (kaitentai.program) and the other parts (kaitentai.part) through it. A panel
// beside the picture is one more part, named in PANELS.
'use strict';

(function () {
  // The program's calls into the page, each by the part that takes it.
  const CALLS = {
    announce: 'screen', takeKey: 'screen', waitForKey: 'screen', present: 'screen', beep: 'screen',
    takeSaveAsked: 'screen', liveKeys: 'screen', palette: 'screen', ended: 'screen',
    animationAvailable: 'save', animationMade: 'save', situation: 'guide', textRows: 'mirror',
    lessonFigure: 'lesson', lessonGif: 'lesson', lessonStage: 'lesson',
  };
  // The panels beside the picture, in the program's order (page/boundary.h).
  const PANELS = ['lookBack', 'quiz', 'cuts', 'projections'];

  // A loader may have compiled the program while the page was read (program_compile.js, or the
  // one file as it inflated it), and left it under the name this takes over.
  const early = window.kaitentai || {};
  const parts = {};
  const part = (name) => parts[name] || null;
  // The part's own function `call`, where the part is there and has it.
  const tell = (name, call, ...args) => {
    const p = part(name);
    return p && p[call] ? p[call](...args) : undefined;
  };
  // The program's functions the page calls, by their names after kt_ (page/boundary.h).
  const program = new Proxy({}, { get: (_, name) => window.Module['_kt_' + name] });

  const kt = (window.kaitentai = {
    // What the program told the page at its start: its key numbers, the bits of the keys it
    // takes now, its palettes in order and its picture's size.
    shared: null,
    join: function (name, p) { parts[name] = p; },
    part: part,
    tell: tell,
    // The panels that are there, in the program's order.
    panels: function () { return PANELS.map(part).filter(Boolean); },
    // Whether the program's functions may be called: it has started.
    started: function () { return !!window.Module.calledRun; },
    program: program,
  });

  const calls = {
    announce: function (shared) {
      kt.shared = shared;
      tell('screen', 'announce', shared);
    },
    panelSource: (n, server) => tell(PANELS[n], 'source', server),
    panelPicture: (n, ...picture) => tell(PANELS[n], 'picture', ...picture),
  };
  for (const call in CALLS) calls[call] = calls[call] || ((...args) => tell(CALLS[call], call, ...args));

  // The program compiled from its host as program_compile.js compiles it, for a start before that
  // loader has run: it is async in the page's head, and comes after this script on a busy machine.
  function compiledHere() {
    const url = 'kaitentai.wasm';
    const fromBytes = () => fetch(url, { credentials: 'same-origin' })
      .then((r) => {
        if (!r.ok) throw new Error(url + ': ' + r.status);
        return r.arrayBuffer();
      })
      .then((bytes) => WebAssembly.compile(bytes));
    return WebAssembly.compileStreaming
      ? WebAssembly.compileStreaming(fetch(url, { credentials: 'same-origin' })).catch(fromBytes)
      : fromBytes();
  }

  window.Module = {
    // The module compiled while the page was read, where it could be; from a host, else here.
    instantiateWasm: (early.compiled || /^https?:$/.test(location.protocol)) && function (imports, started) {
      (early.compiled || compiledHere())
        .then(function (module) {
          return WebAssembly.instantiate(module, imports).then(function (instance) {
            started(instance, module);
          });
        })
        .catch(function (e) {
          console.error(String(e));
          window.Module.onAbort();
        });
      return {};
    },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.error(text); },
    // The one file says its own: it has no page to reload, and says where the program does run.
    onAbort: early.cannotRun || (() => tell('screen', 'aborted')),
    page: calls,
  };
})();
