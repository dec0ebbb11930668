// The micrometer in the browser: carry and borrow by keys, by the arrow buttons and by typing,
// the clamp on leaving the field, and the arrows' auto-repeat while held.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { beginWork, reading, sharedSite } from './harness.mjs';

const open = sharedSite();

// Opens a fresh page with a measurement begun and runs `body(c, page)`.
async function onWorkPage(body) {
    const { context, page } = await open({ seed: 1 });
    try {
        await body(await beginWork(page), page);
    } finally {
        await context.close();
    }
}

// Replaces the hundredths' text by typing `text` over the selected text, keystroke by keystroke.
async function typeHundredths(c, page, text) {
    await c.hundredths.focus();
    await page.keyboard.press('Control+A');
    if (text === '') await page.keyboard.press('Backspace');
    else await page.keyboard.type(text);
}

const turns = [
    { name: 'ArrowUp at 99 carries', typed: '99', act: (c) => c.hundredths.press('ArrowUp'), shows: ['28', '0'] },
    { name: 'ArrowDown at 0 borrows', typed: '0', act: (c) => c.hundredths.press('ArrowDown'), shows: ['26', '99'] },
    { name: '«Больше» at 99 carries', typed: '99', act: (c) => c.up.click(), shows: ['28', '0'] },
    { name: '«Меньше» at 0 borrows', typed: '0', act: (c) => c.down.click(), shows: ['26', '99'] },
    // Typing is not clamped; leaving the field clamps 150 to 100, which carries.
    { name: '150 typed and left carries', typed: '150', act: (c, page) => page.keyboard.press('Tab'), shows: ['28', '0'] },
    { name: '42 typed and left stays', typed: '42', act: (c, page) => page.keyboard.press('Tab'), shows: ['27', '42'] },
    // A text that is not an integer reads as -1: deleting the whole text borrows at once.
    { name: 'the whole text deleted borrows', typed: '', act: async () => {}, shows: ['26', '99'] },
];

for (const { name, typed, act, shows } of turns) {
    test(`micrometer: ${name}`, () =>
        onWorkPage(async (c, page) => {
            await typeHundredths(c, page, typed);
            await act(c, page);
            assert.deepEqual(await reading(c), shows);
        }));
}

test('micrometer: a carry and a borrow recorded as readings 28,00 and 27,99', () =>
    onWorkPage(async (c, page) => {
        await typeHundredths(c, page, '99');
        await c.hundredths.press('ArrowUp');
        await c.record.click();
        await c.hundredths.press('ArrowDown');
        await c.record.click();
        const cells = await c.table.evaluate((grid) =>
            [...grid.querySelectorAll('[role=row], tr')].map((row) =>
                [...row.children].map((cell) => cell.textContent.trim())));
        assert.equal(cells[10][2], '28,00');
        assert.equal(cells[9][2], '27,99');
    }));

// The arrow's centre, where the pointer holds it.
async function centreOf(locator) {
    const box = await locator.boundingBox();
    return [box.x + box.width / 2, box.y + box.height / 2];
}

test('auto-repeat: holding «Больше» for 2 s steps 17 or 18 times', () =>
    onWorkPage(async (c, page) => {
        await page.mouse.move(...(await centreOf(c.up)));
        await page.mouse.down();
        await page.waitForTimeout(2000);
        await page.mouse.up();
        const [mm, h] = await reading(c);
        const steps = Number(mm) * 100 + Number(h) - 2715;
        assert.ok(steps === 17 || steps === 18, `${steps} steps`);
    }));

test('auto-repeat: a short click steps once, and «Меньше» held 1 s steps 7 or 8 times down', () =>
    onWorkPage(async (c, page) => {
        await c.up.click();
        assert.deepEqual(await reading(c), ['27', '16']);
        await page.mouse.move(...(await centreOf(c.down)));
        await page.mouse.down();
        await page.waitForTimeout(1000);
        await page.mouse.up();
        const [mm, h] = await reading(c);
        const steps = 2716 - (Number(mm) * 100 + Number(h));
        assert.ok(steps === 7 || steps === 8, `${steps} steps`);
    }));

test('auto-repeat: the repeat stops when the pointer leaves the arrow', () =>
    onWorkPage(async (c, page) => {
        await page.mouse.move(...(await centreOf(c.up)));
        await page.mouse.down();
        await page.waitForTimeout(750);
        // Far off the arrow, button still down.
        await page.mouse.move(20, 580);
        const [mm, h] = await reading(c);
        await page.waitForTimeout(800);
        assert.deepEqual(await reading(c), [mm, h], 'went on stepping off the arrow');
        await page.mouse.up();
        const steps = Number(mm) * 100 + Number(h) - 2715;
        assert.ok(steps >= 3 && steps <= 5, `${steps} steps in 750 ms`);
    }));
