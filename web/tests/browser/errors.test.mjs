// The error box in the browser: the exact message of each failure, shown once per event, modal,
// closed by OK, Enter or Space, copied with Ctrl+C; the page goes on afterwards.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { beginWork, reading, sharedSite } from './harness.mjs';

const open = sharedSite();

async function onWorkPage(body, options = {}) {
    const { context, page } = await open({ seed: 1, ...options });
    try {
        await body(await beginWork(page), page, context);
    } finally {
        await context.close();
    }
}

async function typeInto(page, locator, text) {
    await locator.focus();
    await page.keyboard.press('Control+A');
    await page.keyboard.type(text);
}

// The one error box open now, with exactly `text` in it. Its caption, which names it, is the
// application's title: the program's file name up to its first '.'. (The notice, an alert
// dialog too, may stand behind it after the twentieth reading.)
async function theBox(c, text) {
    const box = c.errorBox;
    await box.waitFor();
    const boxes = c.alerts.filter({ hasNotText: 'Результаты измерений занесены в таблицу.' });
    assert.equal(await boxes.count(), 1, 'one box');
    assert.equal(await box.getByText(text, { exact: true }).count(), 1, `'${text}' exactly`);
    assert.equal(await box.getAttribute('aria-modal'), 'true');
    return box;
}

test('letters in the millimetre field: one box with the integer message, then the page goes on', () =>
    onWorkPage(async (c, page) => {
        await typeInto(page, c.millimetres, 'abc');
        await c.hundredths.press('ArrowUp');
        const box = await theBox(c, "'abc' is not a valid integer value.");
        // Modal: the page behind takes no click while it is open.
        await c.record.click({ trial: true, timeout: 500 }).then(
            () => assert.fail('the record button took a click behind the box'),
            () => {},
        );
        await page.keyboard.press('Enter');
        await box.waitFor({ state: 'hidden' });
        // The step itself stays done; the millimetres were never parsed.
        assert.deepEqual(await reading(c), ['abc', '16']);
        await typeInto(page, c.millimetres, '27');
        await c.hundredths.press('ArrowUp');
        assert.deepEqual(await reading(c), ['27', '17']);
        assert.equal(await c.alerts.count(), 0);
    }));

test('a carry into letters: one box, the hundredths already at 0', () =>
    onWorkPage(async (c, page) => {
        await typeInto(page, c.hundredths, '99');
        await typeInto(page, c.millimetres, 'x1');
        await c.hundredths.press('ArrowUp');
        const box = await theBox(c, "'x1' is not a valid integer value.");
        await box.getByRole('button', { name: 'OK', exact: true }).click();
        await box.waitFor({ state: 'hidden' });
        assert.deepEqual(await reading(c), ['x1', '0']);
    }));

// Twenty readings without moving the micrometer: every diameter 0; the lens radius decides.
const completions = [
    { lens: 'abc', message: "'abc' is not a valid floating point value." },
    { lens: '176.5', message: "'176.5' is not a valid floating point value." },
    { lens: '0', message: 'Invalid floating point operation.' },
    { lens: '176', message: 'Invalid floating point operation.' },
];
for (const { lens, message } of completions) {
    test(`completion with zero diameters and R = '${lens}': ${message}`, () =>
        onWorkPage(async (c, page) => {
            await typeInto(page, c.lens, lens);
            for (let i = 0; i < 20; ++i) await c.record.click();
            const box = await theBox(c, message);
            await page.keyboard.press('Space');
            await box.waitFor({ state: 'hidden' });
            assert.equal(await c.result.inputValue(), '');
            // The table is complete all the same: the notice says so.
            await c.notice.waitFor();
        }));
}

test('Ctrl+C in the error box copies its caption and its text as the desktop does', () =>
    onWorkPage(async (c, page, context) => {
        await context.grantPermissions(['clipboard-read', 'clipboard-write']);
        await typeInto(page, c.millimetres, 'abc');
        await c.hundredths.press('ArrowUp');
        const box = await theBox(c, "'abc' is not a valid integer value.");
        await page.keyboard.press('Control+C');
        const line = '-'.repeat(27) + '\n';
        assert.equal(await page.evaluate(() => navigator.clipboard.readText()),
            `${line}newton-rings\n${line}'abc' is not a valid integer value.\n${line}OK   \n${line}`);
        // Escape presses OK too.
        await page.keyboard.press('Escape');
        await box.waitFor({ state: 'hidden' });
    }));
