// What the page tells a course site's LMS, without a browser: SCORM 1.2's value types as the
// page writes them, and the calls a completed exercise makes of an LMS that accepts, of one
// that refuses to start, and of one whose every call throws.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { connectLms, findApi, resultValues, scormDecimal, suspendData, timespan } from '../../site/lms.js';
import { worked, workedInteractions } from './harness.mjs';

test('numbers of the result line as CMIDecimal', () => {
    const cases = [
        ['511,66', '511.66'],
        ['511.66', '511.66'],
        ['0,22', '0.22'],
        ['-3,5', '-3.5'],
        ['0', '0'],
        ['1,5E-5', '0.000015'],
        ['2E3', '2000'],
        ['1,25E1', '12.5'],
        ['-0', '0'],
        ['abc', null],
        ['1,2,3', null],
        ['', null],
        ['1E300', null],  // longer than a response may be
    ];
    for (const [text, expected] of cases) assert.equal(scormDecimal(text), expected, text);
    assert.deepEqual(resultValues('511,66±0,22'), { wavelength: '511.66', error: '0.22' });
    assert.deepEqual(resultValues('-230175,05±-696,88'), { wavelength: '-230175.05', error: '-696.88' });
    assert.equal(resultValues(''), null);
});

test('session time as CMITimespan', () => {
    const cases = [
        [0, '00:00:00.00'],
        [1234, '00:00:01.23'],
        [61_000, '00:01:01.00'],
        [3_600_000 * 27 + 59_990, '27:00:59.99'],
        [3_600_000 * 12_000, '9999:00:00.00'],
        [-5, '00:00:00.00'],
    ];
    for (const [ms, expected] of cases) assert.equal(timespan(ms), expected, String(ms));
});

test('the suspend data of a table stays within CMIString4096, whatever the fields held', () => {
    const table = (text) => Array.from({ length: 11 }, (_, r) => [String(r), text, text, '']);
    const data = JSON.parse(suspendData(table('26,73'), '176'));
    assert.deepEqual(data, { lens: '176', left: Array(10).fill('26,73'), right: Array(10).fill('26,73') });
    // A millimetre field may hold up to 32,767 characters, and each reading carries it.
    const long = suspendData(table('7'.repeat(32_767)), '1'.repeat(32_767));
    assert.ok(long !== null && long.length <= 4096, `${long?.length} characters`);
});

// A stand-in LMS that records every call and answers as told.
function fakeApi({ initialize = 'true', throws = false } = {}) {
    const calls = [];
    const values = new Map([['cmi.interactions._count', '0']]);
    const answer = (result) => {
        if (throws) throw new Error('LMS gone');
        return result;
    };
    return {
        calls,
        values,
        LMSInitialize: (arg) => (calls.push(['LMSInitialize', arg]), answer(initialize)),
        LMSSetValue: (element, value) => (calls.push(['LMSSetValue', element, value]), values.set(element, value), answer('true')),
        LMSGetValue: (element) => (calls.push(['LMSGetValue', element]), answer(values.get(element) ?? '')),
        LMSCommit: (arg) => (calls.push(['LMSCommit', arg]), answer('true')),
        LMSFinish: (arg) => (calls.push(['LMSFinish', arg]), answer('true')),
        LMSGetLastError: () => '0',
    };
}

function workedTable() {
    const cells = Array.from({ length: 11 }, (_, r) => [String(r), '', '', '']);
    for (let r = 1; r <= 10; ++r) {
        cells[r][1] = worked.readings[9 + r];
        cells[r][2] = worked.readings[10 - r];
    }
    return cells;
}

