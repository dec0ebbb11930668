// The service worker: keeps the site for use without the network, one version at a time.
// The list below is written when the site is built, and again by update-site.mjs after a file
// is changed: every file the page may need, with the SHA-256 of its bytes, and a version from
// them. A changed list is a changed worker, which the browser installs as a new version.
//  - A version is kept whole or not at all: a file that is missing on the server, or whose
//    bytes differ from the list (cut short by an interrupted upload, say), fails the install,
//    and the version kept before stays in force. The open pages are told why.
//  - A page runs wholly from the version it was loaded from: a new version waits until no
//    page of the old one is open, or until the one open page asks for it (on its title or
//    closing page, never in the middle of a measurement), and then the page loads again.
const site = /*PRECACHE*/{"program": "dev", "version": "dev", "files": {}}/*PRECACHE*/;
const kPrefix = 'newton-rings-';
const kCache = kPrefix + site.version;

// Why a file could not be kept.
class NotKept extends Error {
    constructor(file, problem) {
        super(`${file}: ${problem}`);
        this.file = file;
        this.problem = problem;  // 'missing', 'damaged', 'unavailable' (another answer), 'network'
    }
}

const base64 = (buffer) => btoa(String.fromCharCode(...new Uint8Array(buffer)));

// The server's answer for `file`, if its bytes are the listed ones. The browser's own cache may
// answer, once the server has said its copy is current (no-cache).
async function fetchChecked(file, expected) {
    let response;
    try {
        response = await fetch(new Request(file, { cache: 'no-cache' }));
    } catch {
        throw new NotKept(file, 'network');
    }
    if (response.status === 404 || response.status === 410) throw new NotKept(file, 'missing');
    if (response.status !== 200) throw new NotKept(file, 'unavailable');
    let bytes;
    try {
        bytes = await response.arrayBuffer();
    } catch {
        throw new NotKept(file, 'network');  // the connection broke off mid-file
    }
    if (base64(await crypto.subtle.digest('SHA-256', bytes)) !== expected) throw new NotKept(file, 'damaged');
    // A copy of its own: an answer that came by a redirect may not answer a page's load.
    return new Response(bytes, { status: 200, statusText: response.statusText, headers: kept(response.headers) });
}

// The headers a kept copy carries: the server's, but for those of the bytes as they were
// sent (the copy holds them decoded).
function kept(headers) {
    const copy = new Headers(headers);
    for (const name of ['Content-Encoding', 'Content-Length', 'Transfer-Encoding']) copy.delete(name);
    return copy;
}

// The pages that said they are going (closed or loading again): the browser may still count
// them for a moment.
const leaving = new Set();

// Every window of the site, the pages that show a document (a PDF) and those going aside.
async function programPages() {
    const windows = await self.clients.matchAll({ type: 'window', includeUncontrolled: true });
    return windows.filter((client) => !leaving.has(client.id)
        && !new URL(client.url).pathname.toLowerCase().endsWith('.pdf'));
}

async function tellPages(message) {
    for (const client of await programPages()) client.postMessage(message);
}

self.addEventListener('install', (event) => {
    event.waitUntil((async () => {
        // What an earlier, failed install of this same version left.
        await caches.delete(kCache);
        const cache = await caches.open(kCache);
        try {
            await Promise.all(Object.entries(site.files).map(async ([file, hash]) => {
                await cache.put(file, await fetchChecked(file, hash));
            }));
        } catch (error) {
            await caches.delete(kCache);
            await tellPages({
                kind: 'not-kept',
                file: error.file ?? null,
                problem: error.problem ?? 'unavailable',
                // Whether a version kept before stays in force.
                older: self.registration.active !== null,
            });
            throw error;
        }
    })());
});

self.addEventListener('activate', (event) => {
    event.waitUntil((async () => {
        const older = (await caches.keys()).filter((name) => name.startsWith(kPrefix) && name !== kCache);
        await Promise.all(older.map((name) => caches.delete(name)));
        // The first version a browser keeps takes the pages already open, which came from the
        // network as this version, so that they too work on without it. Later versions take
        // only the pages loaded after they are active.
        if (older.length === 0) await self.clients.claim();
    })());
});

// A page asks the waiting version to take over ('switch'): it does when that page is the only
// one of the site open; otherwise the page is told that others are open ('busy'). The pages
// say when they go ('leaving') and when they come back from the browser's back-forward cache
// ('back'); a tab closed without a word is looked for again for three seconds, unless the
// page that asked calls it off meanwhile ('stay': it has left its title page).
const stayed = new Set();
self.addEventListener('message', (event) => {
    const kind = event.data?.kind;
    const id = event.source?.id;
    if (kind === 'leaving' && id) leaving.add(id);
    else if (kind === 'back' && id) leaving.delete(id);
    else if (kind === 'stay' && id) stayed.add(id);
    if (kind !== 'switch') return;
    stayed.delete(id);
    event.waitUntil((async () => {
        for (let look = 0; look < 13; ++look) {
            if (look > 0) await new Promise((resolve) => setTimeout(resolve, 250));
            if (stayed.has(id)) return;
            if ((await programPages()).length <= 1) {
                await self.skipWaiting();
                return;
            }
        }
        event.source?.postMessage({ kind: 'busy' });
    })());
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
