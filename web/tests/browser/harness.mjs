// What the browser tests share: the served site (web/serve.mjs on a free port of the loopback
// interface, over build-web/site), Debian's Chromium driven by playwright-core, and the page's
// controls found by role and name, as a student sees them.
import { spawn } from 'node:child_process';
import { accessSync, constants, readFileSync } from 'node:fs';
import { delimiter, dirname, join, resolve } from 'node:path';
import { createInterface } from 'node:readline';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

export const root = resolve(dirname(fileURLToPath(import.meta.url)), '../../..');
export const site = resolve(process.env.NEWTON_WEB_SITE ?? join(root, 'build-web/site'));

// Chromium from the machine (never a downloaded one): NEWTON_CHROMIUM, else the first of
// chromium or chromium-browser on PATH.
export function chromiumPath() {
    if (process.env.NEWTON_CHROMIUM) return process.env.NEWTON_CHROMIUM;
    for (const dir of (process.env.PATH ?? '').split(delimiter)) {
        for (const name of ['chromium', 'chromium-browser']) {
            const candidate = join(dir, name);
            try {
                accessSync(candidate, constants.X_OK);
                return candidate;
            } catch {
                // not here
            }
        }
    }
    throw new Error('No chromium on PATH (scripts/install-deps.sh installs it)');
}

// Starts web/serve.mjs on port 0 over `dir`; resolves to { url, origin, close }.
export async function startServer(dir = site) {
    const child = spawn(process.execPath, [join(root, 'web/serve.mjs'), dir, '0'], {
        stdio: ['ignore', 'pipe', 'inherit'],
    });
    const lines = createInterface({ input: child.stdout });
    const url = await new Promise((resolveUrl, reject) => {
        child.once('exit', (code) => reject(new Error(`web/serve.mjs exited with ${code}`)));
        lines.once('line', resolveUrl);
    });
    if (!/^http:\/\/127\.0\.0\.1:\d+\/$/.test(url)) {
        child.kill();
        throw new Error(`web/serve.mjs printed '${url}' instead of its address`);
    }
    return {
        url,
        origin: new URL(url).origin,
        close: () =>
            new Promise((done) => {
                if (child.exitCode !== null) return done();
                child.once('exit', () => done());
                child.kill('SIGTERM');
            }),
    };
}

// Headless Chromium. Under CI=true a browser that cannot start fails the test run; as root,
// Playwright itself adds --no-sandbox. `ratio` makes a screen of that device pixel ratio (the
// browser's own scaling, as on a real screen: emulating it through the page's viewport leaves
// the canvas's device-pixel box in CSS pixels).
export async function launchBrowser({ ratio, ...options } = {}) {
    const args = ratio === undefined ? [] : [`--force-device-scale-factor=${ratio}`, '--window-size=800,600'];
    return chromium.launch({ executablePath: chromiumPath(), headless: true, args, ...options });
}

// A fresh context (its own storage, its own service worker) and a page on the site, 800 x 600
// CSS pixels. `seed` fixes the ring shifts; `query` adds other test hooks. On a browser
// launched with a `ratio`, pass `screen: true` to keep that screen's scaling.
// `before(context)` runs before the page loads (routes, init scripts); `wait` is the load
// state to wait for ('load' unless told).
export async function openSite(browser, server, { locale = 'ru-RU', seed, query = {}, screen = false, before, wait = 'load', ...rest } = {}) {
    const context = await browser.newContext({
        locale,
        ...(screen ? { viewport: null } : { viewport: { width: 800, height: 600 }, deviceScaleFactor: 1 }),
        ...rest,
    });
    if (before) await before(context);
    const page = await context.newPage();
    const params = new URLSearchParams(query);
    if (seed !== undefined) params.set('seed', String(seed));
    const search = params.toString();
    await page.goto(server.url + (search ? `?${search}` : ''), { waitUntil: wait });
    return { context, page };
}

// One server and one browser for a whole test file, started before its first test and stopped
// after its last; the function returned opens a fresh page on the site in them (openSite's
// options).
export function sharedSite() {
    const open = sharedSiteAtRatios([undefined]);
    return (options) => open(undefined, options);
}

// The same with a browser for each device pixel ratio given (launchBrowser's ratio): the
// function returned takes the ratio first.
export function sharedSiteAtRatios(ratios) {
    let server;
    const browsers = new Map();
    before(async () => {
        server = await startServer();
        for (const ratio of ratios) browsers.set(ratio, await launchBrowser({ ratio }));
    });
    after(async () => {
        for (const browser of browsers.values()) await browser.close();
        await server?.close();
    });
    return (ratio, options) => openSite(browsers.get(ratio), server, options);
}

