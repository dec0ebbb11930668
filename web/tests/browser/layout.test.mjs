// The page as the windows' stored layouts (forms/*.json) describe it: every control where the
// layout puts it, in its font, found by the role and name the layout gives it.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { test } from 'node:test';
import { controls, root, sharedSite } from './harness.mjs';

const layout = JSON.parse(
    execFileSync('/usr/bin/python3', ['-B', join(root, 'forms/forms.py'), 'controls'], { encoding: 'utf8' }),
);
const open = sharedSite();

// Every page shown at once: the work page as the menu opens it in practice mode, whose
// controls are made only then, the title page, the notice and the magnifier unhidden beside
// it, so that each control can be measured.
async function everyControlShown(page) {
    // The program comes after the title page's first frame: the menu's click is carried out
    // once it is ready, and the pages are unhidden after that.
    await page.locator('body[data-ready=true]').waitFor();
    await controls(page).menu('Приступить к работе').click();
    await page.evaluate(() => {
        document.getElementById('GroupBox1').hidden = false;
        document.getElementById('Form2').hidden = false;
        document.getElementById('Magnifier').hidden = false;
    });
}
const opened = () => open({ query: { practice: '' } });

// Each element's box in its window's client area, and its font.
async function measured(page) {
    return page.evaluate((entries) => {
        const client = { Form1: document.getElementById('Form1'), Form2: document.querySelector('#Form2 .client') };
        const box = (id, window) => {
            const element = document.getElementById(id);
            const r = element.getBoundingClientRect();
            const origin = client[window].getBoundingClientRect();
            const style = getComputedStyle(element);
            return {
                at: [r.left - origin.left, r.top - origin.top, r.width, r.height],
                size: style.fontSize,
                weight: style.fontWeight,
                family: style.fontFamily,
            };
        };
        return entries.map((entry) => ({
            box: box(entry.id, entry.window),
            text: entry.input ? box(entry.input, entry.window) : null,
            label: entry.label ? box(entry.label.id, entry.window) : null,
        }));
    }, layout);
}

test('every control stands where the layout puts it, in its font', async () => {
    const { context, page } = await opened();
    try {
        await everyControlShown(page);
        const boxes = await measured(page);
        layout.forEach((entry, i) => {
            const { box, text, label } = boxes[i];
            const where = `${entry.window}.${entry.name}`;
            assert.deepEqual(box.at, entry.at, `${where}: place`);
            // A spin edit's font is the one of its text.
            const shown = text ?? box;
            assert.equal(shown.size, `${entry.font.size}px`, `${where}: font size`);
            assert.equal(shown.weight, entry.font.bold ? '700' : '400', `${where}: font weight`);
            assert.match(shown.family, /^"Lab26 Sans"/, `${where}: typeface`);
            if (entry.label) {
                const [x, y, height] = entry.label.at;
                assert.deepEqual([label.at[0], label.at[1], label.at[3]], [x, y, height], `${where}: its label`);
                assert.match(label.family, entry.label.face === 'greek' ? /^"Lab26 Serif"/ : /^"Lab26 Sans"/);
            }
        });
    } finally {
        await context.close();
    }
});

test('every control is found by the role and name the layout gives it', async () => {
    const { context, page } = await opened();
    try {
        await everyControlShown(page);
        for (const entry of layout) {
            if (entry.role === 'text') {
                const shown = await page.locator(`#${entry.id}`).textContent();
                assert.equal(shown, entry.accessible, `${entry.window}.${entry.name}: text`);
                continue;
            }
            // A toggle button is a button that tells whether it is pressed.
            const role = entry.role === 'togglebutton' ? 'button' : entry.role;
            const found = page.getByRole(role, { name: entry.accessible, exact: true });
            const ids = await found.evaluateAll((elements) => elements.map((e) => e.id));
            assert.ok(ids.includes(entry.input ?? entry.id), `${entry.window}.${entry.name}: ${entry.role} «${entry.accessible}» is ${ids}`);
        }
    } finally {
        await context.close();
    }
});
