// A stand-in for a course site's LMS: scorm-again's SCORM 1.2 API as window.API, every call
// recorded in window.lmsCalls, and the package's launch address opened in the frame. With
// ?fail every call answers "false" (or throws, with ?throw), as an LMS that has gone away.
/* global Scorm12API */
const options = new URLSearchParams(location.search);
const api = new Scorm12API({ autocommit: false, logLevel: 5 });
window.lmsCalls = [];
const recorded = {};
for (const name of ['LMSInitialize', 'LMSSetValue', 'LMSGetValue', 'LMSCommit', 'LMSFinish']) {
    recorded[name] = (...args) => {
        if (options.has('throw')) {
            window.lmsCalls.push([name, ...args, 'threw']);
            throw new Error('the LMS has gone away');
        }
        const answer = options.has('fail') ? 'false' : String(api[name](...args));
        window.lmsCalls.push([name, ...args, answer, String(api.LMSGetLastError())]);
        return answer;
    };
}
recorded.LMSGetLastError = () => api.LMSGetLastError();
recorded.LMSGetErrorString = (code) => api.LMSGetErrorString(code);
recorded.LMSGetDiagnostic = (code) => api.LMSGetDiagnostic(code);
window.API = recorded;
window.lmsApi = api;
window.addEventListener('DOMContentLoaded', () => {
    document.getElementById('sco').src = options.get('launch') ?? 'package/index.html?lms';
});
