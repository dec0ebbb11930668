// A page that never strands a student: every way the program can fail to start says so in
// plain Russian, with no developer's text, and (where loading again can help) offers to load
// it afresh; a click on the menu made while the program loads is carried out once it is
// ready; and leaving with readings but no result asks first.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { beginWork, controls, sharedSite, site, turnTo, worked } from './harness.mjs';

const open = sharedSite();
const wasm = readFileSync(join(site, 'newton-rings.wasm'));

// What the student reads when the program did not start.
async function failure(page) {
    const shown = page.locator('#loadFailure');
    await shown.waitFor();
    return { reason: await page.locator('body').getAttribute('data-failed'), text: await shown.innerText() };
}

const developerWords = /Aborted|ASSERTIONS|CompileError|WebAssembly\.instantiate|TypeError|undefined|\.js\b/;

const failures = [
    {
        name: 'a damaged .wasm (cut short, as an interrupted upload leaves it)',
        reason: 'damaged',
        retry: true,
        before: (context) => context.route('**/newton-rings.wasm', (route) =>
            route.fulfill({ status: 200, contentType: 'application/wasm', body: wasm.subarray(0, 50_000) })),
    },
    {
        name: 'a missing newton-rings.js',
        reason: 'damaged',
        retry: true,
        before: (context) => context.route('**/newton-rings.js', (route) => route.fulfill({ status: 404, body: '' })),
    },
    {
        name: 'a missing start.js',
        reason: 'damaged',
        retry: true,
        before: (context) => context.route('**/start.js', (route) => route.fulfill({ status: 404, body: '' })),
    },
    {
        name: 'a browser without WebAssembly',
        reason: 'webassembly',
        retry: false,
        before: (context) => context.addInitScript(() => { delete globalThis.WebAssembly; }),
    },
];

for (const { name, reason, retry, before } of failures) {
    test(`${name}: a plain message, ${retry ? 'with' : 'without'} loading again`, async () => {
        const { context, page } = await open({ seed: 1, before });
        try {
            const seen = await failure(page);
            assert.equal(seen.reason, reason);
            assert.match(seen.text, /[А-Яа-яЁё]{4,}/);
            assert.doesNotMatch(seen.text, developerWords);
            assert.equal(await page.getByRole('button', { name: 'Загрузить снова', exact: true }).isVisible(), retry);
            assert.equal(await page.locator('#Form1').isVisible(), false);
        } finally {
            await context.close();
        }
    });
}

test('loading again after a damaged download starts the program', async () => {
    let damaged = true;
    const { context, page } = await open({
        seed: 1,
        before: (ctx) => ctx.route('**/newton-rings.wasm', (route) => (damaged
            ? route.fulfill({ status: 200, contentType: 'application/wasm', body: wasm.subarray(0, 50_000) })
            : route.continue())),
    });
    try {
        await failure(page);
        damaged = false;
        await page.getByRole('button', { name: 'Загрузить снова', exact: true }).click();
        await page.locator('body[data-ready=true]').waitFor();
        await beginWork(page);
    } finally {
        await context.close();
    }
});

test('the page opened from a file says to open it from a web server', async () => {
    const { context, page } = await open({ seed: 1 });
    try {
        await page.goto(`file://${join(site, 'index.html')}`);
        const seen = await failure(page);
        assert.equal(seen.reason, 'file');
        assert.doesNotMatch(seen.text, developerWords);
        assert.equal(await page.getByRole('button', { name: 'Загрузить снова', exact: true }).isVisible(), false);
    } finally {
        await context.close();
    }
});

