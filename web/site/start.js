// The page's script starts here: it loads the program (bridge.js), then forwards each DOM event
// to it (input.js, clipboard.js) and shows what the program has set (view.js, dialogs.js).
// The exercise's rules are all in the program.
import { attachClipboard } from './clipboard.js';
import { createDialogs } from './dialogs.js';
import { attachInput } from './input.js';
import { language, showLanguage } from './language.js';
import { connectLms } from './lms.js';
import { keepOffline } from './offline.js';
import { attachPractice } from './practice.js';
import { createView } from './view.js';

const $ = (id) => document.getElementById(id);

// The page's style stands in the page, allowed by its hash; a server whose own policy leaves
// the hash out blocks it, and then the same rules come from style.css.
if (getComputedStyle($('Form1')).position !== 'relative') {
    document.head.append(Object.assign(document.createElement('link'), { rel: 'stylesheet', href: 'style.css' }));
}

// Test hook: ?seed=N (0 to 4294967295) makes the ring shifts the same at every beginning.
function seedFromQuery() {
    const text = new URLSearchParams(location.search).get('seed');
    if (text === null || !/^\d{1,10}$/.test(text) || Number(text) > 0xffffffff) return null;
    return Number(text);
}

// Practice mode: ?practice (any value, or none).
const practiceMode = new URLSearchParams(location.search).has('practice');

// The title page's first frame, its photograph in it, owes nothing to the program: the program
// (the module's script and its WebAssembly, asked for at once) is fetched once that frame is on
// the screen, so that a slow network gives the page's first picture its whole width. A click
// on the menu meanwhile is kept for the program (boot.js).
function titlePageShown() {
    const photo = document.querySelector('#Image2 img');
    // Decoded, the photograph is in the next frame drawn; one that does not come holds the
    // program back no longer than boot.js holds the page's script.
    const loaded = photo === null ? Promise.resolve()
        : Promise.race([photo.decode().catch(() => {}), new Promise((resolve) => setTimeout(resolve, 2000))]);
    // A tab in the background draws no frame: it waits no longer than a moment.
    return loaded.then(() => new Promise((resolve) => {
        requestAnimationFrame(() => setTimeout(resolve, 0));
        setTimeout(resolve, 250);
    }));
}
function preload(href, attributes) {
    const link = Object.assign(document.createElement('link'), { href, ...attributes });
    document.head.append(link);
}

const dialogs = createDialogs($);
let program;
try {
    await showLanguage();
    await titlePageShown();
    preload('newton-rings.js', { rel: 'modulepreload' });
    preload('newton-rings.wasm', { rel: 'preload', as: 'fetch', type: 'application/wasm', crossOrigin: 'anonymous' });
    const { loadProgram } = await import('./bridge.js');
    program = await loadProgram({
        programPath: new URL('./newton-rings.js', import.meta.url).pathname,
        seed: seedFromQuery(),
        language,
        practice: practiceMode,
    });
} catch (error) {
    // Said to the student in plain words by boot.js; the details are the console's.
    window.dispatchEvent(new Event('newton-rings:failed'));
    throw error;
}

// The program and the one way events reach it: `dispatch(event)` runs `event(program)`, then
// shows everything it changed, and returns false when it opened the error box. Nothing is
// dispatched once the program has ended.
const app = {
    program,
    shown: null,  // the state last shown
    dispatch(event) {
        if (app.program === null) return false;
        event(app.program);
        return render();
    },
};
const view = createView($, app);
const practice = practiceMode ? attachPractice($, app) : null;
// A course site's LMS, when the page runs inside one (a SCORM package launches it with ?lms).
const lms = connectLms();
const inLms = lms.present || new URLSearchParams(location.search).has('lms');

function render() {
    const state = app.program.state();
    const before = app.shown ?? {};
    app.shown = state;
    if (state.page === 'closed') {
        app.program = null;
        lms.finish();
        dialogs.close();
        return true;
    }
    view.show(state, before);
    practice?.show(state, before);
    dialogs.show(state);
    if (state.page === 'work' && before.page !== 'work') lms.workOpened();
    if (state.result !== '' && (before.result ?? '') === '') {
        lms.exerciseCompleted({
            result: state.result, cells: app.program.cells(), lens: state.lensRadius,
            score: state.practice?.score ?? null,
        });
    }
    return state.errorBox === null;
}

attachInput($, app, dialogs);
attachClipboard($, app, dialogs, view);
dialogs.attach(app);

render();
document.body.dataset.ready = 'true';
// A click on the menu made while the program was loading (kept by boot.js), carried out now.
const pending = document.body.dataset.pendingClick;
if (pending) {
    delete document.body.dataset.pendingClick;
    $(pending)?.click();
}

// Leaving the page (closing, reloading, going back) while the table holds readings and no
// result asks first: nothing is kept, and a new load is a new run. «Выход» ends at once.
window.addEventListener('beforeunload', (event) => {
    if (app.program !== null && app.shown?.readingsWithoutResult) {
        event.preventDefault();
        event.returnValue = '';
    }
});
window.addEventListener('pagehide', () => lms.finish());

// Offline: the service worker keeps the site for the next visits, one version at a time
// (offline.js); not inside an LMS, where offline use means nothing.
if (!inLms) keepOffline();
