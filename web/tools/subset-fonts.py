#!/usr/bin/env python3
"""Writes the page's typefaces into the given folder as WOFF2, cut down to the characters the
program shows, with their licences beside them.

PT Sans (Debian's fonts-paratype) for every text and DejaVu Serif (fonts-dejavu-core) for the
letter λ. Their licences allow modified copies, given the licence and the copyright notice,
under a name that is not the original one (ParaType's licence; Bitstream Vera's asks for no
"Bitstream" or "Vera" in it): the cut-down faces are named "Lab26 Sans" and "Lab26 Serif".
"""
import sys
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTFont

FONTS = Path('/usr/share/fonts/truetype')
# What the page shows: the menu, the title page, the work page, the table's headings, the
# readings and results, the notice, the error box with its messages, and the closing page.
# Messages quote what the student typed: printable ASCII and the Russian alphabet are in,
# anything else falls back to the browser's own face.
SHOWN = (''.join(chr(c) for c in range(0x20, 0x7F))
         + 'АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя'
         + '№±«»…–—’‘“”\u00a0')
FACES = [
    # (source, file written, family, style, weight, characters)
    ('paratype/PTS55F.ttf', 'lab26-sans.woff2', 'Lab26 Sans', 'Regular', 400, SHOWN),
    ('paratype/PTS75F.ttf', 'lab26-sans-bold.woff2', 'Lab26 Sans', 'Bold', 700, SHOWN),
    ('dejavu/DejaVuSerif.ttf', 'lab26-serif.woff2', 'Lab26 Serif', 'Regular', 400, 'λ'),
]
LICENCES = [
    ('/usr/share/doc/fonts-paratype/copyright', 'LICENCE-Lab26-Sans-from-PT-Sans.txt',
     'Lab26 Sans is PT Sans (Regular and Bold) by ParaType, cut down to the characters this\n'
     'program shows and renamed, as the licence below asks of a modified version.\n\n'),
    ('/usr/share/doc/fonts-dejavu-core/copyright', 'LICENCE-Lab26-Serif-from-DejaVu-Serif.txt',
     'Lab26 Serif is DejaVu Serif, cut down to the one character this program shows it for\n'
     '(the letter λ) and renamed, as the licence below asks of a modified version.\n\n'),
]


def rename(font, family, style):
    full = f'{family} {style}' if style != 'Regular' else family
    postscript = full.replace(' ', '') if style == 'Regular' else f'{family}-{style}'.replace(' ', '')
    names = {1: family, 2: style, 3: f'{postscript};subset', 4: full, 6: postscript,
             16: family, 17: style}
    table = font['name']
    # Keep the copyright notice (0), the trademark (7) and the licence (13, 14); replace every
    # name of the face.
    table.names = [n for n in table.names if n.nameID not in (1, 2, 3, 4, 6, 16, 17, 18, 21, 22)]
    for name_id, value in names.items():
        table.setName(value, name_id, 3, 1, 0x409)
        table.setName(value, name_id, 1, 0, 0)


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for source, written, family, style, weight, characters in FACES:
        options = subset.Options()
        options.flavor = 'woff2'
        options.layout_features = ['kern', 'liga', 'locl']
        options.name_IDs = ['*']
        options.name_languages = ['*']
        options.notdef_outline = True
        options.hinting = False
        options.drop_tables += ['FFTM']
        font = TTFont(FONTS / source)
        subsetter = subset.Subsetter(options)
        subsetter.populate(text=characters)
        subsetter.subset(font)
        rename(font, family, style)
        font.flavor = 'woff2'
        font.save(out / written)
    for source, written, preface in LICENCES:
        (out / written).write_text(preface + Path(source).read_text(encoding='utf-8'),
                                   encoding='utf-8')


if __name__ == '__main__':
    main()
