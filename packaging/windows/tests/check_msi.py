#!/usr/bin/env python3
"""The MSI held against the rules by which Windows Installer, and deployment tools that use it,
judge a package. Wine applies none of them and no validator of Windows Installer's (ICE) runs
on Debian, so the rules that apply to this package are written here over its tables, read with
msitools (msiinfo, msiextract); the files' version resources and the summary information are
read from the bytes themselves.

  ICE03     every value fits its column (type, length, null), identifiers, GUIDs, versions,
            languages and file and folder names are well formed (a name that is not a valid
            8.3 short name comes as short|long), every reference names an existing row
  ICE18     a component whose key path is its folder lists that folder in CreateFolder
  ICE30     no two components install files of one name, long or short, into one folder
  ICE38     a component installed into a user-profile folder (the Start menu among them) has a
            registry value under HKCU as its key path
  ICE43     so has a component with a non-advertised shortcut in such a folder
  ICE57     no component holds both per-user and per-machine resources
  ICE61     the Upgrade table's ranges are sound, their properties public and secure, and none
            removes a newer version. The one range that takes in the package's own version is
            the warning Windows Installer's validation gives for it: it is reported and allowed
  ICE64     a folder of ours inside a user-profile folder is removed by a RemoveFile row
  ICE68     custom action types are valid, with no deferred-only flag on an immediate action
  versions  every file with a version resource has that version, and the languages of its
            translations, in the File table and no MsiFileHash row; every other file has no
            version, and a hash; every size is the file's
  upgrade   a package of the same version replaces an installed one (its own version is in a
            removing range) and one of a newer version is detected, and refused by a launch
            condition
  summary   the summary information's strings are in the code page it declares, its subject is
            the product's name, its Template names the platform and ProductLanguage

Usage: check_msi.py PACKAGE.msi
Prints every finding, and ends with status 1 if there is any error.
"""

import os
import re
import struct
import subprocess
import sys
import tempfile

errors = []
warnings = []


def error(rule, text):
    errors.append(f"{rule}: {text}")


def warn(rule, text):
    warnings.append(f"{rule}: {text}")


# --- the tables -----------------------------------------------------------------------------


class Table:
    def __init__(self, name, columns, types, keys, rows):
        self.name, self.columns, self.types, self.keys, self.rows = name, columns, types, keys, rows

    def key(self, row):
        return tuple(row[k] for k in self.keys)


def read_tables(msi, scratch):
    """Every table; msiinfo writes a table's binary streams (the icon) into files of its folder,
    so it runs in scratch."""
    msi = os.path.abspath(msi)
    listing = subprocess.run(["msiinfo", "tables", msi], capture_output=True, check=True, text=True)
    tables = {}
    for name in listing.stdout.split():
        if name.startswith("_"):
            continue
        text = subprocess.run(["msiinfo", "export", msi, name], capture_output=True, check=True,
                              cwd=scratch).stdout.decode("utf-8")
        lines = text.rstrip("\0").replace("\r\n", "\n").split("\n")
        columns = lines[0].split("\t")
        types = dict(zip(columns, lines[1].split("\t")))
        keys = lines[2].split("\t")[1:]
        rows = [dict(zip(columns, line.split("\t"))) for line in lines[3:] if line]
        tables[name] = Table(name, columns, types, keys, rows)
    return tables


def rows(tables, name):
    return tables[name].rows if name in tables else []


# --- names and folders ----------------------------------------------------------------------

SHORT_NAME = re.compile(r'^[^\\?|><:/*"+,;=\[\] .]{1,8}(\.[^\\?|><:/*"+,;=\[\] .]{1,3})?$')
LONG_NAME = re.compile(r'^[^\\?|><:/*"]+$')


def filename_problem(value):
    """What is wrong with a value of the Filename type, or None."""
    parts = value.split("|")
    if len(parts) > 2:
        return "more than one |"
    short = parts[0]
    if not SHORT_NAME.match(short):
        return ("is no valid 8.3 short name; it needs short|long" if len(parts) == 1
                else f"its short name {short!r} is no valid 8.3 name")
    if len(parts) == 2 and (not LONG_NAME.match(parts[1]) or parts[1].strip(". ") == ""):
        return f"its long name {parts[1]!r} is no valid file name"
    return None


def long_name(value):
    return value.split("|")[-1]


def short_name(value):
    return value.split("|")[0]


