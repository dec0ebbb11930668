// The site as served: no request leaves its origin and its Content-Security-Policy is never
// violated, after one visit the page works with the network gone, the browser can install it,
// and «Выход» ends the program.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { chromium } from 'playwright-core';
import { beginWork, chromiumPath, launchBrowser, openSite, reading, startServer } from './harness.mjs';

let browser;
before(async () => {
    browser = await launchBrowser();
});
after(async () => {
    await browser?.close();
});

test('no request outside the origin and no CSP violation through a whole visit', async () => {
    const server = await startServer();
    const requests = [];
    const violations = [];
    const context = await browser.newContext({ locale: 'ru-RU', viewport: { width: 800, height: 600 } });
    const stylesheets = [];
    context.on('request', (request) => {
        requests.push(request.url());
        if (request.url().endsWith('/style.css') && request.serviceWorker() === null) stylesheets.push(request);
    });
    const statuses = new Map();
    context.on('response', (response) => statuses.set(response.url(), response.status()));
    // Anything that would leave is stopped here, and still counted above.
    await context.route((url) => url.origin !== server.origin, (route) => route.abort());
    await context.addInitScript(() => {
        document.addEventListener('securitypolicyviolation', (e) => {
            console.error(`CSP violation: ${e.violatedDirective} ${e.blockedURI}`);
        });
    });
    try {
        const page = await context.newPage();
        page.on('console', (m) => m.text().startsWith('CSP violation') && violations.push(m.text()));
        const response = await page.goto(server.url + '?seed=1');
        const csp = response.headers()['content-security-policy'] ?? '';
        assert.match(csp, /default-src 'self'/);
        assert.match(csp, /script-src 'self' 'wasm-unsafe-eval'(;|$)/);
        // The page's style stands in the page, allowed by its hash in both policies, the
        // header's and the page's own; no stylesheet is fetched for it.
        const hash = /style-src 'self' ('sha256-[A-Za-z0-9+/=]+')(;|$)/.exec(csp)?.[1];
        assert.ok(hash, `the header's style-src is ${/style-src[^;]*/.exec(csp)}`);
        assert.ok((await page.content()).includes(`style-src 'self' ${hash}`), 'the page allows the same style');
        // The header announces the photograph's preload alone, and no stylesheet.
        const link = response.headers()['link'] ?? '';
        assert.match(link, /^<pictures\/microscope\.jpg>; rel=preload; as="image"; /);
        assert.equal(link.match(/rel=preload/g).length, 1, link);

        const c = await beginWork(page);
        await c.hundredths.press('ArrowUp');
        await c.up.click();
        await c.record.click();
        // The two documents open in new tabs of their own, as PDF from the same origin.
        for (const [entry, file] of [['Методические указания', 'metod.pdf'], ['Форма отчета', 'otchet.pdf']]) {
            const [tab] = await Promise.all([context.waitForEvent('page'), c.menu(entry).click()]);
            await tab.waitForLoadState().catch(() => {});
            const url = new URL(`data/${file}`, server.url).href;
            assert.equal(tab.url(), url);
            assert.equal(statuses.get(url), 200, `${file} served`);
            await tab.close();
        }
        await page.waitForTimeout(500);
        // Chromium shows a PDF with its own built-in viewer, an extension page of the browser,
        // not a request of ours.
        const outside = requests.filter((url) => new URL(url).origin !== server.origin)
            .filter((url) => !url.startsWith('chrome-extension://mhjfbmdgcfjbbpaeojofohoefgiehjai/'));
        assert.deepEqual(outside, []);
        // Every file asked for was there, favicon.ico too (the page names its icon only once the
        // title page is shown).
        assert.deepEqual([...statuses].filter(([, status]) => status >= 400), []);
        assert.ok(requests.some((url) => url.endsWith('.wasm')), 'the module came from the origin');
        assert.deepEqual(violations, []);
        assert.equal(stylesheets.length, 0, 'a stylesheet fetched by the page');
    } finally {
        await context.close();
        await server.close();
    }
});

