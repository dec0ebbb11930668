// The page's first script, a classic one (deferred), so that it runs where the program's modules cannot:
// it says plainly why the program cannot start (a page opened from a file, a browser without
// WebAssembly, a file of the program missing or damaged), offers to load it afresh, past the
// offline copy, and keeps a click on the menu made before the program is ready, for the
// program to carry out once it is (start.js).
(function () {
    'use strict';
    var body = document.body;
    var failed = false;

    // One message, the first reason found; the texts stand in the page, one per reason.
    function fail(reason) {
        if (failed) return;
        failed = true;
        body.dataset.failed = reason;
        delete document.documentElement.dataset.translating;
        var page = document.getElementById('loadFailure');
        var form = document.getElementById('Form1');
        if (form) form.hidden = true;
        if (!page) return;
        var texts = page.querySelectorAll('[data-reason]');
        for (var i = 0; i < texts.length; ++i) texts[i].hidden = texts[i].dataset.reason !== reason;
        var retry = document.getElementById('retry');
        if (retry) retry.hidden = reason === 'file' || reason === 'webassembly';
        page.hidden = false;
    }
    window.addEventListener('newton-rings:failed', function () { fail('damaged'); });

    // Loading afresh: the offline copy (the worker and its caches) is dropped first, in case
    // it is what holds a damaged file; the next load comes from the site.
    function reloadFresh() {
        var steps = [];
        if (navigator.serviceWorker && navigator.serviceWorker.getRegistrations) {
            steps.push(navigator.serviceWorker.getRegistrations().then(function (all) {
                return Promise.all(all.map(function (registration) { return registration.unregister(); }));
            }));
        }
        if (window.caches && caches.keys) {
            steps.push(caches.keys().then(function (keys) {
                return Promise.all(keys.map(function (key) { return caches.delete(key); }));
            }));
        }
        Promise.all(steps).catch(function () {}).then(function () { location.reload(); });
    }

    // Deferred, this runs once the page is parsed and before the program's modules. In
    // English (?lang=en) the documents' links and this script's own texts are put in English
    // at once, so that they hold even where the program's modules never run.
    if (new URLSearchParams(location.search).get('lang') === 'en') {
        var links = document.querySelectorAll('a[data-href-en]');
        for (var l = 0; l < links.length; ++l) links[l].setAttribute('href', links[l].dataset.hrefEn);
        var own = document.querySelectorAll('#loadFailure [data-en]');
        for (var t = 0; t < own.length; ++t) own[t].textContent = own[t].dataset.en;
        // The window waits unseen for its English texts (language.js), so that its Russian
        // ones are never painted.
        document.documentElement.dataset.translating = 'true';
    }
    var retry = document.getElementById('retry');
    if (retry) retry.addEventListener('click', reloadFresh);
    if (location.protocol === 'file:') fail('file');
    else if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') fail('webassembly');

    // A script of the page that cannot be fetched or run: the error reaches the window only
    // while it is captured.
    window.addEventListener('error', function (event) {
        if (event.target instanceof HTMLScriptElement) fail('damaged');
    }, true);

    // Before the program is ready, a click on «Приступить к работе» or «Выход» is kept (the last
    // one), and start.js carries it out once it is.
    document.addEventListener('click', function (event) {
        if (body.dataset.ready === 'true' || failed) return;
        var entry = event.target instanceof Element ? event.target.closest('[data-pending-click]') : null;
        if (!entry) return;
        event.preventDefault();
        event.stopImmediatePropagation();
        body.dataset.pendingClick = entry.id;
    }, true);

    // The page's script (data-program) and every module it imports (data-modules, all asked
    // for at once) are fetched once the title page's first frame, its photograph in it, is on
    // the screen: the page's first picture has the line to itself on a slow network, and is
    // drawn before any script but this one has run. So are the pictures that wait in their
    // templates (the emblem, the work page's) and the page's icon, which the browser would
    // otherwise ask for first. A photograph that does not come holds them back no longer
    // than a moment; in English the window waits unseen for its texts, which the page's
    // script puts in, so it is fetched at once.
    var self = document.currentScript;
    function startProgram() {
        // In English the page's script brings the pictures, as their English twins where
        // they carry words.
        var waiting = document.documentElement.dataset.translating ? []
            : document.querySelectorAll('template[data-after-first-frame]');
        for (var w = 0; w < waiting.length; ++w) {
            if (waiting[w].content) waiting[w].parentNode.replaceChild(waiting[w].content, waiting[w]);
        }
        var icon = document.createElement('link');
        icon.rel = 'icon';
        icon.href = 'icon.svg';
        icon.type = 'image/svg+xml';
        document.head.appendChild(icon);
        if (failed || !self) return;
        var names = (self.dataset.modules || '').split(' ');
        for (var m = 0; m < names.length; ++m) {
            if (!names[m]) continue;
            var link = document.createElement('link');
            link.rel = 'modulepreload';
            link.href = names[m];
            document.head.appendChild(link);
        }
        var script = document.createElement('script');
        script.type = 'module';
        script.src = self.dataset.program;
        document.head.appendChild(script);
    }
    var started = false;
    function startOnce() {
        if (started) return;
        started = true;
        startProgram();
    }
    // The frame after the photograph's: by then the photograph's is on the screen.
    function afterFrame() {
        requestAnimationFrame(function () {
            requestAnimationFrame(function () { setTimeout(startOnce, 0); });
        });
        // A tab in the background draws no frame.
        setTimeout(startOnce, 250);
    }
    var photo = document.querySelector('#Image2 img');
    if (document.documentElement.dataset.translating || !photo || typeof photo.decode !== 'function') {
        startOnce();
    } else {
        photo.decode().then(afterFrame, afterFrame);
        setTimeout(startOnce, 2000);
    }
})();
