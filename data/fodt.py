#!/usr/bin/env python3
"""Two small jobs on the flat OpenDocument sources of the companion documents.

  fodt.py embed SOURCE.fodt OUT.fodt   copy SOURCE with every linked picture (figures/*.svg)
                                       put inside it, so that the Word export carries it
  fodt.py text SOURCE.fodt             print the document's text, one paragraph a line

The sources link their pictures rather than hold them, so that both the text and the figures
stay readable in a diff; the converter, though, exports a linked picture as a link.
"""

import base64
import os
import re
import sys
import xml.etree.ElementTree as ET

NS = {
    "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
    "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
    "table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
    "draw": "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0",
}

MIME_TYPES = {".svg": "image/svg+xml", ".png": "image/png", ".jpg": "image/jpeg"}

LINKED_IMAGE = re.compile(r'<draw:image\s+xlink:href="(?P<href>[^"]+)"[^>]*/>')


def embed_pictures(source_path, out_path):
    base = os.path.dirname(os.path.abspath(source_path))
    with open(source_path, encoding="utf-8") as f:
        document = f.read()

    def inline(match):
        href = match.group("href")
        mime = MIME_TYPES.get(os.path.splitext(href)[1].lower())
        if mime is None or "://" in href:
            raise SystemExit(f"{source_path}: cannot embed picture {href}")
        with open(os.path.join(base, href), "rb") as picture:
            data = base64.b64encode(picture.read()).decode("ascii")
        return (f'<draw:image draw:mime-type="{mime}">'
                f"<office:binary-data>{data}</office:binary-data></draw:image>")

    embedded, count = LINKED_IMAGE.subn(inline, document)
    with open(out_path, "w", encoding="utf-8") as f:
        f.write(embedded)
    return count


def _tag(prefix, name):
    return f"{{{NS[prefix]}}}{name}"


# A line break inside a paragraph, kept apart from the source's own (insignificant) newlines.
LINE_BREAK = "\u2028"

PARAGRAPHS = {_tag("text", "p"), _tag("text", "h")}
SKIPPED = {_tag("office", "annotation"), _tag("text", "note"), _tag("draw", "frame")}


def _inline_text(element, out):
    """Text of one paragraph: spans and links as their content, ODF's space, tab and line
    break elements as the characters they stand for; pictures carry no text."""
    if element.text:
        out.append(element.text)
    for child in element:
        if child.tag == _tag("text", "s"):
            out.append(" " * int(child.get(_tag("text", "c"), "1")))
        elif child.tag == _tag("text", "tab"):
            out.append("\t")
        elif child.tag == _tag("text", "line-break"):
            out.append(LINE_BREAK)
        elif child.tag not in SKIPPED:
            _inline_text(child, out)
        if child.tail:
            out.append(child.tail)


def paragraphs(source_path):
    """The paragraphs and headings of the document body in reading order (table cells row by
    row), each with its white space collapsed the way ODF collapses it."""
    body = ET.parse(source_path).getroot().find("office:body/office:text", NS)
    result = []

    def walk(element):
        for child in element:
            if child.tag in PARAGRAPHS:
                parts = []
                _inline_text(child, parts)
                lines = "".join(parts).split(LINE_BREAK)
                result.extend(re.sub(r"[ \t\r\n]+", " ", line).strip() for line in lines)
            elif child.tag not in SKIPPED:
                walk(child)

    walk(body)
    return result


def figure_words(source_path):
    """For each picture of the document body, in order, the words of the text drawn in it
    (the <text> elements of a linked SVG figure; none for other pictures)."""
    base = os.path.dirname(os.path.abspath(source_path))
    body = ET.parse(source_path).getroot().find("office:body/office:text", NS)
    figures = []
    for image in body.iter(_tag("draw", "image")):
        href = image.get("{http://www.w3.org/1999/xlink}href", "")
        drawn = []
        if href.lower().endswith(".svg") and "://" not in href:
            svg = ET.parse(os.path.join(base, href)).getroot()
            for text in svg.iter("{http://www.w3.org/2000/svg}text"):
                drawn.append("".join(text.itertext()))
        figures.append(re.findall(r"[^\W_]+", " ".join(drawn)))
    return figures


def picture_count(source_path):
    """How many pictures the document body shows."""
    body = ET.parse(source_path).getroot().find("office:body/office:text", NS)
    return sum(1 for _ in body.iter(_tag("draw", "image")))


def main(argv):
    if len(argv) == 4 and argv[1] == "embed":
        embed_pictures(argv[2], argv[3])
    elif len(argv) == 3 and argv[1] == "text":
        for line in paragraphs(argv[2]):
            print(line)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
