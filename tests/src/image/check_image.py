#!/usr/bin/python3
"""Checks a built Windows executable of ours: its header facts, its imports and every byte of
its resources. Usage: check_image.py EXE ICONS_DIR [LINK_MAP]

ICONS_DIR holds the committed icon files; the icon group's images must be exactly those
files. With the linker's map of EXE, the entry point must be the C runtime's console start-up
routine, mainCRTStartup (which calls an ordinary main), not the GUI one. The expected values are written out here on purpose rather than taken from the build,
so a wrong value in the build cannot agree with itself. Every failing fact is reported, not
only the first.
"""

import pathlib
import re
import struct
import sys
import zlib

import pefile

PRODUCT_NAME = "QIRO ops"
COMPANY_NAME = "QIRO ops GmbH"
VERSION_TEXT = "0.1.0"
VERSION_NUMBERS = (0, 1, 0, 0)
LANG_EN_US = 1033

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24
ICON_GROUP_ID = 32512
ICON_SIZES = (16, 24, 32, 48, 64, 256)

MANIFEST = (
    b' <assembly xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0">'
    b'  <dependency>  <dependentAssembly>  <assemblyIdentity'
    b'  type="win32"  name="Microsoft.Windows.Common-Controls"  version="6.0.0.0"'
    b'  processorArchitecture="*"  publicKeyToken="6595b64144ccf1df"  language="*"  />'
    b'  </dependentAssembly>  </dependency>  </assembly> ')

# DLLs that every Windows installation carries. A static build of ours needs nothing else;
# a MinGW runtime DLL (libstdc++-6, libgcc_s_seh-1, libwinpthread-1) would mean the program
# does not start on a machine without MinGW.
SYSTEM_DLLS = {
    "advapi32.dll", "bcrypt.dll", "comctl32.dll", "comdlg32.dll", "crypt32.dll",
    "dbghelp.dll", "dwmapi.dll", "gdi32.dll", "imm32.dll", "iphlpapi.dll", "kernel32.dll",
    "msvcrt.dll", "ntdll.dll", "ole32.dll", "oleaut32.dll", "secur32.dll", "shcore.dll",
    "shell32.dll", "shlwapi.dll", "ucrtbase.dll", "user32.dll", "userenv.dll", "uxtheme.dll",
    "version.dll", "winmm.dll", "ws2_32.dll",
}

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"

failures: list[str] = []


def check(condition: bool, message: str) -> bool:
    if not condition:
        failures.append(message)
    return condition


def expect_equal(actual, expected, what: str) -> bool:
    return check(actual == expected, f"{what}: {actual!r}, expected {expected!r}")


# --- header -------------------------------------------------------------------------------

