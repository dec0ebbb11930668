// The SCORM 1.2 package in a course site's frame: its site under a stand-in LMS page
// (scorm-again's SCORM 1.2 API, web/tests/lms/), the worked exercise done in the frame, and
// what the LMS was told. Also the package with an LMS whose every call fails, and the site
// with no LMS at all: the exercise runs as always and the student is told nothing.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, cpSync, existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize, sep } from 'node:path';
import { after, before, test } from 'node:test';
import { beginWork, controls, launchBrowser, root, site, tableTexts, turnTo, worked, workedInteractions } from './harness.mjs';

// The LMS's own web server, as a course site has one: it serves the package's files as they
// are, with their types, and lets its own pages frame them (web/serve.mjs, the plain site's
// server, refuses every frame).
function serveFolder(dir) {
    const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
        '.css': 'text/css', '.wasm': 'application/wasm', '.json': 'application/json', '.svg': 'image/svg+xml',
        '.jpg': 'image/jpeg', '.png': 'image/png', '.woff2': 'font/woff2', '.pdf': 'application/pdf',
        '.xml': 'application/xml', '.txt': 'text/plain; charset=utf-8' };
    const http = createServer((request, response) => {
        const path = normalize(join(dir, decodeURIComponent(new URL(request.url, 'http://x').pathname)));
        let file = path.endsWith(sep) ? join(path, 'index.html') : path;
        try {
            if (!file.startsWith(dir + sep) || !statSync(file).isFile()) throw new Error('not here');
        } catch {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(200, { 'Content-Type': types[extname(file)] ?? 'application/octet-stream' });
        response.end(readFileSync(file));
    });
    return new Promise((resolve) => {
        http.listen(0, '127.0.0.1', () => resolve({
            url: `http://127.0.0.1:${http.address().port}/`,
            close: () => new Promise((done) => { http.closeAllConnections(); http.close(() => done()); }),
        }));
    });
}

// The package as the build writes it beside the site (or NEWTON_SCORM_PACKAGE), else made here
// from the site by the same tool.
function builtPackage() {
    if (process.env.NEWTON_SCORM_PACKAGE) return process.env.NEWTON_SCORM_PACKAGE;
    const beside = join(site, '..');
    const name = readdirSync(beside).find((file) => /^newton-rings-[\d.]+-scorm12\.zip$/.test(file));
    return name ? join(beside, name) : null;
}
let folder;
let server;
let browser;
before(async () => {
    folder = mkdtempSync(join(tmpdir(), 'newton-lms-'));
    let zip = builtPackage();
    if (!zip) {
        zip = join(folder, 'package.zip');
        execFileSync('python3', [join(root, 'web/tools/scorm_package.py'), site, '0', zip]);
    }
    execFileSync('python3', ['-m', 'zipfile', '-e', zip, join(folder, 'package')]);
    cpSync(join(root, 'web/tests/lms'), folder, { recursive: true });
    copyFileSync(join(root, 'web/tests/node_modules/scorm-again/dist/scorm12.js'), join(folder, 'scorm12.js'));
    server = await serveFolder(folder);
    browser = await launchBrowser();
});
after(async () => {
    await browser?.close();
    await server?.close();
    if (folder) rmSync(folder, { recursive: true, force: true });
});

async function openLms(query, { locale = 'ru-RU' } = {}) {
    const context = await browser.newContext({ locale, viewport: { width: 900, height: 700 } });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(`${server.url}index.html${query}`);
    const frame = page.frameLocator('#sco');
    await frame.locator('body[data-ready=true]').waitFor();
    return { context, page, frame, errors };
}

// The worked exercise in the frame, by mouse.
async function workTheExercise(frame) {
    const c = controls(frame);
    await beginWork(frame);
    for (const position of worked.edges) {
        await turnTo(c, position, { by: 'mouse' });
        await c.record.click();
    }
    await c.notice.waitFor();
    await c.notice.getByRole('button', { name: 'OK', exact: true }).click();
    return c;
}

