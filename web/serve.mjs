// A static file server for the browser edition, without dependencies:
//   node web/serve.mjs <root-dir> <port>
// Binds 127.0.0.1 only; port 0 takes any free port. The first line on stdout is the address,
// exactly "http://127.0.0.1:<port>/". Serves GET and HEAD of the regular files whose real path
// lies inside the root (no symbolic link out of it, no pipe, no device, no directory listing),
// with the types the page needs (.wasm as application/wasm) and the page's
// Content-Security-Policy; "/" is index.html. A file's compressed twin beside it (name.br,
// name.gz, written when the site is built) is sent instead when the browser accepts that
// encoding. Every answer carries an ETag and Last-Modified, and a browser's check of a copy it
// holds is answered 304. An HTML page's stylesheets and preloads are announced in a Link
// header, so that the browser fetches them while it still reads the page, and its own style
// elements are allowed by their hashes in the policy it is sent with. A connection that
// neither reads nor sends for 30 s is closed.
import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { constants } from 'node:fs';
import { open, realpath, stat } from 'node:fs/promises';
import { extname, join, sep } from 'node:path';
import { pipeline } from 'node:stream';

const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.wasm': 'application/wasm',
    '.json': 'application/json; charset=utf-8',
    '.webmanifest': 'application/manifest+json; charset=utf-8',
    '.jpg': 'image/jpeg',
    '.png': 'image/png',
    '.svg': 'image/svg+xml',
    '.woff2': 'font/woff2',
    '.ttf': 'font/ttf',
    '.pdf': 'application/pdf',
    '.txt': 'text/plain; charset=utf-8',
    '.ico': 'image/x-icon',
};

// The compressed twins, in the order they are preferred: [content coding, file suffix].
const twins = [['br', '.br'], ['gzip', '.gz']];

const kIdleMs = 30_000;

export const contentSecurityPolicy = [
    "default-src 'self'",
    "script-src 'self' 'wasm-unsafe-eval'",
    "style-src 'self'",
    "img-src 'self'",
    "font-src 'self'",
    "connect-src 'self'",
    "manifest-src 'self'",
    "worker-src 'self'",
    "object-src 'none'",
    "base-uri 'none'",
    "form-action 'none'",
    "frame-ancestors 'none'",
].join('; ');

const usage = 'usage: node web/serve.mjs <root-dir> <port>   (port: 0 to 65535, 0 for any free one)';
const [rootArg, portArg, ...extra] = process.argv.slice(2);
const port = /^\d{1,5}$/.test(portArg ?? '') ? Number(portArg) : NaN;
if (rootArg === undefined || extra.length > 0 || !(port <= 65535)) {
    console.error(usage);
    process.exit(2);
}
const root = await realpath(rootArg).catch(() => null);
if (root === null || !(await stat(root)).isDirectory()) {
    console.error(`${rootArg} is not a directory`);
    console.error(usage);
    process.exit(2);
}
const inside = root.endsWith(sep) ? root : root + sep;

function send(response, status, text, headers = {}) {
    response.writeHead(status, {
        ...headers,
        'Content-Type': 'text/plain; charset=utf-8',
        'Content-Security-Policy': contentSecurityPolicy,
        'X-Content-Type-Options': 'nosniff',
    });
    response.end(text);
}

// The path a request names under the root ("/" and folders as their index.html), or null.
function pathFor(url) {
    let path;
    try {
        path = decodeURIComponent(new URL(url, 'http://127.0.0.1').pathname);
    } catch {
        return null;
    }
    if (path.includes('\0')) return null;
    return path.endsWith('/') ? path + 'index.html' : path;
}

// The regular file at `path` under the root, as { real, info }, or null: a name that leads out
// of the root (by "..", or by a symbolic link anywhere on the way), a folder, a pipe or a device
// is not served. A pipe is never opened, so no request waits for a writer.
async function regularFile(path) {
    const real = await realpath(join(root, path)).catch(() => null);
    if (real === null || !real.startsWith(inside)) return null;
    const info = await stat(real).catch(() => null);
    return info?.isFile() ? { real, info } : null;
}

