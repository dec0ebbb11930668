// web/serve.mjs as a server one can leave running, over a folder of its own: it serves only
// regular files inside the folder, closes a file when its client goes away, answers a
// browser's check with 304, sends the compressed twins by Accept-Encoding, refuses a bad port
// with its usage line and closes idle connections. Node's own modules only (no npm packages).
//   node --test web/tests/server/
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdirSync, mkdtempSync, readdirSync, readlinkSync, rmSync, symlinkSync, utimesSync, writeFileSync } from 'node:fs';
import { request as httpRequest } from 'node:http';
import { connect } from 'node:net';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { createInterface } from 'node:readline';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, brotliDecompressSync, gunzipSync, gzipSync } from 'node:zlib';

const serveScript = resolve(dirname(fileURLToPath(import.meta.url)), '../../serve.mjs');

// web/serve.mjs over `dir` on a free port: { url, port, pid, stderr(), close() }.
async function startServer(dir) {
    const child = spawn(process.execPath, [serveScript, dir, '0'], { stdio: ['ignore', 'pipe', 'pipe'] });
    let stderr = '';
    child.stderr.setEncoding('utf8').on('data', (text) => { stderr += text; });
    const url = await new Promise((resolveUrl, reject) => {
        child.once('exit', (code) => reject(new Error(`web/serve.mjs exited with ${code}: ${stderr}`)));
        createInterface({ input: child.stdout }).once('line', resolveUrl);
    });
    assert.match(url, /^http:\/\/127\.0\.0\.1:\d+\/$/);
    return {
        url,
        port: Number(new URL(url).port),
        pid: child.pid,
        stderr: () => stderr,
        close: () => new Promise((done) => {
            if (child.exitCode !== null) return done();
            child.once('exit', () => done());
            child.kill('SIGTERM');
        }),
    };
}

