#!/usr/bin/env python3
"""Writes into the MSI that wixl built what wixl 0.101 leaves out or gets wrong, with msitools'
msibuild, so that the package holds to Windows Installer's rules (tests/check_msi.py checks
them):
  - every file and folder, and every Start-menu entry, whose name is no valid 8.3 name gets a
    short name beside it (short|long), unique in its folder;
  - every file with a version resource gets that version, and the languages of its
    translations, in the File table, and loses its MsiFileHash row (a hash is for unversioned
    files only: Windows Installer compares versioned files by version);
  - the Upgrade row that removes older versions takes in this version too, so that a rebuild
    of a version replaces an installed one instead of installing beside it (wixl ignores
    AllowSameVersionUpgrades);
  - the summary information's subject (the product's name) and author are written in the code
    page the summary declares, and its Template names ProductLanguage, not 1033.

Usage: mend_msi.py PACKAGE.msi TREE CODE-PAGE
  TREE       the staged files, as INSTALLDIR holds them
  CODE-PAGE  the summary information's, which wixl declares from SummaryCodepage
The tools come from the environment: MSIINFO, MSIBUILD, WRESTOOL (default: found on PATH).
"""

import os
import re
import struct
import subprocess
import sys

MSIINFO = os.environ.get("MSIINFO", "msiinfo")
MSIBUILD = os.environ.get("MSIBUILD", "msibuild")
WRESTOOL = os.environ.get("WRESTOOL", "wrestool")


def table(msi, name):
    text = subprocess.run([MSIINFO, "export", msi, name], capture_output=True,
                          check=True).stdout.decode("utf-8")
    lines = text.replace("\r\n", "\n").split("\n")
    columns = lines[0].split("\t")
    return [dict(zip(columns, line.split("\t"))) for line in lines[3:] if line]


def quoted(value):
    return "'" + value.replace("'", "''") + "'"


# --- short names ----------------------------------------------------------------------------

SHORT_CHARS = set("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!#$%&'()-@^_`{}~")
SHORT_NAME = re.compile(r"^[A-Za-z0-9!#$%&'()\-@^_`{}~]{1,8}(\.[A-Za-z0-9!#$%&'()\-@^_`{}~]{1,3})?$")


def short_for(name, taken):
    """A short name for the long one, as Windows makes them (NAME~N.EXT), not in taken."""
    stem, dot, extension = name.rpartition(".")
    if not dot or not stem:
        stem, extension = name, ""
    stem = "".join(c for c in stem.upper() if c in SHORT_CHARS) or "_"
    extension = "".join(c for c in extension.upper() if c in SHORT_CHARS)[:3]
    for n in range(1, 100000):
        tail = f"~{n}"
        candidate = stem[:8 - len(tail)] + tail + ("." + extension if extension else "")
        if candidate.casefold() not in taken:
            return candidate
    raise RuntimeError(f"no short name left for {name}")


class Folders:
    def __init__(self, directories):
        self.rows = {r["Directory"]: r for r in directories}

    def path(self, key):
        """The folder's long names from its root; '.' is the folder above."""
        row = self.rows[key]
        parent = row["Directory_Parent"]
        if not parent or parent == key:
            return (key,)
        name = row["DefaultDir"].split(":")[0].split("|")[-1]
        above = self.path(parent)
        # the system folders (ProgramFiles64Folder, ProgramMenuFolder, ...) are their own roots
        if name == "." and parent == "TARGETDIR":
            return (key,)
        return above if name == "." else above + (name,)


def short_names(msi, folders, files, components, shortcuts):
    """UPDATE statements that give a short name to every name that needs one."""
    # Every name in every folder: (folder, table, key, column, value)
    entries = []
    for key, row in folders.rows.items():
        target = row["DefaultDir"].split(":")[0]
        if row["Directory_Parent"] and target != "." and "|" not in target:
            entries.append((folders.path(row["Directory_Parent"]), "Directory", "Directory", key,
                            "DefaultDir", row["DefaultDir"]))
    for row in files:
        folder = folders.path(components[row["Component_"]]["Directory_"])
        entries.append((folder, "File", "File", row["File"], "FileName", row["FileName"]))
    for row in shortcuts:
        entries.append((folders.path(row["Directory_"]), "Shortcut", "Shortcut", row["Shortcut"],
                        "Name", row["Name"]))
    taken = {}
    for folder, *_, value in entries:
        taken.setdefault(folder, set()).update(part.casefold() for part in value.split("|"))
    statements = []
    for folder, name, key_column, key, column, value in sorted(entries):
        if "|" in value or SHORT_NAME.match(value):
            continue
        short = short_for(value, taken[folder])
        taken[folder].add(short.casefold())
        statements.append(f"UPDATE `{name}` SET `{column}` = {quoted(short + '|' + value)} "
                          f"WHERE `{key_column}` = {quoted(key)}")
    return statements


