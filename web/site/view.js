// What the page shows of the program's state: the pages, the controls' values and enabled
// states, the table and the field of view. Only what changed is written: every write to the
// page costs style work, and a step of the micrometer changes little more than the hundredths
// and the view.
import { createGrid } from './grid.js';

function setValue(input, text) {
    if (input.value !== text) input.value = text;
}

export function createView($, app) {
    const titlePage = $('GroupBox1');
    const workPage = $('GroupBox2');
    const record = $('Button1');
    const hundredths = $('hundredths');
    const spin = $('CSpinEdit1');
    const arrows = [$('spinUp'), $('spinDown')];
    const millimetres = $('Edit1');
    const lensRadius = $('LabeledEdit1');
    const result = $('LabeledEdit2');
    const canvas = $('PaintBox1');
    const grid = createGrid($('StringGrid1'), $('gridRows'),
        { cols: app.program.tableColumns, rows: app.program.tableRows });
    // The view's size and the button face, its background, as the program has them.
    const size = app.program.viewSize;
    const face = app.program.faceColour;

    // The view: the program's picture for the canvas's size in device pixels. The canvas is
    // `size` CSS pixels square in the window's arrangement, and smaller where a narrow screen
    // scales it to its width; either way it is drawn for the pixels it covers, so that it
    // stays crisp.
    let deviceSize = null;
    const fromRatio = () => {
        const box = canvas.getBoundingClientRect();
        const side = box.width > 0 ? box.width : size;
        return Math.round(side * devicePixelRatio);
    };
    function drawView() {
        if (app.program === null) return;
        const width = deviceSize?.width ?? fromRatio();
        const height = deviceSize?.height ?? fromRatio();
        if (canvas.width !== width || canvas.height !== height) {
            canvas.width = width;
            canvas.height = height;
        }
        const context = canvas.getContext('2d', { alpha: true });
        const pixels = app.program.view(width, height, face);
        if (pixels === null) {
            context.clearRect(0, 0, width, height);
        } else {
            const rgba = new Uint8ClampedArray(pixels.buffer, pixels.byteOffset, pixels.length);
            context.putImageData(new ImageData(rgba, width, height), 0, 0);
        }
    }
    try {
        new ResizeObserver((entries) => {
            const entry = entries[entries.length - 1];
            const box = entry.devicePixelContentBoxSize?.[0];
            if (box && box.inlineSize > 0) {
                // The device pixels the canvas covers, as the browser snaps it; a size far from
                // the ratio's (an emulated ratio reports layout pixels) is not taken.
                const expected = fromRatio();
                deviceSize = Math.abs(box.inlineSize - expected) <= 1
                    && Math.abs(box.blockSize - expected) <= 1
                    ? { width: box.inlineSize, height: box.blockSize } : null;
                drawView();
            }
        }).observe(canvas, { box: 'device-pixel-content-box' });
    } catch {
        // Without device-pixel boxes the ratio and the canvas's size decide; a change of the
        // ratio or of the window's width redraws.
        const watchRatio = () => {
            matchMedia(`(resolution: ${devicePixelRatio}dppx)`)
                .addEventListener('change', () => { drawView(); watchRatio(); }, { once: true });
        };
        watchRatio();
        window.addEventListener('resize', drawView);
    }

    function show(state, before) {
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
            for (const arrow of arrows) {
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
        if (changed('cellsVersion')) grid.setTexts(app.program.cells());
        if (state.pictures !== before.pictures) {
            canvas.dataset.position = String(state.position);
            canvas.dataset.ringShifts = state.ringShifts;
            drawView();
        }
        if (state.documentRequests !== (before.documentRequests ?? 0)) {
            window.open(state.document, '_blank', 'noopener');
        }
    }

    return { show, grid };
}