# The folders Windows Installer sets itself, and those of them in a user's profile.
PROFILE_FOLDERS = {
    "AdminToolsFolder", "AppDataFolder", "DesktopFolder", "FavoritesFolder", "LocalAppDataFolder",
    "MyPicturesFolder", "NetHoodFolder", "PersonalFolder", "PrintHoodFolder", "ProgramMenuFolder",
    "RecentFolder", "SendToFolder", "StartMenuFolder", "StartupFolder", "TemplateFolder",
}
SYSTEM_FOLDERS = PROFILE_FOLDERS | {
    "CommonAppDataFolder", "CommonFiles64Folder", "CommonFilesFolder", "FontsFolder",
    "ProgramFiles64Folder", "ProgramFilesFolder", "System16Folder", "System64Folder",
    "SystemFolder", "TempFolder", "WindowsFolder", "WindowsVolume",
}


class Folders:
    """Each Directory row's target, as the system folder it lies in and the names below it."""

    def __init__(self, tables):
        self.rows = {r["Directory"]: r for r in rows(tables, "Directory")}
        self.cache = {}

    def path(self, key):
        if key in self.cache:
            return self.cache[key]
        if key not in self.rows:  # (ICE03 reports it)
            return ((key,), (key,))
        row = self.rows[key]
        parent = row["Directory_Parent"]
        target = row["DefaultDir"].split(":")[0]
        if key in SYSTEM_FOLDERS or not parent or parent == key or parent not in self.rows:
            path = ((key,), (key,))
        else:
            longs, shorts = self.path(parent)
            if target != ".":
                longs, shorts = longs + (long_name(target),), shorts + (short_name(target),)
            path = (longs, shorts)
        self.cache[key] = path
        return path

    def long_path(self, key):
        return self.path(key)[0]

    def in_profile(self, key):
        return self.long_path(key)[0] in PROFILE_FOLDERS


# --- ICE03 ----------------------------------------------------------------------------------

IDENTIFIER = re.compile(r"^[A-Za-z_][A-Za-z0-9_.]*$")
GUID = re.compile(r"^\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\}$")
VERSION = re.compile(r"^\d{1,5}(\.\d{1,5}){0,3}$")
LANGUAGE = re.compile(r"^\d{1,5}(,\d{1,5})*$")


def version_problem(value):
    if not VERSION.match(value) or any(int(f) > 65535 for f in value.split(".")):
        return "is no version a.b.c.d of fields up to 65535"
    return None


def language_problem(value):
    if not LANGUAGE.match(value) or any(int(f) > 65535 for f in value.split(",")):
        return "is no list of language numbers"
    return None


def default_dir_problem(value):
    for part in value.split(":"):
        if part != "." and filename_problem(part):
            return f"{part!r} {filename_problem(part)}"
    return None


CATEGORIES = {
    ("Component", "ComponentId"): lambda v: None if GUID.match(v) else "is no upper-case GUID",
    ("Upgrade", "UpgradeCode"): lambda v: None if GUID.match(v) else "is no upper-case GUID",
    ("File", "FileName"): filename_problem,
    ("Shortcut", "Name"): filename_problem,
    ("Directory", "DefaultDir"): default_dir_problem,
    ("File", "Version"): version_problem,
    ("Upgrade", "VersionMin"): version_problem,
    ("Upgrade", "VersionMax"): version_problem,
    ("File", "Language"): language_problem,
}
IDENTIFIER_COLUMNS = {
    ("File", "File"), ("File", "Component_"), ("Component", "Component"),
    ("Component", "Directory_"), ("Component", "KeyPath"), ("Directory", "Directory"),
    ("Directory", "Directory_Parent"), ("Feature", "Feature"), ("Shortcut", "Shortcut"),
    ("Shortcut", "Directory_"), ("Shortcut", "Component_"), ("Shortcut", "Icon_"),
    ("Shortcut", "WkDir"), ("Registry", "Registry"), ("Registry", "Component_"),
    ("CustomAction", "Action"), ("Icon", "Name"), ("Property", "Property"),
    ("Upgrade", "ActionProperty"), ("RemoveFile", "FileKey"), ("RemoveFile", "DirProperty"),
    ("MsiFileHash", "File_"), ("CreateFolder", "Directory_"), ("CreateFolder", "Component_"),
}
# (table, column, referenced table): the referenced table's first key column.
REFERENCES = [
    ("File", "Component_", "Component"), ("Component", "Directory_", "Directory"),
    ("Directory", "Directory_Parent", "Directory"), ("FeatureComponents", "Feature_", "Feature"),
    ("FeatureComponents", "Component_", "Component"), ("Feature", "Feature_Parent", "Feature"),
    ("Feature", "Directory_", "Directory"), ("Shortcut", "Directory_", "Directory"),
    ("Shortcut", "Component_", "Component"), ("Shortcut", "Icon_", "Icon"),
    ("Shortcut", "WkDir", "Directory"), ("MsiFileHash", "File_", "File"),
    ("Registry", "Component_", "Component"), ("CreateFolder", "Directory_", "Directory"),
    ("CreateFolder", "Component_", "Component"), ("RemoveFile", "Component_", "Component"),
]
INT_RANGE = {"2": 32767, "4": 2147483647}


