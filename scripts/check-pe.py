#!/usr/bin/env python3
"""Checks Windows programs as a user's Windows sees them, reading the PE file itself:

  scripts/check-pe.py --bits 64|32 --version V [--gui NAME,...] [--console NAME,...] PROGRAM.exe...

Each program must be PE32+ (64) or PE32 (32) for that processor, import no MinGW runtime DLL,
be a window program (--gui: no console window opens when it starts) or a console one
(--console: it prints to the terminal it is started from) as named, import only DLLs that every
Windows has when it is named by --alone (it runs where no DLL of ours lies),
and carry the application icon (every size, as PNG), a version resource naming it and V, and
the manifest (common controls 6, per-monitor DPI awareness, asInvoker, Windows 7 to 11, no
UTF-8 code page). Prints one line per fault and exits 1 if there is any."""
import argparse
import re
import struct
import sys

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24
ICON_SIZES = [16, 24, 32, 48, 64, 128, 256]
MINGW_DLLS = re.compile(r"^(libstdc\+\+|libgcc_s|libwinpthread|libgomp|libssp)", re.I)
# Windows' own DLLs, which every system has: what a program started away from our DLLs may import.
SYSTEM_DLLS = re.compile(
    r"^(kernel32|user32|gdi32|advapi32|shell32|ole32|oleaut32|msvcrt|bcrypt|comctl32|comdlg32"
    r"|ws2_32|shlwapi|uxtheme|dwmapi|version|winmm|gdiplus|uuid)\.dll$",
    re.I,
)
MACHINES = {64: (0x8664, 0x20B), 32: (0x14C, 0x10B)}
MANIFEST_NEEDS = [
    'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"',
    'level="asInvoker"',
    "PerMonitorV2",
    "true/pm",
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  # Windows 7
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  # Windows 10 and 11
]


class Pe:
    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise ValueError("not an MZ file")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe : pe + 4] != b"PE\0\0":
            raise ValueError("no PE header")
        header = struct.unpack_from("<HHIIIHH", data, pe + 4)
        self.machine, sections, optional_size = header[0], header[1], header[5]
        optional = pe + 24
        self.magic = struct.unpack_from("<H", data, optional)[0]
        self.subsystem = struct.unpack_from("<H", data, optional + 68)[0]
        directories = optional + (96 if self.magic == 0x10B else 112)
        count = struct.unpack_from("<I", data, directories - 4)[0]
        self.directories = [
            struct.unpack_from("<II", data, directories + 8 * i) for i in range(count)
        ]
        table = optional + optional_size
        self.sections = [
            struct.unpack_from("<8sIIII", data, table + 40 * i) for i in range(sections)
        ]

    def offset(self, rva):
        for _, size, address, raw_size, raw in self.sections:
            if address <= rva < address + max(size, raw_size):
                return raw + rva - address
        raise ValueError(f"address {rva:#x} is in no section")

    def cstring(self, rva):
        at = self.offset(rva)
        return self.data[at : self.data.index(b"\0", at)].decode("latin-1")

    def imported_dlls(self):
        rva = self.directories[1][0] if len(self.directories) > 1 else 0
        dlls = []
        while rva:
            at = self.offset(rva)
            lookup, _, _, name, thunk = struct.unpack_from("<IIIII", self.data, at)
            if not (lookup or name or thunk):
                break
            dlls.append(self.cstring(name))
            rva += 20
        return dlls

    def resources(self):
        """{(type, id): bytes} for every resource with a numeric type and id (any language)."""
        if len(self.directories) < 3 or not self.directories[2][0]:
            return {}
        base = self.offset(self.directories[2][0])
        found = {}

        def entries(at):
            named, ids = struct.unpack_from("<HH", self.data, base + at + 12)
            for i in range(named + ids):
                name, target = struct.unpack_from("<II", self.data, base + at + 16 + 8 * i)
                yield name, target

        for kind, to_ids in entries(0):
            if not to_ids & 0x80000000:
                continue
            for ident, to_languages in entries(to_ids & 0x7FFFFFFF):
                if not to_languages & 0x80000000:
                    continue
                for _, leaf in entries(to_languages & 0x7FFFFFFF):
                    rva, size = struct.unpack_from("<II", self.data, base + leaf)
                    at = self.offset(rva)
                    found.setdefault((kind, ident), self.data[at : at + size])
        return found


