// The browser edition's benchmarks, in Debian's headless Chromium over the built site
// (build-web/site, served by web/serve.mjs on the loopback interface), at a device pixel
// ratio of 1. They measure and print; nothing here passes or fails on a figure.
//
//   node bench/web/run.mjs [--steps N] [--pairs N]
//
// 1. One micrometer step: the time from an ArrowUp or ArrowDown key event in the hundredths
//    field (its event time stamp) until the view's new pixels are on the canvas (putImageData
//    returned), and until the next animation frame begins; and the part of it spent in the
//    page's script and the module, from the first key listener on. Goal: median ≤ 1 ms. The
//    page is not cross-origin isolated, so the browser's clock has a resolution of 0.1 ms.
// 2. First frame of the title page against a bare HTML page with the same nine texts in the
//    same typeface and the same photograph and nothing else, each loaded in a fresh context (no cache, no service
//    worker), in one interleaved series (ABBA order): first contentful paint and the largest
//    contentful paint (the photograph). Goal: the page's median ≤ 1.1 × the bare page's.
// 3. What a first visit transfers: every response the page itself receives, body bytes as
//    they came over the network, until the service worker is ready; what the service worker
//    then fetches for its offline copy is listed apart. Twice: with the site's compressed
//    twins (.br, .gz), which the server sends to Chromium, and over a copy without them.
//    Goal: ≤ 400 KB.
import { cpSync, mkdtempSync, rmSync } from 'node:fs';
import { loadavg, tmpdir } from 'node:os';
import { join } from 'node:path';
import { beginWork, launchBrowser, openSite, site, startServer } from '../../web/tests/browser/harness.mjs';
import { bareSite } from './bare.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
    const i = args.indexOf(name);
    return i >= 0 ? Number(args[i + 1]) : fallback;
};
const kSteps = option('--steps', 400);
const kPairs = option('--pairs', 30);

const median = (xs) => {
    const s = [...xs].sort((a, b) => a - b);
    const m = s.length >> 1;
    return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2;
};
const quantile = (xs, q) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(q * xs.length))];
const ms = (x) => `${x.toFixed(3)} ms`;

// First contentful paint and largest contentful paint of a page loaded afresh.
async function firstFrame(browser, url) {
    const context = await browser.newContext({ viewport: { width: 800, height: 600 }, locale: 'ru-RU' });
    try {
        const page = await context.newPage();
        await page.goto(url, { waitUntil: 'load' });
        return await page.evaluate(() => new Promise((resolve) => {
            let fcp = null;
            let lcp = null;
            new PerformanceObserver((list) => {
                for (const entry of list.getEntries()) {
                    if (entry.name === 'first-contentful-paint') fcp = entry.startTime;
                }
            }).observe({ type: 'paint', buffered: true });
            new PerformanceObserver((list) => {
                for (const entry of list.getEntries()) lcp = entry.startTime;
            }).observe({ type: 'largest-contentful-paint', buffered: true });
            // Two frames and a moment later every paint of the load has been reported.
            requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(() => resolve({ fcp, lcp }), 200)));
        }));
    } finally {
        await context.close();
    }
}

async function stepBenchmark(browser, server) {
    const { context, page } = await openSite(browser, server, { seed: 1 });
    try {
        await page.evaluate(() => {
            const put = CanvasRenderingContext2D.prototype.putImageData;
            window.__steps = [];
            let key = null;
            let handler = null;
            window.addEventListener('keydown', (e) => {
                key = e.timeStamp;
                handler = performance.now();
            }, { capture: true });
            CanvasRenderingContext2D.prototype.putImageData = function (...a) {
                put.apply(this, a);
                if (key === null) return;
                const drawn = performance.now();
                const [at, started] = [key, handler];
                key = null;
                requestAnimationFrame((frame) => window.__steps.push([drawn - at, frame - at, drawn - started]));
            };
        });
        const c = await beginWork(page);
        await c.hundredths.focus();
        // Twenty steps first, not counted: the module's code and the page's script warm up.
        for (let i = 0; i < 20; ++i) await page.keyboard.press(i < 10 ? 'ArrowUp' : 'ArrowDown');
        await page.waitForTimeout(100);
        await page.evaluate(() => { window.__steps = []; });
        for (let i = 0; i < kSteps; ++i) {
            await page.keyboard.press(i < kSteps / 2 ? 'ArrowUp' : 'ArrowDown');
        }
        await page.waitForTimeout(200);
        const steps = await page.evaluate(() => window.__steps);
        const drawn = steps.map((s) => s[0]);
        const frame = steps.map((s) => s[1]);
        const script = steps.map((s) => s[2]);
        return { count: steps.length, drawn, frame, script };
    } finally {
        await context.close();
    }
}

