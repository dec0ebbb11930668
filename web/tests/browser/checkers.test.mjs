// What the checkers that course sites and schools run find on the page: axe-core with its
// default rules (best practices included, any impact) on every state a student meets: the
// title page, the work page, the error box, the notice, the closing page and the message of
// a program that could not start.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { beginWork, controls, root, sharedSite } from './harness.mjs';

const open = sharedSite();
const axeSource = readFileSync(join(root, 'web/tests/node_modules/axe-core/axe.min.js'), 'utf8');

async function violations(page) {
    await page.evaluate(axeSource);
    const found = await page.evaluate(async () => {
        const results = await window.axe.run(document, { resultTypes: ['violations'] });
        return results.violations.map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
    });
    return found;
}

const states = [
    { name: 'the title page', reach: async () => {} },
    { name: 'the work page, a measurement begun', reach: async (page) => { await beginWork(page); } },
    { name: 'the error box', reach: async (page) => {
        const c = await beginWork(page);
        await c.millimetres.fill('2a');
        await c.up.click();
        await c.errorBox.waitFor();
    } },
    { name: 'the notice', reach: async (page) => {
        const c = await beginWork(page);
        for (let i = 0; i < 20; ++i) {
            await c.record.click();
            if (await c.errorBox.isVisible()) await c.errorBox.getByRole('button', { name: 'OK', exact: true }).click();
        }
        await c.notice.waitFor();
    } },
    { name: 'the closing page', reach: async (page) => {
        await controls(page).menu('Выход').click();
        await page.locator('#closedPage').waitFor();
    } },
    { name: 'the message of a program that could not start', options: {
        before: (context) => context.route('**/newton-rings.wasm', (route) => route.fulfill({ status: 404, body: '' })),
    }, reach: async (page) => { await page.locator('#loadFailure').waitFor(); } },
];

for (const { name, reach, options = {} } of states) {
    test(`axe finds nothing on ${name}`, async () => {
        const { context, page } = await open({ seed: 1, ...options });
        try {
            await reach(page);
            assert.deepEqual(await violations(page), []);
        } finally {
            await context.close();
        }
    });
}

test('the page has a description for search engines and course catalogues', async () => {
    const { context, page } = await open({ seed: 1 });
    try {
        const description = await page.evaluate(() => document.querySelector('meta[name=description]')?.content ?? '');
        assert.match(description, /колец Ньютона/);
    } finally {
        await context.close();
    }
});