def ice03(tables):
    for table in tables.values():
        for row in table.rows:
            where = f"{table.name} {'/'.join(table.key(row))}"
            for column in table.columns:
                value, kind = row.get(column, ""), table.types[column]
                letter, size = kind[0], int(kind[1:] or 0)
                if value == "":
                    if letter.islower() and letter != "v":
                        error("ICE03", f"{where}: {column} is null, which the column forbids")
                    continue
                if letter in "iI":
                    try:
                        number = int(value)
                    except ValueError:
                        error("ICE03", f"{where}: {column} {value!r} is no integer")
                        continue
                    if abs(number) > INT_RANGE[str(size)]:
                        error("ICE03", f"{where}: {column} {number} is out of range")
                elif letter in "sSlL" and size and len(value) > size:
                    error("ICE03", f"{where}: {column} is longer than {size} characters")
                problem = None
                # (a root folder's DefaultDir names the source, SourceDir, not a folder)
                root = table.name == "Directory" and not row["Directory_Parent"]
                if (table.name, column) in CATEGORIES and not (root and column == "DefaultDir"):
                    problem = CATEGORIES[(table.name, column)](value)
                elif (table.name, column) in IDENTIFIER_COLUMNS and not IDENTIFIER.match(value):
                    problem = "is no identifier"
                if problem:
                    error("ICE03", f"{where}: {column} {value!r} {problem}")
    for name, column, target in REFERENCES:
        if name not in tables:
            continue
        known = {r[tables[target].keys[0]] for r in rows(tables, target)}
        for row in tables[name].rows:
            value = row[column]
            if value and value not in known:
                error("ICE03", f"{name} {'/'.join(tables[name].key(row))}: {column} {value!r} "
                               f"names no {target} row")
    files = {r["File"]: r for r in rows(tables, "File")}
    registry = {r["Registry"]: r for r in rows(tables, "Registry")}
    for component in rows(tables, "Component"):
        key_path, name = component["KeyPath"], component["Component"]
        if not key_path:
            continue
        owner = (registry if int(component["Attributes"]) & 4 else files).get(key_path)
        if owner is None or owner["Component_"] != name:
            error("ICE03", f"component {name}: its key path {key_path} is none of its own "
                           f"{'registry values' if int(component['Attributes']) & 4 else 'files'}")
    for shortcut in rows(tables, "Shortcut"):
        target = shortcut["Target"]
        if target.startswith("[#") and target[2:-1] not in files:
            error("ICE03", f"shortcut {shortcut['Shortcut']}: its target {target} is no file")


# --- components: ICE18, 30, 38, 43, 57, 64 ----------------------------------------------------

HKCU = 1


def hkcu_key_path(component, registry):
    value = registry.get(component["KeyPath"])
    return bool(int(component["Attributes"]) & 4) and value is not None and int(value["Root"]) == HKCU


