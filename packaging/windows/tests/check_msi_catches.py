#!/usr/bin/env python3
"""check_msi.py against packages that break its rules: each case below is a copy of the built
MSI with one fault written into it by msibuild (as the faults were found in wixl's packages, or
as a later change could make them), and check_msi.py must report it under its rule, which the
package as built must not break.

Usage: check_msi_catches.py PACKAGE.msi
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
UPGRADE_CODE = "{68C431A0-A4B4-40B9-9E79-51BCA15AE11A}"


def replace_upgrade_row(columns, values):
    return ["DELETE FROM `Upgrade` WHERE `ActionProperty` = 'WIX_UPGRADE_DETECTED'",
            f"INSERT INTO `Upgrade` ({columns}, `ActionProperty`) "
            f"VALUES ({values}, 'WIX_UPGRADE_DETECTED')"]


# (what the fault is, the rule that reports it, msibuild's arguments that make it)
CASES = [
    ("a long file name with no short name", "ICE03",
     ["-q", "UPDATE `File` SET `FileName` = 'newton-rings.exe' WHERE `File` = 'ProgramFile'"]),
    ("a folder name with no short name", "ICE03",
     ["-q", "UPDATE `Directory` SET `DefaultDir` = 'Newton Rings' WHERE `Directory` = 'INSTALLDIR'"]),
    ("a component GUID in lower case", "ICE03",
     ["-q", "UPDATE `Component` SET `ComponentId` = '{7d08d976-9888-559d-b878-3c3f0d223d8f}' "
            "WHERE `Component` = 'ProgramFile'"]),
    ("a component in a folder that is not there", "ICE03",
     ["-q", "UPDATE `Component` SET `Directory_` = 'NoSuchFolder' WHERE `Component` = 'ProgramFile'"]),
    ("a component whose folder is its key path, without CreateFolder", "ICE18",
     ["-q", "UPDATE `Component` SET `KeyPath` = '' WHERE `Component` = 'ProgramFile'"]),
    ("two components' files of one name in one folder (the heat folder '.' is INSTALLDIR)",
     "ICE30", ["-q", "UPDATE `File` SET `FileName` = 'Qt6Core.dll' WHERE `File` = 'ProgramFile'"]),
    ("the Start-menu entries' key path under HKLM", "ICE38",
     ["-q", "UPDATE `Registry` SET `Root` = 2 WHERE `Component_` = 'StartMenuEntries'"]),
    ("the shortcut in the program file's component, as wixl's package had it", "ICE43",
     ["-q", "UPDATE `Shortcut` SET `Component_` = 'ProgramFile' WHERE `Shortcut` = 'StartMenu'"]),
    ("the same, which mixes per-user and per-machine resources", "ICE57",
     ["-q", "UPDATE `Shortcut` SET `Component_` = 'ProgramFile' WHERE `Shortcut` = 'StartMenu'"]),
    ("a Start-menu folder of ours that nothing removes", "ICE64",
     ["-q", "INSERT INTO `Directory` (`Directory`, `Directory_Parent`, `DefaultDir`) "
            "VALUES ('LabMenu', 'ProgramMenuFolder', 'LAB26|Lab 26')",
      "-q", "UPDATE `Shortcut` SET `Directory_` = 'LabMenu' WHERE `Shortcut` = 'StartMenu'"]),
    ("an Upgrade row that removes newer versions", "ICE61",
     sum((["-q", q] for q in replace_upgrade_row(
         "`UpgradeCode`, `VersionMax`, `Attributes`", f"'{UPGRADE_CODE}', '9.0.0', 513")), [])),
    ("the Upgrade row that stops short of this version, as wixl writes it", "upgrade",
     sum((["-q", q] for q in replace_upgrade_row(
         "`UpgradeCode`, `VersionMax`, `Attributes`", f"'{UPGRADE_CODE}', '1.0.0', 1")), [])),
    ("an immediate custom action marked no-impersonate, as wixl writes it", "ICE68",
     ["-q", "UPDATE `CustomAction` SET `Type` = 2099 WHERE `Action` = 'SetInstallLocation'"]),
    ("a versioned file without its version", "versions",
     ["-q", "UPDATE `File` SET `Version` = '', `Language` = '' WHERE `File` = 'ProgramFile'"]),
    ("a versioned file with a hash", "versions",
     ["-q", "INSERT INTO `MsiFileHash` (`File_`, `Options`, `HashPart1`, `HashPart2`, "
            "`HashPart3`, `HashPart4`) VALUES ('ProgramFile', 0, 1, 2, 3, 4)"]),
    ("the summary's subject in UTF-8 under code page 1251, as wixl writes it", "summary",
     ["-s", "Лабораторная работа №26 (кольца Ньютона)"]),
    ("the summary's Template in English", "summary",
     ["-s", "Lab 26", "Department of Physics", "x64;1033"]),
]


def reported(msi):
    result = subprocess.run([sys.executable, os.path.join(HERE, "check_msi.py"), msi],
                            capture_output=True, text=True)
    rules = set(re.findall(r"^error ([\w]+):", result.stdout, re.M))
    if (result.returncode != 0) != bool(rules):
        sys.exit(f"check_msi.py ended with {result.returncode} but reported {rules or 'nothing'}:\n"
                 f"{result.stdout}{result.stderr}")
    return rules


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    built = sys.argv[1]
    if not os.path.isfile(built):
        sys.exit(f"check_msi_catches: no {built} (bash scripts/build-windows.sh makes it)")
    failures = []
    baseline = reported(built)
    with tempfile.TemporaryDirectory() as work:
        for n, (fault, rule, arguments) in enumerate(CASES):
            if rule in baseline:
                failures.append(f"{fault}: the package as built already breaks {rule}")
                continue
            msi = os.path.join(work, f"case{n}.msi")
            shutil.copy(built, msi)
            subprocess.run(["msibuild", msi] + arguments, check=True,
                           env=dict(os.environ, WINDOWS_LANGUAGE="ru"), cwd=work)
            found = reported(msi)
            print(f"{fault}: {', '.join(sorted(found)) or 'nothing'}")
            if rule not in found:
                failures.append(f"{fault}: check_msi.py reports {', '.join(sorted(found)) or 'nothing'}, "
                                f"not {rule}")
    for line in failures:
        print(f"FAILED {line}")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
