#!/usr/bin/python3
"""The site's build steps that rewrite what they are given: the style put into the page keeps
every rule and string of the sheet, and favicon.ico holds the icons as an .ico reader finds
them."""

import struct
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / 'tools'))
import favicon  # noqa: E402
import inline_style  # noqa: E402


class CompactStyleTest(unittest.TestCase):
    def test_comments_and_white_space_go_strings_stay(self):
        cases = [
            ('a {\n  color: red;  /* why */\n}\n', 'a{color: red;}'),
            ('/* a sheet */\n.x > .y ,\n.z { margin: 0 }', '.x > .y , .z{margin: 0}'),
            # a comment's marks and runs of spaces inside strings are the strings' own
            ('.q::before { content: "/*  not a comment */"; }', '.q::before{content: "/*  not a comment */";}'),
            ("@font-face { src: url('a  b.woff2'); }", "@font-face{src: url('a  b.woff2');}"),
            ('.e::after { content: "say \\"x\\"  y"; }', '.e::after{content: "say \\"x\\"  y";}'),
            # a descendant's pseudo-class keeps the space that makes it one
            ('.menu :focus { outline: 0 }', '.menu :focus{outline: 0}'),
        ]
        for css, expected in cases:
            with self.subTest(css=css):
                self.assertEqual(inline_style.compact(css), expected)

    def test_an_unended_comment_or_string_is_refused(self):
        for css in ('a { color: red; } /* open', '.q::before { content: "open; }'):
            with self.subTest(css=css), self.assertRaises(SystemExit):
                inline_style.compact(css)


class FaviconTest(unittest.TestCase):
    @staticmethod
    def png(width, height, body=b''):
        return (b'\x89PNG\r\n\x1a\n' + struct.pack('>I', 13) + b'IHDR'
                + struct.pack('>II', width, height) + b'\x08\x06\x00\x00\x00' + body)

    def test_each_image_is_listed_with_its_size_and_place(self):
        images = [self.png(16, 16, b'a' * 10), self.png(32, 32, b'b' * 20), self.png(256, 256)]
        ico = favicon.icon(images)
        reserved, kind, count = struct.unpack('<HHH', ico[:6])
        self.assertEqual((reserved, kind, count), (0, 1, 3))
        for i, image in enumerate(images):
            width, height, _, _, planes, bits, size, offset = struct.unpack(
                '<BBBBHHII', ico[6 + 16 * i:22 + 16 * i])
            side = favicon.size_of(image)[0]
            self.assertEqual((width, height), (side % 256, side % 256))
            self.assertEqual((planes, bits), (1, 32))
            self.assertEqual(ico[offset:offset + size], image)

    def test_what_is_no_icon_is_refused(self):
        for images in ([b'GIF89a' + b'\0' * 30], [self.png(300, 300)], [self.png(0, 16)]):
            with self.subTest(first=images[0][:8]), self.assertRaises(ValueError):
                favicon.icon(images)


if __name__ == '__main__':
    unittest.main()
