// The page in English (?lang=en): the worked exercise with the locale's separator, the English
// documents, nothing Cyrillic on any page, box or dialog, and the Russian page, whatever the
// browser's language, when the address does not ask for English.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import { sharedSite, tableTexts, turnTo, waitForValue, worked } from './harness.mjs';

const open = sharedSite();

// Proper names the English page may show in Cyrillic. Its texts show none; the microscope's
// photograph shows the institute's name, ВЕЛОРСК, on its nameplate, as the instrument has it
// (the micrometer's pictures, which carry units, are drawn again in English).
const kProperNames = [];

// The controls by their English names, as a student who reads English finds them.
function english(page) {
    return {
        menu: (text) => page.getByText(text, { exact: true }),
        record: page.getByRole('button', { name: 'Record reading', exact: true }),
        begin: page.getByRole('button', { name: 'Begin', exact: true }),
        hundredths: page.getByRole('spinbutton', { name: 'Hundredths of a millimetre', exact: true }),
        up: page.getByRole('button', { name: 'Increase', exact: true }),
        down: page.getByRole('button', { name: 'Decrease', exact: true }),
        millimetres: page.getByRole('textbox', { name: 'Millimetres', exact: true }),
        lens: page.getByRole('textbox', { name: 'Radius (R), mm', exact: true }),
        result: page.getByRole('textbox', { name: 'λ', exact: true }),
        table: page.getByRole('grid', { name: 'Measurement table', exact: true }),
        view: page.getByRole('img', { name: 'Microscope field of view', exact: true }),
        notice: page.getByRole('alertdialog', { name: 'Message', exact: true }),
        alerts: page.getByRole('alertdialog'),
    };
}

async function beginInEnglish(page) {
    const c = english(page);
    await c.menu('Start the exercise').click();
    await c.begin.click();
    await waitForValue(c.hundredths, '15');
    return c;
}

// Every Cyrillic text the page shows or tells a screen reader: the text of whatever is not
// hidden, the accessible names, titles and descriptions of what is not hidden, the document's
// title.
async function cyrillicShown(page) {
    const found = await page.evaluate(() => {
        const shown = [];
        const add = (where, text) => {
            if (text && /[\u0400-\u04FF]/.test(text)) shown.push(`${where}: ${text}`);
        };
        add('title', document.title);
        add('description', document.querySelector('meta[name=description]')?.content);
        add('page', document.body.innerText);
        for (const element of document.body.querySelectorAll('*')) {
            if (element.closest('[hidden]')) continue;
            const where = element.id || element.tagName;
            for (const attribute of ['aria-label', 'title', 'alt', 'aria-valuetext', 'placeholder']) {
                add(`${where} ${attribute}`, element.getAttribute(attribute));
            }
            for (const id of (element.getAttribute('aria-describedby') ?? '').split(/\s+/)) {
                if (id) add(`${where} description`, document.getElementById(id)?.textContent);
            }
        }
        return shown;
    });
    return found.filter((text) => !kProperNames.some((name) => text.includes(name)));
}

const cases = [
    { locale: 'ru-RU', separator: ',' },
    { locale: 'en-GB', separator: '.' },
];

for (const { locale, separator } of cases) {
    const result = worked.result.replaceAll(',', separator);
    test(`the worked exercise in English under ${locale} ends with ${result}`, async () => {
        const { context, page } = await open({ locale, seed: 1, query: { lang: 'en' } });
        try {
            await page.locator('body[data-ready=true]').waitFor();
            assert.equal(await page.title(), 'Laboratory exercise No. 26');
            assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
            const c = await beginInEnglish(page);
            for (const position of worked.edges) {
                await turnTo(c, position);
                await c.record.click();
            }
            await c.notice.waitFor();
            assert.match(await c.notice.innerText(), /The readings have been entered in the table\./);
            assert.equal(await c.result.inputValue(), result);
            const rows = await tableTexts(c.table);
            assert.deepEqual(rows[0], ['No.', 'Left', 'Right', 'Diameter']);
            assert.deepEqual(rows[4], ['4', worked.readings[13], worked.readings[6],
                worked.diameters[3].replaceAll(',', separator)]);
            assert.equal(await c.alerts.count(), 1);
        } finally {
            await context.close();
        }
    });
}