// Opens a file regularFile() found, or returns null if it has been replaced since by anything
// but that same file. O_NONBLOCK: should the name have become a pipe, opening it does not wait.
async function openFile(file) {
    const flags = constants.O_RDONLY | (constants.O_NONBLOCK ?? 0) | (constants.O_NOFOLLOW ?? 0);
    const handle = await open(file.real, flags).catch(() => null);
    if (handle === null) return null;
    const info = await handle.stat().catch(() => null);
    if (info?.isFile() && info.ino === file.info.ino && info.dev === file.info.dev) {
        return { handle, info };
    }
    await handle.close();
    return null;
}

// The content codings an Accept-Encoding header allows ("br;q=0" forbids br; "*" allows any
// not named).
function acceptedCodings(header) {
    const allowed = new Set();
    const refused = new Set();
    let any = false;
    for (const part of (header ?? '').split(',')) {
        const [name, ...params] = part.trim().toLowerCase().split(';');
        if (!name) continue;
        const q = params.map((p) => /^\s*q\s*=\s*([0-9.]+)\s*$/.exec(p)?.[1]).find((v) => v !== undefined);
        const ok = q === undefined || Number(q) > 0;
        if (name === '*') any = ok;
        else (ok ? allowed : refused).add(name);
    }
    return (coding) => allowed.has(coding) || (any && !refused.has(coding));
}

const etagOf = (info, coding) =>
    `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}${coding ? '-' + coding : ''}"`;

