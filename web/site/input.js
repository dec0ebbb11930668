// The student's input, forwarded to the program: the clicks the layout names handlers for (the
// menu, the buttons), typing into the fields, the hundredths' keys and arrows, leaving the
// hundredths, and the browser's language, whose decimal symbol the program reads numbers with.
import { attachArrow } from './spin.js';

export function attachInput($, app, dialogs) {
    const form1 = $('Form1');
    const hundredths = $('hundredths');
    const millimetres = $('Edit1');
    const lensRadius = $('LabeledEdit1');
    const { program } = app;

    // The decimal separator: the browser's locale's, again whenever the language changes.
    function readSeparator() {
        let symbol = '';
        try {
            symbol = new Intl.NumberFormat(navigator.language).formatToParts(1.5)
                .find((part) => part.type === 'decimal')?.value ?? '';
        } catch {
            symbol = '.';
        }
        app.dispatch((p) => p.separator(symbol.length > 0 ? symbol.charCodeAt(0) : 0));
    }
    readSeparator();
    window.addEventListener('languagechange', readSeparator);

    // A click on what takes no focus (the menu, the pictures, the view, the page's background)
    // leaves the focus where it is, as on the desktop: the hundredths are not left by it.
    form1.addEventListener('mousedown', (event) => {
        if (event.target.closest('.menu') || !event.target.closest('input, button, [tabindex]')) {
            event.preventDefault();
        }
    });

    // Every control whose layout names a click handler (the menu, the two buttons) runs it.
    for (const { control, handler } of program.clickHandlers()) {
        $(control).addEventListener('click', (event) => {
            if (event.button !== 0) return;
            // A document's link opened in a new tab or window by its modifier keys is the
            // browser's own; a plain click (or Enter) is the program's.
            if (event.target.closest('a')) {
                if (event.ctrlKey || event.metaKey || event.shiftKey || event.altKey) return;
                event.preventDefault();
            }
            app.dispatch((p) => p.clicked(handler));
        });
    }

    // The work page's fields.
    millimetres.addEventListener('input', () => app.dispatch((p) => p.millimetresEdited(millimetres.value)));
    lensRadius.addEventListener('input', () => app.dispatch((p) => p.lensRadiusEdited(lensRadius.value)));
    // Every field holds at most so many characters, typed or pasted.
    for (const field of [millimetres, lensRadius, hundredths]) {
        field.maxLength = program.fieldLengthLimit;
    }

    // The hundredths: signs and digits only while typing (the program refuses any other text,
    // and the field then shows its own again), notified on every edit.
    const typeable = new RegExp(`^${program.hundredthsPattern}$`);
    hundredths.addEventListener('beforeinput', (event) => {
        if (event.data !== null && !typeable.test(event.data)) event.preventDefault();
    });
    hundredths.addEventListener('input', () => app.dispatch((p) => p.hundredthsEdited(hundredths.value)));
    hundredths.addEventListener('keydown', (event) => {
        if ((event.key === 'ArrowUp' || event.key === 'ArrowDown') && !event.altKey) {
            event.preventDefault();
            app.dispatch((p) => p.hundredthsStepped(event.key === 'ArrowUp' ? 1 : -1));
        }
    });
    // Only a move of the focus to another control of the page counts as leaving: not the page
    // losing the focus to another window, nor the error box or the notice taking it.
    hundredths.addEventListener('blur', (event) => {
        if (document.activeElement === hundredths || !document.hasFocus() || dialogs.errorBoxOpen()) return;
        const to = event.relatedTarget;
        if (to && (dialogs.errorLayer.contains(to) || dialogs.notice.contains(to))) return;
        app.dispatch((p) => p.hundredthsLeft());
    });
    for (const [arrow, delta] of [[$('spinUp'), 1], [$('spinDown'), -1]]) {
        attachArrow(arrow, {
            edit: hundredths,
            delay: program.repeatDelay,
            interval: program.repeatInterval,
            enabled: () => !hundredths.disabled && !dialogs.errorBoxOpen(),
            step: () => app.dispatch((p) => p.hundredthsStepped(delta)),
        });
    }
}