def version_strings(block):
    """The StringFileInfo values of a VS_VERSIONINFO block."""
    strings = {}

    def node(at, end):
        length, value_length, kind = struct.unpack_from("<HHH", block, at)
        key_end = at + 6
        while block[key_end : key_end + 2] != b"\0\0":
            key_end += 2
        key = block[at + 6 : key_end].decode("utf-16-le")
        value = (key_end + 2 + 3) & ~3
        if kind == 1 and value_length:
            strings[key] = block[value : value + 2 * value_length].decode("utf-16-le").rstrip("\0")
            value += 2 * value_length
        else:
            value += value_length
        child = (value + 3) & ~3
        while child < min(at + length, end):
            child_length = struct.unpack_from("<H", block, child)[0]
            if not child_length:
                break
            node(child, at + length)
            child = (child + child_length + 3) & ~3

    node(0, len(block))
    return strings


SUBSYSTEMS = {"gui": 2, "console": 3}


def check(path, bits, version, subsystems, alone):
    faults = []
    name = path.rsplit("/", 1)[-1]
    with open(path, "rb") as file:
        pe = Pe(file.read())
    if (pe.machine, pe.magic) != MACHINES[bits]:
        faults.append(f"is not a {bits}-bit program (machine {pe.machine:#x}, magic {pe.magic:#x})")
    kind = subsystems.get(name)
    if kind and pe.subsystem != SUBSYSTEMS[kind]:
        faults.append(f"is not a {kind} program (subsystem {pe.subsystem})")
    for dll in pe.imported_dlls():
        if MINGW_DLLS.match(dll) or (name in alone and not SYSTEM_DLLS.match(dll)):
            faults.append(f"imports {dll}")
    resources = pe.resources()
    group = resources.get((RT_GROUP_ICON, 1))
    if group is None:
        faults.append("carries no icon")
    else:
        count = struct.unpack_from("<H", group, 4)[0]
        sizes = []
        for i in range(count):
            width, _, _, _, _, _, _, ident = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i)
            sizes.append(width or 256)
            if not resources.get((RT_ICON, ident), b"").startswith(b"\x89PNG\r\n\x1a\n"):
                faults.append(f"icon image {ident} is not a PNG")
        if sizes != ICON_SIZES:
            faults.append(f"icon sizes are {sizes}")
    info = version_strings(resources.get((RT_VERSION, 1), b"\0" * 8))
    expected = {"FileVersion": version, "ProductVersion": version, "ProductName": "Varnik",
                "OriginalFilename": name}
    for key, value in expected.items():
        if info.get(key) != value:
            faults.append(f"version resource {key} is {info.get(key)!r}, not {value!r}")
    if not info.get("FileDescription"):
        faults.append("version resource has no FileDescription")
    manifest = resources.get((RT_MANIFEST, 1), b"").decode("utf-8", "replace")
    if not manifest:
        faults.append("carries no manifest")
    else:
        faults += [f"manifest lacks {need}" for need in MANIFEST_NEEDS if need not in manifest]
        if "activeCodePage" in manifest:
            faults.append("manifest sets the active code page")
    return [f"{path}: {fault}" for fault in faults]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bits", type=int, choices=(32, 64), required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--gui", default="", help="names of window programs, comma-separated")
    parser.add_argument("--console", default="", help="names of console programs")
    parser.add_argument("--alone", default="", help="names of programs that need no DLL of ours")
    parser.add_argument("programs", nargs="+")
    args = parser.parse_args()
    subsystems = {name: "gui" for name in args.gui.split(",") if name}
    subsystems.update({name: "console" for name in args.console.split(",") if name})
    faults = []
    for program in args.programs:
        try:
            faults += check(program, args.bits, args.version, subsystems, args.alone.split(","))
        except (ValueError, struct.error, OSError) as error:
            faults.append(f"{program}: cannot read: {error}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
