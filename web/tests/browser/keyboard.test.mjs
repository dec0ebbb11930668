// The work page's Tab order, as on the desktop: «Записать результат», the table, «Начать
// работу», the hundredths, the millimetres, the lens radius, the result; disabled controls
// are passed over, and Shift+Tab goes the other way.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { beginWork, controls, isFocused, sharedSite } from './harness.mjs';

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