def components(tables, folders, all_users):
    by_name = {r["Component"]: r for r in rows(tables, "Component")}
    registry = {r["Registry"]: r for r in rows(tables, "Registry")}
    features = {r["Feature"] for r in rows(tables, "Feature")}
    create_folder = {(r["Directory_"], r["Component_"]) for r in rows(tables, "CreateFolder")}

    for name, component in by_name.items():
        if not component["KeyPath"] and (component["Directory_"], name) not in create_folder:
            error("ICE18", f"component {name} has its folder {component['Directory_']} as key "
                           "path but no CreateFolder row for it")
        if folders.in_profile(component["Directory_"]) and not hkcu_key_path(component, registry):
            error("ICE38", f"component {name} is installed into the user's profile "
                           f"({'/'.join(folders.long_path(component['Directory_']))}) but its "
                           "key path is no registry value under HKCU")

    # Every file's name, long and short, in the folder it goes to.
    names = {}
    for file in rows(tables, "File"):
        component = by_name.get(file["Component_"])
        if component is None:
            continue
        folder = tuple(p.casefold() for p in folders.long_path(component["Directory_"]))
        for name in {long_name(file["FileName"]).casefold(), short_name(file["FileName"]).casefold()}:
            names.setdefault((folder, name), set()).add(component["Component"])
    for (folder, name), owners in sorted(names.items()):
        if len(owners) > 1:
            error("ICE30", f"{name} is installed into {'/'.join(folder)} by {', '.join(sorted(owners))}")

    # Per user or per machine: files and shortcuts by their folder, registry values by root
    # (HKEY_USERS and the HKCR and HKMU of a per-machine install are per machine).
    kinds = {name: set() for name in by_name}
    for file in rows(tables, "File"):
        if file["Component_"] in by_name:
            folder = by_name[file["Component_"]]["Directory_"]
            kinds[file["Component_"]].add("user" if folders.in_profile(folder) else "machine")
    for value in registry.values():
        root = int(value["Root"])
        user = root == HKCU or (root == -1 and not all_users)
        if value["Component_"] in kinds:
            kinds[value["Component_"]].add("user" if user else "machine")
    for shortcut in rows(tables, "Shortcut"):
        name = shortcut["Component_"]
        advertised = shortcut["Target"] in features
        in_profile = folders.in_profile(shortcut["Directory_"])
        if name not in by_name:
            continue
        kinds[name].add("user" if in_profile else "machine")
        if not advertised and in_profile and not hkcu_key_path(by_name[name], registry):
            error("ICE43", f"component {name} has the non-advertised shortcut "
                           f"{shortcut['Shortcut']} in the user's profile but no registry value "
                           "under HKCU as its key path")
    for name, found in kinds.items():
        if found == {"user", "machine"}:
            error("ICE57", f"component {name} holds both per-user and per-machine resources")

    removed = {r["DirProperty"] for r in rows(tables, "RemoveFile") if not r["FileName"]}
    for key in folders.rows:
        path = folders.long_path(key)
        if path[0] in PROFILE_FOLDERS and len(path) > 1 and key not in removed:
            error("ICE64", f"the folder {key} ({'/'.join(path)}) in the user's profile is not "
                           "removed by any RemoveFile row")


# --- ICE61 and the upgrade ------------------------------------------------------------------

ONLY_DETECT, MIN_INCLUSIVE, MAX_INCLUSIVE = 0x2, 0x100, 0x200
UPGRADE_BITS = 0x1 | 0x2 | 0x4 | 0x100 | 0x200 | 0x400


def major(version):
    """The fields Windows Installer compares when it looks for related products: three."""
    return tuple((int(f) for f in (version.split(".") + ["0", "0"])[:3]))


def upgrade(tables, properties):
    secure = set(properties.get("SecureCustomProperties", "").split(";"))
    own = major(properties.get("ProductVersion", "0"))
    own_code = properties.get("UpgradeCode")
    replaces_own = detects_newer = None
    for row in rows(tables, "Upgrade"):
        attributes = int(row["Attributes"])
        low, high = row["VersionMin"], row["VersionMax"]
        action = row["ActionProperty"]
        where = f"the Upgrade row of {action}"
        if attributes & ~UPGRADE_BITS:
            error("ICE61", f"{where}: unknown attribute bits {attributes & ~UPGRADE_BITS:#x}")
        if action != action.upper():
            error("ICE61", f"{where}: the property is not public (upper case)")
        if action not in secure:
            error("ICE61", f"{where}: the property is not in SecureCustomProperties")
        if not low and not high:
            error("ICE61", f"{where}: neither a minimum nor a maximum version")
            continue
        if low and high and version_problem(low) is None and version_problem(high) is None:
            if major(low) > major(high) or (major(low) == major(high) and not (
                    attributes & MIN_INCLUSIVE and attributes & MAX_INCLUSIVE)):
                error("ICE61", f"{where}: the range {low} to {high} is empty")
        if row["UpgradeCode"] != own_code:
            continue
        if attributes & ONLY_DETECT:
            if low and not high and major(low) == own and not attributes & MIN_INCLUSIVE:
                detects_newer = action
            continue
        if not high or major(high) > own:
            error("ICE61", f"{where}: it would remove versions newer than this one")
        elif major(high) == own and attributes & MAX_INCLUSIVE:
            warn("ICE61", f"{where}: it removes this version too, so that a rebuild of "
                          f"{properties.get('ProductVersion')} replaces an installed one "
                          "(this product should remove only older versions of itself)")
            replaces_own = action
    if replaces_own is None:
        error("upgrade", "no Upgrade row removes an installed product of this version, so a "
                         "rebuild would install beside it")
    if detects_newer is None:
        error("upgrade", "no Upgrade row detects newer versions only")
    elif not any(detects_newer in r["Condition"] for r in rows(tables, "LaunchCondition")):
        error("upgrade", f"no launch condition refuses the install when {detects_newer} is set")