# --- versions -------------------------------------------------------------------------------

FIXED_SIGNATURE = struct.pack("<I", 0xFEEF04BD)
TRANSLATION = "Translation\0".encode("utf-16-le")


def file_version(path):
    """(version, languages) from the file's version resource (VS_VERSIONINFO), or None."""
    raw = subprocess.run([WRESTOOL, "-x", "--raw", "--type=16", path], capture_output=True,
                         check=True).stdout
    at = raw.find(FIXED_SIGNATURE)
    if at < 0:
        return None
    high, low = struct.unpack_from("<II", raw, at + 8)
    version = f"{high >> 16}.{high & 0xFFFF}.{low >> 16}.{low & 0xFFFF}"
    languages = []
    key = raw.find(TRANSLATION)
    if key >= 6:
        size = struct.unpack_from("<H", raw, key - 4)[0]
        value = (key + len(TRANSLATION) + 3) & ~3
        languages = [struct.unpack_from("<H", raw, value + i)[0] for i in range(0, size - 3, 4)]
    return version, sorted(set(languages)) or [0]


def versions(tree, folders, files, components):
    root = folders.path("INSTALLDIR")
    statements = []
    for row in files:
        folder = folders.path(components[row["Component_"]]["Directory_"])
        if folder[:len(root)] != root:
            raise RuntimeError(f"{row['File']} is not installed under INSTALLDIR")
        path = os.path.join(tree, *folder[len(root):], row["FileName"].split("|")[-1])
        found = file_version(path)
        if found is None:
            continue
        version, languages = found
        statements += [
            f"UPDATE `File` SET `Version` = {quoted(version)}, "
            f"`Language` = {quoted(','.join(map(str, languages)))} WHERE `File` = {quoted(row['File'])}",
            f"DELETE FROM `MsiFileHash` WHERE `File_` = {quoted(row['File'])}",
        ]
    return statements


# --- the upgrade ----------------------------------------------------------------------------

ONLY_DETECT, MAX_INCLUSIVE = 0x2, 0x200


def same_version(upgrades, properties):
    """The removing row that ends at this version, made to take it in (a key column changes,
    so the row is deleted and inserted again)."""
    statements = []
    for row in upgrades:
        attributes = int(row["Attributes"])
        if attributes & (ONLY_DETECT | MAX_INCLUSIVE) or row["VersionMax"] != properties["ProductVersion"]:
            continue
        columns = [c for c in ("UpgradeCode", "VersionMin", "VersionMax", "Language", "Remove",
                               "ActionProperty") if row[c]]
        statements += [
            f"DELETE FROM `Upgrade` WHERE `UpgradeCode` = {quoted(row['UpgradeCode'])} AND "
            f"`ActionProperty` = {quoted(row['ActionProperty'])}",
            f"INSERT INTO `Upgrade` ({', '.join(f'`{c}`' for c in columns)}, `Attributes`) "
            f"VALUES ({', '.join(quoted(row[c]) for c in columns)}, {attributes | MAX_INCLUSIVE})",
        ]
    return statements


# --- the summary information ----------------------------------------------------------------


def summary(msi, properties, code_page):
    """msibuild -s: the subject, author, Template and package code, the texts as bytes in the
    summary's code page (msibuild stores the bytes it is given)."""
    text = subprocess.run([MSIINFO, "suminfo", msi], capture_output=True, check=True).stdout
    fields = dict(line.split(b": ", 1) for line in text.split(b"\n") if b": " in line)
    platform = fields[b"Template"].split(b";")[0]
    encoding = f"cp{code_page}"
    return [
        properties["ProductName"].encode(encoding),
        properties["Manufacturer"].encode(encoding),
        platform + b";" + properties["ProductLanguage"].encode(),
        fields[b"Revision number (UUID)"].strip(),
    ]


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    msi, tree, code_page = sys.argv[1:]
    folders = Folders(table(msi, "Directory"))
    files = table(msi, "File")
    components = {r["Component"]: r for r in table(msi, "Component")}
    shortcuts = table(msi, "Shortcut")
    properties = {r["Property"]: r["Value"] for r in table(msi, "Property")}
    statements = (short_names(msi, folders, files, components, shortcuts)
                  + versions(tree, folders, files, components)
                  + same_version(table(msi, "Upgrade"), properties))
    command = [MSIBUILD, msi]
    for statement in statements:
        command += ["-q", statement]
    subprocess.run(command, check=True)
    subprocess.run([MSIBUILD.encode(), msi.encode(), b"-s"] + summary(msi, properties, code_page),
                   check=True)


if __name__ == "__main__":
    main()