test('in English the menu opens the English documents', async () => {
    const { context, page } = await open({ seed: 1, query: { lang: 'en' } });
    try {
        const c = english(page);
        for (const [entry, file] of [['Method instructions', 'metod-en.pdf'], ['Report form', 'otchet-en.pdf']]) {
            const [tab] = await Promise.all([context.waitForEvent('page'), c.menu(entry).click()]);
            await tab.waitForLoadState().catch(() => {});
            assert.equal(new URL(tab.url()).pathname, `/data/${file}`);
            await tab.close();
        }
    } finally {
        await context.close();
    }
});

test('nothing Cyrillic in English: title page, work page, notice, error box, closed page', async () => {
    const pictures = [];
    const { context, page } = await open({
        locale: 'ru-RU', seed: 1, query: { lang: 'en' },
        before: (ctx) => ctx.on('request', (request) => {
            // the page's own requests, not the offline copy's
            const path = new URL(request.url()).pathname;
            if (request.serviceWorker() === null && path.startsWith('/pictures/')) pictures.push(path);
        }),
    });
    try {
        const c = english(page);
        await page.locator('body[data-ready=true]').waitFor();
        assert.deepEqual(await cyrillicShown(page), [], 'title page');
        // The micrometer's pictures, which carry units, drawn again in English; their Russian
        // twins are never asked for.
        const drawn = await page.locator('#Panel2 img').evaluateAll((images) =>
            images.map((image) => new URL(image.currentSrc || image.src).pathname));
        assert.deepEqual(drawn, ['/pictures/main_scale-en.jpg', '/pictures/drum-en.jpg']);
        assert.deepEqual(pictures.filter((path) => /\/(main_scale|drum)(@[0-9.]+x)?\.jpg$/.test(path)), []);
        await beginInEnglish(page);
        assert.deepEqual(await cyrillicShown(page), [], 'work page');
        for (const position of worked.edges) {
            await turnTo(c, position);
            await c.record.click();
        }
        await c.notice.waitFor();
        assert.deepEqual(await cyrillicShown(page), [], 'the notice');
        await c.notice.getByRole('button', { name: 'OK', exact: true }).click();

        // The error box, with the run-time library's message.
        await c.begin.click();
        await c.millimetres.fill('2x');
        await c.up.click();
        const box = c.alerts.filter({ hasText: "'2x' is not a valid integer value." });
        await box.waitFor();
        assert.deepEqual(await cyrillicShown(page), [], 'the error box');
        await box.getByRole('button', { name: 'OK', exact: true }).click();

        await c.menu('Exit').click();
        const restart = page.getByRole('link', { name: 'Start the program again', exact: true });
        await restart.waitFor();
        assert.deepEqual(await cyrillicShown(page), [], 'the closed page');
        assert.equal(new URL(await restart.evaluate((a) => a.href)).searchParams.get('lang'), 'en');
    } finally {
        await context.close();
    }
});

test('nothing Cyrillic in English when the program cannot start', async () => {
    const { context, page } = await open({ query: { lang: 'en' }, serviceWorkers: 'block' });
    try {
        await page.route('**/newton-rings.wasm', (route) => route.abort());
        await page.reload();
        await page.locator('body[data-failed=damaged]').waitFor();
        const text = await page.locator('#loadFailure').innerText();
        assert.match(text, /The program did not load: /);
        assert.equal(await page.getByRole('button', { name: 'Load again', exact: true }).isVisible(), true);
        assert.deepEqual(await cyrillicShown(page), []);
    } finally {
        await context.close();
    }
});

test('an English browser gets the Russian page unless the address asks for English', async () => {
    const { context, page } = await open({ locale: 'en-US', seed: 1,
        extraHTTPHeaders: { 'Accept-Language': 'en-US,en;q=0.9' } });
    try {
        await page.locator('body[data-ready=true]').waitFor();
        assert.equal(await page.evaluate(() => navigator.language), 'en-US');
        assert.equal(await page.title(), 'Лабораторная работа №26');
        assert.equal(await page.evaluate(() => document.documentElement.lang), 'ru');
        assert.equal(await page.locator('#Image3 img').getAttribute('src'), 'pictures/drum.jpg');
        await page.getByText('Приступить к работе', { exact: true }).click();
        const rows = await tableTexts(page.getByRole('grid', { name: 'Таблица измерений', exact: true }));
        assert.deepEqual(rows[0], ['№', 'Левый', 'Правый', 'Диаметр']);
        await page.getByRole('button', { name: 'Начать работу', exact: true }).click();
        assert.equal(await page.getByRole('button', { name: 'Записать результат', exact: true }).isEnabled(), true);
    } finally {
        await context.close();
    }
});

