#!/usr/bin/env python3
"""Writes the site's favicon.ico from the desktop menu's icon as drawn at 16 and 32
pixels (PNG images, which an .ico holds as they are). A browser asks for /favicon.ico of a
page that names no icon when it is read; the page links its own icon.svg only once its
title page is shown (boot.js), so this answers that request instead of a 404.

    favicon.py <site-dir> <png> [<png> ...]
"""
import struct
import sys
from pathlib import Path


def size_of(png):
    """The width and height in a PNG's header."""
    if png[:8] != b'\x89PNG\r\n\x1a\n' or png[12:16] != b'IHDR':
        raise ValueError('not a PNG image')
    return struct.unpack('>II', png[16:24])


def icon(images):
    """An .ico file holding the PNG images, in the order given."""
    header = struct.pack('<HHH', 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, data = [], []
    for png in images:
        width, height = size_of(png)
        if not (0 < width <= 256 and 0 < height <= 256):
            raise ValueError(f'an icon of {width} x {height} pixels')
        # 256 is written as 0; 32 bits per pixel, one plane.
        entries.append(struct.pack('<BBBBHHII', width % 256, height % 256, 0, 0, 1, 32,
                                   len(png), offset))
        data.append(png)
        offset += len(png)
    return header + b''.join(entries) + b''.join(data)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    try:
        ico = icon([Path(name).read_bytes() for name in sys.argv[2:]])
    except (OSError, ValueError) as error:
        sys.exit(f'favicon.py: {error}')
    (Path(sys.argv[1]) / 'favicon.ico').write_bytes(ico)


if __name__ == '__main__':
    main()
