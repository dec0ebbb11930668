#!/usr/bin/env python3
"""Installs the build into a scratch prefix, builds the Debian package, and checks that both
lay the program out the way the desktop and the program expect:

  bin/newton-rings
  share/newton-rings/data/metod.doc, otchet.doc   the documents, opened as ./data/...,
                  metod-en.doc, otchet-en.doc   and in English
  share/applications/newton-rings.desktop         valid, without hints; Exec is the absolute
                                                  bin/newton-rings, Path share/newton-rings
  share/icons/hicolor/.../newton-rings.{svg,png}  every icon drawn in packaging/icons
  share/metainfo/<id>.metainfo.xml                valid AppStream, launching the entry, with
                                                  the releases of CHANGES.md
  share/doc/newton-rings/copyright                machine-readable, naming the compiled-in
                                                  typefaces with their packages' licences
  share/doc/newton-rings/changelog.gz             the releases of CHANGES.md
  share/man/{,ru/}man1/newton-rings.1.gz          naming the working folder under the prefix

The scratch prefix has a blank and a dollar sign in its name, which the Exec line must quote.
The package is then installed with dpkg into a scratch root, started as its menu entry starts
it, and removed, which must leave nothing behind.
Exits 77 (skipped) when the build has no program target, after checking everything else.
"""

import argparse
import configparser
import filecmp
import glob
import gzip
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET

ICON_SIZES = (16, 32, 48, 64, 128, 256)
# The typefaces are compiled into the program; only their licences are installed, in the
# copyright file: for each compiled-in face, the Debian package whose licence it carries.
RUNTIME_DEPENDS = ("qt6-qpa-plugins", "xdg-utils")
FONT_PACKAGES = {"lab26-sans.ttf": "fonts-paratype", "lab26-sans-bold.ttf": "fonts-paratype",
                 "lab26-serif.ttf": "fonts-dejavu-core"}
MANUAL_PAGES = ("man1/newton-rings.1.gz", "ru/man1/newton-rings.1.gz")
# Found by dpkg-shlibdeps from the libraries the program links; Widgets brings in Gui.
QT_DEPENDS = ("libqt6widgets6", "libqt6core6")
DESKTOP_FILE = "newton-rings.desktop"

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def run(command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, encoding="utf-8", **kwargs)


