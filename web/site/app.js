// The page's script: it forwards each DOM event to the program (bridge.js) and then shows
// what the program has set. The exercise's rules are all in the program.
import { loadProgram } from './bridge.js';
import { createGrid } from './grid.js';
import { keepOffline } from './offline.js';
import { attachArrow } from './spin.js';

const $ = (id) => document.getElementById(id);
const form1 = $('Form1');
const titlePage = $('GroupBox1');
const workPage = $('GroupBox2');
const record = $('Button1');
const begin = $('Button2');
const hundredths = $('hundredths');
const spin = $('CSpinEdit1');
const arrowUp = $('spinUp');
const arrowDown = $('spinDown');
const millimetres = $('Edit1');
const lensRadius = $('LabeledEdit1');
const result = $('LabeledEdit2');
const view = $('PaintBox1');
const notice = $('Form2');
const noticeOk = $('Form2Button1');
const errorLayer = $('errorLayer');
const errorCaption = $('errorCaption');
const errorText = $('errorText');
const errorOk = $('errorOk');
const closedPage = $('closedPage');

const kFace = 0xefefef;  // the button face: the view's background, as the page's

// Test hook: ?seed=N (0 to 4294967295) makes the ring shifts the same at every beginning.
function seedFromQuery() {
    const text = new URLSearchParams(location.search).get('seed');
    if (text === null || !/^\d{1,10}$/.test(text) || Number(text) > 0xffffffff) return null;
    return Number(text);
}

keepOffline();

let program;
try {
    program = await loadProgram({
        programPath: new URL('./newton-rings.js', import.meta.url).pathname,
        seed: seedFromQuery(),
    });
} catch (error) {
    document.body.dataset.failed = 'true';
    form1.hidden = true;
    closedPage.hidden = false;
    closedPage.querySelector('p').textContent =
        'Программу не удалось запустить в этом браузере: ' + String(error?.message ?? error);
    throw error;
}

const grid = createGrid($('StringGrid1'), $('gridRows'));
let shown = null;          // the state last shown
let closed = false;
let focusBeforeBox = null; // where the focus goes back to when the error box closes
let focusBeforeNotice = null;

// One event: forwarded, then everything it changed is shown. Returns false when it opened the
// error box.
function dispatch(event) {
    if (closed) return false;
    event();
    return render();
}

function setValue(input, text) {
    if (input.value !== text) input.value = text;
}

function render() {
    const state = program.state();
    const before = shown ?? {};
    shown = state;

    if (state.page === 'closed') {
        close();
        return true;
    }
    // Only what changed is written: every write to the page costs style work, and a step of
    // the micrometer changes little more than the hundredths and the view.
    const changed = (key) => state[key] !== before[key];
    if (changed('page')) {
        titlePage.hidden = state.page !== 'title';
        workPage.hidden = state.page !== 'work';
    }
    setValue(millimetres, state.millimetres);
    if (changed('millimetresEnabled')) millimetres.disabled = !state.millimetresEnabled;
    setValue(hundredths, state.hundredths);
    if (changed('hundredthsEnabled')) {
        hundredths.disabled = !state.hundredthsEnabled;
        spin.classList.toggle('disabled', !state.hundredthsEnabled);
        for (const arrow of [arrowUp, arrowDown]) {
            arrow.setAttribute('aria-disabled', String(!state.hundredthsEnabled));
        }
    }
    if (changed('hundredths')) {
        if (state.hundredthsValue === null) {
            hundredths.removeAttribute('aria-valuenow');
        } else {
            hundredths.setAttribute('aria-valuenow', String(state.hundredthsValue));
        }
        hundredths.setAttribute('aria-valuetext', state.hundredths);
    }
    if (changed('hundredthsMin')) hundredths.setAttribute('aria-valuemin', String(state.hundredthsMin));
    if (changed('hundredthsMax')) hundredths.setAttribute('aria-valuemax', String(state.hundredthsMax));
    if (changed('recordEnabled')) record.disabled = !state.recordEnabled;
    setValue(lensRadius, state.lensRadius);
    setValue(result, state.result);
    if (changed('cellsVersion')) grid.setTexts(program.cells());
    if (state.pictures !== before.pictures) {
        view.dataset.position = String(state.position);
        view.dataset.ringShifts = state.ringShifts;
        drawView();
    }

    if (state.documentRequests !== (before.documentRequests ?? 0)) {
        window.open(state.document, '_blank', 'noopener');
    }
    // The error box first: as on the desktop, the notice after a failing twentieth reading
    // appears once the box is closed.
    showErrorBox(state.errorBox);
    if (state.notice && notice.hidden && state.errorBox === null) {
        focusBeforeNotice = document.activeElement;
        notice.hidden = false;
        noticeOk.focus();
    } else if (!state.notice && !notice.hidden) {
        notice.hidden = true;
        restoreFocus(focusBeforeNotice);
        focusBeforeNotice = null;
    }
    return state.errorBox === null;
}