def check_header(pe: pefile.PE) -> None:
    fh, oh = pe.FILE_HEADER, pe.OPTIONAL_HEADER
    expect_equal(hex(fh.Machine), hex(0x8664), "Machine (x86-64)")
    # IMAGE_FILE_EXECUTABLE_IMAGE | IMAGE_FILE_LARGE_ADDRESS_AWARE and nothing else.
    expect_equal(hex(fh.Characteristics), hex(0x0022), "Characteristics")
    expect_equal(hex(oh.Magic), hex(0x20B), "optional header magic (PE32+)")
    expect_equal(oh.Subsystem, 2, "Subsystem (Windows GUI)")
    expect_equal((oh.MajorOperatingSystemVersion, oh.MinorOperatingSystemVersion), (6, 0),
                 "operating-system version")
    expect_equal((oh.MajorSubsystemVersion, oh.MinorSubsystemVersion), (6, 0),
                 "subsystem version")
    expect_equal((oh.MajorImageVersion, oh.MinorImageVersion), (0, 0), "image version")
    # HIGH_ENTROPY_VA | DYNAMIC_BASE | NX_COMPAT | TERMINAL_SERVER_AWARE
    expect_equal(hex(oh.DllCharacteristics), hex(0x8160), "DllCharacteristics")
    expect_equal((oh.SizeOfStackReserve, oh.SizeOfStackCommit), (0x100000, 0x1000),
                 "stack reserve/commit")
    expect_equal((oh.SizeOfHeapReserve, oh.SizeOfHeapCommit), (0x100000, 0x1000),
                 "heap reserve/commit")
    expect_equal(oh.CheckSum, 0, "CheckSum")
    directories = oh.DATA_DIRECTORY
    reloc = directories[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_BASERELOC"]]
    check(reloc.Size > 0 and bool(getattr(pe, "DIRECTORY_ENTRY_BASERELOC", None)),
          "dynamic base without base relocations")
    security = directories[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_SECURITY"]]
    expect_equal((security.VirtualAddress, security.Size), (0, 0),
                 "certificate table (no code signature)")
    entry = oh.AddressOfEntryPoint
    in_code = any(s.VirtualAddress <= entry < s.VirtualAddress + s.Misc_VirtualSize
                  and s.Characteristics & 0x20000000 for s in pe.sections)
    check(in_code, f"entry point {entry:#x} is not in an executable section")


def check_entry_symbol(pe: pefile.PE, link_map: pathlib.Path) -> None:
    symbols = {}
    for line in link_map.read_text(errors="replace").splitlines():
        found = re.fullmatch(r"\s+0x([0-9a-fA-F]+)\s+(\w+)", line)
        if found:
            symbols.setdefault(found.group(2), int(found.group(1), 16))
    entry = pe.OPTIONAL_HEADER.ImageBase + pe.OPTIONAL_HEADER.AddressOfEntryPoint
    if not check("mainCRTStartup" in symbols, f"{link_map} names no mainCRTStartup"):
        return
    named = [name for name, address in symbols.items() if address == entry]
    check(symbols["mainCRTStartup"] == entry,
          f"entry point {entry:#x} is {named or 'no symbol'}, not mainCRTStartup")


def check_imports(pe: pefile.PE) -> None:
    names = [entry.dll.decode("ascii", "replace").lower()
             for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", [])]
    names += [entry.dll.decode("ascii", "replace").lower()
              for entry in getattr(pe, "DIRECTORY_ENTRY_DELAY_IMPORT", [])]
    check("kernel32.dll" in names, f"imports without kernel32.dll: {names}")
    for name in names:
        check(name in SYSTEM_DLLS or name.startswith("api-ms-win-"),
              f"imports {name}, which is not a Windows system DLL")


# --- resources ----------------------------------------------------------------------------

def resource_table(pe: pefile.PE) -> dict[int, dict[int, bytes]]:
    """type -> id -> data, after checking that every entry has an integer name and is in
    exactly one language, English (United States)."""
    table: dict[int, dict[int, bytes]] = {}
    root = getattr(pe, "DIRECTORY_ENTRY_RESOURCE", None)
    if not check(root is not None, "no resource table"):
        return table
    for type_entry in root.entries:
        if not check(type_entry.name is None, f"resource type named {type_entry.name}"):
            continue
        ids = table.setdefault(type_entry.id, {})
        for id_entry in type_entry.directory.entries:
            label = f"resource {type_entry.id}/{id_entry.name or id_entry.id}"
            if not check(id_entry.name is None, f"{label} has a name instead of a number"):
                continue
            languages = id_entry.directory.entries
            check(len(languages) == 1, f"{label} is in {len(languages)} languages")
            for language in languages:
                lang_id = language.id
                expect_equal(lang_id, LANG_EN_US, f"{label} language")
                data = language.data.struct
                ids[id_entry.id] = pe.get_data(data.OffsetToData, data.Size)
    return table


def png_chunks(png: bytes, label: str) -> list[tuple[bytes, bytes]] | None:
    if not check(png.startswith(PNG_SIGNATURE), f"{label} is not a PNG file"):
        return None
    chunks, at = [], len(PNG_SIGNATURE)
    while at < len(png):
        if not check(at + 12 <= len(png), f"{label}: chunk header past the end at {at}"):
            return None
        length, kind = struct.unpack_from(">I4s", png, at)
        body = png[at + 8:at + 8 + length]
        crc_at = at + 8 + length
        if not check(crc_at + 4 <= len(png), f"{label}: chunk {kind!r} runs past the end"):
            return None
        (crc,) = struct.unpack_from(">I", png, crc_at)
        check(crc == zlib.crc32(kind + body), f"{label}: bad CRC of chunk {kind!r}")
        chunks.append((kind, body))
        at = crc_at + 4
    return chunks


def check_icon_png(png: bytes, size: int, label: str) -> None:
    chunks = png_chunks(png, label)
    if chunks is None:
        return
    kinds = [kind for kind, _ in chunks]
    expect_equal(kinds, [b"IHDR", b"IDAT", b"IEND"], f"{label} chunks")
    if not kinds or kinds[0] != b"IHDR" or len(chunks[0][1]) != 13:
        check(False, f"{label}: no valid IHDR")
        return
    width, height, depth, colour, compression, filtering, interlace = struct.unpack(
        ">IIBBBBB", chunks[0][1])
    expect_equal((width, height), (size, size), f"{label} size")
    expect_equal((depth, colour), (8, 6), f"{label} bit depth and colour type (8-bit RGBA)")
    expect_equal((compression, filtering, interlace), (0, 0, 0),
                 f"{label} compression, filter method, interlace")
    pixels = b"".join(body for kind, body in chunks if kind == b"IDAT")
    try:
        raw = zlib.decompress(pixels)
        expect_equal(len(raw), size * (size * 4 + 1), f"{label} pixel data length")
    except zlib.error as error:
        check(False, f"{label}: image data does not inflate: {error}")


def check_icons(table: dict[int, dict[int, bytes]], icons_dir: pathlib.Path) -> None:
    icons = table.get(RT_ICON, {})
    expect_equal(sorted(icons), [1, 2, 3, 4, 5, 6], "RT_ICON identifiers")
    for icon_id, size in enumerate(ICON_SIZES, start=1):
        png = icons.get(icon_id)
        if png is None:
            continue
        label = f"RT_ICON {icon_id} ({size} px)"
        check_icon_png(png, size, label)
        committed = icons_dir / f"{size}x{size}.png"
        check(committed.is_file() and committed.read_bytes() == png,
              f"{label} differs from {committed}")

    groups = table.get(RT_GROUP_ICON, {})
    expect_equal(sorted(groups), [ICON_GROUP_ID], "RT_GROUP_ICON identifiers")
    group = groups.get(ICON_GROUP_ID)
    if group is None:
        return
    expected = struct.pack("<HHH", 0, 1, len(ICON_SIZES))
    for icon_id, size in enumerate(ICON_SIZES, start=1):
        side = 0 if size == 256 else size
        length = len(icons.get(icon_id, b""))
        expected += struct.pack("<BBBBHHIH", side, side, 0, 0, 1, 32, length, icon_id)
    if not expect_equal(len(group), len(expected), "icon group length"):
        return
    if group != expected:
        header = struct.unpack_from("<HHH", group, 0)
        expect_equal(header, (0, 1, len(ICON_SIZES)), "icon group header")
        for i in range(len(ICON_SIZES)):
            expect_equal(struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i),
                         struct.unpack_from("<BBBBHHIH", expected, 6 + 14 * i),
                         f"icon group entry {i + 1}")


def parse_version_node(data: bytes, at: int, end: int, label: str):
    """One node of the version resource: (length, value length, type, key, value, children).
    Keys and values are 32-bit aligned from the start of the resource."""
    if not check(at + 6 <= end, f"{label}: node header past its parent's end"):
        return None
    length, value_length, kind = struct.unpack_from("<HHH", data, at)
    node_end = at + length
    if not check(6 < length and node_end <= end, f"{label}: node length {length} does not fit"):
        return None
    key_end = at + 6
    while key_end + 1 < node_end and data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[at + 6:key_end].decode("utf-16-le", "replace")
    value_at = (key_end + 2 + 3) & ~3
    value_size = value_length * 2 if kind == 1 else value_length
    value = data[value_at:value_at + value_size]
    check(value_at + value_size <= node_end, f"{label} {key!r}: value past the node's end")
    check(all(b == 0 for b in data[key_end + 2:value_at]), f"{label} {key!r}: padding not zero")
    children, child_at = [], (value_at + value_size + 3) & ~3
    check(all(b == 0 for b in data[value_at + value_size:min(child_at, node_end)]),
          f"{label} {key!r}: padding not zero")
    while child_at < node_end:
        child = parse_version_node(data, child_at, node_end, f"{label}/{key}")
        if child is None:
            break
        children.append(child)
        child_at = (child_at + child["length"] + 3) & ~3
    return {"length": length, "value_length": value_length, "type": kind, "key": key,
            "value": value, "children": children}


def check_version(table: dict[int, dict[int, bytes]]) -> None:
    versions = table.get(RT_VERSION, {})
    expect_equal(sorted(versions), [1], "RT_VERSION identifiers")
    data = versions.get(1)
    if data is None:
        return
    root = parse_version_node(data, 0, len(data), "version")
    if root is None:
        return
    expect_equal(root["key"], "VS_VERSION_INFO", "version root key")
    expect_equal(root["length"], len(data), "version root length (whole resource)")
    expect_equal((root["type"], root["value_length"]), (0, 52), "fixed part type and size")
    if len(root["value"]) == 52:
        major, minor, patch, build = VERSION_NUMBERS
        ms, ls = (major << 16) | minor, (patch << 16) | build
        expected_fixed = (0xFEEF04BD, 0x00010000, ms, ls, ms, ls, 0x3F, 0, 0x00040004, 1, 0, 0, 0)
        names = ("dwSignature", "dwStrucVersion", "dwFileVersionMS", "dwFileVersionLS",
                 "dwProductVersionMS", "dwProductVersionLS", "dwFileFlagsMask", "dwFileFlags",
                 "dwFileOS", "dwFileType", "dwFileSubtype", "dwFileDateMS", "dwFileDateLS")
        for name, actual, expected in zip(names, struct.unpack("<13I", root["value"]),
                                          expected_fixed):
            expect_equal(hex(actual), hex(expected), f"VS_FIXEDFILEINFO.{name}")

    blocks = [child["key"] for child in root["children"]]
    expect_equal(blocks, ["StringFileInfo", "VarFileInfo"], "version blocks")
    by_key = {child["key"]: child for child in root["children"]}

    string_info = by_key.get("StringFileInfo")
    if string_info:
        expect_equal(string_info["value_length"], 0, "StringFileInfo value length")
        tables = string_info["children"]
        expect_equal([t["key"] for t in tables], ["000004b0"], "string tables")
        if tables:
            expect_equal(tables[0]["value_length"], 0, "string table value length")
            expected_strings = [("CompanyName", COMPANY_NAME), ("FileDescription", PRODUCT_NAME),
                                ("FileVersion", VERSION_TEXT), ("ProductName", PRODUCT_NAME),
                                ("ProductVersion", VERSION_TEXT)]
            actual_strings = []
            for string in tables[0]["children"]:
                raw = string["value"]
                check(string["type"] == 1, f"string {string['key']!r} is not of text type")
                check(raw.endswith(b"\0\0") and len(raw) % 2 == 0,
                      f"string {string['key']!r} is not NUL-terminated UTF-16: {raw!r}")
                actual_strings.append((string["key"],
                                       raw[:-2].decode("utf-16-le", "replace")))
                check(string["children"] == [], f"string {string['key']!r} has children")
            expect_equal(actual_strings, expected_strings, "version strings")

    var_info = by_key.get("VarFileInfo")
    if var_info:
        variables = var_info["children"]
        expect_equal([(v["key"], v["type"], v["value"]) for v in variables],
                     [("Translation", 0, struct.pack("<HH", 0x0000, 0x04B0))],
                     "VarFileInfo values")


def check_manifest(table: dict[int, dict[int, bytes]]) -> None:
    manifests = table.get(RT_MANIFEST, {})
    expect_equal(sorted(manifests), [1], "RT_MANIFEST identifiers")
    manifest = manifests.get(1)
    if manifest is not None:
        expect_equal(len(manifest), 334, "manifest length")
        expect_equal(manifest, MANIFEST, "manifest bytes")


def main(argv: list[str]) -> int:
    if len(argv) not in (3, 4):
        print(__doc__, file=sys.stderr)
        return 2
    exe, icons_dir = pathlib.Path(argv[1]), pathlib.Path(argv[2])
    pe = pefile.PE(str(exe))
    check_header(pe)
    if len(argv) == 4:
        check_entry_symbol(pe, pathlib.Path(argv[3]))
    check_imports(pe)
    table = resource_table(pe)
    expect_equal(sorted(table), [RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST],
                 "resource types")
    check_icons(table, icons_dir)
    check_version(table)
    check_manifest(table)
    for failure in failures:
        print(f"{exe.name}: {failure}")
    if failures:
        return 1
    print(f"{exe.name}: every header fact, import and resource as expected")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