test('under a server whose policy leaves the style\'s hash out, the page takes style.css', async () => {
    const server = await startServer();
    const context = await browser.newContext({ locale: 'ru-RU', viewport: { width: 800, height: 600 } });
    try {
        await context.route((url) => url.pathname === '/', async (route) => {
            const response = await route.fetch();
            const headers = response.headers();
            headers['content-security-policy'] = headers['content-security-policy'].replace(/ 'sha256-[^']+'/g, '');
            await route.fulfill({ response, headers });
        });
        const page = await context.newPage();
        const violations = [];
        page.on('console', (m) => m.type() === 'error' && violations.push(m.text()));
        await page.goto(server.url + '?seed=1');
        await page.waitForFunction(() => getComputedStyle(document.getElementById('Form1')).width === '800px');
        const c = await beginWork(page);
        assert.equal(await c.hundredths.inputValue(), '15');
        assert.ok(violations.some((text) => /style/i.test(text)), 'the inline style was blocked');
    } finally {
        await context.close();
        await server.close();
    }
});

test('after one visit the page works offline, its module, pictures and typefaces included', async () => {
    const server = await startServer();
    const context = await browser.newContext({ locale: 'ru-RU', viewport: { width: 800, height: 600 } });
    try {
        const page = await context.newPage();
        await page.goto(server.url);
        // The service worker has installed its copy and controls the page.
        await page.evaluate(() => navigator.serviceWorker.ready);
        if (!(await page.evaluate(() => navigator.serviceWorker.controller !== null))) {
            await page.reload();
        }
        assert.equal(await page.evaluate(() => navigator.serviceWorker.controller !== null), true);

        await server.close();
        await context.setOffline(true);
        await page.reload();
        await page.getByText('Лабораторная работа №26', { exact: true }).first().waitFor();
        const c = await beginWork(page);
        await c.hundredths.press('ArrowUp');
        assert.deepEqual(await reading(c), ['27', '16']);
        const broken = await page.evaluate(async () => {
            await document.fonts.ready;
            return [...document.images].filter((img) => !img.complete || img.naturalWidth === 0)
                .map((img) => img.src);
        });
        assert.deepEqual(broken, []);
        assert.equal(await page.evaluate(() => [...document.fonts].some((f) => f.status === 'error')), false);
    } finally {
        await context.close();
        await server.close();
    }
});

test('«Выход» ends the program: the page says so and starts it afresh on the title page', async () => {
    const server = await startServer();
    const { context, page } = await openSite(browser, server, { seed: 1 });
    try {
        const c = await beginWork(page);
        await c.hundredths.press('ArrowUp');
        await c.menu('Выход').click();
        await page.getByText('Работа с программой завершена. Вкладку можно закрыть.', { exact: true }).waitFor();
        assert.equal(await c.record.count(), 0, 'the work page is gone');
        await page.getByRole('link', { name: 'Запустить программу снова', exact: true }).click();
        await page.getByText('Кафедра физики', { exact: true }).waitFor();
        // A new program: the work page begins again at 27,15.
        const again = await beginWork(page);
        assert.deepEqual(await reading(again), ['27', '15']);
    } finally {
        await context.close();
        await server.close();
    }
});

test('the browser can install the page as an application (manifest and service worker)', async () => {
    const server = await startServer();
    // A browser profile of its own: a fresh context is like a private window, where nothing
    // can be installed.
    const profile = mkdtempSync(join(tmpdir(), 'newton-profile-'));
    const context = await chromium.launchPersistentContext(profile, { executablePath: chromiumPath(), headless: true });
    try {
        const page = await context.newPage();
        await page.goto(server.url);
        await page.evaluate(() => navigator.serviceWorker.ready);
        const cdp = await context.newCDPSession(page);
        const manifest = await cdp.send('Page.getAppManifest');
        assert.deepEqual(manifest.errors, []);
        assert.equal(JSON.parse(manifest.data).name, 'Лабораторная работа №26');
        assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);
    } finally {
        await context.close();
        await server.close();
        rmSync(profile, { recursive: true, force: true });
    }
});