// One request with exactly these headers (no decoding): { status, headers, body }.
function get(server, path, headers = {}, method = 'GET') {
    return new Promise((resolveAnswer, reject) => {
        const request = httpRequest({ host: '127.0.0.1', port: server.port, path, method, headers, agent: false }, (response) => {
            const chunks = [];
            response.on('data', (chunk) => chunks.push(chunk));
            response.on('end', () => resolveAnswer({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
        });
        request.on('error', reject);
        request.end();
    });
}

// The files the server process holds open under `dir`, by /proc (Linux).
function openFilesUnder(pid, dir) {
    return readdirSync(`/proc/${pid}/fd`).map((fd) => {
        try {
            return readlinkSync(`/proc/${pid}/fd/${fd}`);
        } catch {
            return '';
        }
    }).filter((target) => target.startsWith(dir));
}

const until = async (condition, ms) => {
    const end = Date.now() + ms;
    while (!condition() && Date.now() < end) await new Promise((r) => setTimeout(r, 25));
    return condition();
};

const dir = mkdtempSync(join(tmpdir(), 'newton-serve-'));
const outside = mkdtempSync(join(tmpdir(), 'newton-outside-'));
const script = 'export const answer = 42;\n'.repeat(200);
const big = Buffer.alloc(16 << 20, 'x');
let server;
before(async () => {
    writeFileSync(join(outside, 'secret.txt'), 'not to be served\n');
    mkdirSync(join(dir, 'sub'));
    writeFileSync(join(dir, 'index.html'), '<!DOCTYPE html><link rel="stylesheet" href="style.css"><p>page</p>\n');
    writeFileSync(join(dir, 'sub', 'index.html'), '<p>sub</p>\n');
    writeFileSync(join(dir, 'styled.html'), '<!DOCTYPE html><style>p { color: red }</style><style>b { margin: 0 }</style><p>page</p>\n');
    writeFileSync(join(dir, 'preloads.html'), '<!DOCTYPE html>'
        + '<link rel="preload" as="image" href="a.jpg" imagesrcset="a.jpg 480w, a@2x.jpg 960w" imagesizes="(max-width: 799px) 328px, 480px" fetchpriority="high">'
        + '<link rel="preload" as="font" type="font/woff2" href="/fonts/f.woff2" crossorigin>'
        + '<link rel="preload" as="image" href="https://elsewhere.example/x.jpg">'
        + '<link rel="preload" as="image" href="//elsewhere.example/y.jpg">'
        + '<link rel="icon" href="icon.svg"><link rel="stylesheet" href="s.css"><p>page</p>\n');
    writeFileSync(join(dir, 'plain.txt'), 'plain\n');
    writeFileSync(join(dir, 'empty.txt'), '');
    writeFileSync(join(dir, 'app.js'), script);
    writeFileSync(join(dir, 'app.js.br'), brotliCompressSync(script));
    writeFileSync(join(dir, 'app.js.gz'), gzipSync(script));
    writeFileSync(join(dir, 'only-gz.css'), 'p { color: red }\n'.repeat(50));
    writeFileSync(join(dir, 'only-gz.css.gz'), gzipSync('p { color: red }\n'.repeat(50)));
    writeFileSync(join(dir, 'big.bin'), big);
    symlinkSync(join(dir, 'plain.txt'), join(dir, 'link-inside.txt'));
    symlinkSync(join(outside, 'secret.txt'), join(dir, 'link-outside.txt'));
    symlinkSync('/etc/passwd', join(dir, 'passwd'));
    symlinkSync(outside, join(dir, 'folder-outside'));
    symlinkSync('/dev/zero', join(dir, 'zero'));
    assert.equal(spawnSync('mkfifo', [join(dir, 'pipe')]).status, 0, 'mkfifo');
    server = await startServer(dir);
});
after(async () => {
    await server?.close();
    rmSync(dir, { recursive: true, force: true });
    rmSync(outside, { recursive: true, force: true });
});

describe('web/serve.mjs', { concurrency: true }, () => {
    test('serves only regular files whose real path lies inside the folder', async () => {
        const cases = [
            ['/', 200, '<!DOCTYPE html>'],
            ['/sub/', 200, '<p>sub</p>'],
            ['/plain.txt', 200, 'plain'],
            ['/empty.txt', 200, ''],
            ['/link-inside.txt', 200, 'plain'],  // a link that stays inside
            ['/link-outside.txt', 404],
            ['/passwd', 404],
            ['/folder-outside/secret.txt', 404],
            ['/zero', 404],  // a device, through a link
            ['/pipe', 404],
            ['/sub', 404],  // a folder
            ['/missing.txt', 404],
            ['/../' + outside.split('/').pop() + '/secret.txt', 404],
            ['/%2e%2e/etc/passwd', 404],
            ['/plain.txt%00', 404],
            ['/%', 404],
        ];
        for (const [path, status, text] of cases) {
            const answer = await get(server, path);
            assert.equal(answer.status, status, path);
            if (text !== undefined) assert.ok(answer.body.toString().startsWith(text), path);
            if (status === 404) assert.doesNotMatch(answer.body.toString(), /not to be served|root:/, path);
        }
        assert.equal((await get(server, '/plain.txt', {}, 'POST')).status, 405);
    });

    test('requests for a named pipe block nothing', async () => {
        const answers = await Promise.all(Array.from({ length: 8 }, () => get(server, '/pipe')));
        assert.deepEqual(answers.map((a) => a.status), Array(8).fill(404));
        const started = Date.now();
        assert.equal((await get(server, '/plain.txt')).status, 200);
        assert.ok(Date.now() - started < 5000, 'a later request is answered');
    });

    test('a client that goes away mid-download releases the file, with no warning', async () => {
        const resets = Array.from({ length: 40 }, () => new Promise((done) => {
            const socket = connect(server.port, '127.0.0.1', () => {
                socket.write('GET /big.bin HTTP/1.1\r\nHost: x\r\n\r\n');
            });
            socket.once('data', () => {
                socket.resetAndDestroy();
                done();
            });
            socket.on('error', () => done());
        }));
        await Promise.all(resets);
        // Only big.bin counts: the other tests run alongside and may hold their own files.
        const bigOpen = () => openFilesUnder(server.pid, dir).filter((f) => f === join(dir, 'big.bin'));
        const released = await until(() => bigOpen().length === 0, 5000);
        assert.ok(released, `still open: ${bigOpen().length} times big.bin`);
        assert.doesNotMatch(server.stderr(), /Warning|DEP0137/);
        // and a whole download still comes whole
        const whole = await get(server, '/big.bin');
        assert.equal(whole.body.length, big.length);
    });

    test('ETag and Last-Modified, and 304 for a copy the browser already holds', async () => {
        const first = await get(server, '/plain.txt');
        const { etag } = first.headers;
        const modified = first.headers['last-modified'];
        assert.match(etag, /^"[0-9a-f]+-[0-9a-f]+"$/);
        assert.equal(new Date(modified).toUTCString(), modified);
        const earlier = new Date(Date.parse(modified) - 1000).toUTCString();
        const cases = [
            [{ 'If-None-Match': etag }, 304],
            [{ 'If-None-Match': `W/${etag}` }, 304],
            [{ 'If-None-Match': `"other", ${etag}` }, 304],
            [{ 'If-None-Match': '*' }, 304],
            [{ 'If-None-Match': '"other"' }, 200],
            [{ 'If-Modified-Since': modified }, 304],
            [{ 'If-Modified-Since': new Date().toUTCString() }, 304],
            [{ 'If-Modified-Since': earlier }, 200],
            [{ 'If-Modified-Since': 'not a date' }, 200],
            // If-None-Match decides when both are sent.
            [{ 'If-None-Match': '"other"', 'If-Modified-Since': modified }, 200],
        ];
        for (const [headers, status] of cases) {
            for (const method of ['GET', 'HEAD']) {
                const answer = await get(server, '/plain.txt', headers, method);
                assert.equal(answer.status, status, `${method} ${JSON.stringify(headers)}`);
                assert.equal(answer.headers.etag, etag);
                assert.equal(answer.body.length, status === 200 && method === 'GET' ? 6 : 0);
            }
        }
        // A changed file is a new copy.
        writeFileSync(join(dir, 'changing.txt'), 'one\n');
        utimesSync(join(dir, 'changing.txt'), 1_700_000_000, 1_700_000_000);
        const before = await get(server, '/changing.txt');
        writeFileSync(join(dir, 'changing.txt'), 'two\n');
        const afterChange = await get(server, '/changing.txt', { 'If-None-Match': before.headers.etag, 'If-Modified-Since': before.headers['last-modified'] });
        assert.equal(afterChange.status, 200);
        assert.equal(afterChange.body.toString(), 'two\n');
        assert.notEqual(afterChange.headers.etag, before.headers.etag);
    });

    test('the compressed twins by Accept-Encoding, each with its own ETag', async () => {
        const cases = [
            ['/app.js', undefined, null],
            ['/app.js', 'gzip, deflate, br', 'br'],
            ['/app.js', 'br', 'br'],
            ['/app.js', 'gzip', 'gzip'],
            ['/app.js', 'gzip;q=1, br;q=0', 'gzip'],
            ['/app.js', 'br;q=0, gzip;q=0', null],
            ['/app.js', 'identity', null],
            ['/app.js', '*', 'br'],
            ['/app.js', 'br;q=0, *', 'gzip'],
            ['/app.js', 'BR', 'br'],
            ['/only-gz.css', 'gzip, br', 'gzip'],
            ['/only-gz.css', 'br', null],
        ];
        const etags = new Map();
        for (const [path, accept, coding] of cases) {
            const headers = accept === undefined ? {} : { 'Accept-Encoding': accept };
            const answer = await get(server, path, headers);
            const what = `${path} with ${accept}`;
            assert.equal(answer.status, 200, what);
            assert.equal(answer.headers['content-encoding'], coding ?? undefined, what);
            assert.equal(answer.headers.vary, 'Accept-Encoding', what);
            assert.equal(answer.headers['content-type'], path.endsWith('.js') ? 'text/javascript; charset=utf-8' : 'text/css; charset=utf-8', what);
            assert.equal(Number(answer.headers['content-length']), answer.body.length, what);
            const text = { br: brotliDecompressSync, gzip: gunzipSync }[coding]?.(answer.body) ?? answer.body;
            assert.equal(text.toString(), path === '/app.js' ? script : 'p { color: red }\n'.repeat(50), what);
            const key = `${path} ${coding}`;
            if (etags.has(key)) assert.equal(answer.headers.etag, etags.get(key), what);
            etags.set(key, answer.headers.etag);
            // The browser's check of this encoding's copy.
            const check = await get(server, path, { ...headers, 'If-None-Match': answer.headers.etag });
            assert.equal(check.status, 304, what);
            assert.equal(check.headers.vary, 'Accept-Encoding', what);
        }
        assert.equal(new Set(etags.values()).size, etags.size, 'one ETag per encoding');
        // A copy in one encoding is not taken for another.
        const br = await get(server, '/app.js', { 'Accept-Encoding': 'br' });
        assert.equal((await get(server, '/app.js', { 'Accept-Encoding': 'gzip', 'If-None-Match': br.headers.etag })).status, 200);
        // A file without twins does not vary.
        assert.equal((await get(server, '/plain.txt', { 'Accept-Encoding': 'br' })).headers.vary, undefined);
        const head = await get(server, '/app.js', { 'Accept-Encoding': 'br' }, 'HEAD');
        assert.equal(head.headers['content-length'], br.headers['content-length']);
        assert.equal(head.body.length, 0);
    });

    test('a page\'s own style elements are allowed by their hashes, and nothing else is', async () => {
        const hash = (css) => `'sha256-${createHash('sha256').update(css).digest('base64')}'`;
        const styleSrc = async (path) => /style-src [^;]*/.exec((await get(server, path)).headers['content-security-policy'])?.[0];
        assert.equal(await styleSrc('/styled.html'), `style-src 'self' ${hash('p { color: red }')} ${hash('b { margin: 0 }')}`);
        assert.equal(await styleSrc('/'), "style-src 'self'");
        assert.equal(await styleSrc('/plain.txt'), "style-src 'self'");
    });

    test('a page\'s stylesheets and preloads of its own origin are announced in a Link header', async () => {
        const link = async (path) => (await get(server, path)).headers.link;
        assert.equal(await link('/preloads.html'), [
            '<a.jpg>; rel=preload; as="image"; imagesrcset="a.jpg 480w, a@2x.jpg 960w"; imagesizes="(max-width: 799px) 328px, 480px"; fetchpriority="high"; media="(pointer: fine)"',
            '</fonts/f.woff2>; rel=preload; as="font"; type="font/woff2"; crossorigin',
            '<s.css>; rel=preload; as=style',
        ].join(', '));
        assert.equal(await link('/'), '<style.css>; rel=preload; as=style');
        assert.equal(await link('/styled.html'), undefined);
        assert.equal(await link('/plain.txt'), undefined);
    });

    test('a bad port or folder gets the usage line, and no stack trace', () => {
        for (const args of [[dir, '99999'], [dir, '65536'], [dir, '-1'], [dir, 'http'], [dir, ''], [dir], [], [dir, '8080', 'more'],
            [join(dir, 'missing'), '0'], [join(dir, 'plain.txt'), '0']]) {
            const run = spawnSync(process.execPath, [serveScript, ...args], { encoding: 'utf8', timeout: 10_000 });
            assert.equal(run.status, 2, args.join(' '));
            assert.match(run.stderr, /^usage: node web\/serve\.mjs <root-dir> <port>/m, args.join(' '));
            assert.doesNotMatch(run.stderr, /^\s+at /m, args.join(' '));
            assert.equal(run.stdout, '');
        }
    });

    test('a port in use is said in one line', async () => {
        const run = spawnSync(process.execPath, [serveScript, dir, String(server.port)], { encoding: 'utf8', timeout: 10_000 });
        assert.equal(run.status, 1);
        assert.match(run.stderr, /EADDRINUSE/);
        assert.doesNotMatch(run.stderr, /^\s+at /m);
    });

    test('a connection that neither reads nor sends is closed after 30 s', async () => {
        // Silent from the start, and silent after half a request.
        const closedAfter = (first) => new Promise((done, reject) => {
            const started = Date.now();
            const socket = connect(server.port, '127.0.0.1', () => {
                if (first) socket.write(first);
            });
            socket.on('error', () => {});
            socket.on('close', () => done((Date.now() - started) / 1000));
            setTimeout(() => reject(new Error('still open after 40 s')), 40_000).unref();
        });
        const [silent, halfway] = await Promise.all([closedAfter(null), closedAfter('GET /plain.txt HTTP/1.1\r\nHost: x\r\n')]);
        for (const seconds of [silent, halfway]) {
            assert.ok(seconds >= 29 && seconds < 36, `closed after ${seconds} s`);
        }
    });
});