// Back to the control that had the focus before a box took it, if it can still have it (the
// record button is disabled by the twentieth reading).
function restoreFocus(element) {
    if (element instanceof HTMLElement && element.isConnected && !element.disabled) {
        element.focus();
    }
}

function showErrorBox(box) {
    if (box !== null && errorLayer.hidden) {
        focusBeforeBox = document.activeElement;
        errorCaption.textContent = box.caption;
        errorText.textContent = box.text;
        // The box takes the focus before the window goes inert, so that the control losing it
        // sees the box taking it (and the hundredths are not left).
        errorLayer.hidden = false;
        errorOk.focus();
        form1.inert = true;
    } else if (box === null && !errorLayer.hidden) {
        errorLayer.hidden = true;
        form1.inert = false;
        restoreFocus(focusBeforeBox);
        focusBeforeBox = null;
    }
}

// «Выход»: a page cannot close a tab it did not open. The program ends (its state is dropped)
// and the page says so, with the way to start it again; a tab that a course page opened for
// the exercise is closed.
function close() {
    closed = true;
    program = null;
    form1.hidden = true;
    errorLayer.hidden = true;
    $('restart').href = location.pathname + location.search;
    closedPage.hidden = false;
    window.close();
}

// The view: the program's picture for the canvas's size in device pixels.
let deviceSize = null;
function drawView() {
    if (program === null) return;
    const width = deviceSize?.width ?? Math.round(350 * devicePixelRatio);
    const height = deviceSize?.height ?? Math.round(350 * devicePixelRatio);
    if (view.width !== width || view.height !== height) {
        view.width = width;
        view.height = height;
    }
    const context = view.getContext('2d', { alpha: true });
    const pixels = program.view(width, height, kFace);
    if (pixels === null) {
        context.clearRect(0, 0, width, height);
    } else {
        context.putImageData(new ImageData(pixels, width, height), 0, 0);
    }
}
try {
    new ResizeObserver((entries) => {
        const entry = entries[entries.length - 1];
        const size = entry.devicePixelContentBoxSize?.[0];
        if (size && size.inlineSize > 0) {
            // The device pixels the canvas covers, as the browser snaps it; a size far from
            // the ratio's (an emulated ratio reports layout pixels) is not taken.
            const fromRatio = Math.round(350 * devicePixelRatio);
            deviceSize = Math.abs(size.inlineSize - fromRatio) <= 1
                && Math.abs(size.blockSize - fromRatio) <= 1
                ? { width: size.inlineSize, height: size.blockSize } : null;
            drawView();
        }
    }).observe(view, { box: 'device-pixel-content-box' });
} catch {
    // Without device-pixel boxes the ratio decides; a change of it redraws.
    const watchRatio = () => {
        matchMedia(`(resolution: ${devicePixelRatio}dppx)`)
            .addEventListener('change', () => { drawView(); watchRatio(); }, { once: true });
    };
    watchRatio();
}

// The decimal separator: the browser's locale's, again whenever the language changes.
function readSeparator() {
    let symbol = '';
    try {
        symbol = new Intl.NumberFormat(navigator.language).formatToParts(1.5)
            .find((part) => part.type === 'decimal')?.value ?? '';
    } catch {
        symbol = '.';
    }
    dispatch(() => program.separator(symbol));
}
readSeparator();
window.addEventListener('languagechange', readSeparator);

