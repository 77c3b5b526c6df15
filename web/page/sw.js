// The service worker: the page's own files are cached on installation and answered from the cache
// first, so the app starts without a network once it has been opened; other files of the page
// (scripts named in the address) come from the network and, without one, from the copy kept the
// last time. Content (feeds, photos, audio) is never cached here: the app keeps it in its own data
// folder. A new build has new
// file contents and a new cache name (GLENDROW_BUILD is replaced when the page is staged).
const CACHE = 'glendrow-GLENDROW_BUILD';
// The asset files fetched after the first frame are listed where GLENDROW_LATE_ASSETS stands.
const FILES = ['./', 'index.html', 'shell.js', 'glendrow.js', 'glendrow.wasm', 'glendrow.data',
  'manifest.webmanifest', 'icon-512.png', 'vendor/zxing/reader.js', 'vendor/zxing/zxing_reader.wasm',
  GLENDROW_LATE_ASSETS];

// The content server's paths (served from the same origin by web/serve.mjs or the host).
const CONTENT = ['/api/', '/storage/', '/admin/'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(FILES); })
    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n !== CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== location.origin) return;
  if (CONTENT.some(function (p) { return url.pathname.startsWith(p); })) return;
  const own = FILES.some(function (f) { return new URL(f, location.href).pathname === url.pathname; });
  event.respondWith(caches.open(CACHE).then(function (cache) {
    // The address's query carries the app's flags, not another file.
    if (own) {
      return cache.match(url.pathname, { ignoreSearch: true }).then(function (hit) {
        return hit || fetch(event.request);
      });
    }
    return fetch(event.request).then(function (answer) {
      if (answer.ok) cache.put(event.request, answer.clone());
      return answer;
    }).catch(function () {
      return cache.match(event.request).then(function (hit) { return hit || Response.error(); });
    });
  }));
});