# --- ICE68 ----------------------------------------------------------------------------------

ACTION_BASES = {1, 2, 5, 6, 7, 17, 18, 19, 21, 22, 23, 34, 35, 37, 38, 39, 50, 51, 53, 54}
IN_SCRIPT, NO_IMPERSONATE, TS_AWARE, SCRIPT_64 = 0x400, 0x800, 0x4000, 0x1000
NEVER_DEFERRED = {19, 35, 51}  # an error, a folder or a property set
SCRIPTS = {5, 6, 21, 22, 37, 38, 53, 54}


def ice68(tables):
    for action in rows(tables, "CustomAction"):
        kind, name = int(action["Type"]), action["Action"]
        base = kind & 0x3F
        if base not in ACTION_BASES:
            error("ICE68", f"custom action {name}: type {kind} has no valid base type ({base})")
        if kind & ~0x7FFF:
            error("ICE68", f"custom action {name}: type {kind} has unknown bits")
        if not kind & IN_SCRIPT and kind & (NO_IMPERSONATE | TS_AWARE):
            error("ICE68", f"custom action {name}: type {kind} is immediate but carries a flag "
                           "of deferred actions (no-impersonate or terminal-server-aware)")
        if kind & IN_SCRIPT and base in NEVER_DEFERRED:
            error("ICE68", f"custom action {name}: type {kind} cannot be deferred")
        if kind & SCRIPT_64 and base not in SCRIPTS:
            error("ICE68", f"custom action {name}: type {kind} is 64-bit but no script")


# --- files and their versions ---------------------------------------------------------------

RT_VERSION = 16


def version_resource(data):
    """(file version, [languages]) from a PE file's version resource, or None."""
    if data[:2] != b"MZ":
        return None
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        return None
    sections, optional_size = struct.unpack_from("<H", data, pe + 6)[0], struct.unpack_from(
        "<H", data, pe + 20)[0]
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    directories = optional + (112 if magic == 0x20B else 96)
    resource_rva, resource_size = struct.unpack_from("<II", data, directories + 2 * 8)
    if not resource_rva:
        return None
    table = optional + optional_size
    spans = []
    for i in range(sections):
        size, rva, raw_size, raw = struct.unpack_from("<IIII", data, table + 40 * i + 8)
        spans.append((rva, max(size, raw_size), raw))

    def offset(rva):
        for start, size, raw in spans:
            if start <= rva < start + size:
                return raw + rva - start
        raise ValueError(f"RVA {rva:#x} in no section")

    base = offset(resource_rva)

    def entries(at):
        named, ids = struct.unpack_from("<HH", data, base + at + 12)
        for i in range(named + ids):
            yield struct.unpack_from("<II", data, base + at + 16 + 8 * i)

    def first_leaf(at):
        for _, target in entries(at):
            if target & 0x80000000:
                return first_leaf(target & 0x7FFFFFFF)
            return target
        return None

    leaf = None
    for ident, target in entries(0):
        if ident == RT_VERSION and target & 0x80000000:
            leaf = first_leaf(target & 0x7FFFFFFF)
    if leaf is None:
        return None
    rva, size = struct.unpack_from("<II", data, base + leaf)
    block = data[offset(rva):offset(rva) + size]

    def parse(at):
        length, value_length, _ = struct.unpack_from("<HHH", block, at)
        end_key = at + 6
        while block[end_key:end_key + 2] != b"\0\0":
            end_key += 2
        key = block[at + 6:end_key].decode("utf-16-le")
        value_at = (end_key + 2 + 3) & ~3
        value = block[value_at:value_at + value_length]
        children, child = [], (value_at + value_length + 3) & ~3
        while child < at + length:
            sub = parse(child)
            children.append(sub)
            child = (child + sub[3] + 3) & ~3
        return key, value, children, length

    key, fixed, children, _ = parse(0)
    if key != "VS_VERSION_INFO" or len(fixed) < 16 or struct.unpack_from("<I", fixed)[0] != 0xFEEF04BD:
        return None
    high, low = struct.unpack_from("<II", fixed, 8)
    version = f"{high >> 16}.{high & 0xFFFF}.{low >> 16}.{low & 0xFFFF}"
    languages = []
    for child_key, _, grandchildren, _ in children:
        if child_key == "VarFileInfo":
            for var_key, value, _, _ in grandchildren:
                if var_key == "Translation":
                    languages += [struct.unpack_from("<H", value, i)[0]
                                  for i in range(0, len(value) - 3, 4)]
    return version, languages