async function bytesOfFirstVisit(browser, server) {
    const context = await browser.newContext({ viewport: { width: 800, height: 600 }, deviceScaleFactor: 1, locale: 'ru-RU' });
    const page = [];
    const worker = [];
    context.on('requestfinished', async (request) => {
        const sizes = await request.sizes().catch(() => null);
        const entry = { url: new URL(request.url()).pathname, body: sizes?.responseBodySize ?? 0, headers: sizes?.responseHeadersSize ?? 0 };
        (request.serviceWorker() ? worker : page).push(entry);
    });
    try {
        const tab = await context.newPage();
        await tab.goto(server.url, { waitUntil: 'load' });
        await tab.evaluate(() => navigator.serviceWorker?.ready);
        await tab.waitForTimeout(500);
        return { page, worker };
    } finally {
        await context.close();
    }
}

const server = await startServer();
const bareDir = bareSite();
const bare = await startServer(bareDir);
// The site without its compressed twins: what a server that does not send them transfers.
const plainDir = mkdtempSync(join(tmpdir(), 'newton-plain-'));
cpSync(site, plainDir, { recursive: true, filter: (path) => !/\.(br|gz)$/.test(path) });
const plain = await startServer(plainDir);
const browser = await launchBrowser();
try {
    const load = () => loadavg().map((x) => x.toFixed(2)).join(' ');
    console.log(`Chromium ${browser.version()}, site ${site}`);
    console.log(`load average at the start: ${load()}`);

    const steps = kSteps > 0 ? await stepBenchmark(browser, server) : null;
    if (steps) console.log(`\n1. One micrometer step, key to pixels (${steps.count} steps, ArrowUp and ArrowDown):`);
    if (steps) console.log(`   script and module: median ${ms(median(steps.script))}, 90th percentile ${ms(quantile(steps.script, 0.9))} (from the page's first key listener)`);
    if (steps) console.log(`   on the canvas:     median ${ms(median(steps.drawn))}, 90th percentile ${ms(quantile(steps.drawn, 0.9))}, max ${ms(Math.max(...steps.drawn))}`);
    if (steps) console.log(`   next frame begins: median ${ms(median(steps.frame))}, 90th percentile ${ms(quantile(steps.frame, 0.9))}`);

    const runs = { page: [], bare: [] };
    // One load of each first, not counted: the browser's own start-up work falls there.
    if (kPairs > 0) for (const url of [server.url, bare.url]) await firstFrame(browser, url);
    for (let i = 0; i < kPairs; ++i) {
        const order = i % 2 ? ['bare', 'page'] : ['page', 'bare'];
        for (const which of order) {
            runs[which].push(await firstFrame(browser, which === 'page' ? server.url : bare.url));
        }
    }
    const values = (which, key) => runs[which].map((r) => r[key]).filter((x) => x != null);
    const fig = (which, key) => median(values(which, key));
    const spread = (which, key) => `quartiles ${quantile(values(which, key), 0.25).toFixed(0)}–${quantile(values(which, key), 0.75).toFixed(0)}`;
    if (kPairs > 0) console.log(`\n2. First frame of the title page, ${kPairs} interleaved pairs, fresh contexts (medians):`);
    for (const [key, label] of kPairs > 0 ? [['fcp', 'first contentful paint'], ['lcp', 'largest contentful paint (photograph)']] : []) {
        const p = fig('page', key);
        const b = fig('bare', key);
        console.log(`   ${label}: page ${ms(p)} (${spread('page', key)}), bare ${ms(b)} (${spread('bare', key)}), ratio ${(p / b).toFixed(2)}×`);
    }

    const sum = (list, key) => list.reduce((n, e) => n + e[key], 0);
    const visits = { compressed: await bytesOfFirstVisit(browser, server), plain: await bytesOfFirstVisit(browser, plain) };
    for (const [which, { page, worker }] of Object.entries(visits)) {
        console.log(`\n3. A first visit at 1×, ${which === 'compressed' ? 'with the compressed twins' : 'without compression'}: ` +
            `${page.length} responses to the page, ${sum(page, 'body')} bytes of bodies ` +
            `(${(sum(page, 'body') / 1024).toFixed(1)} KiB; with headers ${sum(page, 'body') + sum(page, 'headers')} bytes):`);
        for (const e of [...page].sort((a, b) => b.body - a.body)) console.log(`   ${String(e.body).padStart(8)}  ${e.url}`);
        console.log(`   then the service worker's offline copy: ${worker.length} responses, ${sum(worker, 'body')} bytes of bodies ` +
            `(with headers ${sum(worker, 'body') + sum(worker, 'headers')})`);
    }
    console.log(`\nload average at the end: ${load()}`);
} finally {
    await browser.close();
    await bare.close();
    await plain.close();
    await server.close();
    rmSync(bareDir, { recursive: true, force: true });
    rmSync(plainDir, { recursive: true, force: true });
}
