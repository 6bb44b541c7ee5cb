// Only in the page that is one file: the program's WebAssembly travels inside it compressed,
// and is inflated here before the program starts. A browser that cannot inflate it is told so
// by the page, with what to do instead.
'use strict';

(function () {
  const packed = document.getElementById('program-wasm');

  function inflate(base64) {
    const text = atob(base64);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
    const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
    return new Response(stream).arrayBuffer();
  }

  window.Module.instantiateWasm = function (imports, started) {
    if (typeof DecompressionStream !== 'function' || typeof WebAssembly !== 'object') {
      window.Module.onAbort('this browser cannot unpack the program');
      return {};
    }
    inflate(packed.textContent)
      .then(function (bytes) { return WebAssembly.instantiate(bytes, imports); })
      .then(function (made) { started(made.instance, made.module); },
        function (e) { window.Module.onAbort(String(e)); });
    return {};
  };
})();
