// The hosted page's program is fetched and compiled from the page's head, while the page is
// still read and laid out: the page's own scripts run only after its first layout, and a
// compile started from them kept the first picture waiting. program.js instantiates the module.
'use strict';

(function () {
  // A page opened as a file cannot fetch its program (page.js says what to open instead), and
  // a page whose scripts already run has started the program its own way.
  if (!/^https?:$/.test(location.protocol) || typeof WebAssembly !== 'object' || window.kaitentai) return;
  const url = 'kaitentai.wasm';
  function fromBytes() {
    return fetch(url, { credentials: 'same-origin' })
      .then(function (r) {
        if (!r.ok) throw new Error(url + ': ' + r.status);
        return r.arrayBuffer();
      })
      .then(function (bytes) { return WebAssembly.compile(bytes); });
  }
  // A host that sends the program under another type than application/wasm has it compiled
  // from its bytes instead.
  const compiled = WebAssembly.compileStreaming
    ? WebAssembly.compileStreaming(fetch(url, { credentials: 'same-origin' })).catch(fromBytes)
    : fromBytes();
  compiled.catch(function () {});  // told when the program asks for it
  // Taken over by program.js, which instantiates the module.
  window.kaitentai = { compiled: compiled };
})();
