#!/usr/bin/env python3
"""Writes into the site's page (index.html, in place of its <!--PRELOAD--> line) a
preload for every module the page's script imports, however deep, so that the browser
fetches them all as it reads the page instead of one after another as each import is found:
the chain of requests is then the page and its preloads. The program itself (bridge.js,
which start.js imports once the title page is shown, the module's script and its
WebAssembly) is left to start.js, which asks for all three at once.

    preload.py <site-dir>
"""
import re
import sys
from pathlib import Path

IMPORT = re.compile(r'''(?:^|[;\s])import\s*(?:[\w{}\s,*]+from\s*)?['"](\./[^'"]+)['"]''', re.M)
SCRIPT = re.compile(r'<script type="module" src="([^"]+)"></script>')
MARK = '<!--PRELOAD-->'


def modules(site, first):
    """The modules `first` imports, however deep, in the order they are first found."""
    found, queue = [], [first]
    while queue:
        name = queue.pop(0)
        for imported in IMPORT.findall((site / name).read_text(encoding='utf-8')):
            path = (Path(name).parent / imported).as_posix().removeprefix('./')
            if path not in found and path != first:
                found.append(path)
                queue.append(path)
    return found


def main():
    site = Path(sys.argv[1])
    page = site / 'index.html'
    text = page.read_text(encoding='utf-8')
    if text.count(MARK) != 1:
        sys.exit(f'{page} has {text.count(MARK)} {MARK} marks, not one')
    links = [f'<link rel="modulepreload" href="{name}">'
             for name in modules(site, SCRIPT.search(text).group(1))]
    page.write_text(text.replace(MARK, '\n'.join(links)), encoding='utf-8')


if __name__ == '__main__':
    main()
