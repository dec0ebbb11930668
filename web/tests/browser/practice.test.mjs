// Practice mode in the browser (?practice), found by the fixed accessible names: the worked
// exercise with the next step and the check followed at each reading, a reading taken back and
// recorded again, the magnifier's and the plot's pixels against the native drawing
// (web/tests/native/practice_pixels), the CSV download's bytes, and a print of the report. The
// seed 937 draws no ring shifts, so the worked exercise's readings are the exact ones. Without
// ?practice none of it is there.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { before, test } from 'node:test';
import {
    beginWork, canvasPixels, root, sharedSiteAtRatios, tableTexts, turnTo, worked,
} from './harness.mjs';

const tool = process.env.NEWTON_PRACTICE_PIXELS
    ?? join(root, 'build-web-tests/web/tests/native/practice_pixels');
const shots = process.env.NEWTON_PRACTICE_SHOTS;  // where to keep screenshots, when set
const kNoShifts = 937;

const openAt = sharedSiteAtRatios([1, 1.5, 2]);  // one browser per device pixel ratio
before(() => {
    assert.ok(existsSync(tool), `${tool} is built (scripts/test-web.sh builds it)`);
});

function open({ ratio = 1, practice = true, seed = kNoShifts, ...rest } = {}) {
    return openAt(ratio, {
        seed, query: practice ? { practice: '' } : {}, screen: ratio !== 1, ...rest,
    });
}

function practiceControls(page) {
    return {
        nextStep: page.getByRole('status', { name: 'Следующий отсчёт', exact: true }),
        check: page.getByRole('status', { name: 'Проверка отсчёта', exact: true }),
        summary: page.getByRole('status', { name: 'Итог', exact: true }),
        code: page.getByRole('textbox', { name: 'Код варианта', exact: true }),
        takeBack: page.getByRole('button', { name: 'Отменить отсчёт', exact: true }),
        magnifierButton: page.getByRole('button', { name: 'Лупа', exact: true }),
        magnifier: page.getByRole('img', { name: 'Увеличение у нити', exact: true }),
        plotButton: page.getByRole('button', { name: 'График', exact: true }),
        plot: page.getByRole('img', { name: 'График D² от k', exact: true }),
        save: page.getByRole('button', { name: 'Сохранить таблицу', exact: true }),
        print: page.getByRole('button', { name: 'Печать отчёта', exact: true }),
    };
}


function assertSamePixels(shown, expected, what) {
    if (expected.equals(shown.rgba)) return;
    let differing = 0;
    for (let i = 0; i < expected.length; i += 4) {
        if (expected.readUInt32BE(i) !== shown.rgba.readUInt32BE(i)) ++differing;
    }
    assert.fail(`${what}: ${differing} of ${expected.length / 4} pixels differ`);
}

async function record(c) {
    await c.record.click();
}

async function shot(page, name) {
    if (!shots) return;
    mkdirSync(shots, { recursive: true });
    await page.screenshot({ path: join(shots, name) });
}

const sideOf = (i) => (i < 10 ? 'правый' : 'левый');
const ringOf = (i) => (i < 10 ? 10 - i : i - 9);

test('without ?practice the page is the exercise alone', async () => {
    const { context, page } = await open({ practice: false });
    try {
        await beginWork(page);
        await page.waitForFunction(() => document.body.dataset.ready === 'true');
        assert.equal(await page.title(), 'Лабораторная работа №26');
        const p = practiceControls(page);
        for (const [name, locator] of Object.entries(p)) {
            assert.equal(await locator.isVisible(), false, `${name} is shown`);
        }
    } finally {
        await context.close();
    }
});

test('the worked exercise with the next step followed at each reading', async () => {
    const { context, page } = await open();
    try {
        await page.waitForFunction(() => document.body.dataset.ready === 'true');
        assert.equal(await page.title(), 'Лабораторная работа №26 — тренировка');
        const c = await beginWork(page);
        const p = practiceControls(page);
        assert.equal(await c.view.getAttribute('data-ring-shifts'), '0000000000');
        for (const [i, position] of worked.edges.entries()) {
            assert.equal(await p.nextStep.innerText(),
                `Следующий отсчёт: ${sideOf(i)} край кольца ${ringOf(i)}`);
            const col = i < 10 ? 2 : 1;
            assert.equal(await page.locator(`#cell-${col}-${ringOf(i)}`).getAttribute('class')
                .then((k) => k.includes('marked')), true, `the marked cell before reading ${i + 1}`);
            await turnTo(c, position);
            await record(c);
            assert.equal(await p.check.innerText(), `Отсчёт на краю кольца ${ringOf(i)}`);
            if (i === 4) await shot(page, 'web-next-step-and-check.png');
        }
        await c.notice.getByRole('button', { name: 'OK', exact: true }).click();
        assert.equal(await c.result.inputValue(), worked.result);
        assert.equal(await p.nextStep.innerText(), 'Таблица заполнена');
        assert.equal(await p.summary.innerText(),
            'Точные отсчёты дали бы 511,66 нм; ваш результат отличается на 0 %');
        await shot(page, 'web-summary.png');
    } finally {
        await context.close();
    }
});

