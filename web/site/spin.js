// The hundredths' arrows as the desktop's: a click steps once when the button is released
// over the arrow; held down, the arrow steps again after `delay` ms and then every `interval`
// ms while the pointer stays on it (the program's timings, 400 and 100). Leaving the arrow lets
// it go up (no step on release then); coming back presses it again, with the first delay.
// Pressing an arrow with the mouse puts the focus into the edit box, as the arrows themselves
// take none; a finger or a pen leaves the focus where it is, so that a tap raises no on-screen
// keyboard (the field is still there to be typed into).
export function attachArrow(arrow, { edit, delay, interval, enabled, step }) {
    let pointer = null;  // the pointer holding the arrow, while it is held
    let down = false;    // held and over the arrow
    let timer = 0;

    const stopTimer = () => {
        clearTimeout(timer);
        timer = 0;
    };
    const setDown = (value) => {
        down = value;
        arrow.classList.toggle('pressed', value);
        stopTimer();
        if (value) timer = setTimeout(repeat, delay);
    };
    const release = () => {
        if (pointer !== null && arrow.hasPointerCapture(pointer)) arrow.releasePointerCapture(pointer);
        pointer = null;
        setDown(false);
    };
    // A step that fails opens the error box: the arrow is let go first, so that one failure
    // shows one box.
    const stepOnce = () => {
        if (!step()) release();
    };
    function repeat() {
        timer = setTimeout(repeat, interval);
        if (down) stepOnce();
    }
    const over = (event) => {
        const box = arrow.getBoundingClientRect();
        return event.clientX >= box.left && event.clientX < box.right
            && event.clientY >= box.top && event.clientY < box.bottom;
    };

    arrow.addEventListener('pointerdown', (event) => {
        event.preventDefault();  // the focus stays where it is, in the edit box
        if (event.button !== 0 || pointer !== null || !enabled()) return;
        if (event.pointerType === 'mouse' && document.activeElement !== edit) edit.focus();
        pointer = event.pointerId;
        arrow.setPointerCapture(pointer);
        setDown(true);
    });
    arrow.addEventListener('pointermove', (event) => {
        if (event.pointerId !== pointer) return;
        const inside = over(event);
        if (inside !== down) setDown(inside);
    });
    arrow.addEventListener('pointerup', (event) => {
        if (event.pointerId !== pointer) return;
        const click = down && over(event);
        release();
        if (click) stepOnce();
    });
    arrow.addEventListener('pointercancel', release);
    arrow.addEventListener('lostpointercapture', () => {
        if (pointer !== null) release();
    });
    // No mouse-down focus change, no text selection from the arrow, and no menu of a long
    // press: holding a finger on it repeats the step as holding the mouse button does.
    arrow.addEventListener('mousedown', (event) => event.preventDefault());
    arrow.addEventListener('contextmenu', (event) => event.preventDefault());
    return { release };
}