// A click on what takes no focus (the menu, the pictures, the view, the page's background)
// leaves the focus where it is, as on the desktop: the hundredths are not left by it.
form1.addEventListener('mousedown', (event) => {
    if (!event.target.closest('input, button, [tabindex]')) event.preventDefault();
});

// The menu.
['Label1', 'Label2', 'Label3', 'Label4'].forEach((id, index) => {
    $(id).addEventListener('click', (event) => {
        if (event.button === 0) dispatch(() => program.menu(index + 1));
    });
});

// The work page.
record.addEventListener('click', () => dispatch(() => program.record()));
begin.addEventListener('click', () => dispatch(() => program.begin()));
millimetres.addEventListener('input', () => dispatch(() => program.millimetresEdited(millimetres.value)));
lensRadius.addEventListener('input', () => dispatch(() => program.lensRadiusEdited(lensRadius.value)));

// The hundredths: signs and digits only while typing, notified on every edit.
hundredths.addEventListener('beforeinput', (event) => {
    if (event.data !== null && !/^[-+0-9]*$/.test(event.data)) event.preventDefault();
});
hundredths.addEventListener('input', () => {
    if (!/^[-+0-9]*$/.test(hundredths.value)) {
        hundredths.value = shown.hundredths;
        return;
    }
    dispatch(() => program.hundredthsEdited(hundredths.value));
});
hundredths.addEventListener('keydown', (event) => {
    if ((event.key === 'ArrowUp' || event.key === 'ArrowDown') && !event.altKey) {
        event.preventDefault();
        dispatch(() => program.hundredthsStepped(event.key === 'ArrowUp' ? 1 : -1));
    }
});
// Only a move of the focus to another control of the page counts as leaving: not the page
// losing the focus to another window, nor the error box or the notice taking it.
hundredths.addEventListener('blur', (event) => {
    if (document.activeElement === hundredths || !document.hasFocus() || !errorLayer.hidden) return;
    if (event.relatedTarget && (errorLayer.contains(event.relatedTarget) || notice.contains(event.relatedTarget))) return;
    dispatch(() => program.hundredthsLeft());
});
for (const [arrow, delta] of [[arrowUp, 1], [arrowDown, -1]]) {
    attachArrow(arrow, {
        edit: hundredths,
        enabled: () => !hundredths.disabled && errorLayer.hidden,
        step: () => dispatch(() => program.hundredthsStepped(delta)),
    });
}

// The notice and the error box.
noticeOk.addEventListener('click', () => dispatch(() => program.noticeClosed()));
function closeErrorBox() {
    if (!errorLayer.hidden) dispatch(() => program.errorBoxClosed());
}
errorOk.addEventListener('click', closeErrorBox);
errorLayer.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' || event.key === ' ' || event.key === 'Escape') {
        event.preventDefault();
        closeErrorBox();
    } else if (event.key === 'Tab') {
        event.preventDefault();  // the box's only control keeps the focus
        errorOk.focus();
    }
});

// Ctrl+C in the table copies the selected cells, in the error box its caption and text.
let copying = null;
document.addEventListener('copy', (event) => {
    if (copying === null) return;
    event.clipboardData.setData('text/plain', copying);
    event.preventDefault();
});
function copyText(text) {
    copying = text;
    let done = false;
    try {
        done = document.execCommand('copy');
    } finally {
        copying = null;
    }
    if (!done) navigator.clipboard?.writeText(text).catch(() => {});
}
document.addEventListener('keydown', (event) => {
    const copyKey = (event.ctrlKey || event.metaKey) && !event.altKey && !event.shiftKey
        && (event.code === 'KeyC' || event.key === 'c' || event.key === 'C' || event.key === 'Insert');
    if (!copyKey || closed) return;
    if (!errorLayer.hidden) {
        event.preventDefault();
        copyText(program.errorBoxCopy());
    } else if (document.activeElement === $('StringGrid1')) {
        event.preventDefault();
        const range = grid.selection();
        copyText(range === null ? '' : program.tableCopy(range.left, range.top, range.right, range.bottom));
    }
}, true);

render();
document.body.dataset.ready = 'true';
