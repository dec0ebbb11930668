#!/usr/bin/env python3
"""Checks one companion document against its source.

  check_doc.py DOC SOURCE.fodt [HEADING...]

DOC is the Word 97 file (.doc) or the PDF (.pdf) made from SOURCE by build-docs.sh.

A .doc must be a Word 97 file: an OLE2 compound file whose WordDocument stream starts with a
Word 97 file information block, with the table stream that block names. Its text, as antiword
extracts it, must hold every HEADING as a line of its own, and its words must be the words of
SOURCE, in the same order: a .doc that was not regenerated after its source changed fails here.
It must also show as many pictures as SOURCE (a figure or the report's graph paper lost in the
export, or added to the source since, fails).

A .pdf must be a PDF whose text, as pdftotext extracts it in the order it is drawn, holds every
HEADING as a line (its letters and digits) and the words of SOURCE in the same order. The PDF draws the figures, so their
labels are among its words: they may come anywhere, but every character of every figure's
labels must be drawn (a figure lost, or added to the source since, fails). A superscript is
drawn apart from its base, so the words are compared as one run of letters and digits.
"""

import collections
import difflib
import os
import re
import struct
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import fodt  # noqa: E402

OLE2_MAGIC = bytes.fromhex("D0CF11E0A1B11AE1")
END_OF_CHAIN = 0xFFFFFFFE
WORD_IDENT = 0xA5EC  # wIdent of every Word binary file
WORD97_NFIB = 0x00C1  # nFib of Word 97; later versions write this value or a greater one


class NotWord97(Exception):
    pass


def compound_file_streams(data):
    """The streams of an OLE2 compound file, by name."""
    if data[:8] != OLE2_MAGIC:
        raise NotWord97(f"no OLE2 compound file signature (starts {data[:8].hex(' ')})")
    if struct.unpack_from("<H", data, 0x1C)[0] != 0xFFFE:
        raise NotWord97("compound file header has no little-endian byte order mark")
    sector_size = 1 << struct.unpack_from("<H", data, 0x1E)[0]
    mini_sector_size = 1 << struct.unpack_from("<H", data, 0x20)[0]
    (fat_sectors, first_dir, _, mini_cutoff, first_minifat, minifat_sectors, first_difat,
     difat_sectors) = struct.unpack_from("<IIIIIIII", data, 0x2C)

    def sector(n):
        start = (n + 1) * sector_size
        if start + sector_size > len(data):
            raise NotWord97(f"sector {n} lies beyond the end of the file")
        return data[start:start + sector_size]

    difat = list(struct.unpack_from("<109I", data, 0x4C))
    next_difat = first_difat
    for _ in range(difat_sectors):
        entries = struct.unpack(f"<{sector_size // 4}I", sector(next_difat))
        difat.extend(entries[:-1])
        next_difat = entries[-1]
    fat = []
    for n in difat[:fat_sectors]:
        fat.extend(struct.unpack(f"<{sector_size // 4}I", sector(n)))

    def chain(first, table):
        seen, n = [], first
        while n != END_OF_CHAIN:
            if n >= len(table) or len(seen) > len(table):
                raise NotWord97("broken sector chain")
            seen.append(n)
            n = table[n]
        return seen

    def read(first, table, get):
        return b"".join(get(n) for n in chain(first, table))

    directory = read(first_dir, fat, sector)
    entries = []
    for offset in range(0, len(directory), 128):
        entry = directory[offset:offset + 128]
        name_length, kind = struct.unpack_from("<HB", entry, 0x40)
        name = entry[:max(name_length - 2, 0)].decode("utf-16-le", "replace")
        start, size = struct.unpack_from("<IQ", entry, 0x74)
        if sector_size == 512:
            size &= 0xFFFFFFFF
        entries.append((name, kind, start, size))
    root = next((e for e in entries if e[1] == 5), None)
    if root is None:
        raise NotWord97("compound file has no root entry")
    mini_stream = read(root[2], fat, sector) if root[3] else b""
    minifat = []
    if minifat_sectors:
        minifat_data = read(first_minifat, fat, sector)
        minifat = list(struct.unpack(f"<{len(minifat_data) // 4}I", minifat_data))

    def mini_sector(n):
        return mini_stream[n * mini_sector_size:(n + 1) * mini_sector_size]

    streams = {}
    for name, kind, start, size in entries:
        if kind != 2:
            continue
        if size < mini_cutoff:
            streams[name] = read(start, minifat, mini_sector)[:size]
        else:
            streams[name] = read(start, fat, sector)[:size]
    return streams


def check_word97(path):
    with open(path, "rb") as f:
        streams = compound_file_streams(f.read())
    word = streams.get("WordDocument")
    if word is None or len(word) < 32:
        raise NotWord97(f"no WordDocument stream (streams: {sorted(streams)})")
    ident, nfib, _, _, _, flags = struct.unpack_from("<HHHHHH", word, 0)
    if ident != WORD_IDENT:
        raise NotWord97(f"WordDocument stream does not start with a Word FIB (wIdent {ident:#06x})")
    if nfib < WORD97_NFIB:
        raise NotWord97(f"FIB version {nfib:#06x} is older than Word 97 ({WORD97_NFIB:#06x})")
    if flags & 0x0100:
        raise NotWord97("document is encrypted")
    table = "1Table" if flags & 0x0200 else "0Table"
    if table not in streams:
        raise NotWord97(f"the FIB names the table stream {table}, which is missing")
    return nfib


