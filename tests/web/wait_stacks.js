// Linked after the program in the can-wait test's build: every function on the stack as the
// program begins a wait for the page (a sleep, a key, the end) is kept in window.ktWaitFrames,
// by the name the build's name section gives it.
/* global Asyncify */
(() => {
  const frames = (globalThis.ktWaitFrames = new Set());
  const handleSleep = Asyncify.handleSleep;
  Asyncify.handleSleep = function (startAsync) {
    if (Asyncify.state === Asyncify.State.Normal) {
      const limit = Error.stackTraceLimit;
      Error.stackTraceLimit = Infinity;
      const stack = new Error().stack;
      Error.stackTraceLimit = limit;
      // A WebAssembly frame: "at NAME (URL:wasm-function[N]:0x...)", or without its NAME.
      for (const line of stack.split('\n')) {
        if (!line.includes(':wasm-function[')) continue;
        const named = /^\s*at (.*) \(\S*:wasm-function\[/.exec(line);
        frames.add(named ? named[1] : line.trim());
      }
    }
    return handleSleep.call(this, startAsync);
  };
})();
