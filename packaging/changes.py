#!/usr/bin/env python3
"""Makes the Debian changelog and the AppStream releases from CHANGES.md, the one history of
the program's releases:

    changes.py --changes CHANGES.md --version 1.0.0 --maintainer 'Name <mail>'
               --metainfo-in packaging/<id>.metainfo.xml.in --metainfo-out <id>.metainfo.xml
               --changelog-out changelog.gz --epoch-out release-epoch

changelog.gz is the native package's changelog, compressed as Debian wants it (gzip at its
best compression, no name or time stamp): one entry per release, signed by the maintainer at
noon UTC of the release's day. The metainfo gets its <releases> in place of the line
@RELEASES@. release-epoch holds the newest release's time in seconds since 1970, for tools that
date what they make (SOURCE_DATE_EPOCH). Fails, saying where, on a malformed history, on
releases out of order, and when the newest release is not the version being built.
"""

import argparse
import datetime
import email.utils
import gzip
import re
import sys
import textwrap
from xml.sax.saxutils import escape

PACKAGE = "newton-rings"
HEADING = re.compile(r"## (\d+(?:\.\d+)*) \((\d{4}-\d{2}-\d{2})\)$")


class Release:
    def __init__(self, version, day):
        self.version = version
        self.day = day
        self.changes = []  # [english, russian]


def fail(path, number, message):
    sys.exit(f"{path}:{number}: {message}")


def read_history(path):
    releases = []
    item = None  # the change being read, and which of its languages
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    for number, line in enumerate(lines, 1):
        if line.startswith("## "):
            match = HEADING.match(line)
            if not match:
                fail(path, number, "a release is '## <version> (<yyyy>-<mm>-<dd>)'")
            try:
                day = datetime.date.fromisoformat(match.group(2))
            except ValueError:
                fail(path, number, f"no such day: {match.group(2)}")
            releases.append(Release(match.group(1), day))
            item = None
        elif not releases or not line.strip():
            continue  # the introduction; blank lines
        elif line.startswith("- "):
            releases[-1].changes.append([line[2:].strip(), ""])
            item = (releases[-1].changes[-1], 0)
        elif line.startswith("  ru: ") and item is not None and item[1] == 0:
            item[0][1] = line[6:].strip()
            item = (item[0], 1)
        elif line.startswith("  ") and item is not None:
            item[0][item[1]] += " " + line.strip()
        else:
            fail(path, number, "expected a change '- ...', its Russian '  ru: ...', or a "
                               "line of either indented by two blanks")
    if not releases:
        sys.exit(f"{path}: no release")
    for release in releases:
        if not release.changes:
            sys.exit(f"{path}: release {release.version} lists no change")
        for english, russian in release.changes:
            if not russian:
                sys.exit(f"{path}: release {release.version}: '{english}' has no '  ru: ' line")

    def key(release):
        return tuple(int(part) for part in release.version.split("."))

    for newer, older in zip(releases, releases[1:]):
        if key(newer) <= key(older) or newer.day < older.day:
            sys.exit(f"{path}: release {newer.version} ({newer.day}) must be newer than "
                     f"{older.version} ({older.day}), which follows it")
    return releases


def noon(day):
    return datetime.datetime.combine(day, datetime.time(12), datetime.timezone.utc)


def debian_changelog(releases, maintainer):
    entries = []
    for release in releases:
        lines = [f"{PACKAGE} ({release.version}) unstable; urgency=medium", ""]
        for english, _ in release.changes:
            lines += textwrap.wrap(english, width=78, initial_indent="  * ",
                                   subsequent_indent="    ", break_on_hyphens=False)
        lines += ["", f" -- {maintainer}  {email.utils.format_datetime(noon(release.day))}"]
        entries.append("\n".join(lines) + "\n")
    return "\n".join(entries)


def appstream_releases(releases, indent="  "):
    def paragraphs(tag, english, russian, depth):
        pad = indent * depth
        return [f"{pad}<{tag}>{escape(english)}</{tag}>",
                f'{pad}<{tag} xml:lang="ru">{escape(russian)}</{tag}>']

    out = [f"{indent}<releases>"]
    for release in releases:
        out.append(f'{indent * 2}<release version="{release.version}" date="{release.day}">')
        out.append(f"{indent * 3}<description>")
        if len(release.changes) == 1:
            out += paragraphs("p", *release.changes[0], 4)
        else:
            out.append(f"{indent * 4}<ul>")
            for english, russian in release.changes:
                out += paragraphs("li", english, russian, 5)
            out.append(f"{indent * 4}</ul>")
        out.append(f"{indent * 3}</description>")
        out.append(f"{indent * 2}</release>")
    out.append(f"{indent}</releases>")
    return "\n".join(out)


def main():
    parser = argparse.ArgumentParser()
    for name in ("changes", "version", "maintainer", "metainfo-in", "metainfo-out",
                 "changelog-out", "epoch-out"):
        parser.add_argument(f"--{name}", required=True)
    args = parser.parse_args()

    releases = read_history(args.changes)
    if releases[0].version != args.version:
        sys.exit(f"{args.changes}: the newest release is {releases[0].version}, but the version "
                 f"being built is {args.version} (CMakeLists.txt): add its release")

    with open(args.metainfo_in, encoding="utf-8") as f:
        template = f.read()
    marker = "  @RELEASES@\n"
    if template.count(marker) != 1:
        sys.exit(f"{args.metainfo_in}: expected one line '@RELEASES@'")
    with open(args.metainfo_out, "w", encoding="utf-8") as f:
        f.write(template.replace(marker, appstream_releases(releases) + "\n"))

    text = debian_changelog(releases, args.maintainer).encode("utf-8")
    with open(args.changelog_out, "wb") as f:
        f.write(gzip.compress(text, compresslevel=9, mtime=0))

    with open(args.epoch_out, "w", encoding="ascii") as f:
        f.write(f"{int(noon(releases[0].day).timestamp())}\n")


if __name__ == "__main__":
    main()