test('a completed exercise: status, two interactions, the readings, the time, a commit after each, one finish', () => {
    const api = fakeApi();
    let clock = 1000;
    const lms = connectLms({ win: { API: api, parent: null }, now: () => clock });
    assert.equal(lms.present, true);
    lms.workOpened();
    clock += 65_000;
    lms.exerciseCompleted({ result: worked.result, cells: workedTable(), lens: worked.lens });
    lms.workOpened();  // opening the work page again does not undo the completion
    lms.finish();
    lms.finish();

    const sets = api.calls.filter(([name]) => name === 'LMSSetValue').map(([, element, value]) => [element, value]);
    const statuses = sets.filter(([element]) => element === 'cmi.core.lesson_status').map(([, v]) => v);
    assert.deepEqual(statuses, ['incomplete', 'completed']);
    assert.deepEqual(sets.filter(([element]) => element.startsWith('cmi.interactions.')), workedInteractions);
    const data = JSON.parse(api.values.get('cmi.suspend_data'));
    assert.equal(data.lens, worked.lens);
    assert.deepEqual([...data.right].reverse().concat(data.left), worked.readings);
    assert.equal(api.values.get('cmi.core.session_time'), '00:01:05.00');
    assert.equal(api.calls.filter(([name]) => name === 'LMSFinish').length, 1);
    assert.equal(api.calls[0][0], 'LMSInitialize');
    assert.equal(api.calls.at(-1)[0], 'LMSFinish');
    // Every value set is committed before the session ends.
    const lastSet = api.calls.findLastIndex(([name]) => name === 'LMSSetValue');
    const lastCommit = api.calls.findLastIndex(([name]) => name === 'LMSCommit');
    assert.ok(lastCommit > lastSet);
    assert.equal(sets.some(([element]) => element === 'cmi.core.score.raw'), false, 'no score');
});

test('a second exercise appends its interactions after those the LMS holds', () => {
    const api = fakeApi();
    api.values.set('cmi.interactions._count', '4');
    const lms = connectLms({ win: { API: api, parent: null } });
    lms.exerciseCompleted({ result: '511,66±0,22', cells: workedTable(), lens: '176' });
    lms.exerciseCompleted({ result: '512,01±0,3', cells: workedTable(), lens: '176' });
    const ids = api.calls.filter(([name, element]) => name === 'LMSSetValue' && element.endsWith('.id'))
        .map(([, element, value]) => `${element}=${value}`);
    assert.deepEqual(ids, ['cmi.interactions.4.id=wavelength', 'cmi.interactions.5.id=wavelength_error_um',
        'cmi.interactions.6.id=wavelength', 'cmi.interactions.7.id=wavelength_error_um']);
});

test('an LMS that refuses to start, or whose calls throw, is left alone without a word', () => {
    for (const options of [{ initialize: 'false' }, { throws: true }]) {
        const api = fakeApi(options);
        const lms = connectLms({ win: { API: api, parent: null } });
        assert.equal(lms.present, false);
        lms.workOpened();
        lms.exerciseCompleted({ result: '511,66±0,22', cells: workedTable(), lens: '176' });
        lms.finish();
        assert.deepEqual(api.calls.map(([name]) => name), ['LMSInitialize']);
    }
    // Calls that start to fail later are swallowed too.
    const api = fakeApi();
    const lms = connectLms({ win: { API: api, parent: null } });
    api.LMSSetValue = () => { throw new Error('gone'); };
    lms.workOpened();
    lms.exerciseCompleted({ result: '511,66±0,22', cells: workedTable(), lens: '176' });
    lms.finish();
});

test('the API is found up the parents, a few levels, then through the opener', () => {
    const api = fakeApi();
    const chain = (depth, top) => {
        let win = top;
        for (let i = 0; i < depth; ++i) win = { parent: win };
        return win;
    };
    const top = { API: api };
    top.parent = top;
    assert.equal(findApi(chain(0, top)), api);
    assert.equal(findApi(chain(3, top)), api);
    assert.equal(findApi(chain(12, top)), null, 'too far up');
    const lonely = { opener: chain(2, top) };
    lonely.parent = lonely;
    assert.equal(findApi(lonely), api);
    // A parent of another origin throws when looked into.
    const foreign = {};
    Object.defineProperty(foreign, 'API', { get: () => { throw new DOMException('cross-origin', 'SecurityError'); } });
    assert.equal(findApi({ parent: foreign }), null);
    const none = {};
    none.parent = none;
    assert.equal(findApi(none), null);
});
