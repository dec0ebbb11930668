// The page on phones, tablets and a laptop at 200 %, in Playwright's device emulation: the
// worked exercise by taps alone, the table copied by its button, the smallest text and the
// smallest target on the screen, nothing to scroll sideways, and a screenshot of each page
// (into $NEWTON_SCREENSHOTS, else build-web/screenshots/) to be looked at.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { controls, root, sharedSite, tableTexts, waitForValue, worked } from './harness.mjs';

const open = sharedSite();
const shots = process.env.NEWTON_SCREENSHOTS ?? join(root, 'build-web/screenshots');
mkdirSync(shots, { recursive: true });

const touch = { isMobile: true, hasTouch: true };
const devices = [
    { name: 'phone', options: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, ...touch } },
    { name: 'phone-landscape', options: { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, ...touch } },
    { name: 'tablet', options: { viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2, ...touch } },
    // 1280 x 720 at 200 %: 640 x 360 CSS pixels, two device pixels to each; a touch screen, so
    // that it can be tapped too.
    { name: 'laptop-200', options: { viewport: { width: 640, height: 360 }, deviceScaleFactor: 2, hasTouch: true } },
];

// The smallest text on the screen (its font size times every scale between it and the
// screen) and the smallest target a finger or the mouse works, of what is shown now.
async function smallest(page) {
    return page.evaluate(() => {
        const scale = (element) => (element.currentCSSZoom ?? 1) * (visualViewport?.scale ?? 1);
        const shown = (element) => {
            const box = element.getBoundingClientRect();
            return box.width > 0 && box.height > 0 && element.checkVisibility({ visibilityProperty: true });
        };
        let text = { size: Infinity, what: null };
        for (const element of document.querySelectorAll('body *')) {
            const own = [...element.childNodes].some((n) => n.nodeType === Node.TEXT_NODE && n.textContent.trim() !== '');
            const field = element instanceof HTMLInputElement && element.value !== '';
            if ((!own && !field) || !shown(element)) continue;
            const size = parseFloat(getComputedStyle(element).fontSize) * scale(element);
            if (size < text.size) text = { size, what: element.id || element.className || element.tagName };
        }
        let target = { width: Infinity, height: Infinity, what: null };
        for (const element of document.querySelectorAll('button, input, [role="button"], [role="grid"], .menu, a[href]')) {
            if (!shown(element)) continue;
            const box = element.getBoundingClientRect();
            const k = visualViewport?.scale ?? 1;
            if (Math.min(box.width, box.height) * k < Math.min(target.width, target.height)) {
                target = { width: box.width * k, height: box.height * k, what: element.id || element.tagName };
            }
        }
        return { text, target };
    });
}

async function sidewaysScroll(page) {
    return page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
}

async function holdsUp(t, page, { text, target }, where) {
    t.diagnostic(`${where}: smallest text ${text.size.toFixed(1)} px (${text.what}), smallest target ` +
        `${target.width.toFixed(1)} x ${target.height.toFixed(1)} (${target.what})`);
    assert.ok(text.size >= 12, `${where}: the text of ${text.what} is ${text.size.toFixed(1)} px on the screen`);
    assert.ok(target.width >= 24 && target.height >= 24,
        `${where}: ${target.what} is a target of ${target.width.toFixed(1)} x ${target.height.toFixed(1)}`);
    assert.equal(await sidewaysScroll(page), 0, `${where}: the page scrolls sideways`);
}

// Taps an arrow until the micrometer stands at `position` (hundredths of a millimetre).
async function tapTo(c, position) {
    let now = Number(await c.millimetres.inputValue()) * 100 + Number(await c.hundredths.inputValue());
    while (now !== position) {
        const up = now < position;
        await (up ? c.up : c.down).tap();
        now += up ? 1 : -1;
    }
    const shown = Number(await c.millimetres.inputValue()) * 100 + Number(await c.hundredths.inputValue());
    assert.equal(shown, position);
}

