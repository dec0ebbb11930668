#!/usr/bin/python3
"""The program's typefaces, cut down to the characters it shows and renamed.

    subset.py [--flavor woff2] [--no-hinting] [--texts PATH ...] [--list] OUTPUT_DIR

Writes into OUTPUT_DIR, from Debian's fonts-paratype and fonts-dejavu-core:

    lab26-sans.ttf        "Lab26 Sans" Regular, from PT Sans Regular (PTS55F.ttf)
    lab26-sans-bold.ttf   "Lab26 Sans" Bold, from PT Sans Bold (PTS75F.ttf)
    lab26-serif.ttf       "Lab26 Serif", from DejaVu Serif, the Greek alphabet

(.woff2 instead of .ttf with --flavor woff2, which needs python3-brotli.)

The sans keeps the characters of the program's texts under the paths given with --texts, by
default forms/, runtime/, instrument/, measurement/, practice/, window/, ui/ and web/ of
this repository, their tests/ and build*/ folders left out: the windows' texts in every language of their stored
layouts (forms/*.json, read by forms/forms.py), the string literals of the C++ sources (the
messages), and every non-ASCII character of the other sources (scripts, pages); and, for what a student types into a field or may find quoted in a message,
printable ASCII, Latin-1, the basic Cyrillic block (the Russian alphabet with Ё and ё among
it), and the common typographic punctuation, the numero sign and the euro and rouble signs.
A character the sans lacks falls back to the next family the program names, as before. The
serif is there for the λ of the result's caption alone (below, why it keeps all of Greek).

Everything else of the faces is kept: the hinting (unless --no-hinting), every layout
feature, the legacy kerning table and every name record, the copyright notice, the trademark
and the licence among them. Both licences allow modified copies given their licence texts;
ParaType's forbids the original name for a modified version ("PT Sans", alone or with other
words), Bitstream Vera's (under DejaVu) the words "Bitstream" and "Vera": the faces' names
are replaced by "Lab26 Sans" and "Lab26 Serif". The licence texts themselves are
/usr/share/doc/fonts-paratype/copyright and /usr/share/doc/fonts-dejavu-core/copyright,
which the caller ships beside the program.

--list prints the sans' characters instead of writing anything.
"""

import argparse
import logging
import re
import sys
import unicodedata
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
FONTS = Path('/usr/share/fonts/truetype')
DEFAULT_TEXTS = ['forms', 'runtime', 'instrument', 'measurement', 'practice', 'window', 'ui',
                 'web']
CXX_SUFFIXES = {'.c', '.cc', '.cpp', '.cxx', '.h', '.hpp'}
OTHER_SUFFIXES = {'.js', '.mjs', '.html', '.css', '.json', '.py', '.sh', '.txt', '.md'}

TYPED = (''.join(chr(c) for c in range(0x20, 0x7F))  # printable ASCII
         + ''.join(chr(c) for c in range(0xA0, 0x100))  # Latin-1: ± « » ° × and letters
         + ''.join(chr(c) for c in range(0x400, 0x460))  # basic Cyrillic
         + '‐‑‒–—―‘’‚‛“”„‟†‡•…‰‹›№€₽−')

# The serif is there for λ alone, but keeps the Greek alphabet: FreeType's auto-hinter, which
# draws the faces at the desktop's usual light hinting, measures a script's heights and stems
# on its letters (for Greek on Β, Ο, ο, λ and the others), and without them would draw λ
# differently.
GREEK = ''.join(chr(c) for c in range(0x391, 0x3AA) if c != 0x3A2) + \
    ''.join(chr(c) for c in range(0x3B1, 0x3CA))

# (source, file, family, style, characters: None for the sans' set)
FACES = [
    ('paratype/PTS55F.ttf', 'lab26-sans', 'Lab26 Sans', 'Regular', None),
    ('paratype/PTS75F.ttf', 'lab26-sans-bold', 'Lab26 Sans', 'Bold', None),
    ('dejavu/DejaVuSerif.ttf', 'lab26-serif', 'Lab26 Serif', 'Regular', GREEK),
]

ESCAPE = re.compile(r'\\(u[0-9a-fA-F]{4}|U[0-9a-fA-F]{8}|x[0-9a-fA-F]+|.)', re.S)
SIMPLE_ESCAPES = {'n': '\n', 't': '\t', '\\': '\\', '"': '"', "'": "'", '0': '\0'}


def unescape(body):
    def one(match):
        code = match.group(1)
        if code[0] in 'uU' and len(code) > 1:
            return chr(int(code[1:], 16))
        if code[0] == 'x' and len(code) > 1:
            return chr(int(code[1:], 16))
        return SIMPLE_ESCAPES.get(code, code)
    return ESCAPE.sub(one, body)