def words(text):
    """Letters and digits only: layout, punctuation and fill-in underscores do not count."""
    return re.findall(r"[^\W_]+", text)


def check_heading_lines(name, text, headings, failures):
    lines = {re.sub(r"\s+", " ", line).strip() for line in text.splitlines()}
    for heading in headings:
        if heading not in lines:
            failures.append(f"{name} has no heading line {heading!r}")


def unmatched_pdf_words(expected, actual, figures):
    """Walks the PDF's words `actual` along the source's words `expected`, taken as one run of
    letters and digits; a word that does not continue the run must be made of the figures'
    label characters, each drawn once. Returns the position in the run where the PDF leaves it
    (None when it follows it to the end) and the figures' characters never drawn."""
    run = "".join(expected)
    labels = collections.Counter("".join(word for figure in figures for word in figure))
    at = 0
    for word in actual:
        drawn = collections.Counter(word)
        if run.startswith(word, at):
            at += len(word)
        elif not drawn - labels:
            labels -= drawn
        else:
            return at, labels
    return (None if at == len(run) else at), labels


def check_pdf(doc, source, headings):
    name = os.path.basename(doc)
    failures = []
    with open(doc, "rb") as f:
        if f.read(5) != b"%PDF-":
            return [f"{name} is not a PDF (no %PDF- signature)"]
    pdftotext = os.environ.get("PDFTOTEXT", "pdftotext")
    try:
        extracted = subprocess.run([pdftotext, "-raw", "-enc", "UTF-8", doc, "-"],
                                   capture_output=True, text=True, encoding="utf-8")
    except FileNotFoundError:
        return [f"{pdftotext} not found; install the Debian package poppler-utils"]
    if extracted.returncode != 0:
        return [f"pdftotext could not read {name}: {extracted.stderr.strip()}"]
    text = extracted.stdout
    # A heading is a line of its own, or two or three when a superscript is drawn on a line
    # apart; fill-in lines do not count.
    runs = ["".join(words(line)) for line in text.splitlines()]
    spans = {"".join(runs[i:i + n]) for n in (1, 2, 3) for i in range(len(runs))}
    for heading in headings:
        if "".join(words(heading)) not in spans:
            failures.append(f"{name} has no heading line {heading!r}")

    expected = words("\n".join(fodt.paragraphs(source)))
    actual = words(text)
    left_at, labels = unmatched_pdf_words(expected, actual, fodt.figure_words(source))
    if left_at is not None:
        run = "".join(expected)
        failures.append(f"{name} does not match {os.path.basename(source)} word for word "
                        f"(run: bash data/build-docs.sh): after ...{run[max(0, left_at - 40):left_at]!r} "
                        f"the source goes on {run[left_at:left_at + 40]!r}")
    missing = "".join(sorted(labels.elements()))
    if missing:
        failures.append(f"{name} lacks figure labels of {os.path.basename(source)}: "
                        f"{missing!r} (run: bash data/build-docs.sh)")
    if not failures:
        print(f"{name}: {len(actual)} words, the words of {os.path.basename(source)} and its "
              f"figures")
    return failures


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    doc, source, headings = argv[1], argv[2], argv[3:]
    name = os.path.basename(doc)
    if doc.lower().endswith(".pdf"):
        failures = check_pdf(doc, source, headings)
        for failure in failures:
            print(f"FAIL: {failure}")
        return 1 if failures else 0
    failures = []

    try:
        nfib = check_word97(doc)
        print(f"{name}: Word 97 file, FIB version {nfib:#06x}")
    except NotWord97 as e:
        failures.append(f"{name} is not a Word 97 file: {e}")

    antiword = os.environ.get("ANTIWORD", "antiword")
    try:
        extracted = subprocess.run([antiword, "-w", "0", "-m", "UTF-8.txt", doc],
                                   capture_output=True, text=True, encoding="utf-8")
    except FileNotFoundError:
        print(f"FAIL: {antiword} not found; install the Debian package antiword")
        return 1
    if extracted.returncode != 0:
        failures.append(f"antiword could not read {name}: {extracted.stderr.strip()}")
    # antiword marks each picture so
    shown = extracted.stdout.count("[pic]")
    wanted = fodt.picture_count(source)
    if shown != wanted:
        failures.append(f"{name} shows {shown} pictures, {os.path.basename(source)} {wanted} "
                        f"(run: bash data/build-docs.sh)")
    text = extracted.stdout.replace("[pic]", " ")

    check_heading_lines(name, text, headings, failures)

    expected = words("\n".join(fodt.paragraphs(source)))
    actual = words(text)
    if expected != actual:
        diff = list(difflib.unified_diff(expected, actual, os.path.basename(source), name,
                                         lineterm="", n=3))
        failures.append(f"{name} does not match {os.path.basename(source)} word for word "
                        f"(run: bash data/build-docs.sh):\n" + "\n".join(diff[:60]))
    else:
        print(f"{name}: {len(actual)} words, the same as in {os.path.basename(source)}")

    for failure in failures:
        print(f"FAIL: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
