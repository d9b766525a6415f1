// The offline copy: every file of the game is cached when the worker installs, and requests are
// answered from that cache first, so the installed game starts without a network. A new build
// comes with a new version (written in by the build), whose worker replaces the old cache.
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'spellrace-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('spellrace-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  // The page's options are in its address; the cached page is the same for all of them.
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request))));
});
