// The field of view in the browser is the desktop's picture, pixel for pixel: for a reading and
// the ring shifts of a fixed seed, the page's canvas holds exactly the RGBA bytes that the
// native drawing gives (web/tests/native/view_pixels), at device pixel ratios 1, 1.5 and 2.
// The shifts are those that the test hook ?seed=N promises (std::mt19937 seeded with N), and
// the canvas's data-ring-shifts must say so.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { before, test } from 'node:test';
import { beginWork, canvasPixels, reading, root, sharedSiteAtRatios } from './harness.mjs';

const tool = process.env.NEWTON_VIEW_PIXELS ?? join(root, 'build-web-tests/web/tests/native/view_pixels');

const openAt = sharedSiteAtRatios([1, 1.5, 2]);  // one browser per device pixel ratio
before(() => {
    assert.ok(existsSync(tool), `${tool} is built (scripts/test-web.sh builds it)`);
});

async function typeInto(page, locator, text) {
    await locator.focus();
    await page.keyboard.press('Control+A');
    await page.keyboard.type(text);
}

// The reading 27,15 where a measurement begins, the pattern centred on the hair (26,11), the
// edges of the worked exercise's rings 1 and 10, a pattern reaching the view's right edge
// (25,24), and one far off to the left (29,00).
const readings = ['27,15', '26,11', '26,44', '25,78', '27,06', '25,16', '25,24', '29,00'];
const cases = [
    { seed: 1, ratio: 1 },
    { seed: 7, ratio: 1 },
    { seed: 1, ratio: 1.5 },
    { seed: 1, ratio: 2 },
];

for (const { seed, ratio } of cases) {
    test(`the view's pixels equal the native picture: seed ${seed}, device pixel ratio ${ratio}`, async () => {
        const shifts = execFileSync(tool, ['shifts', `seed:${seed}`], { encoding: 'utf8' }).trim();
        const { context, page } = await openAt(ratio, { seed, screen: true });
        assert.equal(await page.evaluate(() => devicePixelRatio), ratio);
        try {
            const c = await beginWork(page);
            for (const text of readings) {
                const [mm, hundredths] = text.split(',');
                if (text !== '27,15') {
                    await typeInto(page, c.millimetres, mm);
                    await typeInto(page, c.hundredths, String(Number(hundredths)));
                }
                assert.deepEqual(await reading(c), [mm, String(Number(hundredths))]);
                // What the page says it drew: this reading, and the seed's shifts.
                const position = String(Number(mm) * 100 + Number(hundredths));
                assert.equal(await c.view.getAttribute('data-position'), position);
                assert.equal(await c.view.getAttribute('data-ring-shifts'), shifts);
                const shown = await canvasPixels(c.view);
                const size = Math.round(350 * ratio);
                assert.deepEqual([shown.width, shown.height], [size, size], 'canvas size in device pixels');
                // The button face, the colour outside the rim, as the page has it.
                const face = shown.rgba.subarray(0, 3).toString('hex');
                const expected = execFileSync(tool, [position, shifts, face, String(size), String(size)], {
                    maxBuffer: 64 << 20,
                });
                if (!expected.equals(shown.rgba)) {
                    let differing = 0;
                    let first = -1;
                    for (let i = 0; i < expected.length; i += 4) {
                        if (expected.readUInt32BE(i) !== shown.rgba.readUInt32BE(i)) {
                            ++differing;
                            if (first < 0) first = i / 4;
                        }
                    }
                    assert.fail(`${text} (shifts ${shifts}): ${differing} pixels differ, the first at ` +
                        `(${first % size}, ${Math.floor(first / size)})`);
                }
            }
        } finally {
            await context.close();
        }
    });
}