// The title page's first frame asks for the page, its photograph (one file, the one drawn for
// the screen), the bold face and boot.js, and for nothing of the program's: its scripts, its
// module, the page's icon, the regular face, the emblem and the work page's pictures come once
// the photograph is drawn, the pictures before the student goes to the work page.
const firstFrames = [
    { name: '800 × 600', options: {}, photo: 'microscope.jpg' },
    // the server's preload header and the page choose alike, also where the window is narrow
    { name: 'a window of 700 × 600 at 2 device pixels per pixel', options: { viewport: { width: 700, height: 600 }, deviceScaleFactor: 2 }, photo: 'microscope@1.5x.jpg' },
    {
        name: 'a phone at 1.75 device pixels per pixel',
        options: { viewport: { width: 412, height: 823 }, deviceScaleFactor: 1.75, isMobile: true, hasTouch: true },
        photo: 'microscope@1.2x.jpg',
    },
    {
        name: 'a phone at 3 device pixels per pixel',
        options: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
        photo: 'microscope@2x.jpg',
    },
];
const beforeTheProgram = /^\/(|boot\.js|fonts\/lab26-sans-bold\.woff2|favicon\.ico)$/;
for (const { name, options, photo } of firstFrames) {
    test(`${name}: the title page is drawn before anything of the program's is asked for`, async () => {
        const requests = [];
        const { context, page } = await open({
            seed: 1,
            wait: 'domcontentloaded',
            before: (ctx) => ctx.on('request', (request) => {
                if (request.serviceWorker() === null) requests.push(new URL(request.url()).pathname);
            }),
            ...options,
        });
        try {
            await page.locator('body[data-ready=true]').waitFor();
            const shown = await page.evaluate(() => new Promise((resolve) => {
                new PerformanceObserver((list) => resolve(list.getEntries().at(-1).url))
                    .observe({ type: 'largest-contentful-paint', buffered: true });
            }));
            assert.equal(new URL(shown).pathname, `/pictures/${photo}`, 'the largest paint is the photograph');
            // The photograph was there, and decoded, before the first script was asked for.
            const { arrived, started } = await page.evaluate(() => {
                const entries = performance.getEntriesByType('resource');
                return {
                    arrived: entries.find((entry) => entry.name.includes('/pictures/microscope')).responseEnd,
                    started: Math.min(...entries.filter((entry) => entry.name.endsWith('.js') && !entry.name.endsWith('/boot.js'))
                        .map((entry) => entry.startTime)),
                };
            });
            assert.ok(started > arrived, `the first script asked for at ${started} ms, the photograph in at ${arrived} ms`);

            const first = requests.slice(0, requests.findIndex((path) => path.endsWith('.js') && path !== '/boot.js'));
            assert.deepEqual(first.filter((path) => path.startsWith('/pictures/microscope')), [`/pictures/${photo}`]);
            assert.deepEqual(first.filter((path) => !path.startsWith('/pictures/microscope') && !beforeTheProgram.test(path)), []);
            for (const picture of ['Image1', 'Image4', 'Image3']) {
                await page.waitForFunction((id) => {
                    const image = document.querySelector(`#${id} img`);
                    return image?.complete && image.naturalWidth > 0;
                }, picture);
            }
            assert.equal(requests.filter((path) => path.startsWith('/pictures/microscope')).length, 1, 'the photograph fetched once');
        } finally {
            await context.close();
        }
    });
}

test('a photograph that never comes holds the program back no longer than a moment', async () => {
    const { context, page } = await open({
        seed: 1,
        wait: 'domcontentloaded',
        before: (ctx) => ctx.route('**/pictures/microscope*.jpg', () => {}),
    });
    try {
        await page.locator('body[data-ready=true]').waitFor({ timeout: 10_000 });
        await beginWork(page);
    } finally {
        await context.close();
    }
});

test('a click on «Приступить к работе» while the program loads is carried out once it is ready', async () => {
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    const { context, page } = await open({
        seed: 1,
        wait: 'domcontentloaded',
        before: (ctx) => ctx.route('**/newton-rings.wasm', async (route) => {
            await held;
            await route.continue();
        }),
    });
    try {
        const c = controls(page);
        await c.menu('Приступить к работе').click();
        assert.equal(await page.locator('body').getAttribute('data-ready'), null, 'clicked before the program was ready');
        release();
        await page.locator('body[data-ready=true]').waitFor();
        await c.begin.waitFor();
        assert.equal(await page.locator('#GroupBox2').isVisible(), true);
        assert.equal(await page.locator('#GroupBox1').isVisible(), false);
    } finally {
        release();
        await context.close();
    }
});

// Whether closing the page asks first.
async function asksOnLeaving(page) {
    let asked = false;
    page.once('dialog', async (dialog) => {
        asked = dialog.type() === 'beforeunload';
        await dialog.dismiss();
    });
    await page.close({ runBeforeUnload: true });
    // A dismissed question leaves the page open; an unasked one lets it close.
    await new Promise((resolve) => setTimeout(resolve, 300));
    return asked && !page.isClosed();
}

test('leaving with readings and no result asks first; before a reading, after the result and after «Выход» it does not', async () => {
    const states = [
        { name: 'a reading taken', asks: true, act: async (c) => { await c.record.click(); } },
        { name: 'no reading yet', asks: false, act: async () => {} },
        { name: 'the result shown', asks: false, act: async (c) => {
            for (const position of worked.edges) {
                await turnTo(c, position);
                await c.record.click();
            }
            await c.notice.getByRole('button', { name: 'OK', exact: true }).click();
        } },
        { name: '«Выход» after a reading', asks: false,
            act: async (c, page) => { await c.record.click(); await c.menu('Выход').click(); await page.locator('#closedPage').waitFor(); } },
    ];
    for (const { name, asks, act } of states) {
        const { context, page } = await open({ seed: 1 });
        try {
            const c = await beginWork(page);
            await act(c, page);
            assert.equal(await asksOnLeaving(page), asks, name);
        } finally {
            await context.close();
        }
    }
});