test('a reading taken back and recorded again', async () => {
    const { context, page } = await open();
    try {
        const c = await beginWork(page);
        const p = practiceControls(page);
        assert.equal(await p.takeBack.isDisabled(), true);
        await turnTo(c, worked.edges[0] + 2);
        await record(c);
        assert.equal(await p.check.innerText(), 'Отклонение от края кольца 10: +2 сотых мм');
        await shot(page, 'web-deviation.png');
        await p.takeBack.click();
        await shot(page, 'web-taken-back.png');
        assert.equal((await tableTexts(c.table))[10][2], '');
        assert.equal(await p.takeBack.isDisabled(), true);
        await turnTo(c, worked.edges[0]);
        await record(c);
        assert.equal((await tableTexts(c.table))[10][2], worked.readings[0]);
        assert.equal(await p.check.innerText(), 'Отсчёт на краю кольца 10');
    } finally {
        await context.close();
    }
});

// At 150 % too: the magnifier's squares are an even number of pixels, so they stay whole
// device pixels (crisp) there as well.
for (const ratio of [1, 1.5, 2]) {
    test(`the magnifier's pixels are the native ones at device pixel ratio ${ratio}`, async () => {
        const { context, page } = await open({ ratio });
        try {
            const c = await beginWork(page);
            const p = practiceControls(page);
            await turnTo(c, worked.edges[3]);
            await p.magnifierButton.click();
            assert.equal(await p.magnifierButton.getAttribute('aria-pressed'), 'true');
            await p.magnifier.waitFor();
            for (const position of [worked.edges[3], worked.edges[3] - 1]) {
                if (position !== worked.edges[3]) await turnTo(c, position);
                const shown = await canvasPixels(p.magnifier);
                const size = Math.round(162 * ratio);
                assert.deepEqual([shown.width, shown.height], [size, size]);
                const face = shown.rgba.subarray(0, 3).toString('hex');
                const expected = execFileSync(tool, ['magnifier', String(position), '0000000000',
                    face, String(size), String(size)], { maxBuffer: 16 << 20 });
                assertSamePixels(shown, expected, `the magnifier at ${position}`);
                // Crisp: each view pixel is a square of 6 × ratio device pixels of one colour.
                const block = 6 * ratio;
                let blurred = 0;
                for (let y = 0; y < size; ++y) {
                    for (let x = 0; x < size; ++x) {
                        const corner = (Math.floor(y / block) * block * size + Math.floor(x / block) * block) * 4;
                        if (shown.rgba.readUInt32BE((y * size + x) * 4) !== shown.rgba.readUInt32BE(corner)) ++blurred;
                    }
                }
                assert.equal(blurred, 0, `pixels blended between the magnifier's squares at ${ratio}`);
            }
            if (ratio === 1) await shot(page, 'web-magnifier.png');
        } finally {
            await context.close();
        }
    });
}

test("the plot's pixels are the native ones, the table's CSV downloads, the report prints", async () => {
    const { context, page } = await open({ acceptDownloads: true });
    try {
        const c = await beginWork(page);
        const p = practiceControls(page);
        await p.code.fill('A7');
        await c.begin.click();
        const shifts = await c.view.getAttribute('data-ring-shifts');
        const exact = execFileSync(tool, ['exact', shifts], { encoding: 'utf8' }).trim().split('\n');
        for (const reading of exact) {
            await turnTo(c, Number(reading));
            await record(c);
        }
        await c.notice.getByRole('button', { name: 'OK', exact: true }).click();
        assert.match(await p.summary.innerText(), /ваш результат отличается на 0 %$/);

        await p.plotButton.click();
        await p.plot.waitFor();
        const rows = await tableTexts(c.table);
        const diameters = rows.slice(1).map((row) => row[3]).join(';');
        const expected = execFileSync(tool, ['plot', diameters, worked.lens, '480', '320'],
            { maxBuffer: 16 << 20 });
        assertSamePixels(await canvasPixels(p.plot), expected, 'the plot');
        const dialog = page.getByRole('dialog', { name: 'График D² от k', exact: true });
        assert.match(await dialog.innerText(), /λ = наклон \/ \(4R\) = [\d,]+ нм; результат программы: /);
        await shot(page, 'web-plot.png');
        await dialog.getByRole('button', { name: 'Закрыть', exact: true }).click();

        const [download] = await Promise.all([page.waitForEvent('download'), p.save.click()]);
        assert.equal(download.suggestedFilename(), 'Лабораторная работа 26 — таблица.csv');
        const bytes = readFileSync(await download.path());
        const lines = [
            '\ufeffКольцо;Левый край, мм;Правый край, мм;Диаметр, мм',
            ...rows.slice(1).map((row) => row.join(';')),
            '',
            `Радиус линзы (R), мм;${worked.lens}`,
            `Результат (λ);${await c.result.inputValue()}`,
            'Код варианта;A7',
        ];
        assert.deepEqual(bytes, Buffer.from(lines.join('\r\n') + '\r\n', 'utf8'));

        await page.evaluate(() => { window.print = () => {}; });
        await p.print.click();
        await page.emulateMedia({ media: 'print' });
        const report = page.locator('#Report');
        assert.match(await report.innerText(), /Лабораторная работа №26 — тренировка/);
        assert.match(await report.innerText(), /Код варианта: A7; точные отсчёты дают λ: /);
        assert.equal(await page.locator('#Form1').isVisible(), false);
        // What the printer gets, for a look.
        if (shots) await page.pdf({ path: join(shots, 'web-report.pdf'), format: 'A4' });
    } finally {
        await context.close();
    }
});