// Whether the browser's copy, named by If-None-Match (or, without it, dated by
// If-Modified-Since), is the one that would be sent.
function unchanged(request, etag, info) {
    const tags = request.headers['if-none-match'];
    if (tags !== undefined) {
        return tags.trim() === '*' || tags.split(',').some((tag) => tag.trim().replace(/^W\//, '') === etag);
    }
    const since = Date.parse(request.headers['if-modified-since'] ?? '');
    return !Number.isNaN(since) && Math.floor(info.mtimeMs / 1000) * 1000 <= since;
}

// A link element's attributes, by lower-case name (a bare attribute has the value "").
function linkAttributes(tag) {
    const attributes = new Map();
    for (const [, name, quoted, single, bare] of tag.slice(5).matchAll(/([a-z-]+)(?:\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s"'>]+)))?/gi)) {
        attributes.set(name.toLowerCase(), quoted ?? single ?? bare ?? '');
    }
    return attributes;
}

// What an HTML page's answer says besides the file: the Link header, a preload of each
// stylesheet it links to and each preload it names (its photograph: a preload the browser
// reads in the page waits for the page's Content-Security-Policy element, one in the header
// does not), by a relative or root-relative address (never another origin), or null; and
// the Content-Security-Policy, the site's with the hash of each of the page's own style
// elements added to style-src, as the page's own policy (its meta tag) allows them. Kept
// per file and modification time.
const pageHeaders = new Map();
async function htmlHeaders(file) {
    const known = pageHeaders.get(file.real);
    if (known?.mtimeMs === file.info.mtimeMs && known.size === file.info.size) return known.value;
    const opened = await openFile(file);
    if (opened === null) return { link: null, policy: contentSecurityPolicy };
    let text;
    try {
        text = await opened.handle.readFile({ encoding: 'utf8' });
    } finally {
        await opened.handle.close();
    }
    const hrefs = [];
    for (const [tag] of text.matchAll(/<link\b[^>]*>/gi)) {
        const attributes = linkAttributes(tag);
        const rel = attributes.get('rel')?.toLowerCase();
        const href = attributes.get('href');
        if ((rel !== 'stylesheet' && rel !== 'preload') || !href || /^[a-z][a-z0-9+.-]*:|^\/\/|[\s,;<>"]/i.test(href)) continue;
        if (rel === 'stylesheet') {
            hrefs.push(`<${href}>; rel=preload; as=style`);
            continue;
        }
        // A preload as the page has it, so that the page's own element finds it fetched.
        let entry = `<${href}>; rel=preload`;
        for (const name of ['as', 'type', 'imagesrcset', 'imagesizes', 'fetchpriority']) {
            const value = attributes.get(name);
            if (value !== undefined && !/["\\]/.test(value)) entry += `; ${name}="${value}"`;
        }
        // A phone's browser chooses the picture by the page's own viewport, which it knows
        // only from the page: the header's preload is for the pointer of a desktop's, whose
        // viewport is the window, so that a phone does not fetch a second, wrong picture.
        if (attributes.has('imagesizes')) entry += '; media="(pointer: fine)"';
        if (attributes.has('crossorigin')) {
            entry += attributes.get('crossorigin') === 'use-credentials' ? '; crossorigin="use-credentials"' : '; crossorigin';
        }
        hrefs.push(entry);
    }
    const hashes = [...text.matchAll(/<style>([^<]*)<\/style>/g)]
        .map(([, css]) => ` 'sha256-${createHash('sha256').update(css, 'utf8').digest('base64')}'`);
    const value = {
        link: hrefs.length > 0 ? hrefs.join(', ') : null,
        policy: contentSecurityPolicy.replace("style-src 'self'", `style-src 'self'${hashes.join('')}`),
    };
    pageHeaders.set(file.real, { mtimeMs: file.info.mtimeMs, size: file.info.size, value });
    return value;
}

async function answer(request, response) {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
        send(response, 405, 'Method not allowed\n', { Allow: 'GET, HEAD' });
        return;
    }
    const path = pathFor(request.url);
    const file = path === null ? null : await regularFile(path);
    if (file === null) {
        send(response, 404, 'Not found\n');
        return;
    }
    // The twin sent instead, if the browser takes its coding; any twin makes the answer vary.
    const accepts = acceptedCodings(request.headers['accept-encoding']);
    let chosen = null;
    let varies = false;
    for (const [coding, suffix] of twins) {
        const twin = await regularFile(path + suffix);
        if (twin === null) continue;
        varies = true;
        if (chosen === null && accepts(coding)) chosen = { ...twin, coding };
    }
    const sent = chosen ?? file;
    const etag = etagOf(sent.info, chosen?.coding);
    const type = extname(file.real).toLowerCase();
    const page = type === '.html' ? await htmlHeaders(file) : null;
    const headers = {
        'Content-Type': types[type] ?? 'application/octet-stream',
        'Content-Security-Policy': page?.policy ?? contentSecurityPolicy,
        'X-Content-Type-Options': 'nosniff',
        // The service worker keeps the offline copy; the server lets the browser check.
        'Cache-Control': 'no-cache',
        ETag: etag,
        'Last-Modified': new Date(sent.info.mtimeMs).toUTCString(),
        ...(varies ? { Vary: 'Accept-Encoding' } : {}),
    };
    if (unchanged(request, etag, sent.info)) {
        response.writeHead(304, headers);
        response.end();
        return;
    }
    if (page?.link) headers.Link = page.link;
    if (chosen !== null) headers['Content-Encoding'] = chosen.coding;
    if (request.method === 'HEAD') {
        response.writeHead(200, { ...headers, 'Content-Length': sent.info.size });
        response.end();
        return;
    }
    const opened = await openFile(sent);
    if (opened === null) {
        send(response, 404, 'Not found\n');
        return;
    }
    response.writeHead(200, { ...headers, 'Content-Length': opened.info.size });
    if (opened.info.size === 0) {
        await opened.handle.close();
        response.end();
        return;
    }
    // pipeline, unlike pipe, destroys the file's stream, which closes the file, when the
    // client goes away. No more is read than the length sent, should the file grow.
    pipeline(opened.handle.createReadStream({ start: 0, end: opened.info.size - 1 }), response, () => {});
}

const server = createServer((request, response) => {
    answer(request, response).catch(() => {
        if (!response.headersSent) send(response, 500, 'Internal error\n');
        else response.destroy();
    });
});
// A connection that neither reads nor sends for this long is closed (a stalled download
// included: its file is closed with it).
server.setTimeout(kIdleMs);

server.listen(port, '127.0.0.1', () => {
    console.log(`http://127.0.0.1:${server.address().port}/`);
});
server.on('error', (error) => {
    console.error(error.message);
    process.exit(1);
});
for (const signal of ['SIGINT', 'SIGTERM']) {
    process.on(signal, () => {
        server.close(() => process.exit(0));
        server.closeAllConnections();
    });
}
