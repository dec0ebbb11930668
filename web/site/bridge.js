// The WebAssembly module as the page's script sees it: one method per event it forwards, the
// state to show, and the view's pixels. Texts cross as UTF-8 with their length.
import createNewtonRings from './newton-rings.js';

const encoder = new TextEncoder();
const decoder = new TextDecoder();

export async function loadProgram({ programPath, seed }) {
    const module = await createNewtonRings();

    // Calls `entry` with `text` in the module's memory, as (pointer, length).
    const withText = (entry, text, ...rest) => {
        const bytes = encoder.encode(text);
        const pointer = module._malloc(Math.max(bytes.length, 1));
        if (pointer === 0) throw new RangeError('no memory for a text of ' + bytes.length + ' bytes');
        try {
            module.HEAPU8.set(bytes, pointer);
            return entry(pointer, bytes.length, ...rest);
        } finally {
            module._free(pointer);
        }
    };
    const result = (pointer) => decoder.decode(
        module.HEAPU8.subarray(pointer, pointer + module._nr_result_length()));

    if (!withText(module._nr_start, programPath, seed === null ? 0 : 1, seed ?? 0)) {
        throw new Error('the program could not start');
    }
    return {
        menu: (entry) => module._nr_menu(entry),
        begin: () => module._nr_begin(),
        record: () => module._nr_record(),
        hundredthsEdited: (text) => withText(module._nr_hundredths_edit, text),
        hundredthsStepped: (delta) => module._nr_hundredths_step(delta),
        hundredthsLeft: () => module._nr_hundredths_leave(),
        millimetresEdited: (text) => withText(module._nr_millimetres_edit, text),
        lensRadiusEdited: (text) => withText(module._nr_lens_edit, text),
        separator: (symbol) => module._nr_separator(symbol.length > 0 ? symbol.charCodeAt(0) : 0),
        noticeClosed: () => module._nr_notice_ok(),
        errorBoxClosed: () => module._nr_error_ok(),
        state: () => JSON.parse(result(module._nr_state())),
        cells: () => JSON.parse(result(module._nr_cells())),
        tableCopy: (left, top, right, bottom) => result(module._nr_table_copy(left, top, right, bottom)),
        errorBoxCopy: () => result(module._nr_error_copy()),
        pasted: (text) => result(withText(module._nr_pasted, text)),
        fieldLengthLimit: module._nr_field_length_limit(),
        // The view's RGBA pixels for a canvas of width x height, or null before the first
        // picture; a view of the module's memory, valid until the next call.
        view: (width, height, face) => {
            const pointer = module._nr_view(width, height, face);
            return pointer === 0 ? null
                : new Uint8ClampedArray(module.HEAPU8.buffer, pointer, width * height * 4);
        },
    };
}
