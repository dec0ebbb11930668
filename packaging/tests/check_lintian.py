#!/usr/bin/env python3
"""Builds the Debian package and checks it by Debian's rules: lintian finds no error and no
warning (the tags the package has on purpose are overridden in packaging/lintian-overrides,
each with its reason), and the maintainer set when configuring is the one that the package,
its changelog and both manual pages name.

    check_lintian.py --build-dir BUILD --cpack CPACK --maintainer 'Name <address>'
"""

import argparse
import glob
import gzip
import os
import shutil
import subprocess
import sys
import tempfile

MANUAL_PAGES = ("usr/share/man/man1/newton-rings.1.gz", "usr/share/man/ru/man1/newton-rings.1.gz")


def run(command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, encoding="utf-8", **kwargs)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build-dir", required=True)
    parser.add_argument("--cpack", default="cpack")
    parser.add_argument("--maintainer", required=True)
    args = parser.parse_args()

    lintian = shutil.which("lintian")
    if not lintian:
        print("FAIL: lintian is not installed (scripts/install-deps.sh installs it)")
        return 1

    failures = []
    work = tempfile.mkdtemp(prefix="newton-rings-lintian-")
    try:
        built = run([args.cpack, "-G", "DEB", "-B", work], cwd=args.build_dir)
        debs = glob.glob(os.path.join(work, "*.deb"))
        if built.returncode != 0 or len(debs) != 1:
            print("FAIL: cpack -G DEB made no package:\n" + (built.stdout + built.stderr).strip())
            return 1
        deb = debs[0]

        # Every tag, the informational ones too, is shown; errors and warnings fail.
        checked = run([lintian, "--fail-on", "error,warning", "--display-info", deb])
        report = [line for line in (checked.stdout + checked.stderr).splitlines()
                  if line and not line.startswith("running with root privileges")]
        print(f"lintian {os.path.basename(deb)}:")
        print("\n".join(report) if report else "(no tags)")
        tagged = [line for line in report if line.startswith(("E:", "W:"))]
        if checked.returncode != 0 or tagged:
            failures.append(f"lintian: status {checked.returncode}, "
                            f"{len(tagged)} errors and warnings")

        maintainer = run(["dpkg-deb", "-f", deb, "Maintainer"]).stdout.strip()
        if maintainer != args.maintainer:
            failures.append(f"the package's Maintainer is {maintainer!r}, "
                            f"not {args.maintainer!r}")
        tree = os.path.join(work, "unpacked")
        run(["dpkg-deb", "-x", deb, tree])
        address = args.maintainer[args.maintainer.find("<") + 1:].rstrip(">")
        for path in MANUAL_PAGES + ("usr/share/doc/newton-rings/changelog.gz",):
            file = os.path.join(tree, path)
            if not os.path.isfile(file):
                failures.append(f"the package has no {path}")
                continue
            with gzip.open(file, "rt", encoding="utf-8") as f:
                text = f.read()
            # roff writes a full stop after an escape: \&.
            if address not in text.replace("\\&", ""):
                failures.append(f"{path} does not name the maintainer's address {address}")
    finally:
        shutil.rmtree(work, ignore_errors=True)

    for failure in failures:
        print(f"FAIL: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
