// The clipboard: a paste into a field keeps its first line (the browser itself would join the
// lines with blanks), and Ctrl+C copies the selected cells in the table, the caption and text
// in the error box, each in the program's own format; without a keyboard, «Копировать таблицу»
// (shown to touch) copies the whole table as Ctrl+C copies it all selected.
export function attachClipboard($, app, dialogs, view) {
    const table = $('StringGrid1');

    for (const field of [$('Edit1'), $('LabeledEdit1'), $('hundredths')]) {
        field.addEventListener('paste', (event) => {
            const text = event.clipboardData?.getData('text/plain') ?? '';
            if (text === '' || app.program === null) return;
            event.preventDefault();
            // Inserted as typing inserts: the field's own length limit and the hundredths'
            // characters apply, and the program hears of it as of any edit.
            document.execCommand('insertText', false, app.program.pasted(text));
        });
    }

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
    $('Button3').addEventListener('click', () => {
        if (app.program === null) return;
        const { tableColumns, tableRows } = app.program;
        copyText(app.program.tableCopy(1, 1, tableColumns - 1, tableRows - 1));
    });
    document.addEventListener('keydown', (event) => {
        const copyKey = (event.ctrlKey || event.metaKey) && !event.altKey && !event.shiftKey
            && (event.code === 'KeyC' || event.key === 'c' || event.key === 'C' || event.key === 'Insert');
        if (!copyKey || app.program === null) return;
        if (dialogs.errorBoxOpen()) {
            event.preventDefault();
            copyText(app.program.errorBoxCopy());
        } else if (document.activeElement === table) {
            event.preventDefault();
            const range = view.grid.selection();
            copyText(range === null ? '' : app.program.tableCopy(range.left, range.top, range.right, range.bottom));
        }
    }, true);
}
