// A static file server for the browser edition, without dependencies:
//   node web/serve.mjs <root-dir> <port>
// Binds 127.0.0.1 only; port 0 takes any free port. The first line on stdout is the address,
// exactly "http://127.0.0.1:<port>/". Serves GET and HEAD of files under the root, with the
// types the page needs (.wasm as application/wasm), the page's Content-Security-Policy, and
// no directory listings; "/" is index.html. An HTML page's stylesheets are announced in a Link
// preload header, so that the browser fetches them while it still reads the page.
import { createServer } from 'node:http';
import { open, stat } from 'node:fs/promises';
import { extname, join, resolve, sep } from 'node:path';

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

const [rootArg, portArg] = process.argv.slice(2);
if (rootArg === undefined || portArg === undefined || !/^\d+$/.test(portArg)) {
    console.error('usage: node web/serve.mjs <root-dir> <port>');
    process.exit(2);
}
const root = resolve(rootArg);
const rootStat = await stat(root).catch(() => null);
if (!rootStat?.isDirectory()) {
    console.error(`${root} is not a directory`);
    process.exit(2);
}

function send(response, status, text) {
    response.writeHead(status, {
        'Content-Type': 'text/plain; charset=utf-8',
        'Content-Security-Policy': contentSecurityPolicy,
        'X-Content-Type-Options': 'nosniff',
    });
    response.end(text);
}

// The file a request names, or null when it names nothing under the root.
function fileFor(url) {
    let path;
    try {
        path = decodeURIComponent(new URL(url, 'http://127.0.0.1').pathname);
    } catch {
        return null;
    }
    if (path.includes('\0')) return null;
    if (path.endsWith('/')) path += 'index.html';
    const file = resolve(join(root, path));
    return file.startsWith(root + sep) ? file : null;
}

// The Link header for an HTML page: a preload of each stylesheet it links to by a relative or
// root-relative address (never another origin), or null. Kept per file and modification time.
const stylesheetLinks = new Map();
async function linkHeader(handle, file, info) {
    const known = stylesheetLinks.get(file);
    if (known?.mtimeMs === info.mtimeMs && known.size === info.size) return known.value;
    const text = (await handle.readFile({ encoding: 'utf8' }));
    const hrefs = [];
    for (const [tag] of text.matchAll(/<link\b[^>]*>/gi)) {
        if (!/\brel\s*=\s*["']?stylesheet["'\s>]/i.test(tag)) continue;
        const href = /\bhref\s*=\s*"([^"<>]*)"/i.exec(tag)?.[1];
        if (href && !/^[a-z][a-z0-9+.-]*:|^\/\/|[\s,;]/i.test(href)) hrefs.push(`<${href}>; rel=preload; as=style`);
    }
    const value = hrefs.length > 0 ? hrefs.join(', ') : null;
    stylesheetLinks.set(file, { mtimeMs: info.mtimeMs, size: info.size, value });
    return value;
}

const server = createServer(async (request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
        response.setHeader('Allow', 'GET, HEAD');
        send(response, 405, 'Method not allowed\n');
        return;
    }
    const file = fileFor(request.url);
    if (file === null) {
        send(response, 404, 'Not found\n');
        return;
    }
    let handle;
    try {
        handle = await open(file, 'r');
        const info = await handle.stat();
        if (!info.isFile()) {
            send(response, 404, 'Not found\n');
            return;
        }
        const type = extname(file).toLowerCase();
        const link = type === '.html' ? await linkHeader(handle, file, info) : null;
        response.writeHead(200, {
            ...(link === null ? {} : { Link: link }),
            'Content-Type': types[type] ?? 'application/octet-stream',
            'Content-Length': info.size,
            'Content-Security-Policy': contentSecurityPolicy,
            'X-Content-Type-Options': 'nosniff',
            // The service worker keeps the offline copy; the server lets the browser check.
            'Cache-Control': 'no-cache',
        });
        if (request.method === 'HEAD') {
            response.end();
            return;
        }
        const stream = handle.createReadStream({ start: 0 });
        handle = undefined;  // the stream closes it
        stream.on('error', () => response.destroy());
        stream.pipe(response);
    } catch {
        if (!response.headersSent) send(response, 404, 'Not found\n');
        else response.destroy();
    } finally {
        await handle?.close();
    }
});

server.listen(Number(portArg), '127.0.0.1', () => {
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