const sets = (calls) => calls.filter(([name]) => name === 'LMSSetValue');

for (const { locale, shown } of [{ locale: 'ru-RU', shown: '511,66±0,22' }, { locale: 'en-US', shown: '511.66±0.22' }]) {
    test(`the worked exercise inside the LMS (${locale}): completed, λ and its error as interactions, the readings, a finished session`, async () => {
        const { context, page, frame, errors } = await openLms('', { locale });
        try {
            const c = await workTheExercise(frame);
            assert.equal(await c.result.inputValue(), shown);
            await c.menu('Выход').click();
            await frame.getByText('Работа с программой завершена. Вкладку можно закрыть.').waitFor();

            const calls = await page.evaluate(() => window.lmsCalls);
            const refused = calls.filter((call) => call.at(-1) !== '0');  // the LMS's error code after each call
            assert.deepEqual(refused, [], 'every call accepted, with no error');
            assert.deepEqual(calls[0].slice(0, 1), ['LMSInitialize']);
            assert.equal(calls.at(-1)[0], 'LMSFinish');
            const values = sets(calls).map(([, element, value]) => [element, value]);
            const status = values.filter(([element]) => element === 'cmi.core.lesson_status').map(([, v]) => v);
            assert.deepEqual(status, ['incomplete', 'completed']);
            assert.deepEqual(values.filter(([element]) => element.startsWith('cmi.interactions')), workedInteractions);
            const state = await page.evaluate(() => ({
                status: window.lmsApi.cmi.core.lesson_status,
                suspend: window.lmsApi.cmi.suspend_data,
                score: window.lmsApi.cmi.core.score.raw,
            }));
            assert.equal(state.status, 'completed');
            const data = JSON.parse(state.suspend);
            assert.equal(data.lens, worked.lens);
            assert.deepEqual([...data.right].reverse().concat(data.left), worked.readings);
            // The session's time, write-only in the LMS, as the page last set it (and the LMS took).
            const times = values.filter(([element]) => element === 'cmi.core.session_time').map(([, v]) => v);
            assert.match(times.at(-1) ?? '', /^\d{2,4}:\d{2}:\d{2}(\.\d{1,2})?$/);
            assert.equal(state.score, '', 'no score');
            // No worker registered inside the LMS, and no web-app manifest (the package has none).
            const { workers, manifests } = await page.evaluate(async () => {
                const frameWindow = document.getElementById('sco').contentWindow;
                return {
                    workers: (await frameWindow.navigator.serviceWorker.getRegistrations()).length,
                    manifests: frameWindow.document.querySelectorAll('link[rel=manifest]').length,
                };
            });
            assert.equal(workers, 0);
            assert.equal(manifests, 0);
            assert.deepEqual(errors, []);
        } finally {
            await context.close();
        }
    });
}

// The practice package (launched with ?practice; the seed 937 draws no ring shifts, so the
// worked exercise's readings are exact): its score, 100 for a result on the exact one.
test('practice mode inside the LMS reports its score', async () => {
    const launch = encodeURIComponent('package/index.html?lms&practice&seed=937');
    const { context, page, frame, errors } = await openLms(`?launch=${launch}`);
    try {
        const c = await workTheExercise(frame);
        assert.equal(await c.result.inputValue(), worked.result);
        const score = await page.evaluate(() => ({
            raw: window.lmsApi.cmi.core.score.raw,
            min: window.lmsApi.cmi.core.score.min,
            max: window.lmsApi.cmi.core.score.max,
            status: window.lmsApi.cmi.core.lesson_status,
        }));
        assert.deepEqual(score, { raw: '100', min: '0', max: '100', status: 'completed' });
        assert.deepEqual(errors, []);
    } finally {
        await context.close();
    }
});

