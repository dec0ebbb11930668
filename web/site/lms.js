// A course site's learning management system (SCORM 1.2, as Moodle speaks it), when the page
// runs inside one: the page says that the student has started, that an exercise was completed
// and with what wavelength, and when the session ends. Without an LMS nothing here does
// anything, and whatever the LMS answers, the exercise goes on as it would without one: the
// student is never told of the LMS's troubles.
//
// What the LMS is told:
//   LMSInitialize at start;
//   cmi.core.lesson_status "incomplete" once the work page opens, "completed" after a
//     twentieth reading whose evaluation gave a result (and never "incomplete" again);
//   for each completed exercise two numeric interactions: "wavelength" (nm) and
//     "wavelength_error_um" (µm), both as the result line shows them, with a decimal point;
//   the last completed exercise's readings and lens radius in cmi.suspend_data (never read
//     back: a new load is a new run);
//   cmi.core.session_time; LMSCommit after each of these; LMSFinish once, on «Выход» or when
//     the page goes away.
// No score for the lab's exercise, which has no right answer to score against; in practice mode
// (?practice), whose summary compares the result with the one exact readings give, its score
// (0 to 100, the program's) as cmi.core.score.raw, with min 0 and max 100.

// SCORM 1.2's data types, as far as the page writes them.
const kIdentifierLength = 255;  // CMIIdentifier
const kFeedbackLength = 255;    // CMIFeedback (a numeric interaction's response)
const kSuspendDataLength = 4096;  // CMIString4096
const kReadingLength = 100;     // a reading kept in the suspend data, at most

// The standard search: up the chain of parent windows, a few levels, then the opener's.
// A window of another origin cannot be looked into and ends the search along its chain.
export function findApi(start, levels = 7) {
    const search = (win) => {
        for (let level = 0; win && level <= levels; ++level) {
            try {
                if (win.API && typeof win.API.LMSInitialize === 'function') return win.API;
                if (win.parent === win) return null;
                win = win.parent;
            } catch {
                return null;
            }
        }
        return null;
    };
    let api = search(start);
    if (!api) {
        try {
            if (start.opener) api = search(start.opener);
        } catch {
            api = null;
        }
    }
    return api;
}

// A number as the result line shows it ("511,66", "-3,5", "1,5E-5"; the separator a comma or
// a point) as a CMIDecimal: digits with at most one decimal point, a leading minus, no
// exponent. Null when the text is not such a number, or too long to report.
export function scormDecimal(text) {
    const m = /^(-?)(\d+)(?:[.,](\d+))?(?:E([+-]?\d+))?$/.exec(text.trim());
    if (!m) return null;
    const [, sign, whole, fraction = '', exponentText] = m;
    let digits = whole + fraction;
    let point = whole.length + (exponentText === undefined ? 0 : Number(exponentText));
    if (point > kFeedbackLength || point < -kFeedbackLength) return null;
    if (point <= 0) {
        digits = '0'.repeat(1 - point) + digits;
        point = 1;
    } else if (point > digits.length) {
        digits = digits.padEnd(point, '0');
    }
    let integer = digits.slice(0, point).replace(/^0+(?=\d)/, '');
    let decimals = digits.slice(point).replace(/0+$/, '');
    const value = integer + (decimals ? `.${decimals}` : '');
    const signed = (sign && /[1-9]/.test(value) ? '-' : '') + value;
    return signed.length <= kFeedbackLength ? signed : null;
}

// A duration as a CMITimespan: HHHH:MM:SS.SS, the hours two to four digits.
export function timespan(milliseconds) {
    const hundredths = Math.max(0, Math.floor(milliseconds / 10));
    const hours = Math.min(9999, Math.floor(hundredths / 360000));
    const minutes = Math.floor(hundredths / 6000) % 60;
    const seconds = Math.floor(hundredths / 100) % 60;
    const pad = (n, width) => String(n).padStart(width, '0');
    return `${pad(hours, 2)}:${pad(minutes, 2)}:${pad(seconds, 2)}.${pad(hundredths % 100, 2)}`;
}

// The readings of a completed table (rows 1 to 10: column 1 left, column 2 right) and the lens
// radius, as one JSON text within CMIString4096: each text cut to so many characters, which
// twenty readings and a radius can never exceed.
export function suspendData(cells, lens) {
    const cut = (text) => String(text ?? '').slice(0, kReadingLength);
    const rows = cells.slice(1, 11);
    const data = JSON.stringify({
        lens: cut(lens),
        left: rows.map((row) => cut(row[1])),
        right: rows.map((row) => cut(row[2])),
    });
    return data.length <= kSuspendDataLength ? data : null;
}

// The result line "λ±error" as two CMIDecimals; null when it is not such a line.
export function resultValues(line) {
    const parts = String(line).split('±');
    if (parts.length !== 2) return null;
    const wavelength = scormDecimal(parts[0]);
    const error = scormDecimal(parts[1]);
    return wavelength === null || error === null ? null : { wavelength, error };
}

// The LMS of this page, or a stand-in that does nothing when there is none or it refuses to
// start. `now` gives milliseconds (injected by the tests).
export function connectLms({ win = window, now = () => Date.now() } = {}) {
    const api = findApi(win);
    const silent = { present: false, workOpened() {}, exerciseCompleted() {}, finish() {} };
    if (!api) return silent;
    const call = (name, ...args) => {
        try {
            return String(api[name](...args));
        } catch {
            return 'false';
        }
    };
    if (call('LMSInitialize', '') !== 'true') return silent;

    const started = now();
    let status = null;
    let finished = false;
    let interactions = null;  // the count the LMS has, asked once
    const set = (element, value) => call('LMSSetValue', element, value);
    const commit = () => {
        set('cmi.core.session_time', timespan(now() - started));
        call('LMSCommit', '');
    };
    const setStatus = (value) => {
        if (status === value) return;
        status = value;
        set('cmi.core.lesson_status', value);
        commit();
    };
    const addInteraction = (id, response) => {
        if (interactions === null) {
            const count = Number(call('LMSGetValue', 'cmi.interactions._count'));
            interactions = Number.isInteger(count) && count >= 0 ? count : 0;
        }
        const n = interactions++;
        set(`cmi.interactions.${n}.id`, id.slice(0, kIdentifierLength));
        set(`cmi.interactions.${n}.type`, 'numeric');
        set(`cmi.interactions.${n}.student_response`, response);
    };

    return {
        present: true,
        workOpened() {
            if (!finished && status !== 'completed') setStatus('incomplete');
        },
        // A twentieth reading whose evaluation wrote `result` into the λ field; `score`, in
        // practice mode, the program's score for it.
        exerciseCompleted({ result, cells, lens, score = null }) {
            if (finished) return;
            if (Number.isInteger(score) && score >= 0 && score <= 100) {
                set('cmi.core.score.min', '0');
                set('cmi.core.score.max', '100');
                set('cmi.core.score.raw', String(score));
            }
            const values = resultValues(result);
            if (values !== null) {
                addInteraction('wavelength', values.wavelength);
                addInteraction('wavelength_error_um', values.error);
                commit();
            }
            const data = suspendData(cells, lens);
            if (data !== null) {
                set('cmi.suspend_data', data);
                commit();
            }
            // Said again for each completed exercise, with its commit.
            status = 'completed';
            set('cmi.core.lesson_status', status);
            commit();
        },
        finish() {
            if (finished) return;
            finished = true;
            commit();
            call('LMSFinish', '');
        },
    };
}