// The controls by role and name.
export function controls(page) {
    return {
        menu: (text) => page.getByText(text, { exact: true }),
        record: page.getByRole('button', { name: 'Записать результат', exact: true }),
        begin: page.getByRole('button', { name: 'Начать работу', exact: true }),
        hundredths: page.getByRole('spinbutton', { name: 'Сотые доли миллиметра', exact: true }),
        up: page.getByRole('button', { name: 'Больше', exact: true }),
        down: page.getByRole('button', { name: 'Меньше', exact: true }),
        millimetres: page.getByRole('textbox', { name: 'Миллиметры', exact: true }),
        lens: page.getByRole('textbox', { name: 'Радиус (R), мм', exact: true }),
        result: page.getByRole('textbox', { name: 'λ', exact: true }),
        table: page.getByRole('grid', { name: 'Таблица измерений', exact: true }),
        view: page.getByRole('img', { name: 'Поле зрения микроскопа', exact: true }),
        notice: page.getByRole('alertdialog', { name: 'Сообщение', exact: true }),
        errorBox: page.getByRole('alertdialog', { name: 'newton-rings', exact: true }),
        alerts: page.getByRole('alertdialog'),
    };
}

// The work page, with a measurement begun: the reading stands at 27,15.
export async function beginWork(page) {
    const c = controls(page);
    await c.menu('Приступить к работе').click();
    await c.begin.click();
    await waitForValue(c.hundredths, '15');
    return c;
}

// The text of every cell of the table, [row][column], headings included.
export async function tableTexts(table) {
    return table.evaluate((grid) => {
        const rows = [...grid.querySelectorAll('[role=row], tr')];
        return rows.map((row) =>
            [...row.children].map((cell) => (cell.textContent ?? '').trim()),
        );
    });
}

// The micrometer as the page shows it: [millimetres, hundredths].
export async function reading(c) {
    return [await c.millimetres.inputValue(), await c.hundredths.inputValue()];
}

// Polls until the control shows `value` (the page updates after its module has run).
export async function waitForValue(locator, value, timeout = 5000) {
    const end = Date.now() + timeout;
    let now;
    while ((now = await locator.inputValue()) !== value) {
        if (Date.now() > end) throw new Error(`shows '${now}', not '${value}'`);
        await new Promise((r) => setTimeout(r, 20));
    }
}

// A canvas's size in device pixels and its RGBA bytes.
export async function canvasPixels(canvas) {
    const { width, height, rgba } = await canvas.evaluate((element) => {
        const data = element.getContext('2d').getImageData(0, 0, element.width, element.height).data;
        let bytes = '';
        for (let i = 0; i < data.length; i += 0x8000) {
            bytes += String.fromCharCode(...data.subarray(i, i + 0x8000));
        }
        return { width: element.width, height: element.height, rgba: btoa(bytes) };
    });
    return { width, height, rgba: Buffer.from(rgba, 'base64') };
}

// Whether `locator` holds the keyboard focus.
export async function isFocused(locator) {
    return locator.evaluate((el) => {
        let active = document.activeElement;
        while (active?.shadowRoot?.activeElement) active = active.shadowRoot.activeElement;
        return el === active || el.contains(active);
    });
}

// Turns the micrometer from where it stands to `position` (hundredths of a millimetre), one
// arrow key or one arrow-button click at a time.
export async function turnTo(c, position, { by = 'keyboard' } = {}) {
    const [mm, h] = await reading(c);
    let now = Number(mm) * 100 + Number(h);
    if (by === 'keyboard') await c.hundredths.focus();
    while (now !== position) {
        const up = now < position;
        if (by === 'keyboard') await c.hundredths.press(up ? 'ArrowUp' : 'ArrowDown');
        else await (up ? c.up : c.down).click();
        now += up ? 1 : -1;
    }
    const [mmShown, hShown] = await reading(c);
    const shown = Number(mmShown) * 100 + Number(hShown);
    if (shown !== position) throw new Error(`turned to ${mmShown},${hShown}, not ${position}`);
}

// The worked exercise, written once for every test (testsupport/worked_exercise.txt): the
// twenty edges in the order they are recorded (readings in hundredths and as their texts), the
// ten diameters and the lens radius as a comma locale shows them, and the result line.
function readWorkedExercise() {
    const exercise = { edges: [], readings: [], diameters: [], lens: null, result: null };
    const text = readFileSync(join(root, 'testsupport/worked_exercise.txt'), 'utf8');
    for (const line of text.split('\n')) {
        const [kind, ...fields] = line.trim().split(/\s+/);
        if (kind === 'edge') {
            exercise.edges.push(Number(fields[2]));
            exercise.readings.push(fields[3]);
        } else if (kind === 'diameter') {
            exercise.diameters[Number(fields[0]) - 1] = fields[1];
        } else if (kind === 'lens') {
            exercise.lens = fields[0];
        } else if (kind === 'result') {
            exercise.result = fields[0];
        }
    }
    if (exercise.edges.length !== 20 || exercise.diameters.length !== 10 || exercise.result === null) {
        throw new Error('testsupport/worked_exercise.txt: twenty edges, ten diameters and a result expected');
    }
    return exercise;
}
export const worked = readWorkedExercise();
// What the page reports to an LMS for it: λ and its error as two numeric interactions, with a
// decimal point.
const [kWavelength, kError] = worked.result.split('±').map((value) => value.replace(',', '.'));
export const workedInteractions = [
    ['cmi.interactions.0.id', 'wavelength'],
    ['cmi.interactions.0.type', 'numeric'],
    ['cmi.interactions.0.student_response', kWavelength],
    ['cmi.interactions.1.id', 'wavelength_error_um'],
    ['cmi.interactions.1.type', 'numeric'],
    ['cmi.interactions.1.student_response', kError],
];