def versions(msi, tables, folders):
    hashed = {r["File_"] for r in rows(tables, "MsiFileHash")}
    by_name = {r["Component"]: r for r in rows(tables, "Component")}
    with tempfile.TemporaryDirectory() as tree:
        unpacked = subprocess.run(["msiextract", "-C", tree, msi], capture_output=True)
        if unpacked.returncode != 0:
            error("versions", f"msiextract cannot unpack the package (status {unpacked.returncode})")
            return
        for file in rows(tables, "File"):
            key = file["File"]
            if file["Component_"] not in by_name:
                continue
            folder = folders.long_path(by_name[file["Component_"]]["Directory_"])
            path = os.path.join(tree, *folder[1:], long_name(file["FileName"]))
            try:
                with open(path, "rb") as f:
                    data = f.read()
            except OSError:
                error("versions", f"{'/'.join(folder[1:] + (long_name(file['FileName']),))} "
                                  f"({key}) is not in the package")
                continue
            name = "/".join(folder[1:] + (long_name(file["FileName"]),))
            if int(file["FileSize"]) != len(data):
                error("versions", f"{name}: FileSize {file['FileSize']}, but it has {len(data)} bytes")
            resource = version_resource(data)
            if resource is None:
                if file["Version"]:
                    error("versions", f"{name} has no version resource but the Version "
                                      f"{file['Version']}")
                if key not in hashed:
                    error("versions", f"{name} is unversioned and has no MsiFileHash row")
                continue
            version, languages = resource
            if file["Version"] != version:
                error("versions", f"{name} is version {version}, but the File table says "
                                  f"{file['Version'] or 'nothing'}")
            expected = sorted(set(languages)) or [0]
            if sorted(int(x) for x in file["Language"].split(",") if x) != expected:
                error("versions", f"{name} has the languages {','.join(map(str, expected))}, but "
                                  f"the File table says {file['Language'] or 'nothing'}")
            if key in hashed:
                error("versions", f"{name} is versioned but has an MsiFileHash row")


# --- the summary information ----------------------------------------------------------------


