// The service worker: keeps the whole site for use without the network. The list below is
// filled in when the site is built (web/tools/precache.py), with a version from the files'
// contents, so that a changed site installs a new worker and replaces the old copy.
const precache = /*PRECACHE*/{"version": "dev", "files": []}/*PRECACHE*/;
const kCache = `newton-rings-${precache.version}`;

self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(kCache)
        .then((cache) => cache.addAll(precache.files.map((file) => new Request(file, { cache: 'reload' }))))
        .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names
            .filter((name) => name.startsWith('newton-rings-') && name !== kCache)
            .map((name) => caches.delete(name))))
        .then(() => self.clients.claim()));
});

// The site's own files come from the copy; the page, with any query (the test hook ?seed=),
// is the copy's index.html. Nothing is asked of any other origin.
self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
    event.respondWith((async () => {
        const cache = await caches.open(kCache);
        const kept = request.mode === 'navigate'
            ? await cache.match('./') ?? await cache.match(request, { ignoreSearch: true })
            : await cache.match(request, { ignoreSearch: true });
        return kept ?? fetch(request);
    })());
});
