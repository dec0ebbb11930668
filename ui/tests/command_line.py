#!/usr/bin/env python3
"""The program's command line as a lab administrator meets it over ssh, with no display:

    command_line.py --program build/ui/newton-rings --version 1.0.0 [--manual PAGE ...]

--help and --version answer on the standard output with status 0; an unknown option, a Qt
option written as Qt does not take it and a positional argument are refused on the standard
error stream with status 1, before anything needs a display; Qt's own options reach the
toolkit (-platform offscreen lets the program run without a display). Each manual page (roff,
as built) lists the same options, with the same value names, as --help.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def help_options(text):
    """(short, long, value) of each option that --help lists."""
    found = re.findall(r"^  (?:-(\w), )?--([\w-]+)(?: <([\w-]+)>)?  ", text, re.M)
    return sorted(found)


def manual_options(path):
    """(short, long, value) of each option in a manual page's OPTIONS section: the first
    section whose definitions begin with a bold --name."""
    with open(path, encoding="utf-8") as f:
        roff = f.read()
    for section in re.split(r"^\.SH ", roff, flags=re.M):
        found = re.findall(r"^(?:\\fB-(\w)\\fR, )?\\fB--([\w-]+)\\fR(?: \\fI([\w-]+)\\fR)?$",
                           section, re.M)
        if found:
            return sorted(found)
    return []


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--manual", action="append", default=[])
    args = parser.parse_args()

    runtime = tempfile.mkdtemp(prefix="newton-rings-command-line-")
    os.chmod(runtime, 0o700)
    # No display of any kind, as over ssh.
    environment = {name: value for name, value in os.environ.items()
                   if name not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    environment["XDG_RUNTIME_DIR"] = runtime

    def run(*arguments):
        """The program's status and output; a program still running after 20 seconds, having
        started instead of answering, is ended and has the status None."""
        try:
            return subprocess.run([args.program, *arguments], capture_output=True, text=True,
                                  env=environment, timeout=20)
        except subprocess.TimeoutExpired as expired:
            return subprocess.CompletedProcess(expired.cmd, None, expired.stdout or "",
                                               expired.stderr or "")

    shown = run("--help")
    if check(shown.returncode == 0 and shown.stdout.startswith("Usage: ") and not shown.stderr,
             f"--help: status {shown.returncode}, output {shown.stdout!r}, "
             f"errors {shown.stderr!r}"):
        listed = help_options(shown.stdout)
        check(("h", "help", "") in listed and ("v", "version", "") in listed,
              f"--help lists {listed}")
        for page in args.manual:
            check(manual_options(page) == listed,
                  f"{page} lists the options {manual_options(page)}, --help {listed}")
    check(run("-h").stdout == shown.stdout, "-h differs from --help")

    for arguments in (["--version"], ["-v"], ["-platform", "offscreen", "--version"]):
        answered = run(*arguments)
        check(answered.returncode == 0 and answered.stdout == f"newton-rings {args.version}\n"
              and not answered.stderr,
              f"{' '.join(arguments)}: status {answered.returncode}, output "
              f"{answered.stdout!r}, errors {answered.stderr!r}")

    for arguments, fault in ((["--bogus"], "Unknown option 'bogus'."),
                             (["--help", "--practise"], "Unknown option 'practise'."),
                             (["data/metod.doc"], "Unexpected argument 'data/metod.doc'."),
                             (["-platform=offscreen"], "Unknown option 'platform'."),
                             (["-style"], "Missing value after '-style'.")):
        refused = run(*arguments)
        check(refused.returncode == 1 and not refused.stdout
              and refused.stderr.startswith(f"newton-rings: {fault}\n"),
              f"{' '.join(arguments)}: status {refused.returncode}, output {refused.stdout!r}, "
              f"errors {refused.stderr!r}")

    # Given to the toolkit, -platform offscreen needs no display: the program starts and runs
    # its event loop. Had the option not reached Qt, the toolkit would have ended the program
    # at once for want of a display.
    started = subprocess.Popen([args.program, "-platform", "offscreen", "-style=fusion",
                                "--reverse"], env=environment, stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT)
    time.sleep(3)
    if started.poll() is None:
        started.terminate()
        started.wait(timeout=30)
    else:
        output = started.communicate()[0].decode(errors="replace")
        check(False, f"with Qt's options the program ended at once, status "
                     f"{started.returncode}: {output}")
    shutil.rmtree(runtime, ignore_errors=True)

    for failure in failures:
        print(f"FAIL: {failure}")
    if failures:
        return 1
    print("command line: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
