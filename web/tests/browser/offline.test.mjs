// The offline copy across versions of the site, deployed one after another into one served
// folder (one origin, one browser profile), as a course website is updated: a new version
// reaches a returning student at the second load and runs with none of the old one's files; a
// new version installed while the page is open is announced, on the title and closing pages
// only, never over a measurement, which goes on with the old version's files; a version with
// a damaged or a missing file is not kept, the page says so, and the version before goes on
// working, offline too; once whole, it installs. The versions are the built site with a few
// files changed and the documented command (update-site.mjs) run over them, as the staff would.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { spawnSync } from 'node:child_process';
import { cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, truncateSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { beginWork, controls, launchBrowser, reading, site, startServer } from './harness.mjs';

const work = mkdtempSync(join(tmpdir(), 'newton-versions-'));
const served = join(work, 'served');

// A version of the site: the built one with `change` applied, sealed by its own command.
function makeVersion(name, change = () => {}) {
    const dir = join(work, name);
    cpSync(site, dir, { recursive: true });
    const index = join(dir, 'index.html');
    writeFileSync(index, readFileSync(index, 'utf8').replace('<meta charset="utf-8">',
        `<meta charset="utf-8">\n<meta name="test-version" content="${name}">`));
    change(dir);
    const sealed = spawnSync(process.execPath, [join(dir, 'update-site.mjs')], { encoding: 'utf8' });
    assert.equal(sealed.status, 0, sealed.stderr);
    return dir;
}
const append = (dir, file, text) => writeFileSync(join(dir, file), Buffer.concat([readFileSync(join(dir, file)), Buffer.from(text)]));

// Puts `dir`'s files on the server in place of what was there; `change` then spoils them. A
// document's tab shows it in the browser's viewer, whose bytes the test cannot see: the
// documents are told apart by the ETag the server gives each copy deployed, which the kept
// copy carries.
const documentTags = new Map();
async function deploy(dir, change = () => {}) {
    for (const entry of readdirSync(served)) rmSync(join(served, entry), { recursive: true, force: true });
    cpSync(dir, served, { recursive: true });
    change(served);
    const tags = {};
    for (const file of ['data/metod.pdf', 'data/otchet.pdf']) {
        tags[file] = (await fetch(new URL(file, server.url), { method: 'HEAD' })).headers.get('etag');
    }
    documentTags.set(dir, tags);
}

const sha = (bytes) => createHash('sha256').update(bytes).digest('hex');
// A path of the site as a response's URL names it ('/' is index.html).
const fileOf = (url) => {
    const path = decodeURIComponent(new URL(url).pathname).slice(1);
    return path === '' ? 'index.html' : path;
};

let server;
let browser;
const versions = {};
before(async () => {
    versions.v1 = makeVersion('v1');
    // Every kind of file the page loads differs in v2, the lazily loaded ones among them: the
    // serif face for λ (the work page) and a document (its own tab).
    versions.v2 = makeVersion('v2', (dir) => {
        append(dir, 'start.js', '\n// v2\n');
        append(dir, 'style.css', '\n/* v2 */\n');
        // A custom section named "v2" at the end of the module.
        append(dir, 'newton-rings.wasm', Buffer.from([0, 5, 2, 0x76, 0x32, 0x76, 0x32]).toString('latin1'));
        cpSync(join(dir, 'fonts/lab26-sans.woff2'), join(dir, 'fonts/lab26-serif.woff2'));
        append(dir, 'data/metod.pdf', '\n%v2\n');
    });
    versions.v3 = makeVersion('v3', (dir) => {
        cpSync(join(versions.v2, 'data/metod.pdf'), join(dir, 'data/metod.pdf'));
        append(dir, 'data/metod.pdf', '%v3\n');
    });
    versions.v4 = makeVersion('v4');
    versions.v5 = makeVersion('v5');
    cpSync(site, served, { recursive: true });
    server = await startServer(served);
    browser = await launchBrowser();
});
after(async () => {
    await browser?.close();
    await server?.close();
    rmSync(work, { recursive: true, force: true });
});

// What `page` received for the document it shows now (by the browser's own record, which
// ties each answer to the document that asked for it): a function that returns
// [{ file, sha, etag }].
async function watchLoads(page) {
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Network.enable');
    const answers = new Map();
    cdp.on('Network.responseReceived', ({ requestId, loaderId, response }) => {
        const headers = Object.fromEntries(Object.entries(response.headers).map(([k, v]) => [k.toLowerCase(), v]));
        answers.set(requestId, { file: fileOf(response.url), loaderId, status: response.status, etag: headers.etag });
    });
    return async () => {
        const { frameTree } = await cdp.send('Page.getFrameTree');
        const loads = [];
        for (const [requestId, answer] of answers) {
            if (answer.loaderId !== frameTree.frame.loaderId || answer.status !== 200) continue;
            let got = null;
            try {
                const { body, base64Encoded } = await cdp.send('Network.getResponseBody', { requestId });
                got = sha(Buffer.from(body, base64Encoded ? 'base64' : 'utf8'));
            } catch {
                // no body kept: counted as not the version's
            }
            loads.push({ file: answer.file, sha: got, etag: answer.etag });
        }
        return loads;
    };
}

// Whether `load` is version `dir`'s file.
const isOf = (dir, { file, sha: got, etag }) =>
    file.endsWith('.pdf') ? etag === documentTags.get(dir)[file] : got === fileSha(dir, file);

const versionOf = (page) => page.evaluate(() => document.querySelector('meta[name="test-version"]')?.content ?? 'built');
const ready = (page) => page.locator('body[data-ready="true"]').waitFor();
const notice = (page) => page.getByRole('status');
// The notice's text as shown (the texts it is made of stand hidden beside it).
const says = (page, text) => notice(page).getByText(text, { exact: true }).filter({ visible: true });
const switchButton = (page) => page.getByRole('button', { name: 'Перейти на новую версию', exact: true });
const waiting = (page) => page.waitForFunction(async () => Boolean((await navigator.serviceWorker.getRegistration())?.waiting),
    null, { timeout: 20_000, polling: 100 });
// The page after a load: the version it runs, once it has started (a load may load again).
async function loaded(page, version) {
    await page.waitForFunction((v) => document.querySelector('meta[name="test-version"]')?.content === v
        && document.body.dataset.ready === 'true', version, { timeout: 20_000 });
}

// Opens a document from the menu in its own tab: what the tab received ({ file, etag }), or
// null if it received nothing.
async function openDocument(page, entry, file) {
    const context = page.context();
    const received = context.waitForEvent('response', {
        predicate: (r) => fileOf(r.url()) === file && r.request().isNavigationRequest() && r.request().serviceWorker() === null,
        timeout: 10_000,
    }).catch(() => null);
    const [tab] = await Promise.all([context.waitForEvent('page'), controls(page).menu(entry).click()]);
    const response = await received;
    await tab.close();
    return response?.ok() ? { file, etag: response.headers().etag } : null;
}
const fileSha = (dir, file) => sha(readFileSync(join(dir, file)));

test('the offline copy from version to version', async (t) => {
    const context = await browser.newContext({ locale: 'ru-RU', viewport: { width: 800, height: 600 }, deviceScaleFactor: 1 });
    const page = await context.newPage();
    const loadsSince = await watchLoads(page);
    try {
        await t.test('the first visit keeps v1 and says nothing', async () => {
            await deploy(versions.v1);
            await page.goto(server.url);
            await ready(page);
            await page.evaluate(() => navigator.serviceWorker.ready);
            await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
            assert.equal(await versionOf(page), 'v1');
            assert.equal(await notice(page).count(), 0);
            // The copy holds the files themselves, every one of the list, and none of their
            // compressed twins.
            const kept = await page.evaluate(async () => {
                const names = await caches.keys();
                const cache = await caches.open(names.find((name) => name.startsWith('newton-rings-')));
                return (await cache.keys()).map((request) => new URL(request.url).pathname.slice(1));
            });
            const listed = JSON.parse(readFileSync(join(versions.v1, 'sw.js'), 'utf8').split('/*PRECACHE*/')[1]).files;
            assert.deepEqual(kept.map((path) => path || './').sort(), Object.keys(listed).sort());
            assert.ok(kept.includes('newton-rings.wasm') && !kept.some((path) => /\.(br|gz)$/.test(path)));
        });

        await t.test('v2 deployed: the first load is v1 and announces v2, the second runs v2 with no v1 file', async () => {
            await deploy(versions.v2);
            await page.reload();
            await ready(page);
            assert.equal(await versionOf(page), 'v1');
            await waiting(page);
            await says(page, 'Доступна новая версия программы').waitFor();
            assert.equal(await switchButton(page).isVisible(), true);
            // On the title page, in the column under the menu, inside the window.
            const box = await notice(page).boundingBox();
            assert.ok(box.x >= 8 && box.x + box.width <= 217 && box.y >= 228 && box.y + box.height <= 600, JSON.stringify(box));

            await page.reload();
            await loaded(page, 'v2');
            await beginWork(page);  // the λ face comes with the work page
            await page.evaluate(() => document.fonts.ready);
            assert.ok(isOf(versions.v2, await openDocument(page, 'Методические указания', 'data/metod.pdf')));
            const loads = await loadsSince();
            const files = new Set(loads.map((l) => l.file));
            // (The page's style stands in index.html.)
            for (const file of ['index.html', 'start.js', 'newton-rings.wasm', 'fonts/lab26-serif.woff2']) {
                assert.ok(files.has(file), `${file} loaded (${[...files].join(', ')})`);
            }
            for (const load of loads) assert.ok(isOf(versions.v2, load), `${load.file} is v2's`);
        });

        await t.test('v3 installed during a measurement: not a word over the work page, the measurement goes on with v2', async () => {
            const c = controls(page);
            await c.hundredths.press('ArrowUp');
            await deploy(versions.v3);
            await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
            await waiting(page);
            await page.waitForTimeout(300);
            assert.equal(await notice(page).count(), 0, 'no notice on the work page');
            await c.hundredths.press('ArrowUp');
            assert.deepEqual(await reading(c), ['27', '17']);
            // The document opened now is the running version's, not v3's.
            assert.ok(isOf(versions.v2, await openDocument(page, 'Методические указания', 'data/metod.pdf')));
            assert.equal(await versionOf(page), 'v2');

            // «Выход»: the closing page says it, and switches now.
            await c.menu('Выход').click();
            await says(page, 'Доступна новая версия программы').waitFor();
            await switchButton(page).click();
            await loaded(page, 'v3');
            assert.equal(await page.getByText('Кафедра физики', { exact: true }).isVisible(), true);
            assert.ok(isOf(versions.v3, await openDocument(page, 'Методические указания', 'data/metod.pdf')));
        });

        await t.test('v4 with its .wasm cut short: not kept, said so, and v3 works on, offline too', async () => {
            await deploy(versions.v4, (dir) => {
                truncateSync(join(dir, 'newton-rings.wasm'), 50_000);
                rmSync(join(dir, 'newton-rings.wasm.br'));
                rmSync(join(dir, 'newton-rings.wasm.gz'));
            });
            await page.reload();
            await loaded(page, 'v3');
            await says(page, 'Новую версию программы сохранить не удалось: файл newton-rings.wasm на сервере повреждён. ' +
                'Без сети по-прежнему работает эта версия.').waitFor({ timeout: 20_000 });
            assert.equal(await switchButton(page).isVisible(), false);
            await page.reload();
            await loaded(page, 'v3');
            assert.equal(await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).waiting), null);

            await context.setOffline(true);
            try {
                await page.reload();
                await loaded(page, 'v3');
                const c = await beginWork(page);
                await c.hundredths.press('ArrowUp');
                assert.deepEqual(await reading(c), ['27', '16']);
            } finally {
                await context.setOffline(false);
            }
        });

        await t.test('v4 restored whole: it installs and runs, once no other tab of the site is open', async () => {
            await deploy(versions.v4);
            await page.reload();
            await loaded(page, 'v3');
            await waiting(page);
            await switchButton(page).waitFor();
            // With a second tab of the site open, a load keeps the running version.
            const other = await context.newPage();
            await other.goto(server.url);
            await loaded(other, 'v3');
            await says(other, 'Доступна новая версия программы. Закройте другие вкладки с программой и откройте страницу снова.').waitFor();
            await page.reload();
            await ready(page);
            // A measurement begun at once is not switched under, not even when the other tab
            // goes while the worker still looks for it. The tab is closed as a student closes
            // one (its page is told it goes).
            const c = await beginWork(page);
            await Promise.all([other.waitForEvent('close'), other.close({ runBeforeUnload: true })]);
            await page.waitForTimeout(3500);
            assert.equal(await versionOf(page), 'v3');
            await c.hundredths.press('ArrowUp');
            assert.deepEqual(await reading(c), ['27', '16']);
            await page.reload();
            await loaded(page, 'v4');
        });

        await t.test('v5 without one of its documents: said so, and v4 kept whole, its documents offline too', async () => {
            await deploy(versions.v5, (dir) => rmSync(join(dir, 'data/otchet.pdf')));
            await page.reload();
            await loaded(page, 'v4');
            await says(page, 'Новую версию программы сохранить не удалось: на сервере нет файла data/otchet.pdf. ' +
                'Без сети по-прежнему работает эта версия.').waitFor({ timeout: 20_000 });
            await context.setOffline(true);
            try {
                await page.reload();
                await loaded(page, 'v4');
                assert.ok(isOf(versions.v4, await openDocument(page, 'Форма отчета', 'data/otchet.pdf')));
            } finally {
                await context.setOffline(false);
            }
        });
    } finally {
        await context.close();
    }
});

// In each of the page's languages.
const firstVisits = [
    { query: '', text: 'Без сети страница работать не будет: на сервере нет файла data/otchet.pdf.' },
    { query: '?lang=en', text: 'The page will not work without the network: the server has no file data/otchet.pdf.' },
];
for (const { query, text } of firstVisits) {
    test(`a first visit to a site that lacks a file says it will not work offline: ${text}`, async () => {
        await deploy(versions.v5, (dir) => rmSync(join(dir, 'data/otchet.pdf')));
        const context = await browser.newContext({ locale: 'ru-RU', viewport: { width: 800, height: 600 }, deviceScaleFactor: 1 });
        try {
            const page = await context.newPage();
            await page.goto(server.url + query);
            await says(page, text).waitFor({ timeout: 20_000 });
            assert.equal(await page.evaluate(async () => (await navigator.serviceWorker.getRegistration())?.active ?? null), null);
            if (query === '') {
                // The program itself works.
                const c = await beginWork(page);
                await c.hundredths.press('ArrowDown');
                assert.deepEqual(await reading(c), ['27', '14']);
            }
        } finally {
            await context.close();
        }
    });
}
