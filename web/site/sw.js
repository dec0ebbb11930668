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

// The site's own files come from the copy, whatever their query (the page's test hook
// ?seed=); anything else from the network. Nothing is asked of any other origin.
self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
    event.respondWith((async () => {
        const cache = await caches.open(kCache);
        return await cache.match(request, { ignoreSearch: true }) ?? fetch(request);
    })());
});