test('practice mode in English (?practice&lang=en): nothing Cyrillic in its lines, plot, table and report', async () => {
    const { context, page } = await open({ locale: 'ru-RU', seed: 1, query: { practice: '', lang: 'en' },
        acceptDownloads: true });
    try {
        await page.locator('body[data-ready=true]').waitFor();
        assert.equal(await page.title(), 'Laboratory exercise No. 26 — practice');
        const c = await beginInEnglish(page);
        const nextStep = page.getByRole('status', { name: 'Next reading', exact: true });
        assert.equal(await nextStep.innerText(), 'Next reading: the right edge of ring 10');
        for (const position of worked.edges) {
            await turnTo(c, position);
            await c.record.click();
        }
        await c.notice.waitFor();
        await c.notice.getByRole('button', { name: 'OK', exact: true }).click();
        assert.equal(await nextStep.innerText(), 'The table is full');
        assert.deepEqual(await cyrillicShown(page), [], 'practice mode after the twentieth reading');

        await page.getByRole('button', { name: 'Plot', exact: true }).click();
        const dialog = page.getByRole('dialog', { name: 'D² against k', exact: true });
        await dialog.waitFor();
        assert.match(await dialog.innerText(), /λ = slope \/ \(4R\) = [\d,]+ nm; the program's result: /);
        assert.deepEqual(await cyrillicShown(page), [], 'the plot');
        await dialog.getByRole('button', { name: 'Close', exact: true }).click();

        const [download] = await Promise.all([page.waitForEvent('download'),
            page.getByRole('button', { name: 'Save the table', exact: true }).click()]);
        assert.equal(download.suggestedFilename(), 'Laboratory exercise 26 — table.csv');
        const csv = readFileSync(await download.path(), 'utf8');
        assert.match(csv, /^\ufeffRing;Left edge, mm;Right edge, mm;Diameter, mm\r\n/);
        assert.doesNotMatch(csv, /[\u0400-\u04FF]/);

        await page.evaluate(() => { window.print = () => {}; });
        await page.getByRole('button', { name: 'Print the report', exact: true }).click();
        await page.emulateMedia({ media: 'print' });
        const report = await page.locator('#Report').innerText();
        assert.match(report, /Laboratory exercise No. 26 — practice/);
        assert.doesNotMatch(report, /[\u0400-\u04FF]/);
    } finally {
        await context.close();
    }
});

// Every text of the page stays inside its control at the layout's place and size, in English
// as in Russian: the menu, the title page, the buttons, the labels, the table's headings, the
// notice and practice mode's controls, each page shown at once.
for (const lang of ['ru', 'en']) {
    test(`every ${lang === 'en' ? 'English' : 'Russian'} text fits its control`, async () => {
        const { context, page } = await open({ seed: 1, query: { practice: '', lang } });
        try {
            await page.locator('body[data-ready=true]').waitFor();
            await page.locator('#Label2').click();
            const tooWide = await page.evaluate(() => {
                for (const id of ['GroupBox1', 'Form2']) document.getElementById(id).hidden = false;
                const found = [];
                const selector = '.menu, .static, .notice-text, button, label, [role=columnheader]';
                for (const element of document.querySelectorAll(selector)) {
                    if (element.closest('[hidden]') || !element.textContent.trim()) continue;
                    const range = document.createRange();
                    range.selectNodeContents(element);
                    const text = range.getBoundingClientRect();
                    const box = element.getBoundingClientRect();
                    if (text.right > box.right + 0.5 || element.scrollWidth > element.clientWidth) {
                        found.push(`${element.id || element.className} «${element.textContent.trim()}»: ` +
                            `${text.width.toFixed(1)} in ${box.width.toFixed(1)}`);
                    }
                }
                return found;
            });
            assert.deepEqual(tooWide, []);
        } finally {
            await context.close();
        }
    });
}
