// The offline copy, as the page sees it. The service worker (sw.js) is registered once the
// page has loaded, so that filling the copy does not slow the first visit. A version that was
// installed while an earlier page was open takes over as this page starts, when it is the only
// page of the site open: the page then loads again, as that version, before the student has
// begun. The page says what a student should know, on the title page or the closing page only
// (in the window's empty column under the menu, or below the closing text), never over the
// work page: that a new version is there, with a way to switch to it now, and that the page
// cannot work without the network, and why.
const kTexts = {
    update: 'Доступна новая версия программы',
    switchNow: 'Перейти на новую версию',
    busy: 'Доступна новая версия программы. Закройте другие вкладки с программой и откройте страницу снова.',
    insecure: 'Без сети страница работать не будет: браузер сохраняет страницы для работы без сети только с адресов https://.',
    refused: 'Без сети страница работать не будет: этот браузер не сохраняет её для работы без сети.',
    notKept: (reason) => `Без сети страница работать не будет: ${reason}.`,
    olderKept: (reason) => `Новую версию программы сохранить не удалось: ${reason}. Без сети по-прежнему работает эта версия.`,
    missing: (file) => `на сервере нет файла ${file}`,
    damaged: (file) => `файл ${file} на сервере поврежден`,
    unavailable: (file) => `сервер не выдал файл ${file}`,
    network: (file) => `файл ${file} не загрузился`,
};

// The notice: a text and, for a new version, a button; shown only where it may be.
function createNotice() {
    const $ = (id) => document.getElementById(id);
    const window1 = $('Form1');
    const titlePage = $('GroupBox1');
    const closedPage = $('closedPage');
    const box = document.createElement('div');
    box.id = 'offlineNotice';
    box.setAttribute('role', 'status');
    const text = document.createElement('p');
    text.style.margin = '0';
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'button';
    Object.assign(button.style, { display: 'block', marginTop: '8px', height: '26px', padding: '0 8px' });
    box.append(text, button);

    let wanted = false;
    const place = () => {
        if (wanted && !closedPage.hidden) {
            // Below the closing page's text, in its type.
            Object.assign(box.style, { position: 'static', left: '', top: '', width: '', marginTop: '24px', maxWidth: '560px' });
            Object.assign(text.style, { fontSize: '', lineHeight: '' });
            if (box.parentElement !== closedPage) closedPage.append(box);
        } else if (wanted && !window1.hidden && !titlePage.hidden) {
            // The column under the menu («Выход» ends at 228 pixels), as wide as the menu.
            Object.assign(box.style, { position: 'absolute', left: '8px', top: '248px', width: '209px', marginTop: '0', maxWidth: '' });
            Object.assign(text.style, { fontSize: '13px', lineHeight: '17px' });
            if (box.parentElement !== window1) window1.append(box);
        } else {
            box.remove();
        }
    };
    const watch = new MutationObserver(place);
    for (const element of [window1, titlePage, closedPage]) {
        watch.observe(element, { attributes: true, attributeFilter: ['hidden'] });
    }
    return {
        // Says `message`; with `action`, under a button that does it.
        say(message, action = null) {
            text.textContent = message;
            button.hidden = action === null;
            button.textContent = kTexts.switchNow;
            button.onclick = action;
            wanted = true;
            place();
        },
    };
}

export function keepOffline() {
    const notice = createNotice();
    if (!('serviceWorker' in navigator)) {
        notice.say(window.isSecureContext ? kTexts.refused : kTexts.insecure);
        return;
    }
    const workers = navigator.serviceWorker;
    let switching = false;
    const switchTo = (waiting) => {
        switching = true;
        waiting.postMessage({ kind: 'switch' });
    };
    workers.addEventListener('controllerchange', () => {
        if (switching) location.reload();
    });
    workers.addEventListener('message', (event) => {
        const message = event.data;
        if (message?.kind === 'busy') {
            switching = false;
            notice.say(kTexts.busy);
        } else if (message?.kind === 'not-kept') {
            const reason = (kTexts[message.problem] ?? kTexts.unavailable)(message.file ?? 'sw.js');
            notice.say(message.older ? kTexts.olderKept(reason) : kTexts.notKept(reason));
        }
    });
    workers.startMessages();
    // A version waiting to take over is told when this page goes, and when it comes back.
    const tellWaiting = (kind) => workers.getRegistration()
        .then((registration) => registration?.waiting?.postMessage({ kind })).catch(() => {});
    window.addEventListener('pagehide', () => tellWaiting('leaving'));
    window.addEventListener('pageshow', (event) => {
        if (event.persisted) tellWaiting('back');
    });

    // A version waiting since an earlier page: it takes over now if this page is alone.
    workers.getRegistration().then((registration) => {
        if (registration?.waiting && workers.controller) switchTo(registration.waiting);
    }).catch(() => {});

    const register = async () => {
        let registration;
        try {
            registration = await workers.register('sw.js');
        } catch {
            notice.say(kTexts.refused);
            return;
        }
        // A new version installed while this page is open.
        const offer = () => {
            if (!switching && registration.waiting && registration.active) {
                notice.say(kTexts.update, () => switchTo(registration.waiting));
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
