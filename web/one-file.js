// Only in the page that is one file: its style, its scripts and the program's WebAssembly
// travel inside it compressed, and are inflated here before anything of the page runs. A
// browser that cannot inflate them is told so, with what to do instead. The scripts run from
// blob: addresses, which the class server's policy allows for a page in one file; scripts and
// a style made from text in the page would need hashes it cannot know.
'use strict';

(function () {
  function cannotRun() {
    const noScripts = document.getElementById('noscript');
    if (noScripts) noScripts.remove();
    const status = document.getElementById('status');
    status.hidden = false;
    status.textContent = 'このブラウザーでは、このファイルのままでは動きません。新しい Chrome、Edge、' +
      'Safari（iPadOS 16.4 以降）、Firefox で開くか、学校のサーバーなど https で公開されたページを開いてください。';
  }

  function whenRead(then) {
    if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', then);
    else then();
  }

  // The block's base 85: 5 digits for every 4 bytes, a last group of k + 1 digits for k bytes.
  const DIGITS = '0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz!#$%&()*+-;.=>?@^_`{|}~';
  function bytesOf(text) {
    const value = new Uint8Array(128);
    for (let i = 0; i < DIGITS.length; i++) value[DIGITS.charCodeAt(i)] = i;
    const rest = text.length % 5;
    const bytes = new Uint8Array(Math.floor(text.length / 5) * 4 + (rest ? rest - 1 : 0));
    for (let i = 0, o = 0; i < text.length; i += 5, o += 4) {
      let n = 0;
      // A short last group is as if filled up with the highest digit.
      for (let k = 0; k < 5; k++) n = n * 85 + (i + k < text.length ? value[text.charCodeAt(i + k)] : 84);
      for (let k = 0; k < 4 && o + k < bytes.length; k++) bytes[o + k] = (n >>> (24 - 8 * k)) & 255;
    }
    return bytes;
  }

  function inflated(id) {
    const bytes = bytesOf(document.getElementById(id).textContent);
    return new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
  }

  function inflate(id) {
    return new Response(inflated(id)).arrayBuffer();
  }

  // Compiled as it is inflated, off the page's thread, where the browser can; else from the
  // whole of its bytes.
  function compileProgram() {
    const fromBytes = function () {
      return inflate('program-wasm').then(function (bytes) { return WebAssembly.compile(bytes); });
    };
    if (typeof WebAssembly.compileStreaming !== 'function') return fromBytes();
    const response = new Response(inflated('program-wasm'), { headers: { 'Content-Type': 'application/wasm' } });
    return WebAssembly.compileStreaming(response).catch(fromBytes);
  }

  function address(text, type) {
    return URL.createObjectURL(new Blob([text], { type: type }));
  }

  // Resolves once the element has loaded what it names.
  function added(element) {
    return new Promise(function (resolve, reject) {
      element.onload = resolve;
      element.onerror = function () { reject(new Error('a part of the page did not load')); };
      document.head.appendChild(element);
    });
  }

  function script(text) {
    const element = document.createElement('script');
    element.async = false;  // in the order given
    element.src = address(text, 'text/javascript');
    return added(element);
  }

  if (typeof DecompressionStream !== 'function' || typeof WebAssembly !== 'object') {
    whenRead(cannotRun);
    return;
  }
  const page = inflate('page-packed').then(function (bytes) {
    return JSON.parse(new TextDecoder().decode(bytes));
  });
  whenRead(function () {
    const compiled = compileProgram();
    compiled.catch(function () {});  // told when the program asks for it
    page
      .then(function (parts) {
        const style = document.createElement('link');
        style.rel = 'stylesheet';
        style.href = address(parts.style, 'text/css');
        // The page is shown once styled; its scripts measure it as styled.
        return added(style).then(function () {
          document.documentElement.classList.add('unpacked');
          // program.js starts the program from the module compiled here.
          window.kaitentai = { compiled: compiled, cannotRun: cannotRun };
          // As one script with the program's: the browser lays the page out again between two.
          return script(parts.scripts.concat([parts.program]).join('\n;\n'));
        });
      })
      .catch(function (e) {
        console.error(String(e));
        cannotRun();
      });
  });
})();
