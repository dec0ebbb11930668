#!/usr/bin/env python3
"""Writes the Debian package's machine-readable copyright file from packaging/copyright.in:

    copyright.py --template copyright.in --maintainer 'Name <mail>' --out copyright
                 [--doc-dir /usr/share/doc]

@MAINTAINER@ becomes the maintainer; @COPYRIGHT <package>@ and @LICENSE <package>@ become
the Copyright and License fields of the "Files: *" paragraph of that Debian package's own
copyright file (<doc-dir>/<package>/copyright), continuation lines and all, so that the
licences of the typefaces compiled into the program are quoted word for word.
"""

import argparse
import re
import sys


def main_paragraph(path):
    """The fields of the 'Files: *' paragraph: name -> value, its continuation lines kept."""
    with open(path, encoding="utf-8") as f:
        paragraphs = re.split(r"\n[ \t]*\n", f.read())
    for paragraph in paragraphs:
        fields, name = {}, None
        for line in paragraph.splitlines():
            if line[:1] in (" ", "\t") and name:
                fields[name] += "\n" + line.rstrip()
            elif ":" in line:
                name, value = line.split(":", 1)
                fields[name] = value.strip()
        if fields.get("Files") == "*":
            return fields
    sys.exit(f"{path}: no 'Files: *' paragraph")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--template", required=True)
    parser.add_argument("--maintainer", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--doc-dir", default="/usr/share/doc")
    args = parser.parse_args()

    with open(args.template, encoding="utf-8") as f:
        text = f.read()

    def field(match):
        kind, package = match.group(1), match.group(2)
        fields = main_paragraph(f"{args.doc_dir}/{package}/copyright")
        name = "Copyright" if kind == "COPYRIGHT" else "License"
        if name not in fields:
            sys.exit(f"{args.doc_dir}/{package}/copyright: no {name} field in 'Files: *'")
        return fields[name]

    text = re.sub(r"@(COPYRIGHT|LICENSE) ([a-z0-9.+-]+)@", field, text)
    text = text.replace("@MAINTAINER@", args.maintainer)
    if "@" in re.sub(r"<[^>]*>", "", text.replace(args.maintainer, "")):
        sys.exit(f"{args.template}: a marker is left unreplaced")
    with open(args.out, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
