// Keeps every file of the page, so that it runs again with no network. The build fills in the
// files and a version named from their contents: a new version on the host gets its own cache,
// and the old caches go once it is in place.
'use strict';

const FILES = /* FILES */ [];
const PREFIX = 'kaitentai ' + self.registration.scope + ' ';
const CACHE = PREFIX + /* VERSION */ '';

self.addEventListener('install', (event) => {
  // Past the browser's own cache, so that a new version is never stored with an old file.
  const fresh = FILES.map((f) => new Request(f, { cache: 'reload' }));
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(fresh)).then(() => self.skipWaiting()));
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
