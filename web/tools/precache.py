#!/usr/bin/env python3
"""Writes into the site's service worker (sw.js, between its two /*PRECACHE*/ marks) the list
of every file the page may need offline and a version taken from their contents, so that a
changed site makes a changed worker, which replaces the copy a browser keeps.

    precache.py <site-dir> <program-version>
"""
import hashlib
import json
import sys
from pathlib import Path


def main():
    site = Path(sys.argv[1])
    version = sys.argv[2]
    files = sorted(p for p in site.rglob('*') if p.is_file()
                   and p.name != 'sw.js')
    digest = hashlib.sha256()
    for path in files:
        digest.update(path.relative_to(site).as_posix().encode())
        digest.update(hashlib.sha256(path.read_bytes()).digest())
    listing = {
        'version': f'{version}-{digest.hexdigest()[:12]}',
        'files': ['./'] + [p.relative_to(site).as_posix() for p in files],
    }
    worker = site / 'sw.js'
    before, mark, rest = worker.read_text(encoding='utf-8').partition('/*PRECACHE*/')
    _, mark_again, after = rest.partition('/*PRECACHE*/')
    if not mark or not mark_again:
        sys.exit(f'{worker} has no /*PRECACHE*/ ... /*PRECACHE*/ to fill in')
    worker.write_text(before + mark + json.dumps(listing) + mark + after, encoding='utf-8')


if __name__ == '__main__':
    main()
