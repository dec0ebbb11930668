// The whole exercise in the browser, as a student works it: the worked exercise of the logic's
// tests turned in by keyboard (ru-RU) and by mouse (en-US), twenty readings, the notice after
// the twentieth and not before, the diameters and the result line.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { beginWork, sharedSite, tableTexts, turnTo, worked } from './harness.mjs';

const open = sharedSite();

// Readings keep their comma in every locale; the diameters and the result line take the
// locale's separator.
const cases = [
    { locale: 'ru-RU', by: 'keyboard', separator: ',' },
    { locale: 'en-US', by: 'mouse', separator: '.' },
];
const withSeparator = (text, separator) => text.replaceAll(',', separator);

for (const { locale, by, separator } of cases) {
    const result = withSeparator(worked.result, separator);
    test(`the worked exercise under ${locale}, by ${by}, ends with ${result}`, async () => {
        const { context, page } = await open({ locale, seed: 1 });
        try {
            const c = await beginWork(page);
            assert.equal(await c.lens.inputValue(), worked.lens);
            for (const [i, position] of worked.edges.entries()) {
                await turnTo(c, position, { by });
                if (by === 'keyboard') {
                    await c.record.focus();
                    await page.keyboard.press(i % 2 ? 'Space' : 'Enter');
                } else {
                    await c.record.click();
                }
                if (i < 19) {
                    assert.equal(await c.notice.count(), 0, `a notice after reading ${i + 1}`);
                }
            }
            await c.notice.waitFor();
            assert.match(await c.notice.innerText(), /Результаты измерений занесены в таблицу\./);
            await c.notice.getByRole('button', { name: 'OK', exact: true }).click();
            await c.notice.waitFor({ state: 'hidden' });

            assert.equal(await c.result.inputValue(), result);
            const rows = await tableTexts(c.table);
            assert.deepEqual(rows[0], ['№', 'Левый', 'Правый', 'Диаметр']);
            for (let r = 1; r <= 10; ++r) {
                assert.deepEqual(rows[r], [
                    String(r),
                    worked.readings[9 + r],
                    worked.readings[10 - r],
                    withSeparator(worked.diameters[r - 1], separator),
                ]);
            }
            // Completion locks the micrometer and the record button.
            assert.equal(await c.record.isDisabled(), true);
            assert.equal(await c.hundredths.isDisabled(), true);
            assert.equal(await c.millimetres.isDisabled(), true);
            assert.equal(await c.alerts.count(), 0);

            // A range of the table by mouse, copied as tab-separated lines.
            await context.grantPermissions(['clipboard-read', 'clipboard-write']);
            await page.locator('#cell-1-1').click();
            await page.locator('#cell-3-10').click({ modifiers: ['Shift'] });
            await page.keyboard.press('Control+C');
            assert.equal(await page.evaluate(() => navigator.clipboard.readText()),
                rows.slice(1).map((row) => row.slice(1).join('\t')).join('\n'));
        } finally {
            await context.close();
        }
    });
}

test('«Начать работу» after a completed table begins again at 27,15 with an empty table', async () => {
    const { context, page } = await open({ seed: 1 });
    try {
        const c = await beginWork(page);
        // Twenty readings of 27,15: every diameter 0, and the evaluation divides 0 by 0.
        for (let i = 0; i < 20; ++i) await c.record.click();
        const box = c.alerts.filter({ hasText: 'Invalid floating point operation.' });
        await box.waitFor();
        await box.getByRole('button', { name: 'OK', exact: true }).click();
        await c.notice.waitFor();
        await c.notice.getByRole('button', { name: 'OK', exact: true }).click();
        assert.equal(await c.result.inputValue(), '');

        await c.begin.click();
        const rows = await tableTexts(c.table);
        assert.deepEqual(rows.slice(1).map((row) => row.slice(1)), Array(10).fill(['', '', '']));
        assert.deepEqual(rows.map((row) => row[0]), ['№', '1', '2', '3', '4', '5', '6', '7', '8', '9', '10']);
        assert.equal(await c.record.isEnabled(), true);
        assert.equal(await c.millimetres.inputValue(), '27');
        assert.equal(await c.hundredths.inputValue(), '15');
    } finally {
        await context.close();
    }
});

test('a change of the browser language takes the new decimal separator (languagechange)', async () => {
    const { context, page } = await open({ seed: 1 });
    try {
        const c = await beginWork(page);
        // As when the user changes the browser's language: navigator.language answers anew
        // and the window hears languagechange.
        await page.evaluate(() => {
            Object.defineProperty(Navigator.prototype, 'language', { get: () => 'en-US', configurable: true });
            Object.defineProperty(Navigator.prototype, 'languages', { get: () => ['en-US'], configurable: true });
            window.dispatchEvent(new Event('languagechange'));
        });
        for (const position of worked.edges) {
            await turnTo(c, position);
            await c.record.click();
        }
        await c.notice.waitFor();
        assert.equal(await c.result.inputValue(), withSeparator(worked.result, '.'));
    } finally {
        await context.close();
    }
});
