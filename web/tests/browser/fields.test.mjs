// The text fields in the browser follow the window's rules, as on the desktop: a paste keeps
// its first line, and a field takes at most 32,767 characters, pasted or not.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { beginWork, reading, sharedSite, waitForValue } from './harness.mjs';

const open = sharedSite();

// Pastes `text` through the clipboard with Ctrl+V over the whole text of `field`.
async function paste(page, field, text) {
    await page.evaluate((t) => navigator.clipboard.writeText(t), text);
    await field.focus();
    await page.keyboard.press('Control+A');
    await page.keyboard.press('Control+V');
}

async function onWorkPage(body) {
    const { context, page } = await open({ seed: 1 });
    try {
        await context.grantPermissions(['clipboard-read', 'clipboard-write']);
        await body(await beginWork(page), page);
    } finally {
        await context.close();
    }
}

test('fields: a paste keeps its first line in every field', () =>
    onWorkPage(async (c, page) => {
        await paste(page, c.millimetres, '26\n73');
        await waitForValue(c.millimetres, '26');
        // The field holds what the program reads: the next step of the drum goes on from 26.
        await c.hundredths.press('ArrowUp');
        assert.deepEqual(await reading(c), ['26', '16']);
        assert.equal(await c.alerts.count(), 0);

        await paste(page, c.lens, '176\r\nмм');
        await waitForValue(c.lens, '176');
        await paste(page, c.hundredths, '12\n34');
        await waitForValue(c.hundredths, '12');
        assert.deepEqual(await reading(c), ['26', '12']);
    }));

test('fields: a field takes at most 32767 characters, also when pasted', () =>
    onWorkPage(async (c, page) => {
        await paste(page, c.lens, '1'.repeat(40000));
        assert.equal((await c.lens.inputValue()).length, 32767);
        await c.millimetres.focus();
        await page.keyboard.press('End');
        await paste(page, c.millimetres, '2'.repeat(32767));
        await page.keyboard.type('3');
        assert.equal(await c.millimetres.inputValue(), '2'.repeat(32767));
    }));
