// A long paste, as a student's slip of the clipboard gives it: 1 MB of mixed text (right-to-left
// marks, combining accents, emoji, Cyrillic, digits) pasted into «Миллиметры», then the next
// step of the drum (whose error box shows the field's text) and «Записать результат» (which
// writes it into a cell). Each is timed from the event to the next frame after it, in
// Debian's headless Chromium over the built site. It measures and prints; nothing here passes
// or fails on a figure (goal: each under 100 ms, the field cut to 32,767 characters).
//
//   node bench/web/long_text.mjs [--runs N]
import { launchBrowser, openSite, beginWork, startServer } from '../../web/tests/browser/harness.mjs';

const args = process.argv.slice(2);
const runs = Number(args[args.indexOf('--runs') + 1] || 5);

function mixedText(bytes) {
    const pieces = ['26', '\u200f', 'e\u0301', '😀', 'мм', ' ', '\u202e73', 'ё\u0308', '٣', '\t'];
    let text = '';
    let i = 0;
    while (Buffer.byteLength(text) < bytes) text += pieces[i++ % pieces.length].repeat(64);
    return text;
}

const median = (xs) => [...xs].sort((a, b) => a - b)[xs.length >> 1];

const server = await startServer();
const browser = await launchBrowser();
const text = mixedText(1 << 20);
const times = { paste: [], step: [], record: [] };
let kept = null;
try {
    for (let run = 0; run < runs; ++run) {
        const { context, page } = await openSite(browser, server, { seed: 1 });
        await context.grantPermissions(['clipboard-read', 'clipboard-write']);
        const c = await beginWork(page);
        // Until the frame after the event: the browser's own layout of the text included.
        const timed = async (act) => {
            await page.evaluate(() => { window.benchStart = performance.now(); });
            await act();
            return page.evaluate(() => new Promise((done) => requestAnimationFrame(() =>
                setTimeout(() => done(performance.now() - window.benchStart), 0))));
        };
        await page.evaluate((t) => navigator.clipboard.writeText(t), text);
        await c.millimetres.focus();
        await page.keyboard.press('Control+A');
        times.paste.push(await timed(() => page.keyboard.press('Control+V')));
        kept = (await c.millimetres.inputValue()).length;
        times.step.push(await timed(() => c.up.click()));
        await c.errorBox.getByRole('button', { name: 'OK', exact: true }).click();
        times.record.push(await timed(() => c.record.click()));
        await context.close();
    }
} finally {
    await browser.close();
    await server.close();
}
console.log(`1 MB of mixed text (${text.length} UTF-16 units) pasted into «Миллиметры»; the field keeps ${kept}`);
for (const [name, xs] of Object.entries(times)) {
    console.log(`${name.padEnd(7)} median ${median(xs).toFixed(1)} ms, slowest ${Math.max(...xs).toFixed(1)} ms (${xs.length} runs)`);
}