def cxx_literals(text):
    """The contents of the string and character literals of C++ source `text`, comments
    skipped, escapes (\\u2026 and the like) decoded, raw strings taken as they are."""
    literals = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith('//', i):
            i = text.find('\n', i)
            i = n if i < 0 else i
        elif text.startswith('/*', i):
            i = text.find('*/', i + 2)
            i = n if i < 0 else i + 2
        elif c == 'R' and text.startswith('"', i + 1) and not (i and text[i - 1].isalnum()
                                                               and text[i - 1] not in 'uUL8'):
            open_paren = text.find('(', i + 2)
            delimiter = text[i + 2:open_paren]
            close = text.find(')' + delimiter + '"', open_paren)
            literals.append(text[open_paren + 1:close])
            i = close + len(delimiter) + 2
        elif c in '"\'':
            # A quote after a digit is a digit separator (1'000), not a character literal.
            if c == "'" and i and text[i - 1].isalnum() and not text[i - 1] in 'uUL8':
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == '\\' else 1
            literals.append(unescape(text[i + 1:j]))
            i = j + 1
        else:
            i += 1
    return literals


def layout_texts(path):
    """Every text of a window's stored layout, in each of its languages."""
    sys.path.insert(0, str(path.parent))
    sys.dont_write_bytecode = True  # nothing written into the sources
    try:
        import forms
    finally:
        sys.path.pop(0)
    return forms.Form(path).all_texts()


def shown_characters(paths):
    """Every character of the program's texts under `paths` (files or folders)."""
    shown = set()
    for path in paths:
        files = [path] if path.is_file() else sorted(p for p in path.rglob('*') if p.is_file())
        for file in files:
            # Tests and build folders hold no text that the program shows.
            folders = file.relative_to(path).parts[:-1] if path.is_dir() else ()
            if any(part.startswith('build') or part == 'tests' for part in folders):
                continue
            suffix = file.suffix.lower()
            if suffix == '.json' and file.parent.joinpath('forms.py').is_file():
                shown.update(''.join(layout_texts(file)))
            elif suffix in CXX_SUFFIXES:
                text = file.read_text(encoding='utf-8')
                shown.update(''.join(cxx_literals(text)))
            elif suffix in OTHER_SUFFIXES:
                text = file.read_text(encoding='utf-8', errors='replace')
                shown.update(c for c in text if ord(c) > 0x7E)
    return shown


def sans_characters(paths):
    characters = shown_characters(paths) | set(TYPED)
    # Controls, formatting marks (the zero-width space and the like) and the replacement
    # character are drawn by no face.
    return ''.join(sorted(c for c in characters
                          if unicodedata.category(c)[0] != 'C' and c != '\ufffd'))


def rename(font, family, style):
    """Every name record of the face that names it, replaced; the others kept."""
    full = family if style == 'Regular' else f'{family} {style}'
    postscript = f'{family}-{style}'.replace(' ', '')
    names = {1: family, 2: style, 3: f'{postscript};subset', 4: full, 6: postscript,
             16: family, 17: style}
    table = font['name']
    table.names = [record for record in table.names
                   if record.nameID not in (1, 2, 3, 4, 6, 16, 17, 18, 21, 22)]
    for name_id, value in names.items():
        table.setName(value, name_id, 3, 1, 0x409)
        table.setName(value, name_id, 1, 0, 0)


def write_faces(out, characters, flavor, hinting):
    from fontTools import subset
    from fontTools.ttLib import TTFont

    # PT Sans' kerning table is longer than its 16-bit length field can say; fontTools reads
    # it whole all the same, and says so for each face.
    logging.getLogger('fontTools.ttLib.tables._k_e_r_n').setLevel(logging.ERROR)

    out.mkdir(parents=True, exist_ok=True)
    written = []
    for source, file, family, style, own in FACES:
        options = subset.Options()
        options.layout_features = ['*']
        options.name_IDs = ['*']
        options.name_languages = ['*']
        options.name_legacy = True
        options.legacy_kern = True
        options.notdef_outline = True
        options.hinting = hinting
        options.drop_tables += ['FFTM']
        font = TTFont(FONTS / source)
        subsetter = subset.Subsetter(options)
        subsetter.populate(text=own or characters)
        subsetter.subset(font)
        rename(font, family, style)
        target = out / f'{file}.{flavor or "ttf"}'
        font.flavor = flavor
        font.save(target)
        written.append(target)
    return written


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('output', type=Path, nargs='?')
    parser.add_argument('--texts', type=Path, nargs='+',
                        default=[ROOT / p for p in DEFAULT_TEXTS if (ROOT / p).exists()])
    parser.add_argument('--flavor', choices=['woff', 'woff2'])
    parser.add_argument('--no-hinting', dest='hinting', action='store_false')
    parser.add_argument('--list', action='store_true')
    args = parser.parse_args()
    characters = sans_characters(args.texts)
    if args.list:
        print(characters)
        return 0
    if args.output is None:
        parser.error('the output folder is missing')
    write_faces(args.output, characters, args.flavor, args.hinting)
    return 0


if __name__ == '__main__':
    sys.exit(main())
