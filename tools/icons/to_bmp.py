#!/usr/bin/python3
"""A PNG image (8 bits a channel, RGB or RGBA, not interlaced) as a 32-bit BMP with its alpha.

    to_bmp.py INPUT.png OUTPUT.bmp

The program's window icon is compiled in as BMP: Qt reads it without an image plug-in and
without inflating or unfiltering anything, which a PNG needs at every start. The pixels stay
exactly the PNG's (a BITMAPV4HEADER with the four channel masks, rows bottom up).
"""

import struct
import sys
import zlib
from pathlib import Path


def read_png(data):
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError('not a PNG file')
    at, chunks = 8, {}
    idat = b''
    while at < len(data):
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b'IDAT':
            idat += body
        else:
            chunks.setdefault(kind, body)
    width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', chunks[b'IHDR'])
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError('only 8-bit RGB or RGBA PNGs without interlacing are read')
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up = previous[x]
            upper_left = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + up) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - upper_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - upper_left)
                nearest = left if pa <= pb and pa <= pc else up if pb <= pc else upper_left
                line[x] = (line[x] + nearest) & 0xFF
            elif kind != 0:
                raise ValueError(f'unknown PNG filter {kind}')
        rows.append(bytes(line))
        previous = line
    pixels = []
    for line in rows:
        row = bytearray()
        for x in range(width):
            r, g, b = line[x * channels:x * channels + 3]
            a = line[x * channels + 3] if channels == 4 else 255
            row += bytes((b, g, r, a))
        pixels.append(bytes(row))
    return width, height, pixels


def bmp(width, height, pixels):
    image = b''.join(reversed(pixels))
    header_size = 14 + 108
    info = struct.pack('<IiiHHIIiiII', 108, width, height, 1, 32, 3, len(image), 2835, 2835, 0, 0)
    masks = struct.pack('<IIII', 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
    colour_space = b'BGRs' + bytes(36) + bytes(12)  # sRGB; no end points, no gamma
    file_header = struct.pack('<2sIHHI', b'BM', header_size + len(image), 0, 0, header_size)
    return file_header + info + masks + colour_space + image


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.split('\n\n')[1])
    width, height, pixels = read_png(Path(sys.argv[1]).read_bytes())
    Path(sys.argv[2]).parent.mkdir(parents=True, exist_ok=True)
    Path(sys.argv[2]).write_bytes(bmp(width, height, pixels))


if __name__ == '__main__':
    main()
