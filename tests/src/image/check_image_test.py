#!/usr/bin/python3
"""The image check must catch each kind of fault it exists for: a copy of a good image with
one fact broken must fail with a message naming that fact, and the unchanged copy must pass.
Usage: check_image_test.py GOOD_EXE ICONS_DIR LINK_MAP"""

import pathlib
import struct
import subprocess
import sys
import tempfile
import unittest

import pefile

HERE = pathlib.Path(__file__).resolve().parent
GOOD = pathlib.Path()
ICONS = pathlib.Path()
LINK_MAP = pathlib.Path()


def gui_startup_rva(image: bytes) -> int:
    """Where the GUI start-up routine lies, from the link map."""
    base = pefile.PE(data=bytes(image)).OPTIONAL_HEADER.ImageBase
    for line in LINK_MAP.read_text().splitlines():
        words = line.split()
        if len(words) == 2 and words[1] == "WinMainCRTStartup":
            return int(words[0], 16) - base
    raise AssertionError("no WinMainCRTStartup in the link map")


def replace_last(image: bytearray, old: bytes, new: bytes) -> None:
    """Replaces the last occurrence: the resources come after code and data, which may hold
    the same text (the probe names the version keys itself)."""
    at = image.rfind(old)
    assert at >= 0 and len(old) == len(new), f"{old!r} not found"
    image[at:at + len(old)] = new


def offsets(image: bytes) -> dict[str, int]:
    pe = pefile.PE(data=bytes(image))
    optional = pe.OPTIONAL_HEADER.get_file_offset()
    found = {"file_header": pe.FILE_HEADER.get_file_offset(), "optional": optional}
    for type_entry in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if type_entry.id == 24:
            language = type_entry.directory.entries[0].directory.entries[0]
            found["manifest_language"] = language.struct.get_file_offset()
    found["gui_startup"] = gui_startup_rva(image)
    return found


def put(image: bytearray, at: int, fmt: str, value: int) -> None:
    struct.pack_into(fmt, image, at, value)


def utf16(text: str) -> bytes:
    return text.encode("utf-16-le")


MUTATIONS = [
    ("Characteristics", lambda m, o: put(m, o["file_header"] + 18, "<H", 0x0226)),
    ("CheckSum", lambda m, o: put(m, o["optional"] + 64, "<I", 0x5A5A)),
    ("not mainCRTStartup", lambda m, o: put(m, o["optional"] + 16, "<I", o["gui_startup"])),
    ("Subsystem", lambda m, o: put(m, o["optional"] + 68, "<H", 3)),
    ("DllCharacteristics", lambda m, o: put(m, o["optional"] + 70, "<H", 0x8060)),
    ("operating-system version", lambda m, o: put(m, o["optional"] + 40, "<H", 5)),
    ("image version", lambda m, o: put(m, o["optional"] + 44, "<H", 1)),
    ("stack reserve/commit", lambda m, o: put(m, o["optional"] + 72, "<Q", 0x200000)),
    ("heap reserve/commit", lambda m, o: put(m, o["optional"] + 96, "<Q", 0x2000)),
    ("manifest bytes", lambda m, o: replace_last(m, b"asm.v1", b"asm.v3")),
    ("resource 24/1 language", lambda m, o: put(m, o["manifest_language"], "<I", 1031)),
    ("version strings", lambda m, o: replace_last(m, utf16("QIRO ops GmbH"), utf16("QIRO ops GmbX"))),
    ("version strings", lambda m, o: replace_last(m, utf16("ProductVersion"), utf16("ProductVersioN"))),
    ("dwFileVersionMS", lambda m, o: replace_last(
        m, struct.pack("<II", 0xFEEF04BD, 0x00010000) + struct.pack("<I", 1),
        struct.pack("<II", 0xFEEF04BD, 0x00010000) + struct.pack("<I", 2))),
    ("VarFileInfo values", lambda m, o: replace_last(m, utf16("Translation") + b"\0\0" + b"\0\0"
                                                     + b"\0\0\xb0\x04",
                                                     utf16("Translation") + b"\0\0" + b"\0\0"
                                                     + b"\x09\x04\xb0\x04")),
    ("bad CRC of chunk", lambda m, o: replace_last(m, b"IDAT\x78\xda", b"IDAT\x78\xdb")),
    ("icon group entry 1", lambda m, o: replace_last(
        m, bytes([0, 0, 1, 0, 6, 0, 16, 16, 0, 0, 1, 0, 32, 0]),
        bytes([0, 0, 1, 0, 6, 0, 16, 16, 0, 0, 1, 0, 24, 0]))),
    ("not a Windows system DLL", lambda m, o: replace_last(m, b"VERSION.dll", b"VERSIQN.dll")),
]


class CheckImageTest(unittest.TestCase):
    def check(self, image: bytes) -> subprocess.CompletedProcess:
        work = pathlib.Path(self.enterContext(tempfile.TemporaryDirectory()))
        exe = work / "image.exe"
        exe.write_bytes(image)
        return subprocess.run([sys.executable, str(HERE / "check_image.py"), str(exe),
                               str(ICONS), str(LINK_MAP)], capture_output=True, text=True,
                              timeout=120)

    def test_good_image_passes(self):
        done = self.check(GOOD.read_bytes())
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)

    def test_each_fault_is_reported(self):
        good = GOOD.read_bytes()
        where = offsets(good)
        for fact, mutate in MUTATIONS:
            with self.subTest(fact):
                image = bytearray(good)
                mutate(image, where)
                self.assertNotEqual(bytes(image), good)
                done = self.check(bytes(image))
                self.assertEqual(done.returncode, 1, done.stdout + done.stderr)
                self.assertIn(fact, done.stdout)

    def test_stale_committed_icon_is_reported(self):
        work = pathlib.Path(self.enterContext(tempfile.TemporaryDirectory()))
        for png in ICONS.glob("*.png"):
            (work / png.name).write_bytes(png.read_bytes())
        (work / "48x48.png").write_bytes((ICONS / "64x64.png").read_bytes())
        exe = work / "image.exe"
        exe.write_bytes(GOOD.read_bytes())
        done = subprocess.run([sys.executable, str(HERE / "check_image.py"), str(exe),
                               str(work)], capture_output=True, text=True, timeout=120)
        self.assertEqual(done.returncode, 1)
        self.assertIn("RT_ICON 4 (48 px) differs", done.stdout)


if __name__ == "__main__":
    GOOD = pathlib.Path(sys.argv.pop(1))
    ICONS = pathlib.Path(sys.argv.pop(1))
    LINK_MAP = pathlib.Path(sys.argv.pop(1))
    unittest.main()
