#!/usr/bin/env python3
"""Writes into the site's page (index.html), on the element of its first script (boot.js,
whose data-program names the page's script), the list of every module the page's script
imports, however deep, as data-modules: boot.js asks for them all with the page's script,
instead of one after another as each import is found. The program itself (bridge.js, which
start.js imports once the title page is shown, the module's script and its WebAssembly) is
left to start.js, which asks for all three at once.

    preload.py <site-dir>
"""
import re
import sys
from pathlib import Path

IMPORT = re.compile(r'''(?:^|[;\s])import\s*(?:[\w{}\s,*]+from\s*)?['"](\./[^'"]+)['"]''', re.M)
SCRIPT = re.compile(r'(<script src="boot.js" defer data-program="([^"]+)")></script>')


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
    found = SCRIPT.findall(text)
    if len(found) != 1:
        sys.exit(f'{page} has {len(found)} boot.js elements with a data-program, not one')
    element, program = found[0]
    names = modules(site, program)
    if any(not re.fullmatch(r'[\w./-]+', name) for name in names):
        sys.exit(f'{page}: a module name that cannot stand in the list: {names}')
    listed = f'{element} data-modules="{" ".join(names)}"></script>'
    page.write_text(text.replace(f'{element}></script>', listed), encoding='utf-8')


if __name__ == '__main__':
    main()
