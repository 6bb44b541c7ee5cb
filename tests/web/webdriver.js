'use strict';
// A small W3C WebDriver client over plain HTTP, for the WebKit engine's WebKitWebDriver: a
// session, navigation, scripts, window size, keys, clicks and touches.

const http = require('http');

// WebDriver's own codes of the keys the program reads.
const KEYS = { TAB: '\uE004', ENTER: '\uE007', LEFT: '\uE012', UP: '\uE013', RIGHT: '\uE014', DOWN: '\uE015' };
for (let n = 1; n <= 10; n++) KEYS['F' + n] = String.fromCharCode(0xe031 + n - 1);
const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';

function call(port, method, path, body) {
  const data = body === undefined ? null : JSON.stringify(body);
  return new Promise((resolve, reject) => {
    const req = http.request({ host: '127.0.0.1', port, method, path,
      headers: data ? { 'Content-Type': 'application/json', 'Content-Length': Buffer.byteLength(data) } : {} },
    (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => {
        let reply;
        try {
          reply = JSON.parse(Buffer.concat(chunks).toString('utf8'));
        } catch (e) {
          reject(new Error(`${method} ${path}: not JSON (${res.statusCode})`));
          return;
        }
        if (res.statusCode !== 200) {
          const v = reply.value || {};
          reject(new Error(`${method} ${path}: ${v.error} ${v.message}`));
        } else resolve(reply.value);
      });
    });
    req.on('error', reject);
    req.setTimeout(120000, () => req.destroy(new Error(`${method} ${path}: no answer in 120 s`)));
    if (data) req.write(data);
    req.end();
  });
}

class Session {
  constructor(port, id) {
    this.port = port;
    this.id = id;
  }

  static async start(port, browser) {
    const caps = { capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': browser } } };
    const v = await call(port, 'POST', '/session', caps);
    return new Session(port, v.sessionId);
  }

  cmd(method, path, body) {
    return call(this.port, method, `/session/${this.id}${path}`, body);
  }

  close() { return this.cmd('DELETE', ''); }
  go(url) { return this.cmd('POST', '/url', { url }); }
  reload() { return this.cmd('POST', '/refresh', {}); }
  // Runs FN (a function, sent as its text) in the page with ARGS; its value comes back.
  run(fn, ...args) { return this.cmd('POST', '/execute/sync', { script: `return (${fn}).apply(null, arguments)`, args }); }
  // The same for a function that returns a promise.
  runAsync(fn, ...args) {
    const script = `const done = arguments[arguments.length - 1];
      Promise.resolve((${fn}).apply(null, Array.prototype.slice.call(arguments, 0, -1)))
        .then(done, (e) => done({ failed: String(e && e.stack || e) }));`;
    return this.cmd('POST', '/execute/async', { script, args });
  }
  setTimeouts(t) { return this.cmd('POST', '/timeouts', t); }
  setWindow(width, height) { return this.cmd('POST', '/window/rect', { width, height }); }

  async find(css) {
    const v = await this.cmd('POST', '/element', { using: 'css selector', value: css });
    return v[ELEMENT];
  }
  async click(css) { return this.cmd('POST', `/element/${await this.find(css)}/click`, {}); }

  // A script token typed on the keyboard: a named key, or one character.
  key(token) {
    const value = KEYS[token] || token;
    return this.actions([{ type: 'key', id: 'keyboard', actions: [{ type: 'keyDown', value }, { type: 'keyUp', value }] }]);
  }
  // A finger (touch) or the mouse pressed on the middle of an element and lifted again.
  async press(css, pointerType) {
    const origin = { [ELEMENT]: await this.find(css) };
    return this.actions([{ type: 'pointer', id: pointerType, parameters: { pointerType }, actions: [
      { type: 'pointerMove', duration: 0, origin, x: 0, y: 0 },
      { type: 'pointerDown', button: 0 }, { type: 'pause', duration: 50 }, { type: 'pointerUp', button: 0 }] }]);
  }
  // The mouse held down on one element and dragged to another: what selects text.
  async drag(fromCss, toCss) {
    const from = { [ELEMENT]: await this.find(fromCss) };
    const to = { [ELEMENT]: await this.find(toCss) };
    return this.actions([{ type: 'pointer', id: 'drag', parameters: { pointerType: 'mouse' }, actions: [
      { type: 'pointerMove', duration: 0, origin: from, x: 0, y: 0 }, { type: 'pointerDown', button: 0 },
      { type: 'pointerMove', duration: 200, origin: to, x: 0, y: 0 }, { type: 'pointerUp', button: 0 }] }]);
  }
  async actions(list) {
    await this.cmd('POST', '/actions', { actions: list });
    await this.cmd('DELETE', '/actions');
  }

  async screenshot() { return Buffer.from(await this.cmd('GET', '/screenshot'), 'base64'); }
}

// Whether an error means the browser itself was lost: its page crashed or hung, as WebKit's
// software rendering sometimes does on a loaded machine, rather than a case failing.
const lostBrowser = (e) => /invalid session id|page crash or hang|Could not parse script result/.test(String(e));

module.exports = { Session, call, lostBrowser };