test('leaving the page ends the session with the LMS too', async () => {
    const { context, page, frame } = await openLms('');
    try {
        await controls(frame).menu('Приступить к работе').click();
        await page.evaluate(() => { document.getElementById('sco').src = 'about:blank'; });
        await page.waitForFunction(() => window.lmsCalls.some(([name]) => name === 'LMSFinish'));
        const calls = await page.evaluate(() => window.lmsCalls);
        assert.equal(calls.filter(([name]) => name === 'LMSFinish').length, 1);
        assert.ok(sets(calls).some(([, element]) => element === 'cmi.core.session_time'));
    } finally {
        await context.close();
    }
});

for (const query of ['?fail', '?throw']) {
    test(`an LMS whose calls fail (${query}): the exercise works, and nothing is said`, async () => {
        const { context, page, frame, errors } = await openLms(query);
        try {
            const c = await workTheExercise(frame);
            assert.equal(await c.result.inputValue(), worked.result);
            assert.equal(await c.alerts.count(), 0);
            const calls = await page.evaluate(() => window.lmsCalls);
            assert.deepEqual(calls.map(([name]) => name), ['LMSInitialize'], 'nothing more after a refused start');
            assert.deepEqual(errors, []);
        } finally {
            await context.close();
        }
    });
}

test('the package without an LMS runs as the plain site', async () => {
    const context = await browser.newContext({ locale: 'ru-RU', viewport: { width: 800, height: 600 } });
    try {
        const page = await context.newPage();
        await page.goto(`${server.url}package/index.html`);
        const c = controls(page);
        await beginWork(page);
        await c.record.click();
        const rows = await tableTexts(c.table);
        assert.equal(rows[10][2], '27,15');
        assert.equal(existsSync(join(folder, 'package/sw.js')), false, 'the package has no service worker');
    } finally {
        await context.close();
    }
});

// The English package launches the page with ?lms&lang=en: inside the LMS the page is English,
// its table's headings too, and it reports as the Russian one does.
test('the English package inside the LMS: the page in English, completed', async () => {
    const beside = join(site, '..');
    const english = readdirSync(beside).find((file) => /^newton-rings-[\d.]+-scorm12-en\.zip$/.test(file));
    if (english) {
        const manifest = execFileSync('python3', ['-c',
            'import sys, zipfile; print(zipfile.ZipFile(sys.argv[1]).read("imsmanifest.xml").decode())',
            join(beside, english)], { encoding: 'utf8' });
        assert.match(manifest, /href="index\.html\?lms&amp;lang=en"/);
    }
    const launch = encodeURIComponent('package/index.html?lms&lang=en&seed=1');
    const { context, page, frame, errors } = await openLms(`?launch=${launch}`);
    try {
        assert.equal(await frame.locator('html').getAttribute('lang'), 'en');
        await frame.getByText('Start the exercise', { exact: true }).click();
        const rows = await tableTexts(frame.getByRole('grid', { name: 'Measurement table', exact: true }));
        assert.deepEqual(rows[0], ['No.', 'Left', 'Right', 'Diameter']);
        await frame.getByRole('button', { name: 'Begin', exact: true }).click();
        const c = {
            record: frame.getByRole('button', { name: 'Record reading', exact: true }),
            hundredths: frame.getByRole('spinbutton', { name: 'Hundredths of a millimetre', exact: true }),
            millimetres: frame.getByRole('textbox', { name: 'Millimetres', exact: true }),
            up: frame.getByRole('button', { name: 'Increase', exact: true }),
            down: frame.getByRole('button', { name: 'Decrease', exact: true }),
        };
        for (const position of worked.edges) {
            await turnTo(c, position, { by: 'mouse' });
            await c.record.click();
        }
        await frame.getByRole('alertdialog', { name: 'Message', exact: true }).waitFor();
        const status = await page.evaluate(() => window.lmsApi.cmi.core.lesson_status);
        assert.equal(status, 'completed');
        assert.deepEqual(errors, []);
    } finally {
        await context.close();
    }
});
