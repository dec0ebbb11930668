#!/usr/bin/env python3
"""Shows that check_doc.py catches the faults it is there for: each case spoils a copy of
metod.doc, metod.pdf or their source in one way and expects check_doc.py to fail with its
message."""

import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.dirname(HERE)
CHECK = os.path.join(HERE, "check_doc.py")


def fib_offset(data):
    """File offset of the Word FIB: the WordDocument stream starts on a sector boundary with
    wIdent 0xA5EC."""
    for offset in range(512, len(data), 512):
        if data[offset:offset + 2] == b"\xec\xa5":
            return offset
    raise SystemExit("metod.doc: no Word FIB found on a sector boundary")


def spoil_bytes(edit):
    def make(work):
        with open(os.path.join(DATA, "metod.doc"), "rb") as f:
            data = bytearray(f.read())
        edit(data, fib_offset(data))
        path = os.path.join(work, "metod.doc")
        with open(path, "wb") as f:
            f.write(data)
        return path, os.path.join(DATA, "metod.fodt")
    return make


def rtf_named_doc(work):
    path = os.path.join(work, "metod.doc")
    with open(path, "w", encoding="ascii") as f:
        f.write("{\\rtf1\\ansi Lorem}")
    return path, os.path.join(DATA, "metod.fodt")


def pdf_named_text(work):
    path = os.path.join(work, "metod.pdf")
    with open(path, "w", encoding="ascii") as f:
        f.write("Lorem ipsum")
    return path, os.path.join(DATA, "metod.fodt")


def copied_source(work, text):
    """A source written into `work`, its figures still linked where they lie."""
    path = os.path.join(work, "metod.fodt")
    with open(path, "w", encoding="utf-8") as f:
        f.write(text.replace('xlink:href="figures/', f'xlink:href="{DATA}/figures/'))
    return path


def edited_source(document):
    def make(work):
        with open(os.path.join(DATA, "metod.fodt"), encoding="utf-8") as f:
            source = f.read()
        changed = source.replace("Изучить интерференцию", "Исследовать интерференцию", 1)
        assert changed != source
        return os.path.join(DATA, document), copied_source(work, changed)
    return make


def source_with_one_more_picture(document):
    def make(work):
        with open(os.path.join(DATA, "metod.fodt"), encoding="utf-8") as f:
            source = f.read()
        start = source.index('<text:p text:style-name="Figure">')
        end = source.index("</text:p>", start) + len("</text:p>")
        # a copy of the first figure's paragraph, which holds no words
        changed = source[:end] + source[start:end] + source[end:]
        return os.path.join(DATA, document), copied_source(work, changed)
    return make


def unchanged(document):
    return lambda work: (os.path.join(DATA, document), os.path.join(DATA, "metod.fodt"))


def set_u16(offset_in_fib, value):
    def edit(data, fib):
        data[fib + offset_in_fib:fib + offset_in_fib + 2] = value.to_bytes(2, "little")
    return edit


def toggle_table_stream(data, fib):
    data[fib + 11] ^= 0x02  # fWhichTblStm, bit 9 of the flags word at offset 10


CASES = [
    ("RTF text under a .doc name", rtf_named_doc, [], "no OLE2 compound file signature"),
    ("WordDocument without a Word FIB", spoil_bytes(set_u16(0, 0x1234)), [],
     "does not start with a Word FIB"),
    ("Word 6 file information block", spoil_bytes(set_u16(2, 0x0065)), [],
     "older than Word 97"),
    ("FIB naming a missing table stream", spoil_bytes(toggle_table_stream), [],
     "which is missing"),
    ("source edited, .doc not rebuilt", edited_source("metod.doc"), [], "word for word"),
    ("picture added to the source, .doc not rebuilt", source_with_one_more_picture("metod.doc"),
     [], "shows 2 pictures, metod.fodt 3"),
    ("heading missing from the text", unchanged("metod.doc"), ["9. Заключение"],
     "has no heading line '9. Заключение'"),
    ("text under a .pdf name", pdf_named_text, [], "is not a PDF"),
    ("source edited, .pdf not rebuilt", edited_source("metod.pdf"), [], "word for word"),
    ("picture added to the source, .pdf not rebuilt", source_with_one_more_picture("metod.pdf"),
     [], "lacks figure labels"),
    ("heading missing from the PDF", unchanged("metod.pdf"), ["9. Заключение"],
     "has no heading line '9. Заключение'"),
]


def main():
    failed = 0
    for name, make, headings, expected in CASES:
        work = tempfile.mkdtemp()
        try:
            doc, source = make(work)
            run = subprocess.run([sys.executable, CHECK, doc, source, *headings],
                                 capture_output=True, text=True, encoding="utf-8")
        finally:
            shutil.rmtree(work)
        if run.returncode == 1 and expected in run.stdout:
            print(f"ok: {name}")
        else:
            failed += 1
            print(f"FAIL: {name}: expected exit 1 and {expected!r}, got exit {run.returncode}:\n"
                  f"{run.stdout}{run.stderr}")
    print(f"check_doc.py caught {len(CASES) - failed} of {len(CASES)} spoilt documents")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
