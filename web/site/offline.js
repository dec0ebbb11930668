// The offline copy, as the page sees it. The service worker (sw.js) is registered once the
// page has loaded, so that filling the copy does not slow the first visit. A version that was
// installed while an earlier page was open takes over as this page starts, on its title page,
// when it is the only page of the site open: the page then loads again, as that version,
// before the student has begun. The page says what a student should know, on the title page
// or the closing page only (in the window's empty column under the menu, or below the closing
// text), never over the work page: that a new version is there, with a way to switch to it
// now, and that the page cannot work without the network, and why. Its texts stand in the
// page (#offlineNotice), in its language.

// The notice: a text and, for a new version, a button; shown only where it may be.
function createNotice() {
    const $ = (id) => document.getElementById(id);
    const window1 = $('Form1');
    const titlePage = $('GroupBox1');
    const closedPage = $('closedPage');
    const box = $('offlineNotice');
    const text = $('offlineText');
    const button = $('offlineSwitch');
    // A text of the page's, with its {placeholders} filled in.
    const phrase = (name, values = {}) => box.querySelector(`[data-offline="${name}"]`).textContent
        .replace(/\{(\w+)\}/g, (all, key) => values[key] ?? all);
    const onTitlePage = () => !window1.hidden && !titlePage.hidden;
    const leavingTitlePage = [];
    let wasOnTitlePage = onTitlePage();

    let wanted = false;
    const place = () => {
        if (wasOnTitlePage && !onTitlePage()) leavingTitlePage.forEach((call) => call());
        wasOnTitlePage = onTitlePage();
        if (wanted && !closedPage.hidden) {
            closedPage.append(box);
        } else if (wanted && onTitlePage()) {
            window1.append(box);
        }
        box.hidden = !(wanted && (!closedPage.hidden || onTitlePage()));
    };
    const watch = new MutationObserver(place);
    for (const element of [window1, titlePage, closedPage]) {
        watch.observe(element, { attributes: true, attributeFilter: ['hidden'] });
    }
    return {
        phrase,
        onTitlePage,
        onLeavingTitlePage: (call) => leavingTitlePage.push(call),
        // Says `message`; with `action`, under the button that does it.
        say(message, action = null) {
            text.textContent = message;
            button.hidden = action === null;
            button.onclick = action;
            wanted = true;
            place();
        },
    };
}

export function keepOffline() {
    // The web-app manifest goes with the worker, linked here, out of an LMS: in the page itself
    // it would be read, and its icon fetched, before the title page's photograph is drawn.
    document.head.append(Object.assign(document.createElement('link'), { rel: 'manifest', href: 'manifest.webmanifest' }));
    const notice = createNotice();
    if (!('serviceWorker' in navigator)) {
        notice.say(notice.phrase(window.isSecureContext ? 'refused' : 'insecure'));
        return;
    }
    const workers = navigator.serviceWorker;
    let switching = false;
    const switchTo = (waiting) => {
        switching = true;
        waiting.postMessage({ kind: 'switch' });
    };
    // Asked while on the title page, the switch is called off as the page leaves it (the
    // worker may still be looking for other tabs); should it have happened meanwhile, the
    // page loads again all the same, before a measurement can have begun.
    notice.onLeavingTitlePage(() => {
        if (switching) known?.waiting?.postMessage({ kind: 'stay' });
    });
    workers.addEventListener('controllerchange', () => {
        if (switching) location.reload();
    });
    workers.addEventListener('message', (event) => {
        const message = event.data;
        if (message?.kind === 'busy') {
            switching = false;
            notice.say(notice.phrase('busy'));
        } else if (message?.kind === 'not-kept') {
            const problem = ['missing', 'damaged', 'network'].includes(message.problem) ? message.problem : 'unavailable';
            const reason = notice.phrase(problem, { file: message.file ?? 'sw.js' });
            notice.say(notice.phrase(message.older ? 'olderKept' : 'notKept', { reason }));
        }
    });
    workers.startMessages();
    // A version waiting to take over is told when this page goes (at once: a page going has
    // no time to wait for anything), and when it comes back.
    let known = null;  // the registration, once found
    window.addEventListener('pagehide', () => known?.waiting?.postMessage({ kind: 'leaving' }));
    window.addEventListener('pageshow', (event) => {
        if (event.persisted) known?.waiting?.postMessage({ kind: 'back' });
    });

    // A version waiting since an earlier page: it takes over now if this page is alone.
    workers.getRegistration().then((registration) => {
        known ??= registration ?? null;
        if (registration?.waiting && workers.controller && notice.onTitlePage()) switchTo(registration.waiting);
    }).catch(() => {});

    const register = async () => {
        let registration;
        try {
            registration = await workers.register('sw.js');
            known = registration;
        } catch {
            notice.say(notice.phrase('refused'));
            return;
        }
        // A new version installed while this page is open.
        const offer = () => {
            if (!switching && registration.waiting && registration.active) {
                notice.say(notice.phrase('update'), () => switchTo(registration.waiting));
            }
        };
        const watch = (worker) => worker?.addEventListener('statechange', () => {
            if (worker.state === 'installed') offer();
        });
        watch(registration.installing);
        registration.addEventListener('updatefound', () => watch(registration.installing));
        offer();
        // Asked again here, should the check the browser made as the page loaded have failed
        // before the page could hear why.
        registration.update().catch(() => {});
    };
    if (document.readyState === 'complete') register();
    else window.addEventListener('load', register, { once: true });
}
