// The work page's Tab order, as on the desktop: «Записать результат», the table, «Начать
// работу», the hundredths, the millimetres, the lens radius, the result; disabled controls
// are passed over, and Shift+Tab goes the other way.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { beginWork, controls, isFocused, sharedSite, waitForValue, worked } from './harness.mjs';

const open = sharedSite();

const names = (c) => ({
    'Записать результат': c.record,
    'Таблица измерений': c.table,
    'Начать работу': c.begin,
    'Сотые доли миллиметра': c.hundredths,
    'Миллиметры': c.millimetres,
    'Радиус (R), мм': c.lens,
    'λ': c.result,
});

// Which of the named controls has the focus (or null).
async function focused(c) {
    for (const [name, locator] of Object.entries(names(c))) {
        if (await isFocused(locator)) return name;
    }
    return null;
}

async function walk(page, c, first, key, count) {
    await names(c)[first].focus();
    const seen = [await focused(c)];
    for (let i = 0; i < count; ++i) {
        await page.keyboard.press(key);
        seen.push(await focused(c));
    }
    return seen;
}

const order = ['Записать результат', 'Таблица измерений', 'Начать работу', 'Сотые доли миллиметра',
    'Миллиметры', 'Радиус (R), мм', 'λ'];

test('Tab order of a measurement under way, forwards and back', async () => {
    const { context, page } = await open({ seed: 1 });
    try {
        const c = await beginWork(page);
        assert.deepEqual(await walk(page, c, order[0], 'Tab', order.length - 1), order);
        assert.deepEqual(await walk(page, c, order.at(-1), 'Shift+Tab', order.length - 1),
            [...order].reverse());
    } finally {
        await context.close();
    }
});

test('Tab order before «Начать работу» passes over the disabled micrometer and record button', async () => {
    const { context, page } = await open({ seed: 1 });
    try {
        const c = controls(page);
        await c.menu('Приступить к работе').click();
        const enabled = ['Таблица измерений', 'Начать работу', 'Радиус (R), мм', 'λ'];
        assert.deepEqual(await walk(page, c, enabled[0], 'Tab', enabled.length - 1), enabled);
        // Enter on the focused «Начать работу» begins the measurement.
        await c.begin.focus();
        await page.keyboard.press('Enter');
        await c.record.waitFor();
        assert.equal(await c.record.isEnabled(), true);
        assert.equal(await c.hundredths.inputValue(), '15');
    } finally {
        await context.close();
    }
});

test('the focus is visible on every Tab stop', async () => {
    const { context, page } = await open({ seed: 1 });
    try {
        const c = await beginWork(page);
        const controlsByName = names(c);
        for (const name of order) {
            const control = controlsByName[name];
            await page.evaluate(() => document.activeElement?.blur());
            const unfocused = await control.screenshot();
            await control.focus();
            // Focus by key, as a keyboard user's focus arrives (some styles show only then).
            await page.keyboard.press('Shift+Tab');
            await page.keyboard.press('Tab');
            assert.equal(await isFocused(control), true, name);
            // The caret is hidden in screenshots: only the control's own focus style differs.
            const focused = await control.screenshot();
            assert.equal(focused.equals(unfocused), false, `${name} looks the same with the focus`);
        }
    } finally {
        await context.close();
    }
});

// Presses Tab until the element with this id has the focus (or fails after a full cycle).
async function tabTo(page, id) {
    for (let i = 0; i < 30; ++i) {
        if (await page.evaluate(() => document.activeElement?.id) === id) return;
        await page.keyboard.press('Tab');
    }
    throw new Error(`Tab never reached #${id}`);
}

test('keys alone, from a fresh load: the menu by Tab and Enter, then the worked exercise to its result', async () => {
    const { page, context } = await open({ seed: 1 });
    try {
        const c = controls(page);
        await page.locator('body[data-ready=true]').waitFor();
        // The menu comes first in the Tab order, each entry with its role.
        await page.keyboard.press('Tab');
        assert.equal(await isFocused(page.getByRole('link', { name: 'Методические указания', exact: true })), true);
        await page.keyboard.press('Tab');
        assert.equal(await isFocused(page.getByRole('button', { name: 'Приступить к работе', exact: true })), true);
        await page.keyboard.press('Enter');
        await c.begin.waitFor();
        await tabTo(page, 'Button2');
        await page.keyboard.press('Space');
        await waitForValue(c.hundredths, '15');
        let position = 2715;
        for (const [i, edge] of worked.edges.entries()) {
            await tabTo(page, 'hundredths');
            for (; position !== edge; position += position < edge ? 1 : -1) {
                await page.keyboard.press(position < edge ? 'ArrowUp' : 'ArrowDown');
            }
            await tabTo(page, 'Button1');
            await page.keyboard.press(i % 2 ? 'Space' : 'Enter');
        }
        await c.notice.waitFor();
        await page.keyboard.press('Enter');  // its OK has the focus
        await c.notice.waitFor({ state: 'hidden' });
        assert.equal(await c.result.inputValue(), worked.result);
        // And «Выход», by keys too.
        await tabTo(page, 'Label4');
        await page.keyboard.press('Enter');
        await page.locator('#closedPage').waitFor();
    } finally {
        await context.close();
    }
});

test('the menu by mouse keeps the look and the focus where they were', async () => {
    const { page, context } = await open({ seed: 1 });
    try {
        const c = await beginWork(page);
        await c.hundredths.focus();
        const menuArea = { clip: { x: 0, y: 100, width: 220, height: 140 } };
        const before = await page.screenshot(menuArea);
        await page.getByRole('button', { name: 'Приступить к работе', exact: true }).click();
        assert.equal(await isFocused(c.hundredths), true, 'the hundredths keep the focus');
        assert.equal((await page.screenshot(menuArea)).equals(before), true, 'no focus ring for a click');
    } finally {
        await context.close();
    }
});

for (const how of ['keyboard', 'touch']) {
    test(`the λ field's units are shown by ${how === 'keyboard' ? 'its focus' : 'a tap'}, not only by hovering`, async () => {
        const { page, context } = await open({ seed: 1, hasTouch: how === 'touch' });
        try {
            const c = await beginWork(page);
            const tip = page.locator('#LabeledEdit2Tip');
            assert.equal(await tip.isVisible(), false);
            if (how === 'touch') await c.result.tap();
            else await tabTo(page, 'LabeledEdit2');
            await tip.waitFor();
            assert.equal(await tip.innerText(), await c.result.getAttribute('title'));
        } finally {
            await context.close();
        }
    });
}
