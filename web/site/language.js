// The page's language: Russian, the language it is written in, unless the address asks for
// English with ?lang=en (whatever the browser's own language). In English every Russian text
// of the page, its attributes and its title included, is put in place by the one of the
// windows' layouts (texts-en.js, made from forms/*.json), the pictures that carry words by
// their English twins, and the program is told so: it then writes the table's headings and
// opens the documents in English.
export const language = new URLSearchParams(location.search).get('lang') === 'en' ? 'en' : 'ru';

let texts = null;

// The text in the page's language: a Russian text of the layouts, or its English form.
export function translated(text) {
    return texts?.[text] ?? text;
}

const kAttributes = ['aria-label', 'title', 'alt'];

// Puts the page's language in place before anything is shown by the script.
export async function showLanguage() {
    if (language === 'ru') return;
    try {
        await putInPlace();
    } finally {
        delete document.documentElement.dataset.translating;  // set by boot.js
    }
}

async function putInPlace() {
    let pictures;
    ({ texts, pictures } = await import('./texts-en.js'));
    document.documentElement.lang = language;
    document.title = translated(document.title);
    const description = document.querySelector('meta[name=description]');
    if (description) description.content = translated(description.content);
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node !== null; node = walker.nextNode()) {
        const text = node.nodeValue.trim();
        if (text && texts[text] !== undefined) node.nodeValue = node.nodeValue.replace(text, texts[text]);
    }
    // The pictures that carry words, drawn again as <name>-en.jpg (and @1.5x, @2x); those
    // that wait in their templates (boot.js leaves them to this in English) come now, so
    // that no Russian one is asked for.
    for (const waiting of document.querySelectorAll('template[data-after-first-frame]')) {
        waiting.replaceWith(waiting.content);
    }
    for (const image of document.body.querySelectorAll('img')) {
        for (const name of pictures) {
            const drawn = new RegExp(`pictures/${name}(?=[.@])`, 'g');
            for (const attribute of ['src', 'srcset']) {
                const value = image.getAttribute(attribute);
                if (value !== null) image.setAttribute(attribute, value.replace(drawn, `pictures/${name}-en`));
            }
        }
    }
    for (const element of document.body.querySelectorAll(kAttributes.map((a) => `[${a}]`).join())) {
        for (const attribute of kAttributes) {
            const text = element.getAttribute(attribute);
            if (text !== null && texts[text] !== undefined) element.setAttribute(attribute, texts[text]);
        }
    }
}
