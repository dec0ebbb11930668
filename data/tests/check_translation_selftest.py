#!/usr/bin/env python3
"""Shows that check_translation.py catches the faults it is there for: each case spoils a copy
of the sources (data/*.fodt and data/figures/) in one way and expects check_translation.py to
fail with its message."""

import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.dirname(HERE)
CHECK = os.path.join(HERE, "check_translation.py")


def edit(name, old, new):
    def spoil(work):
        path = os.path.join(work, name)
        with open(path, encoding="utf-8") as f:
            text = f.read()
        assert old in text, f"{name} no longer holds {old!r}"
        with open(path, "w", encoding="utf-8") as f:
            f.write(text.replace(old, new, 1))
    return spoil


# (what is spoilt, the pair checked, the spoiling, what the check must say)
CASES = [
    ("a number changed in the Russian only", "metod",
     edit("metod.fodt", "2,97 — коэффициент Стьюдента", "2,98 — коэффициент Стьюдента"),
     "lacks numbers of metod.fodt"),
    ("a number left out of the English", "metod",
     edit("metod-en.fodt", "27.99 → 28.00", "27.99 → the next millimetre"),
     "lacks numbers of metod.fodt"),
    ("a question added to the Russian only", "metod",
     edit("metod.fodt", '<text:h text:style-name="Heading_20_1" text:outline-level="1">8.',
          '<text:p text:style-name="Step">11.<text:tab/>Зачем?</text:p>'
          '<text:h text:style-name="Heading_20_1" text:outline-level="1">8.'),
     "they part at paragraph"),
    ("a Russian word left in the English", "otchet",
     edit("otchet-en.fodt", ">Teacher<", ">Преподаватель<"),
     "the Cyrillic word 'Преподаватель'"),
    ("the English showing the Russian figure", "otchet",
     edit("otchet-en.fodt", "figures/d2-graph-paper-en.svg", "figures/d2-graph-paper.svg"),
     "whose label ', мм²' is Russian"),
    ("the English figure drawn differently", "metod",
     edit("figures/micrometer-reading-en.svg", 'x1="450" y1="124" x2="470"',
          'x1="450" y1="126" x2="470"'),
     "does not draw what figures/micrometer-reading.svg draws"),
    ("an English figure's label with another number", "otchet",
     edit("figures/d2-graph-paper-en.svg", ">3.5<", ">3.6<"),
     "labels '3.6' where figures/d2-graph-paper.svg has '3,5'"),
    ("an English figure's label left in Russian", "metod",
     edit("figures/micrometer-reading-en.svg", ">main scale, mm<", ">основная шкала, мм<"),
     "has the Russian label"),
]


def main():
    failed = 0
    for name, pair, spoil, expected in CASES:
        work = tempfile.mkdtemp()
        try:
            shutil.copytree(os.path.join(DATA, "figures"), os.path.join(work, "figures"))
            for source in (f"{pair}.fodt", f"{pair}-en.fodt"):
                shutil.copy(os.path.join(DATA, source), work)
            spoil(work)
            run = subprocess.run([sys.executable, CHECK, os.path.join(work, f"{pair}.fodt"),
                                  os.path.join(work, f"{pair}-en.fodt")],
                                 capture_output=True, text=True, encoding="utf-8")
        finally:
            shutil.rmtree(work)
        if run.returncode == 1 and expected in run.stdout:
            print(f"ok: {name}")
        else:
            failed += 1
            print(f"FAIL: {name}: expected exit 1 and {expected!r}, got exit {run.returncode}:\n"
                  f"{run.stdout}{run.stderr}")
    print(f"check_translation.py caught {len(CASES) - failed} of {len(CASES)} spoilt translations")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
