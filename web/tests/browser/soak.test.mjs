// The page under seeded random input: clicks, taps, keys, typing and pastes, as a student's
// hands would give them, each followed by a check of everything the page shows against a model
// of the exercise kept here from the actions alone (never read back from the page's own state):
// the micrometer's two fields, the enabled states, the table's cells, the result, which boxes
// open and with what text, and what the view says it drew; now and then the view's pixels
// against the native drawing. No page error and no console error may occur, and the script's
// heap after the run stays within 1 MB of the heap after the first minute.
//
//   NEWTON_SOAK_SECONDS   how long to run (80 in the test command; 600 or more by hand)
//   NEWTON_SOAK_SEED      the seed of the actions (printed; rerun with it to see a failure again)
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { canvasPixels, controls, root, sharedSite } from './harness.mjs';

const open = sharedSite();
const seconds = Number(process.env.NEWTON_SOAK_SECONDS ?? 80);
const seed = Number(process.env.NEWTON_SOAK_SEED ?? 26);
const viewPixels = process.env.NEWTON_VIEW_PIXELS ?? join(root, 'build-web-tests/web/tests/native/view_pixels');
const heapSlack = 1 << 20;
const heapAfter = 60;  // seconds: the heap's baseline

// A small seeded generator (mulberry32): the same seed, the same actions.
function generator(state) {
    return () => {
        state = (state + 0x6d2b79f5) | 0;
        let t = Math.imul(state ^ (state >>> 15), 1 | state);
        t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
}

// The run-time library's integer text: optional leading blanks, an optional sign, decimal
// digits, nothing after (the texts given here have no hexadecimal prefix).
function strToInt(text) {
    const m = /^ *([+-]?)(\d+)$/.exec(text);
    if (!m) return null;
    const value = Number(m[2]) * (m[1] === '-' ? -1 : 1);
    return Number.isSafeInteger(value) && Math.abs(value) <= 2 ** 31 - 1 ? value : null;
}

// A decimal text with a comma, in hundredths when it has at most two decimals (the readings
// and diameters here always do); null when it does not parse.
function hundredthsOf(text) {
    const m = /^ *([+-]?)(\d*)(?:,(\d*))? *$/.exec(text);
    if (!m || (m[2] === '' && m[3] === undefined)) return null;
    const fraction = (m[3] ?? '').padEnd(2, '0');
    if (fraction.length > 2) return null;
    return (Number(m[2] || '0') * 100 + Number(fraction)) * (m[1] === '-' ? -1 : 1);
}

// A number of hundredths in the program's general format with a comma: trailing zeros and a
// bare separator dropped.
function formatHundredths(value) {
    const sign = value < 0 ? '-' : '';
    const abs = Math.abs(value);
    const whole = Math.floor(abs / 100);
    const fraction = String(abs % 100).padStart(2, '0').replace(/0+$/, '');
    return sign + whole + (fraction ? `,${fraction}` : '');
}

function parseDecimal(text) {
    const m = /^ *([+-]?)(\d*)(?:,(\d*))? *$/.exec(text);
    if (!m || (m[2] === '' && m[3] === undefined)) return null;
    return Number(`${m[1]}${m[2] || '0'}.${m[3] || '0'}`);
}

// The evaluation in doubles, close enough to tell a result from a failure and to hold the
// shown line to a hundredth; the program's own digits are the logic's tests' to check.
function evaluate(diameters, lensText) {
    const [d1, d2, d3, d4] = diameters.slice(0, 4);
    const est1 = (d4 - d1) * (d4 + d1) / 12;
    const est2 = (d4 - d2) * (d4 + d2) * 0.125;
    const est3 = (d4 - d3) * (d4 + d3) * 0.25;
    const mean = (est1 + est2 + est3) / 3;
    const lens = parseDecimal(lensText);
    if (lens === null) return { error: `'${lensText}' is not a valid floating point value.` };
    const lambda = mean / lens;
    if (lens === 0) {
        return { error: mean === 0 ? 'Invalid floating point operation.' : 'Floating point division by zero.' };
    }
    const sumSq = (est1 - mean) ** 2 + (est2 - mean) ** 2 + (est3 - mean) ** 2;
    const randErr = 2.97 * Math.sqrt(sumSq / 6);
    if (mean === 0) {
        return { error: randErr === 0 ? 'Invalid floating point operation.' : 'Floating point division by zero.' };
    }
    if (d4 === est1) return { error: 'Floating point division by zero.' };
    const relErr = Math.sqrt((randErr / mean) ** 2 + (0.5 / (d4 - est1)) ** 2);
    return { lambda: lambda * 1e6, error: null, lambdaErr: relErr * lambda * 1000 };
}

const noticeText = 'Результаты измерений занесены в таблицу.';

// What the page must show, kept from the actions.
class Model {
    constructor() {
        this.page = 'title';
        this.measuring = false;
        this.cursor = { col: 2, row: 10 };
        this.cells = Array.from({ length: 11 }, () => ['', '', '', '']);
        this.headings = false;
        this.millimetres = '27';
        this.hundredths = '15';
        this.lens = '176';
        this.result = '';
        this.position = null;  // nothing drawn yet
        this.boxes = [];       // the boxes this action must open, in order
        this.stats = { actions: 0, readings: 0, completions: 0, results: 0, boxes: 0, views: 0 };
    }

    openWork() {
        this.page = 'work';
        this.cells[0] = ['№', 'Левый', 'Правый', 'Диаметр'];
        for (let r = 1; r <= 10; ++r) this.cells[r][0] = String(r);
        this.cursor = { col: 2, row: 10 };
    }

    begin() {
        this.cursor = { col: 2, row: 10 };
        for (let r = 1; r <= 10; ++r) this.cells[r].fill('', 1);
        this.measuring = true;
        this.millimetres = '27';
        this.result = '';
        this.hundredths = '15';
        this.changed();
    }

    // The change notification of the hundredths, with its carry and borrow; false when the
    // millimetre text failed to parse (the box is expected, what was done stays done).
    changed() {
        let value = Number(this.hundredths);
        if (value === 100) {
            this.hundredths = '0';
            if (!this.changed()) return false;
            const mm = strToInt(this.millimetres);
            if (mm === null) return this.integerBox();
            this.millimetres = String(mm + 1);
        }
        value = Number(this.hundredths);
        if (value === -1) {
            this.hundredths = '99';
            if (!this.changed()) return false;
            const mm = strToInt(this.millimetres);
            if (mm === null) return this.integerBox();
            this.millimetres = String(mm - 1);
        }
        const mm = strToInt(this.millimetres);
        if (mm === null) return this.integerBox();
        this.position = mm * 100 + Number(this.hundredths);
        return true;
    }

    integerBox() {
        this.boxes.push(`'${this.millimetres}' is not a valid integer value.`);
        return false;
    }

    // A step of the arrows: the value clamped to −1..100, a change only when the text changes.
    step(by) {
        const next = Math.min(100, Math.max(-1, Number(this.hundredths) + by));
        if (String(next) === this.hundredths) return;
        this.hundredths = String(next);
        this.changed();
    }

    record() {
        const h = Number(this.hundredths);
        this.cells[this.cursor.row][this.cursor.col] = `${this.millimetres},${String(h).padStart(2, '0')}`;
        ++this.stats.readings;
        if (this.cursor.col === 1) ++this.cursor.row;
        else --this.cursor.row;
        if (this.cursor.row === 0) this.cursor = { col: 1, row: 1 };
        if (this.cursor.row === 11) this.complete();
    }

    complete() {
        ++this.stats.completions;
        this.measuring = false;
        const diameters = [];
        let failed = false;
        for (let r = 1; r <= 10 && !failed; ++r) {
            const right = hundredthsOf(this.cells[r][2]);
            const left = right === null ? null : hundredthsOf(this.cells[r][1]);
            if (right === null || left === null) {
                const text = right === null ? this.cells[r][2] : this.cells[r][1];
                this.boxes.push(`'${text}' is not a valid floating point value.`);
                failed = true;
            } else {
                this.cells[r][3] = formatHundredths(right - left);
                diameters.push((right - left) / 100);
            }
        }
        if (!failed) {
            const outcome = evaluate(diameters, this.lens);
            if (outcome.error) {
                this.boxes.push(outcome.error);
            } else {
                this.result = { lambda: outcome.lambda, lambdaErr: outcome.lambdaErr };
                ++this.stats.results;
            }
        }
        this.boxes.push('notice');
    }
}

// The page's picture of the same things.
async function shown(page) {
    return page.evaluate(() => {
        const byId = (id) => document.getElementById(id);
        return {
            work: !byId('GroupBox2').hidden,
            millimetres: byId('Edit1').value,
            hundredths: byId('hundredths').value,
            millimetresEnabled: !byId('Edit1').disabled,
            hundredthsEnabled: !byId('hundredths').disabled,
            recordEnabled: !byId('Button1').disabled,
            lens: byId('LabeledEdit1').value,
            result: byId('LabeledEdit2').value,
            position: byId('PaintBox1').getAttribute('data-position'),
            shifts: byId('PaintBox1').getAttribute('data-ring-shifts'),
        };
    });
}

async function canvasMatches(c, position, shifts) {
    const { width: size, rgba: bytes } = await canvasPixels(c.view);
    const face = bytes.subarray(0, 3).toString('hex');
    const expected = execFileSync(viewPixels, [String(position), shifts, face, String(size), String(size)], {
        maxBuffer: 16 << 20,
    });
    return expected.equals(bytes);
}

// Texts a student might paste: whole millimetres, blanks, letters, several lines (a paste
// keeps its first line), and for the lens radius fractions with either separator.
const millimetreTexts = ['26', '27', '25', '28', '0', '-1', ' 27', '27 ', '2a', '', '26\n73', '-', '3,5'];
const lensTexts = ['176', '176,5', '150', '0', 'abc', '176.5', '176\nмм', ''];

test(`seeded random input holds the model (seed ${seed}, ${seconds} s)`, async () => {
    const { context, page } = await open({ seed: 1, hasTouch: true });
    // The model takes each action as done at once: the program must be there first (a click
    // before it is ready is carried out only once it is).
    await page.locator('body[data-ready=true]').waitFor();
    const errors = [];
    page.on('pageerror', (error) => errors.push(`page error: ${error.message}`));
    page.on('console', (message) => {
        if (message.type() === 'error') errors.push(`console error: ${message.text()}`);
    });
    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    const cdp = await context.newCDPSession(page);
    const heap = async () => {
        await cdp.send('HeapProfiler.collectGarbage');
        return (await cdp.send('Runtime.getHeapUsage')).usedSize;
    };
    const canCompareView = existsSync(viewPixels);
    const random = generator(seed);
    const pick = (list) => list[Math.floor(random() * list.length)];
    const c = controls(page);
    const m = new Model();
    const log = [];
    const started = Date.now();
    let baseline = null;
    let shifts = null;

    const paste = async (locator, text) => {
        await page.evaluate((t) => navigator.clipboard.writeText(t), text);
        await locator.focus();
        await page.keyboard.press('Control+A');
        await page.keyboard.press('Control+V');
    };

    // The actions, each with when it can be taken and what it must do to the model.
    const actions = [
        { name: 'open the work page', weight: () => (m.page === 'title' ? 20 : 0.05), can: () => true,
            run: async () => { await c.menu('Приступить к работе').click(); m.openWork(); } },
        { name: 'begin', weight: () => (m.measuring ? 0.1 : 10), can: () => m.page === 'work',
            run: async () => { await (random() < 0.5 ? c.begin.click() : c.begin.tap()); m.begin(); } },
        { name: 'record', weight: 6, can: () => m.measuring,
            run: async () => { await (random() < 0.5 ? c.record.click() : c.record.tap()); m.record(); } },
        { name: 'arrow', weight: 10, can: () => m.measuring,
            run: async () => {
                const up = random() < 0.55;
                const how = pick(['click', 'tap']);
                await (up ? c.up : c.down)[how]();
                m.step(up ? 1 : -1);
                return `${how} ${up ? 'Больше' : 'Меньше'}`;
            } },
        { name: 'arrow key', weight: 10, can: () => m.measuring,
            run: async () => {
                const up = random() < 0.55;
                const count = 1 + Math.floor(random() * 5);
                await c.hundredths.focus();
                for (let i = 0; i < count; ++i) {
                    await page.keyboard.press(up ? 'ArrowUp' : 'ArrowDown');
                    m.step(up ? 1 : -1);
                    if (m.boxes.length) break;  // the box takes the keys from here on
                }
                return `${count} × ${up ? 'ArrowUp' : 'ArrowDown'}`;
            } },
        { name: 'type hundredths', weight: 3, can: () => m.measuring && strToInt(m.millimetres) !== null,
            run: async () => {
                const text = String(Math.floor(random() * (random() < 0.2 ? 200 : 100)));
                await c.hundredths.focus();
                await page.keyboard.press('Control+A');
                let typed = '';
                for (const ch of text) {
                    await page.keyboard.type(ch);
                    typed = typed === '' ? ch : m.hundredths + ch;
                    m.hundredths = typed;
                    m.changed();
                    typed = m.hundredths;
                }
                await page.keyboard.press('Tab');  // leaving clamps to −1..100
                const value = Number(m.hundredths);
                if (value > 100 || value < -1) {
                    m.hundredths = String(Math.min(100, Math.max(-1, value)));
                    m.changed();
                }
                return `typed ${text}`;
            } },
        { name: 'paste millimetres', weight: 1, can: () => m.measuring,
            run: async () => {
                const text = pick(millimetreTexts);
                await paste(c.millimetres, text);
                m.millimetres = text.split(/\r\n|\n|\r/)[0];
                return `pasted ${JSON.stringify(text)}`;
            } },
        { name: 'paste lens radius', weight: 1, can: () => m.page === 'work',
            run: async () => {
                const text = random() < 0.7 ? '176' : pick(lensTexts);
                await paste(c.lens, text);
                m.lens = text.split(/\r\n|\n|\r/)[0];
                return `pasted ${JSON.stringify(text)}`;
            } },
    ];
    const weight = (a) => (typeof a.weight === 'function' ? a.weight() : a.weight);

    const fail = (what) => {
        assert.fail(`${what}\n(seed ${seed}, action ${m.stats.actions}; the last actions: ${log.slice(-8).join(' | ')})`);
    };

    try {
        while ((Date.now() - started) / 1000 < seconds) {
            let action;
            const possible = actions.filter((a) => a.can());
            let r = random() * possible.reduce((sum, a) => sum + weight(a), 0);
            action = possible.find((a) => (r -= weight(a)) < 0) ?? possible[0];
            m.boxes = [];
            const detail = await action.run();
            ++m.stats.actions;
            log.push(detail ?? action.name);

            // The boxes, each read and closed in turn.
            for (const box of m.boxes) {
                const dialog = box === 'notice' ? c.notice : c.errorBox;
                await dialog.waitFor({ timeout: 5000 }).catch(() => fail(`no ${box === 'notice' ? 'notice' : `box '${box}'`}`));
                const text = (await dialog.innerText()).replace(/\s+/g, ' ');
                if (!text.includes(box === 'notice' ? noticeText : box)) fail(`a box says '${text}', not '${box}'`);
                await dialog.getByRole('button', { name: 'OK', exact: true }).click();
                await dialog.waitFor({ state: 'hidden' });
                ++m.stats.boxes;
            }
            if ((await c.alerts.count()) !== 0) {
                fail(`an unexpected box: '${(await c.alerts.first().innerText()).replace(/\s+/g, ' ')}'`);
            }

            const s = await shown(page);
            const expect = (what, seen, wanted) => {
                if (seen !== wanted) fail(`${what}: the page shows ${JSON.stringify(seen)}, the model ${JSON.stringify(wanted)}`);
            };
            expect('work page shown', s.work, m.page === 'work');
            expect('millimetres', s.millimetres, m.millimetres);
            expect('hundredths', s.hundredths, m.hundredths);
            expect('millimetres enabled', s.millimetresEnabled, m.measuring);
            expect('hundredths enabled', s.hundredthsEnabled, m.measuring);
            expect('record enabled', s.recordEnabled, m.measuring);
            expect('lens radius', s.lens, m.lens);
            if (m.position !== null) expect('position drawn', s.position, String(m.position));
            if (typeof m.result === 'object') {
                const line = /^(-?\d+(?:,\d+)?)±(-?\d+(?:,\d+)?)$/.exec(s.result);
                if (!line) fail(`the result line '${s.result}'`);
                const [lambda, error] = [parseDecimal(line[1]), parseDecimal(line[2])];
                if (Math.abs(lambda - m.result.lambda) > 0.011 || Math.abs(error - m.result.lambdaErr) > 0.011) {
                    fail(`the result '${s.result}' against ${m.result.lambda}±${m.result.lambdaErr}`);
                }
            } else {
                expect('result', s.result, m.result);
            }
            if (m.page === 'work') {
                // The cells' own texts, blanks kept.
                const rows = await c.table.evaluate((grid) =>
                    [...grid.querySelectorAll('[role=row]')].map((row) => [...row.children].map((cell) => cell.textContent)));
                for (let r = 0; r <= 10; ++r) {
                    for (let col = 0; col < 4; ++col) {
                        expect(`cell (${col},${r})`, rows[r]?.[col], m.cells[r][col]);
                    }
                }
            }
            if (s.shifts) shifts = s.shifts;
            if (canCompareView && m.position !== null && shifts && m.stats.actions % 97 === 0) {
                if (!(await canvasMatches(c, m.position, shifts))) fail(`the view at ${m.position} differs from the native picture`);
                ++m.stats.views;
            }
            if (errors.length) fail(errors.join('\n'));
            if (baseline === null && (Date.now() - started) / 1000 >= heapAfter) baseline = await heap();
        }
        const end = await heap();
        const elapsed = (Date.now() - started) / 1000;
        console.log(`soak: seed ${seed}, ${m.stats.actions} actions in ${elapsed.toFixed(0)} s ` +
            `(${m.stats.readings} readings, ${m.stats.completions} tables complete, ${m.stats.results} results, ` +
            `${m.stats.boxes} boxes, ${m.stats.views} views compared); heap ${(end / 1024).toFixed(0)} KiB at the end` +
            (baseline === null ? '' : `, ${(baseline / 1024).toFixed(0)} KiB after ${heapAfter} s`));
        assert.ok(m.stats.completions > 0, 'the run completed at least one table');
        if (baseline !== null) {
            assert.ok(end - baseline <= heapSlack, `the heap grew by ${end - baseline} bytes after the first minute`);
        }
        assert.deepEqual(errors, []);
    } finally {
        await context.close();
    }
});