for (const { name, options } of devices) {
    test(`${name}: the worked exercise by taps alone, the text, the targets and no sideways scroll`, async (t) => {
        const { context, page } = await open({ seed: 1, ...options });
        try {
            await context.grantPermissions(['clipboard-read', 'clipboard-write']);
            await page.waitForSelector('body[data-ready="true"]');
            await page.evaluate(() => document.fonts.ready);
            const c = controls(page);
            // Every time the hundredths field takes the focus (a phone would raise its keyboard).
            await page.evaluate(() => {
                window.hundredthsFocused = 0;
                document.getElementById('hundredths').addEventListener('focus', () => { window.hundredthsFocused += 1; });
            });
            await holdsUp(t, page, await smallest(page), `${name}, the title page`);
            await page.screenshot({ path: join(shots, `${name}-title.png`) });

            await c.menu('Приступить к работе').tap();
            await c.begin.tap();
            await waitForValue(c.hundredths, '15');
            for (const [i, position] of worked.edges.entries()) {
                await tapTo(c, position);
                await c.record.tap();
                if (i === 9) {
                    await holdsUp(t, page, await smallest(page), `${name}, the work page`);
                    await page.screenshot({ path: join(shots, `${name}-work.png`) });
                }
            }
            await c.notice.waitFor();
            await page.screenshot({ path: join(shots, `${name}-notice.png`) });
            await c.notice.getByRole('button', { name: 'OK', exact: true }).tap();
            await c.notice.waitFor({ state: 'hidden' });
            assert.equal(await c.result.inputValue(), worked.result);
            assert.equal(await page.evaluate(() => window.hundredthsFocused), 0, 'a tap put the focus into the hundredths');

            // The table copied without a keyboard, as Ctrl+C copies all of it.
            const rows = await tableTexts(c.table);
            await page.getByRole('button', { name: 'Копировать таблицу', exact: true }).tap();
            assert.equal(await page.evaluate(() => navigator.clipboard.readText()),
                rows.slice(1).map((row) => row.slice(1).join('\t')).join('\n'));
            await holdsUp(t, page, await smallest(page), `${name}, the finished table`);
            await page.getByRole('button', { name: 'Копировать таблицу', exact: true }).scrollIntoViewIfNeeded();
            await page.screenshot({ path: join(shots, `${name}-result.png`) });
        } finally {
            await context.close();
        }
    });
}

test('nothing scrolls sideways at 320 CSS pixels wide, upright and sideways', async () => {
    for (const viewport of [{ width: 320, height: 568 }, { width: 568, height: 320 }]) {
        const { context, page } = await open({ seed: 1, viewport, deviceScaleFactor: 2, ...touch });
        try {
            const c = controls(page);
            const where = `${viewport.width} x ${viewport.height}`;
            assert.equal(await sidewaysScroll(page), 0, `${where}, the title page`);
            await c.menu('Приступить к работе').tap();
            await c.begin.tap();
            await waitForValue(c.hundredths, '15');
            assert.equal(await sidewaysScroll(page), 0, `${where}, the work page`);
            await page.screenshot({ path: join(shots, `${viewport.width}x${viewport.height}-work.png`) });
        } finally {
            await context.close();
        }
    }
});

test('on a phone, holding an arrow repeats as the mouse does, and the field still takes typing', async () => {
    const { context, page } = await open({ seed: 1, ...devices[0].options });
    try {
        const c = controls(page);
        await c.menu('Приступить к работе').tap();
        await c.begin.tap();
        await waitForValue(c.hundredths, '15');
        // A finger held 650 ms on «Больше»: steps at 400, 500 and 600 ms, and one on lifting it.
        const box = await c.up.boundingBox();
        const point = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
        const cdp = await context.newCDPSession(page);
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
        await page.waitForTimeout(650);
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
        const steps = Number(await c.hundredths.inputValue()) - 15;
        assert.ok(steps >= 3 && steps <= 5, `held 650 ms: ${steps} steps`);
        assert.equal(await page.evaluate(() => document.activeElement?.id ?? null) === 'hundredths', false);

        await c.hundredths.tap();
        await page.keyboard.press('Control+A');
        await page.keyboard.type('40');
        await waitForValue(c.hundredths, '40');
        assert.equal(await c.millimetres.inputValue(), '27');
    } finally {
        await context.close();
    }
});
