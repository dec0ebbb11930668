#!/usr/bin/env python3
"""Checks that an English companion document follows its Russian original.

  check_translation.py RUSSIAN.fodt ENGLISH.fodt

The English source must be the Russian one paragraph for paragraph:
- the same paragraphs and headings in the same order, each of the same style (a paragraph,
  step or heading added to one and not to the other fails);
- in each paragraph, every number of the Russian one, in the same order (a decimal comma
  read as a point): the English may add numbers of its own (a point form beside a comma
  form, say), but a number changed or left out in the English fails;
- the same pictures: each the Russian one itself, or its English twin NAME-en.svg beside it,
  which must draw the same figure, every element where the Russian one has it, only the words
  of its labels translated;
- no Cyrillic letters, except in the proper names listed in PROPER_NAMES (what the student
  must find in Russian: the Linux menu's entry, the textbooks' Russian titles).
"""

import os
import re
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import fodt  # noqa: E402

# Russian text an English document may quote, each with why.
PROPER_NAMES = [
    "Кольца Ньютона",  # the program's entry in the Linux menu, which the menu shows in Russian
    "Тренировка.cmd",  # the file of the Windows zip that starts practice mode, by its name
    # the textbooks, by their Russian titles, as the library's catalogue has them
    "Савельев И. В. Курс общей физики. Т. 2.",
    "Трофимова Т. И. Курс физики.",
    "Детлаф А. А., Яворский Б. М. Курс физики.",
]

NUMBER = re.compile(r"\d+(?:[.,]\d+)*")
CYRILLIC = re.compile(r"[\u0400-\u04FF]+")
XLINK_HREF = "{http://www.w3.org/1999/xlink}href"
SVG_TEXT = "{http://www.w3.org/2000/svg}text"


def styled_paragraphs(path):
    """(style, text) of each paragraph and heading of the body, in reading order."""
    body = ET.parse(path).getroot().find("office:body/office:text", fodt.NS)
    style = fodt._tag("text", "style-name")
    result = []

    def walk(element):
        for child in element:
            if child.tag in fodt.PARAGRAPHS:
                parts = []
                fodt._inline_text(child, parts)
                text = re.sub(r"\s+", " ", "".join(parts).replace(fodt.LINE_BREAK, " "))
                result.append((child.get(style), text.strip()))
            elif child.tag not in fodt.SKIPPED:
                walk(child)

    walk(body)
    return result


def pictures(path):
    body = ET.parse(path).getroot().find("office:body/office:text", fodt.NS)
    return [image.get(XLINK_HREF, "") for image in body.iter(fodt._tag("draw", "image"))]


def numbers(text):
    return [n.replace(",", ".") for n in NUMBER.findall(text)]


def is_subsequence(part, whole):
    rest = iter(whole)
    return all(any(item == other for other in rest) for item in part)


def figure_shape(path):
    """Every element of an SVG figure with its attributes, in document order; the text of
    its labels left out."""
    return [(element.tag, sorted(element.attrib.items()))
            for element in ET.parse(path).getroot().iter()]


def figure_labels(path):
    return ["".join(text.itertext()) for text in ET.parse(path).getroot().iter(SVG_TEXT)]


def check(russian, english):
    failures = []
    ru_name, en_name = os.path.basename(russian), os.path.basename(english)
    ru, en = styled_paragraphs(russian), styled_paragraphs(english)
    ru_styles, en_styles = [s for s, _ in ru], [s for s, _ in en]
    if ru_styles != en_styles:
        at = next((i for i, (a, b) in enumerate(zip(ru_styles, en_styles)) if a != b),
                  min(len(ru), len(en)))
        seen = lambda paragraphs: (f"{paragraphs[at][0]} {paragraphs[at][1][:60]!r}"
                                   if at < len(paragraphs) else "the end")
        failures.append(f"{en_name} has {len(en)} paragraphs, {ru_name} {len(ru)}; they part at "
                        f"paragraph {at + 1}: {ru_name} has {seen(ru)}, {en_name} {seen(en)}")
    for n, ((_, ru_text), (_, en_text)) in enumerate(zip(ru, en), 1):
        if not is_subsequence(numbers(ru_text), numbers(en_text)):
            failures.append(f"paragraph {n}: {en_name} lacks numbers of {ru_name}: "
                            f"{numbers(ru_text)} against {numbers(en_text)} in {en_text[:70]!r}")

    text = "\n".join(t for _, t in en)
    for name in PROPER_NAMES:
        text = text.replace(name, "")
    for word in CYRILLIC.findall(text):
        failures.append(f"{en_name} has the Cyrillic word {word!r}, which is not among the "
                        f"proper names check_translation.py allows")

    ru_pictures, en_pictures = pictures(russian), pictures(english)
    if len(ru_pictures) != len(en_pictures):
        failures.append(f"{en_name} shows {len(en_pictures)} pictures, {ru_name} "
                        f"{len(ru_pictures)}")
    base = os.path.dirname(os.path.abspath(russian))
    for ru_href, en_href in zip(ru_pictures, en_pictures):
        if en_href == ru_href:
            labels = figure_labels(os.path.join(base, ru_href)) if ru_href.endswith(".svg") else []
            for label in labels:
                if CYRILLIC.search(label):
                    failures.append(f"{en_name} shows {ru_href}, whose label {label!r} is Russian")
            continue
        twin = os.path.splitext(ru_href)[0] + "-en.svg"
        if en_href != twin:
            failures.append(f"{en_name} shows {en_href} where {ru_name} shows {ru_href}: it "
                            f"should be {ru_href} or {twin}")
            continue
        ru_svg, en_svg = os.path.join(base, ru_href), os.path.join(base, en_href)
        if figure_shape(ru_svg) != figure_shape(en_svg):
            failures.append(f"{en_href} does not draw what {ru_href} draws: their elements or "
                            f"attributes differ")
        for label in figure_labels(en_svg):
            if CYRILLIC.search(label):
                failures.append(f"{en_href} has the Russian label {label!r}")
        for ru_label, en_label in zip(figure_labels(ru_svg), figure_labels(en_svg)):
            if numbers(ru_label) != numbers(en_label):
                failures.append(f"{en_href} labels {en_label!r} where {ru_href} has {ru_label!r}")
    return failures


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    failures = check(argv[1], argv[2])
    for failure in failures:
        print(f"FAIL: {failure}")
    if not failures:
        print(f"{os.path.basename(argv[2])} follows {os.path.basename(argv[1])}: "
              f"{len(styled_paragraphs(argv[2]))} paragraphs, {len(pictures(argv[2]))} pictures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
