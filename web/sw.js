// Keeps every file of the page, so that it runs again with no network. The build fills in each
// file's SHA-256 and a version named from them. A new version is taken only whole: every file
// the host gives must be the one listed, so that a copy still under way on the host never
// leaves a new worker with old files. Until then the old version stays, and the new one is
// tried again a little later, and at the next visit.
'use strict';

const FILES = /* FILES */ {};
const PREFIX = 'kaitentai ' + self.registration.scope + ' ';
const CACHE = PREFIX + /* VERSION */ '';
// Seconds between tries; together well inside the time a browser gives an install.
const RETRY_AFTER = [2, 4, 8, 15, 30, 60];

const hex = (buf) => Array.from(new Uint8Array(buf), (b) => b.toString(16).padStart(2, '0')).join('');

async function fetchChecked(name, want) {
  // Past the browser's own cache, which may hold the old version's file.
  const got = await fetch(new Request(name, { cache: 'reload' }));
  if (!got.ok) throw new Error(`${name}: ${got.status}`);
  const body = await got.arrayBuffer();
  if (hex(await crypto.subtle.digest('SHA-256', body)) !== want)
    throw new Error(`${name} on the host is not this version's`);
  return new Response(body, { status: got.status, statusText: got.statusText, headers: got.headers });
}

async function fetchVersion() {
  for (let tried = 0; ; tried++) {
    try {
      return await Promise.all(Object.entries(FILES)
        .map(([name, want]) => fetchChecked(name, want).then((response) => [name, response])));
    } catch (e) {
      if (tried === RETRY_AFTER.length) throw e;
      await new Promise((resolve) => setTimeout(resolve, RETRY_AFTER[tried] * 1000));
    }
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const files = await fetchVersion();
    const cache = await caches.open(CACHE);
    await Promise.all(files.map(([name, response]) => cache.put(name, response)));
    await self.skipWaiting();
  })().catch(async (e) => {
    // The version's name is its own: a half-filled cache of it is nobody else's.
    await caches.delete(CACHE);
    throw e;
  }));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith(PREFIX) && n !== CACHE)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE)
    .then((c) => c.match(event.request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(event.request)));
});
