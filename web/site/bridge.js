// The WebAssembly module, loaded and started. Its functions and constants are the page's
// whole interface to the program, bound in one list in web/exports.cpp (embind): one function
// per event it forwards, the state to show, the view's pixels, and what the page shows as the
// window shows it (the view's size, the button face, the fields' rules).
import createNewtonRings from './newton-rings.js';

export async function loadProgram({ programPath, seed, language = 'ru', practice = false }) {
    const program = await createNewtonRings();
    if (!program.start(programPath, seed !== null, seed ?? 0, practice)) {
        throw new Error('the program could not start');
    }
    if (language !== 'ru') program.language(language);
    return program;
}
