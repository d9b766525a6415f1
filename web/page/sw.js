// The offline copy. The page of each build, once it has downloaded everything, asks this worker to
// keep its files in a cache named by the build's version (the program's files under their versioned
// names, NAME?v=VERSION); the caches of other builds are deleted once it is whole. So no build mixes
// with another, and this worker, the same for every build, never has to be replaced for a new build
// to be kept. Requests are answered from those caches first; the page itself from the network first,
// so a new build is played at the next load, and from the cache offline.

// A kept file is the same whatever encoding it came in (the server's answers vary by Accept-Encoding).
const kMatch = { ignoreVary: true };

self.addEventListener('install', () => self.skipWaiting());
self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

// { keep: VERSION, program: [NAME...], page: [URL...] } from a page: the program's files are taken
// from the browser's cache (the page has just downloaded them), the page's own are asked again (an
// unchanged one costs a 304). The page is answered { kept: VERSION } or { failed: REASON }.
self.addEventListener('message', (event) => {
  const { keep, program, page } = event.data || {};
  if (!keep) return;
  const name = 'spellrace-' + keep;
  const wanted = [...program.map((file) => [`${file}?v=${keep}`, 'force-cache']), ...page.map((url) => [url, 'no-cache'])];
  event.waitUntil(caches.open(name)
    .then((cache) => cache.keys().then((kept) => {
      const have = new Set(kept.map((r) => r.url));
      return Promise.all(wanted.filter(([url]) => !have.has(new URL(url, self.location.href).href))
        .map(([url, mode]) => cache.add(new Request(url, { cache: mode }))));
    }))
    .then(() => caches.keys())
    .then((names) => Promise.all(names.filter((n) => n.startsWith('spellrace-') && n !== name).map((n) => caches.delete(n))))
    .then(() => event.source.postMessage({ kept: keep }), (error) => event.source.postMessage({ failed: String(error) })));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  if (request.mode === 'navigate') {
    // The page's options are in its address; the cached page is the same for all of them.
    event.respondWith(fetch(request).catch(() => caches.match('./', kMatch).then((hit) => hit || Response.error())));
    return;
  }
  event.respondWith(caches.match(request, kMatch).then((hit) => hit || fetch(request)));
});
