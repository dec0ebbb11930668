#!/usr/bin/env python3
"""Puts the site's style sheet (style.css, as forms.py has filled it in) into its page
(index.html) as the page's own style, allowed by its hash in the page's Content-Security-
Policy (style-src 'self' 'sha256-...'): the first frame then waits for no second request.
style.css stays beside the page, for a server whose own policy leaves the hash out (start.js
then links it). In the page the sheet goes without its comments and its runs of white space,
a fifth of the page's bytes.

    inline_style.py <site-dir>
"""
import base64
import hashlib
import re
import sys
from pathlib import Path

LINK = '<link rel="stylesheet" href="style.css">'


def compact(css):
    """The same rules without comments and with no more white space than they need; strings
    are kept as they are."""
    strings = []

    def token(match):
        if match.group().startswith('/*'):
            return ' '
        strings.append(match.group())
        return f'\0{len(strings) - 1}\0'
    rules = re.sub(r'/\*.*?\*/|"(?:[^"\\\n]|\\.)*"|\'(?:[^\'\\\n]|\\.)*\'', token, css, flags=re.S)
    if '/*' in rules or '"' in rules or "'" in rules:
        sys.exit('style.css: a comment or a string that does not end')
    rules = re.sub(r'\s*([{};])\s*', r'\1', re.sub(r'\s+', ' ', rules)).strip()
    return re.sub(r'\0(\d+)\0', lambda m: strings[int(m.group(1))], rules)


def main():
    site = Path(sys.argv[1])
    page = site / 'index.html'
    text = page.read_text(encoding='utf-8')
    css = compact((site / 'style.css').read_text(encoding='utf-8'))
    if text.count(LINK) != 1 or '</style' in css:
        sys.exit(f'{page}: not one {LINK}, or a style sheet that would end the element')
    digest = base64.b64encode(hashlib.sha256(css.encode('utf-8')).digest()).decode('ascii')
    text, count = re.subn(r"(http-equiv=\"Content-Security-Policy\" content=\"[^\"]*style-src 'self')",
                          rf"\1 'sha256-{digest}'", text)
    if count != 1:
        sys.exit(f'{page}: no style-src \'self\' in its Content-Security-Policy')
    page.write_text(text.replace(LINK, f'<style>{css}</style>'), encoding='utf-8')


if __name__ == '__main__':
    main()