def compound_stream(path, wanted):
    """One stream of a compound file (the MSI's container), by name."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != bytes.fromhex("D0CF11E0A1B11AE1"):
        raise ValueError("no compound file")
    sector = 1 << struct.unpack_from("<H", data, 0x1E)[0]
    mini = 1 << struct.unpack_from("<H", data, 0x20)[0]
    directory_start, = struct.unpack_from("<I", data, 0x30)
    cutoff, mini_fat_start, _, difat_start, difat_count = struct.unpack_from("<IIIII", data, 0x38)
    fat_sectors = [s for s in struct.unpack_from("<109I", data, 0x4C) if s < 0xFFFFFFFA]
    next_difat = difat_start
    for _ in range(difat_count):
        at = (next_difat + 1) * sector
        count = sector // 4 - 1
        fat_sectors += [s for s in struct.unpack_from(f"<{count}I", data, at) if s < 0xFFFFFFFA]
        next_difat, = struct.unpack_from("<I", data, at + 4 * count)
    fat = []
    for s in fat_sectors:
        fat += struct.unpack_from(f"<{sector // 4}I", data, (s + 1) * sector)

    def chain(start, table):
        while start < 0xFFFFFFFA:
            yield start
            start = table[start]

    def read(start):
        return b"".join(data[(s + 1) * sector:(s + 2) * sector] for s in chain(start, fat))

    directory = read(directory_start)
    mini_fat = list(struct.unpack(f"<{len(read(mini_fat_start)) // 4}I", read(mini_fat_start))) \
        if mini_fat_start < 0xFFFFFFFA else []
    root_start, = struct.unpack_from("<I", directory, 116)
    mini_stream = read(root_start)
    for at in range(0, len(directory), 128):
        length, = struct.unpack_from("<H", directory, at + 64)
        name = directory[at:at + max(length - 2, 0)].decode("utf-16-le")
        if name == wanted and directory[at + 66] == 2:
            start, size = struct.unpack_from("<IQ", directory, at + 116)
            size &= 0xFFFFFFFF if sector == 512 else ~0
            if size < cutoff:
                body = b"".join(mini_stream[s * mini:(s + 1) * mini] for s in chain(start, mini_fat))
            else:
                body = read(start)
            return body[:size]
    return None


SUMMARY_NAMES = {2: "Title", 3: "Subject", 4: "Author", 5: "Keywords", 6: "Comments",
                 7: "Template", 8: "Last saved by", 9: "Revision number", 18: "Application"}
VT_I2, VT_LPSTR = 2, 30


def summary_properties(stream):
    """{property id: (type, value)}, the strings as their bytes."""
    offset, = struct.unpack_from("<I", stream, 44)
    _, count = struct.unpack_from("<II", stream, offset)
    found = {}
    for i in range(count):
        ident, at = struct.unpack_from("<II", stream, offset + 8 + 8 * i)
        kind, = struct.unpack_from("<I", stream, offset + at)
        kind &= 0xFFFF
        if kind == VT_I2:
            found[ident] = (kind, struct.unpack_from("<h", stream, offset + at + 4)[0])
        elif kind == VT_LPSTR:
            size, = struct.unpack_from("<I", stream, offset + at + 4)
            found[ident] = (kind, stream[offset + at + 8:offset + at + 8 + size].rstrip(b"\0"))
        else:
            found[ident] = (kind, None)
    return found


def summary(msi, tables, properties):
    stream = compound_stream(msi, "\x05SummaryInformation")
    if stream is None:
        error("summary", "the package has no summary information")
        return
    found = summary_properties(stream)
    if 1 not in found or found[1][0] != VT_I2:
        error("summary", "the summary information declares no code page")
        return
    code_page = found[1][1] & 0xFFFF
    texts = {}
    for ident, (kind, value) in sorted(found.items()):
        if kind != VT_LPSTR:
            continue
        name = SUMMARY_NAMES.get(ident, f"property {ident}")
        try:
            texts[ident] = value.decode(f"cp{code_page}")
        except (UnicodeDecodeError, LookupError):
            error("summary", f"its {name} is not in its code page {code_page}")
            continue
        if code_page != 65001 and not value.isascii():
            try:
                as_utf8 = value.decode("utf-8")
            except UnicodeDecodeError:
                continue
            error("summary", f"its {name} is UTF-8 ({as_utf8!r}) under the code page "
                             f"{code_page}: Explorer shows {texts[ident]!r}")
    if texts.get(3) != properties.get("ProductName"):
        error("summary", f"its subject is {texts.get(3)!r}, not the product's name "
                         f"{properties.get('ProductName')!r}")
    win64 = any(int(c["Attributes"]) & 256 for c in rows(tables, "Component"))
    expected = f"{'x64' if win64 else 'Intel'};{properties.get('ProductLanguage')}"
    if texts.get(7) != expected:
        error("summary", f"its Template is {texts.get(7)!r}, where the package's platform and "
                         f"ProductLanguage make it {expected!r}")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    msi = sys.argv[1]
    if not os.path.isfile(msi):
        sys.exit(f"check_msi: no {msi} (bash scripts/build-windows.sh makes it)")
    with tempfile.TemporaryDirectory() as scratch:
        tables = read_tables(msi, scratch)
    properties = {r["Property"]: r["Value"] for r in rows(tables, "Property")}
    folders = Folders(tables)
    ice03(tables)
    components(tables, folders, properties.get("ALLUSERS") == "1")
    upgrade(tables, properties)
    ice68(tables)
    versions(msi, tables, folders)
    summary(msi, tables, properties)
    for line in warnings:
        print(f"warning {line}")
    for line in errors:
        print(f"error {line}")
    print(f"check_msi: {os.path.basename(msi)}: {len(errors)} errors, {len(warnings)} warnings")
    sys.exit(1 if errors else 0)


if __name__ == "__main__":
    main()
