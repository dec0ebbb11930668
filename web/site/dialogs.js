import { translated } from './language.js';

// The notice after the twentieth reading, the error box, and the page shown once the program
// has ended: each takes the focus while it is open and gives it back when it closes.
export function createDialogs($) {
    const form1 = $('Form1');
    const notice = $('Form2');
    const noticeOk = $('Form2Button1');
    const errorLayer = $('errorLayer');
    const errorCaption = $('errorCaption');
    const errorText = $('errorText');
    const errorOk = $('errorOk');
    const closedPage = $('closedPage');
    let focusBeforeBox = null; // where the focus goes back to when the error box closes
    let focusBeforeNotice = null;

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
            // The box takes the focus before the window goes inert, so that the control losing
            // it sees the box taking it (and the hundredths are not left).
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

    return {
        notice,
        errorLayer,
        errorBoxOpen: () => !errorLayer.hidden,

        // The error box first: as on the desktop, the notice after a failing twentieth reading
        // appears once the box is closed.
        show(state) {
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
        },

        // The buttons and keys of the notice and the error box.
        attach(app) {
            noticeOk.addEventListener('click', () => app.dispatch((p) => p.noticeClosed()));
            const closeErrorBox = () => {
                if (!errorLayer.hidden) app.dispatch((p) => p.errorBoxClosed());
            };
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
        },

        // «Выход»: a page cannot close a tab it did not open. The program ends (its state is
        // dropped) and the page says so, with the way to start it again; a tab that a course
        // page opened for the exercise is closed.
        close() {
            form1.hidden = true;
            errorLayer.hidden = true;
            $('restart').href = location.pathname + location.search;
            closedPage.hidden = false;
            window.close();
        },
    };
}