def entry_string(value):
    """A desktop entry's string value with its escapes (\\s, \\n, \\t, \\r, \\\\) undone."""
    escapes = {"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}
    out, i = [], 0
    while i < len(value):
        if value[i] == "\\" and i + 1 < len(value) and value[i + 1] in escapes:
            out.append(escapes[value[i + 1]])
            i += 2
        else:
            out.append(value[i])
            i += 1
    return "".join(out)


def exec_words(value):
    """The words of an Exec line as the launcher splits them: blanks separate words, double
    quotes group them, and inside quotes a backslash takes the next character literally;
    %% is a percent sign. None when the line breaks those rules."""
    words, word, quoted, started, i = [], [], False, False, 0
    line = entry_string(value)
    while i < len(line):
        c = line[i]
        if quoted:
            if c == "\\" and i + 1 < len(line) and line[i + 1] in '"`$\\':
                word.append(line[i + 1])
                i += 1
            elif c == '"':
                quoted = False
            elif c in '`$\\':
                return None  # must be escaped inside quotes
            else:
                word.append(c)
        elif c == " ":
            if started:
                words.append("".join(word))
            word, started = [], False
        elif c == '"':
            quoted = started = True
        elif c in '\t\n`$\\<>~|&;*?#()\'':
            return None  # reserved: only allowed inside quotes
        else:
            word.append(c)
            started = True
        i += 1
    if quoted:
        return None
    if started:
        words.append("".join(word))
    return [w.replace("%%", "%") for w in words]


def icons_in_source(source_dir):
    """(installed path below share/icons/hicolor, source file, pixel size or None for SVG)."""
    icons = os.path.join(source_dir, "packaging", "icons")
    expected = [("scalable/apps/newton-rings.svg", os.path.join(icons, "newton-rings.svg"), None)]
    for size in ICON_SIZES:
        below = f"{size}x{size}/apps/newton-rings.png"
        expected.append((below, os.path.join(icons, "hicolor", below), size))
    return expected


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def check_tree(label, root, prefix, args):
    """root: the folder that stands for the install prefix; prefix: that prefix as the
    installed files see it (the scratch folder, or /usr in the package)."""
    share = os.path.join(root, "share")

    if args.program:
        program = os.path.join(root, "bin", "newton-rings")
        check(os.path.isfile(program) and os.access(program, os.X_OK),
              f"{label}: no executable bin/newton-rings")

    for doc in ("metod.doc", "otchet.doc", "metod-en.doc", "otchet-en.doc"):
        installed = os.path.join(share, "newton-rings", "data", doc)
        if check(os.path.isfile(installed), f"{label}: no share/newton-rings/data/{doc}"):
            check(filecmp.cmp(installed, os.path.join(args.source_dir, "data", doc),
                              shallow=False),
                  f"{label}: share/newton-rings/data/{doc} differs from data/{doc}")

    doc = os.path.join(share, "doc", "newton-rings")
    changelog = os.path.join(doc, "changelog.gz")
    if check(os.path.isfile(changelog), f"{label}: no share/doc/newton-rings/changelog.gz"):
        with gzip.open(changelog, "rt", encoding="utf-8") as f:
            versions = re.findall(r"^newton-rings \(([^)]*)\)", f.read(), re.M)
        check(versions == [v for v, _ in args.releases],
              f"{label}: changelog.gz has the releases {versions}, CHANGES.md {args.releases}")
    copyright_file = os.path.join(doc, "copyright")
    if check(os.path.isfile(copyright_file), f"{label}: no share/doc/newton-rings/copyright"):
        check_copyright(label, copyright_file, args)
    if args.program:
        for page in MANUAL_PAGES:
            installed = os.path.join(share, "man", page)
            if check(os.path.isfile(installed), f"{label}: no share/man/{page}"):
                with gzip.open(installed, "rt", encoding="utf-8") as f:
                    text = f.read()
                folder = os.path.join(prefix, "share", "newton-rings").replace("\\", "\\e")
                check(f"\\fI{folder}\\fR" in text,
                      f"{label}: share/man/{page} does not name the working folder {folder}")

    desktop = os.path.join(share, "applications", DESKTOP_FILE)
    if check(os.path.isfile(desktop), f"{label}: no share/applications/{DESKTOP_FILE}"):
        validated = run(["desktop-file-validate", desktop])
        # A hint too: two main categories list the program twice in some menus.
        problems = [line for line in (validated.stdout + validated.stderr).splitlines()
                    if "error:" in line or "warning:" in line or "hint:" in line]
        check(validated.returncode == 0 and not problems,
              f"{label}: desktop-file-validate rejects {DESKTOP_FILE}:\n"
              + (validated.stdout + validated.stderr).strip())
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(desktop, encoding="utf-8")
        keys = entry["Desktop Entry"] if entry.has_section("Desktop Entry") else {}
        # The menu starts the installed program itself, whether or not its folder is on PATH.
        program = os.path.join(prefix, "bin", "newton-rings")
        words = exec_words(keys.get("Exec", ""))
        if check(words == [program], f"{label}: Exec is {keys.get('Exec')!r}, which names "
                                     f"{words!r}, not [{program!r}]") and args.program:
            check(os.path.isfile(os.path.join(root, "bin", "newton-rings")),
                  f"{label}: Exec names a program that is not installed")
        check(keys.get("Icon") == "newton-rings", f"{label}: Icon is {keys.get('Icon')!r}")
        # The English program, one of the entry's actions.
        actions = set(filter(None, keys.get("Actions", "").split(";")))
        english = (entry["Desktop Action english"]
                   if entry.has_section("Desktop Action english") else {})
        check("english" in actions and english.get("Name") == "Laboratory exercise No. 26 (English)",
              f"{label}: no action english named 'Laboratory exercise No. 26 (English)' "
              f"(Actions {keys.get('Actions')!r})")
        words = exec_words(english.get("Exec", ""))
        check(words == [program, "--lang", "en"],
              f"{label}: the English action's Exec is {english.get('Exec')!r}, which names "
              f"{words!r}, not [{program!r}, '--lang', 'en']")
        categories = set(filter(None, keys.get("Categories", "").split(";")))
        check(categories == {"Education", "Physics"},
              f"{label}: Categories are {keys.get('Categories')!r}")
        working_dir = os.path.join(prefix, "share", "newton-rings")
        path = entry_string(keys.get("Path", ""))
        if check(path == working_dir, f"{label}: Path is {path!r}, not {working_dir!r}"):
            # where the program, started by the menu, looks for ./data/metod.doc
            below_prefix = os.path.relpath(path, prefix)
            check(os.path.isfile(os.path.join(root, below_prefix, "data", "metod.doc")),
                  f"{label}: the documents are not under Path/data")

    metainfo = os.path.join(share, "metainfo", f"{args.app_id}.metainfo.xml")
    if check(os.path.isfile(metainfo), f"{label}: no share/metainfo/{args.app_id}.metainfo.xml"):
        validated = run(["appstreamcli", "validate", "--no-net", metainfo])
        check(validated.returncode == 0,
              f"{label}: appstreamcli validate rejects the metainfo:\n"
              + (validated.stdout + validated.stderr).strip())
        component = ET.parse(metainfo).getroot()
        check(component.findtext("id") == args.app_id,
              f"{label}: metainfo id is {component.findtext('id')!r}")
        launchable = component.findtext("launchable[@type='desktop-id']")
        check(launchable == DESKTOP_FILE and os.path.isfile(desktop),
              f"{label}: metainfo launches {launchable!r}, which is not installed")
        releases = [(r.get("version"), r.get("date")) for r in component.iter("release")]
        check(releases == args.releases,
              f"{label}: metainfo has the releases {releases}, CHANGES.md {args.releases}")

    drawn = [(below, source, size) for below, source, size in icons_in_source(args.source_dir)
             if os.path.isfile(source)]
    if not drawn:
        print(f"{label}: packaging/icons holds no icon yet; icons not checked")
    else:
        check(len(drawn) == 1 + len(ICON_SIZES),
              f"packaging/icons has only {len(drawn)} of the {1 + len(ICON_SIZES)} icon files")
    for below, source, size in drawn:
        installed = os.path.join(share, "icons", "hicolor", below)
        if not check(os.path.isfile(installed), f"{label}: no share/icons/hicolor/{below}"):
            continue
        check(filecmp.cmp(installed, source, shallow=False),
              f"{label}: share/icons/hicolor/{below} differs from its source")
        if size is not None:
            check(png_size(installed) == (size, size),
                  f"{label}: {below} is {png_size(installed)} pixels, not {size}x{size}")


def dep5_paragraphs(path):
    """The paragraphs of a machine-readable copyright file, each a dict of its fields (the
    first line of each value)."""
    with open(path, encoding="utf-8") as f:
        blocks = re.split(r"\n\s*\n", f.read().strip())
    paragraphs = []
    for block in blocks:
        fields = {}
        for line in block.splitlines():
            if not line.startswith((" ", "\t")) and ":" in line:
                name, value = line.split(":", 1)
                fields[name] = value.strip()
        paragraphs.append(fields)
    return paragraphs


def check_copyright(label, path, args):
    """Machine-readable; every paragraph of files with its copyright and licence; each
    compiled-in typeface under the licence of the Debian package it was made from."""
    paragraphs = dep5_paragraphs(path)
    check(paragraphs[0].get("Format", "").startswith(
        "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0"),
        f"{label}: the copyright file is not machine-readable (no Format line)")
    files = [p for p in paragraphs[1:] if "Files" in p]
    for paragraph in files:
        check(paragraph.get("Copyright") and paragraph.get("License"),
              f"{label}: copyright paragraph {paragraph.get('Files')!r} lacks its Copyright "
              f"or License")
    check(any(p["Files"] == "*" for p in files), f"{label}: copyright has no 'Files: *'")
    if not args.program:
        return
    for face, package in FONT_PACKAGES.items():
        covering = [p for p in files if face in [os.path.basename(f) for f in p["Files"].split()]]
        if not check(len(covering) == 1, f"{label}: copyright names {face} {len(covering)} times"):
            continue
        theirs = [p for p in dep5_paragraphs(f"/usr/share/doc/{package}/copyright")
                  if p.get("Files") == "*"]
        check(theirs and covering[0]["License"] == theirs[0].get("License"),
              f"{label}: {face} is under {covering[0]['License']!r}, not {package}'s licence")


def check_dpkg(deb, work, args):
    """Installs the package with dpkg into a scratch root (its dependencies are the build
    machine's own: each must be installed here), starts the program as the menu entry does,
    removes the package and finds nothing left of it."""
    for dependency in run(["dpkg-deb", "-f", deb, "Depends"]).stdout.split(","):
        names = [d.split()[0] for d in dependency.split("|") if d.strip()]
        installed = [n for n in names if run(["dpkg-query", "-W", "-f=${Status}", n])
                     .stdout.endswith("installed")]
        check(installed, f"dpkg: the dependency {dependency.strip()!r} is not installed here")

    root = os.path.join(work, "root")
    os.makedirs(os.path.join(root, "var", "lib", "dpkg", "updates"))
    os.makedirs(os.path.join(root, "var", "lib", "dpkg", "info"))
    open(os.path.join(root, "var", "lib", "dpkg", "status"), "w").close()
    dpkg = ["dpkg", f"--root={root}", "--force-not-root", "--force-depends"]
    # dpkg refuses to work unless ldconfig and start-stop-daemon are on PATH, and a bare
    # environment's PATH has no sbin folder.
    path = os.environ.get("PATH", "").split(os.pathsep)
    sbin = [d for d in ("/usr/local/sbin", "/usr/sbin", "/sbin") if d not in path]
    dpkg_environment = dict(os.environ, PATH=os.pathsep.join(path + sbin))
    installed = run(dpkg + ["-i", deb], env=dpkg_environment)
    if not check(installed.returncode == 0, "dpkg -i failed:\n" + installed.stderr.strip()):
        return

    if args.program:
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(os.path.join(root, "usr", "share", "applications", DESKTOP_FILE),
                   encoding="utf-8")
        keys = entry["Desktop Entry"]
        words = exec_words(keys["Exec"])
        program = os.path.join(root, words[0].lstrip("/"))
        folder = os.path.join(root, entry_string(keys["Path"]).lstrip("/"))
        check(os.path.isfile(os.path.join(folder, "data", "metod.doc")),
              "dpkg: the menu entry's working folder has no data/metod.doc")
        check(os.path.isfile(os.path.join(folder, "data", "metod-en.doc")),
              "dpkg: the menu entry's working folder has no data/metod-en.doc")
        environment = dict(os.environ, QT_QPA_PLATFORM="offscreen",
                           XDG_RUNTIME_DIR=os.path.join(work, "runtime"))
        os.makedirs(environment["XDG_RUNTIME_DIR"], mode=0o700)
        # As the menu entry starts it, and as its English actions do.
        english = exec_words(entry["Desktop Action english"]["Exec"])
        practice_english = exec_words(entry["Desktop Action practice-english"]["Exec"])
        for started_as, arguments in (("the menu entry", words[1:]),
                                      ("the English action", english[1:]),
                                      ("the English practice action", practice_english[1:])):
            started = subprocess.Popen([program] + arguments, cwd=folder, env=environment,
                                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            # Running after a few seconds: past start-up, in its event loop.
            time.sleep(3)
            if started.poll() is None:
                started.terminate()
                started.wait(timeout=30)
            else:
                output = started.communicate()[0].decode(errors="replace")
                check(False, f"dpkg: started as {started_as} does, the program ended with "
                             f"status {started.returncode}: {output}")

    removed = run(dpkg + ["--purge", "newton-rings"], env=dpkg_environment)
    check(removed.returncode == 0, "dpkg --purge failed:\n" + removed.stderr.strip())
    left = []
    for folder, dirs, files in os.walk(root):
        below = os.path.relpath(folder, root)
        if below == "var" or below.startswith(os.path.join("var", "lib")):
            continue
        left += [os.path.join(below, name) for name in files + dirs if name != "var"]
    check(not left, f"dpkg: removing the package left {sorted(left)}")


def check_package(work, args):
    out = os.path.join(work, "package")
    built = run([args.cpack, "-G", "DEB", "-B", out], cwd=args.build_dir)
    if not check(built.returncode == 0,
                 "cpack -G DEB failed:\n" + (built.stdout + built.stderr).strip()):
        return
    debs = glob.glob(os.path.join(out, "*.deb"))
    if not check(len(debs) == 1, f"cpack made {len(debs)} .deb files"):
        return
    deb = debs[0]
    print(f"package: {os.path.basename(deb)}")

    listing = run(["dpkg-deb", "-c", deb])
    check(listing.returncode == 0, f"dpkg-deb -c failed: {listing.stderr.strip()}")
    paths = {line.split()[-1].rstrip("/") for line in listing.stdout.splitlines() if line}
    wanted = ["./usr/share/newton-rings/data/metod.doc",
              "./usr/share/newton-rings/data/otchet.doc",
              "./usr/share/newton-rings/data/metod-en.doc",
              "./usr/share/newton-rings/data/otchet-en.doc",
              f"./usr/share/applications/{DESKTOP_FILE}",
              f"./usr/share/metainfo/{args.app_id}.metainfo.xml"]
    if args.program:
        wanted.append("./usr/bin/newton-rings")
    wanted += [f"./usr/share/icons/hicolor/{below}"
               for below, source, _ in icons_in_source(args.source_dir) if os.path.isfile(source)]
    for path in wanted:
        check(path in paths, f"package: {path} missing from dpkg-deb -c")
    stray = sorted(p for p in paths if p not in (".", "./usr") and not p.startswith("./usr/"))
    check(not stray, f"package: files outside /usr: {stray}")
    check(not any(p.startswith("./usr/local") for p in paths), "package: files under /usr/local")

    def field(name):
        return run(["dpkg-deb", "-f", deb, name]).stdout.strip()

    check(field("Package") == "newton-rings", f"package: Package is {field('Package')!r}")
    check(field("Section") == "education", f"package: Section is {field('Section')!r}")
    check("<" in field("Maintainer"), f"package: Maintainer is {field('Maintainer')!r}")
    check(field("Description"), "package: no Description")
    depends = {d.split()[0] for d in field("Depends").replace("|", ",").split(",") if d.strip()}
    for needed in RUNTIME_DEPENDS + (QT_DEPENDS if args.program else ()):
        check(needed in depends, f"package: Depends ({field('Depends')}) lacks {needed}")

    tree = os.path.join(work, "unpacked")
    unpacked = run(["dpkg-deb", "-x", deb, tree])
    if check(unpacked.returncode == 0, f"dpkg-deb -x failed: {unpacked.stderr.strip()}"):
        check_tree("package", os.path.join(tree, "usr"), "/usr", args)
    check_dpkg(deb, work, args)


def releases_of(changes):
    """(version, date) of each release in CHANGES.md, newest first."""
    with open(changes, encoding="utf-8") as f:
        return re.findall(r"^## (\S+) \((\d{4}-\d\d-\d\d)\)$", f.read(), re.M)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build-dir", required=True)
    parser.add_argument("--source-dir", required=True)
    parser.add_argument("--cmake", default="cmake")
    parser.add_argument("--cpack", default="cpack")
    parser.add_argument("--app-id", required=True)
    parser.add_argument("--program", default="",
                        help="the built program; empty when the build has none")
    args = parser.parse_args()
    args.releases = releases_of(os.path.join(args.source_dir, "CHANGES.md"))

    if args.program and not os.path.isfile(args.program):
        print(f"FAIL: {args.program} is not built; build before running the tests")
        return 1

    work = tempfile.mkdtemp(prefix="newton-rings-install-")
    try:
        prefix = os.path.join(work, "lab $26 prefix")
        installed = run([args.cmake, "--install", args.build_dir, "--prefix", prefix])
        if check(installed.returncode == 0,
                 "cmake --install failed:\n" + (installed.stdout + installed.stderr).strip()):
            check_tree("install", prefix, prefix, args)
        check_package(work, args)
    finally:
        shutil.rmtree(work, ignore_errors=True)

    for failure in failures:
        print(f"FAIL: {failure}")
    if failures:
        return 1
    if not args.program:
        print("SKIPPED: this build has no newton-rings target; the layout, desktop entry, "
              "metainfo and package were checked without the program")
        return 77
    print("install tree and package: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
