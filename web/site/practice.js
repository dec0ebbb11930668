// Practice mode's page (?practice): forwards the variant code to the program and shows
// what the program has set, as the rest of the script does for the exercise: the next step, the
// check and the summary, the marked cell, the take-back button, the magnifier, the plot's
// dialog, the table's download and the printed report. Every rule is in the program.

import { translated } from './language.js';

// A canvas showing one of the program's pictures at the screen's density: the program gives
// the RGBA bytes for so many device pixels, as for the field of view.
function paint(canvas, cssWidth, cssHeight, pixelsFor) {
    const width = Math.round(cssWidth * devicePixelRatio);
    const height = Math.round(cssHeight * devicePixelRatio);
    if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
    }
    const context = canvas.getContext('2d', { alpha: true });
    const pixels = pixelsFor(width, height);
    if (pixels === null) {
        context.clearRect(0, 0, width, height);
        return;
    }
    const rgba = new Uint8ClampedArray(pixels.buffer, pixels.byteOffset, pixels.length);
    context.putImageData(new ImageData(rgba.slice(), width, height), 0, 0);
}

// The plot's labels where the program puts them, in the page's typeface.
function placeLabels(area, labels) {
    for (const old of area.querySelectorAll('.plot-label')) old.remove();
    for (const label of labels) {
        const text = document.createElement('div');
        text.className = `plot-label h-${label.horizontal} v-${label.vertical}`;
        text.textContent = label.text;
        text.style.left = `${label.x}px`;
        text.style.top = `${label.y}px`;
        text.setAttribute('aria-hidden', 'true');
        area.append(text);
    }
}

export function attachPractice($, app) {
    const { program } = app;
    const controls = ['VariantCodeLabel', 'VariantCode', 'TakeBack', 'MagnifierButton',
        'PlotButton', 'SaveTable', 'PrintReport'].map((id) => $(id));
    const lines = { nextStep: $('NextStep'), check: $('Check'), summary: $('Summary') };
    const takeBack = $('TakeBack');
    const magnifierButton = $('MagnifierButton');
    const plotButton = $('PlotButton');
    const variantCode = $('VariantCode');
    const magnifier = $('Magnifier');
    const plotDialog = $('PlotDialog');
    const plot = $('Plot');
    const plotArea = $('PlotArea');
    const fitLine = $('FitLine');
    const report = $('Report');
    const face = program.faceColour;
    let marked = null;
    let focusBeforePlot = null;

    document.title = translated(program.practiceCaption);
    for (const line of Object.values(lines)) line.hidden = false;
    variantCode.maxLength = program.fieldLengthLimit;

    // The buttons are clicks as the layout names them (input.js); the code is typed here.
    variantCode.addEventListener('input', () => app.dispatch((p) => p.variantCodeEdited(variantCode.value)));
    $('PlotClose').addEventListener('click', closePlot);
    plotDialog.addEventListener('keydown', (event) => {
        if (event.key === 'Escape') closePlot();
    });

    function closePlot() {
        plotDialog.hidden = true;
        if (focusBeforePlot instanceof HTMLElement && focusBeforePlot.isConnected) focusBeforePlot.focus();
    }

    function openPlot() {
        paint(plot, program.plotWidth, program.plotHeight, (w, h) => program.plot(w, h));
        placeLabels(plotArea, program.plotLabels());
        fitLine.textContent = program.fitLine();
        focusBeforePlot = document.activeElement;
        plotDialog.hidden = false;
        $('PlotClose').focus();
    }

    function download() {
        const bytes = program.savedBytes().slice();
        const url = URL.createObjectURL(new Blob([bytes], { type: 'text/csv;charset=utf-8' }));
        const link = document.createElement('a');
        link.href = url;
        link.download = program.savedName();
        document.body.append(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(url), 0);
    }

    // The report as the program gives it for today, then the browser's print dialog; the print
    // stylesheet prints the report alone.
    function print() {
        const today = new Date();
        const r = program.report(today.getFullYear(), today.getMonth() + 1, today.getDate());
        report.replaceChildren();
        const add = (tag, text) => {
            const element = document.createElement(tag);
            element.textContent = text;
            report.append(element);
            return element;
        };
        add('h1', r.heading);
        add('p', r.date);
        add('p', r.variant);
        const table = document.createElement('table');
        r.cells.forEach((row, index) => {
            const line = table.insertRow();
            for (const text of row) {
                const cell = document.createElement(index === 0 ? 'th' : 'td');
                cell.textContent = text;
                line.append(cell);
            }
        });
        report.append(table);
        add('p', r.lens);
        add('p', r.result);
        add('p', r.summary);
        if (r.plot) {
            const figure = document.createElement('div');
            figure.className = 'report-plot';
            // The plot's own canvas, not a picture of it: the page allows no data: images.
            const canvas = document.createElement('canvas');
            canvas.setAttribute('role', 'img');
            canvas.setAttribute('aria-label', plot.getAttribute('aria-label'));
            paint(canvas, program.plotWidth, program.plotHeight, (w, h) => program.plot(w, h));
            figure.append(canvas);
            placeLabels(figure, program.plotLabels());
            report.append(figure);
            add('p', r.fit);
        }
        document.body.classList.add('printing');
        report.hidden = false;
        window.print();
    }
    window.addEventListener('afterprint', () => {
        document.body.classList.remove('printing');
        report.hidden = true;
    });

    function showMagnifier(state) {
        paint(magnifier, program.magnifierSize, program.magnifierSize,
            (w, h) => program.magnifier(w, h, face));
        magnifier.dataset.position = String(state.position);
    }

    function show(state, before) {
        const now = state.practice;
        const was = before.practice ?? {};
        const changed = (key) => now[key] !== was[key];
        const onWorkPage = state.page === 'work';
        if (state.page !== before.page) {
            for (const control of controls) control.hidden = !onWorkPage;
        }
        for (const [key, line] of Object.entries(lines)) {
            if (changed(key)) line.textContent = now[key];
        }
        if (changed('markedCol') || changed('markedRow') || state.cellsVersion !== before.cellsVersion) {
            marked?.classList.remove('marked');
            marked = now.markedCol > 0 ? $(`cell-${now.markedCol}-${now.markedRow}`) : null;
            marked?.classList.add('marked');
        }
        if (changed('takeBackEnabled')) takeBack.disabled = !now.takeBackEnabled;
        if (changed('plotEnabled')) {
            plotButton.disabled = !now.plotEnabled;
            if (!now.plotEnabled) plotDialog.hidden = true;
        }
        if (changed('magnifierShown') || state.page !== before.page) {
            magnifierButton.setAttribute('aria-pressed', String(now.magnifierShown));
            magnifier.hidden = !(now.magnifierShown && onWorkPage);
        }
        if (changed('magnifiers')) showMagnifier(state);
        if (changed('plots') && was.plots !== undefined) openPlot();
        if (changed('saves') && was.saves !== undefined) download();
        if (changed('reports') && was.reports !== undefined) print();
    }

    return { show };
}
