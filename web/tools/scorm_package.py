#!/usr/bin/env python3
"""Packs the browser edition's site as a SCORM 1.2 package for a course site (Moodle's SCORM
activity): the site's files and an imsmanifest.xml with one SCO, whose launch address carries
the page's options. Inside an LMS offline use means nothing, so the package has no service
worker and no web-app manifest, and the page started through the package registers none.

    scorm_package.py <site-dir> <version> <out.zip> [--query QUERY] [--title TITLE]

QUERY is what the launch address adds to "lms" (for example "practice" or "lang=en"), so a
teacher chooses the page's mode by choosing the package.
"""
import argparse
import sys
import zipfile
from pathlib import Path
from xml.sax.saxutils import escape, quoteattr

# Files of the site that only the plain site's offline copy uses, and the plain site's note
# and command for the staff about that copy.
LEFT_OUT = {'sw.js', 'manifest.webmanifest', 'precache.json', 'update-site.mjs', 'README.txt'}
# Precompressed twins are a web server's business, not the LMS's.
LEFT_OUT_SUFFIXES = ('.br', '.gz')


def manifest(files, version, query, title):
    launch = 'index.html?lms' + (f'&{query}' if query else '')
    identifier = 'ru.velorsk.NewtonRings' + ''.join(
        f'.{part}' for part in query.replace('=', '-').split('&') if part)
    file_lines = '\n'.join(f'      <file href={quoteattr(f)}/>' for f in files)
    return f'''<?xml version="1.0" encoding="UTF-8"?>
<manifest identifier={quoteattr(identifier)} version={quoteattr(version)}
    xmlns="http://www.imsproject.org/xsd/imscp_rootv1p1p2"
    xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2"
    xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
    xsi:schemaLocation="http://www.imsproject.org/xsd/imscp_rootv1p1p2 imscp_rootv1p1p2.xsd http://www.adlnet.org/xsd/adlcp_rootv1p2 adlcp_rootv1p2.xsd">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>1.2</schemaversion>
  </metadata>
  <organizations default="organization">
    <organization identifier="organization">
      <title>{escape(title)}</title>
      <item identifier="exercise" identifierref="site" isvisible="true">
        <title>{escape(title)}</title>
      </item>
    </organization>
  </organizations>
  <resources>
    <resource identifier="site" type="webcontent" adlcp:scormtype="sco" href={quoteattr(launch)}>
{file_lines}
    </resource>
  </resources>
</manifest>
'''


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('site', type=Path)
    parser.add_argument('version')
    parser.add_argument('out', type=Path)
    parser.add_argument('--query', default='')
    parser.add_argument('--title', default='Лабораторная работа №26')
    args = parser.parse_args()
    if not (args.site / 'index.html').is_file():
        sys.exit(f'{args.site}: no index.html')
    files = sorted(p.relative_to(args.site).as_posix() for p in args.site.rglob('*')
                   if p.is_file() and p.name not in LEFT_OUT
                   and not p.name.endswith(LEFT_OUT_SUFFIXES))
    args.out.parent.mkdir(parents=True, exist_ok=True)
    partial = args.out.with_name(args.out.name + '.part')
    # Fixed times and order, so the same site makes the same package.
    with zipfile.ZipFile(partial, 'w', zipfile.ZIP_DEFLATED) as package:
        def add(name, data):
            info = zipfile.ZipInfo(name, date_time=(2000, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            package.writestr(info, data)
        add('imsmanifest.xml', manifest(files, args.version, args.query, args.title).encode())
        for name in files:
            add(name, (args.site / name).read_bytes())
    partial.replace(args.out)


if __name__ == '__main__':
    main()
