"""The client under Wine: its failure texts, the runtime check and its dialog, and the window
with a stand-in engine (a test build that records what the backend asked of the engine)."""

import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import struct
import unittest
import zlib

import wine_harness as wh
from url_opener import Opener
from wine_clone import cloned_prefix

CLIENT = pathlib.Path(sys.argv.pop(1)).absolute()
STAND_IN = pathlib.Path(sys.argv.pop(1)).absolute()
PROBE = pathlib.Path(sys.argv.pop(1)).absolute()
PREFIX = wh.prefix_from_env()
ICONS = pathlib.Path(__file__).resolve().parents[2] / "icons"

VARIABLE = "QIRO_OPS_APP_URL"
LOADER_VARIABLES = ["WEBVIEW2_BROWSER_EXECUTABLE_FOLDER", "WEBVIEW2_USER_DATA_FOLDER",
                    "WEBVIEW2_RELEASE_CHANNELS", "WEBVIEW2_CHANNEL_SEARCH_KIND",
                    "WEBVIEW2_RELEASE_CHANNEL_PREFERENCE",
                    "WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS"]
SETUP = "Failed to setup app: error encountered during setup hook: "
RUNTIME_MISSING = SETUP + ("runtime error: Could not find the webview runtime, make sure it is "
                           "installed\n")
DOWNLOAD_PAGE = "https://developer.microsoft.com/en-us/microsoft-edge/webview2/"
ARGUMENTS = ("--disable-features=msWebOOUI,msPdfOOUI,msSmartScreenProtection "
             "--autoplay-policy=no-user-gesture-required")
DATA_FOLDER = "C:\\users\\root\\AppData\\Local\\de.qiro.ops"


def without(names, env):
    return [name for name in names if name not in env]


def find_window(display, name):
    found = wh.xdotool(display, "search", "--sync", "--name", name)
    assert found.returncode == 0, f"no window named {name}: {found.stderr}"
    return found.stdout.split()[0]


def link_position(display, window):
    """Where the dialog shows its link, found by the link's blue text in a capture of the
    window; None until the dialog has drawn it."""
    geometry = wh.xdotool(display, "getwindowgeometry", "--shell", window).stdout
    size = dict(line.split("=") for line in geometry.split() if "=" in line)
    width, height = int(size["WIDTH"]), int(size["HEIGHT"])
    capture = subprocess.run(["import", "-window", window, "-depth", "8", "rgb:-"],
                             env=dict(os.environ, DISPLAY=display), capture_output=True,
                             timeout=60, check=False).stdout
    if len(capture) != width * height * 3:
        return None
    blue = [(i // 3 % width, i // 3 // width) for i in range(0, len(capture), 3)
            if capture[i + 2] > 150 and capture[i] < 90 and capture[i + 2] - capture[i] > 100]
    if len(blue) < 20:
        return None
    return blue[len(blue) // 2]


class Addresses(unittest.TestCase):
    """Each address that does not parse ends the start with its text and 101, before any
    window or engine is involved."""

    def test_bad_addresses(self):
        cases = [
            ("", "relative URL without a base"),
            ("ops.example.com", "relative URL without a base"),
            ("https://", "empty host"),
            ("https://ops.example.com:65536/", "invalid port number"),
            ("https://ops.example.com:port/", "invalid port number"),
            ("https://1.2.3.256/", "invalid IPv4 address"),
            ("https://[1:2]/", "invalid IPv6 address"),
            ("https://ops exa.com/", "invalid domain character"),
        ]
        for value, description in cases:
            with self.subTest(value=value):
                result = wh.run(PREFIX, CLIENT, env={VARIABLE: value}, unset=LOADER_VARIABLES)
                self.assertEqual(result.returncode, 101, result.stderr_text())
                self.assertEqual(result.stderr_text(), SETUP + description + "\n")


def png_rgba(path):
    """The pixels of an 8-bit RGBA, non-interlaced PNG (the only kind the icon group holds)."""
    data = path.read_bytes()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    at, idat, width, height = 8, b"", 0, 0
    while at < len(data):
        length = struct.unpack(">I", data[at:at + 4])[0]
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert (depth, colour, interlace) == (8, 6, 0)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw, stride, rows, previous = zlib.decompress(idat), width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - 4] if x >= 4 else 0
            b = previous[x]
            c = previous[x - 4] if x >= 4 else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, b"".join(rows)


class WindowIcon(unittest.TestCase):
    def test_the_clients_icon_group_at_the_system_metric_pixel_for_pixel(self):
        # SM_CXICON is 32 under Wine, so the loader takes the group's 32-pixel image as it is.
        result = wh.run(PREFIX, PROBE, ["icon", "Z:" + str(CLIENT).replace("/", "\\")])
        lines = result.stdout_text().splitlines()
        self.assertEqual(lines[:2], ["metric 32 32", "size 32 32"], lines)
        width, height, pixels = png_rgba(ICONS / "32x32.png")
        self.assertEqual((width, height), (32, 32))
        self.assertEqual(lines[2], "rgba " + pixels.hex())


class RuntimeMissing(unittest.TestCase):
    """No runtime in the prefix: the data folder is made, the dialog shows, its link reaches
    the browser's stand-in and leaves it open, OK ends the start with the runtime text and 101."""

    def test_dialog_link_failure_text_and_data_folder(self):
        opener = Opener()
        try:
            with wh.Xvfb() as display, cloned_prefix([str(PROBE), "dpi"], display,
                                                     opener.prepare()) as prefix:
                data_folder = wh.local_app_data(prefix) / "de.qiro.ops"
                self.assertFalse(data_folder.exists())
                env = {VARIABLE: "https://ops.example.com/"}
                client = wh.start(prefix, CLIENT, env=env, display=display,
                                  unset=LOADER_VARIABLES)
                dialog = find_window(display, "^Error$")
                # The folder exists before the dialog is answered.
                self.assertTrue(data_folder.is_dir())
                # A click on the link, once the dialog has drawn it.
                self.assertTrue(wh.wait_for(lambda: link_position(display, dialog) is not None))
                x, y = link_position(display, dialog)
                wh.xdotool(display, "mousemove", "--window", dialog, str(x), str(y), "click", "1")
                self.assertEqual(opener.opened(1, timeout=60), ["xdg-open " + DOWNLOAD_PAGE],
                                 "the link did not reach the browser's stand-in")
                self.assertIsNone(client.poll(), "the dialog must stay open after the link")
                # Then its close box.
                wh.close_window(display, dialog)
                out, err = client.communicate(timeout=120)
                self.assertEqual(client.returncode, 101)
                self.assertEqual(err.decode().replace("\r\n", "\n"), RUNTIME_MISSING)
                self.assertEqual(wh.search(display, "--name", "QIRO ops"), [])
                # Kept for the next start; nothing inside it is ours.
                self.assertTrue(data_folder.is_dir())
                self.assertEqual(list(data_folder.iterdir()), [])
        finally:
            opener.close()


class StandInEngine(unittest.TestCase):
    """A runtime is there (a fixed-version folder named by WEBVIEW2_BROWSER_EXECUTABLE_FOLDER,
    whose executable is a copy of the probe): the window opens with the stand-in engine."""

    @classmethod
    def setUpClass(cls):
        cls.runtime = pathlib.Path(tempfile.mkdtemp(prefix="qiro-runtime-"))
        (cls.runtime / "EBWebView" / "x64").mkdir(parents=True)
        shutil.copy(PROBE, cls.runtime / "msedgewebview2.exe")
        (cls.runtime / "EBWebView" / "x64" / "EmbeddedBrowserWebView.dll").write_bytes(b"MZ")
        cls.runtime_windows = "Z:" + str(cls.runtime).replace("/", "\\")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.runtime, ignore_errors=True)

    def start(self, env, args=None, program=None, close_by_user=False, dpi=None):
        """Runs the stand-in build until it ends; returns exit code, stderr and the record.
        The window is closed by the stand-in once it has navigated, or with Alt+F4 as a user
        would; `dpi` sets the system's DPI for the run."""
        record = pathlib.Path(tempfile.mkstemp(prefix="qiro-stand-in-", suffix=".txt")[1])
        try:
            full = {"WEBVIEW2_BROWSER_EXECUTABLE_FOLDER": self.runtime_windows,
                    "QIRO_STAND_IN_RECORD": "Z:" + str(record).replace("/", "\\"), **env}
            if not close_by_user:
                full["QIRO_STAND_IN_CLOSE"] = "1"
            prepare = [["reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t",
                        "REG_DWORD", "/d", str(dpi), "/f"]] if dpi else None
            with wh.Xvfb() as display, \
                    cloned_prefix([str(PROBE), "dpi"], display, prepare) as prefix:
                process = wh.start(prefix, program or STAND_IN, args, env=full, display=display,
                                   unset=without(LOADER_VARIABLES + [VARIABLE], full))
                if close_by_user:
                    window = find_window(display, "^QIRO ops$")
                    wh.press(display, window, "alt+F4")
                out, err = process.communicate(timeout=120)
                result = wh.Result(process.returncode, out, err)
                self.data_folder_made = (wh.local_app_data(prefix) / "de.qiro.ops").is_dir()
            lines = record.read_text().splitlines()
        finally:
            record.unlink()
        got = {}
        for line in lines:
            key, _, value = line.partition(" ")
            got.setdefault(key, []).append(value)
        return result.returncode, result.stderr_text(), got

    def test_window_engine_options_and_close(self):
        code, err, got = self.start({VARIABLE: "http://127.0.0.1:9/app?x=1",
                                     "LC_ALL": "de_DE.UTF-8"}, close_by_user=True)
        self.assertEqual((code, err), (0, ""))
        self.assertEqual(got["runtime_folder"], [self.runtime_windows])
        self.assertEqual(got["user_data_folder"], [DATA_FOLDER])
        self.assertTrue(self.data_folder_made)
        self.assertEqual(got["browser_arguments"], [ARGUMENTS])
        self.assertEqual(got["language"], ["de-DE"])
        self.assertEqual(got["title"], ["QIRO ops"])
        self.assertEqual(got["visible"], ["1"])
        # 96 DPI under Xvfb: logical and physical pixels agree.
        self.assertEqual(got["client"], ["1440 960"])
        self.assertEqual(got["min_client"], ["1024 700"])
        self.assertEqual(got["icon"], ["1"])
        self.assertEqual(got["resize"][-1], "1440 960")
        self.assertEqual(got["local_answer"], ["200 text/html"])
        self.assertEqual(got["page_refusal"], ["Command plugin:shell|open not allowed by ACL"])
        # http is loaded as given: no upgrade, the parser's own form.
        self.assertEqual(got["navigate"], ["http://127.0.0.1:9/app?x=1"])

    def test_sizes_follow_the_dpi_and_a_larger_than_screen_window_is_not_shrunk(self):
        # 144 DPI (150 %) on the 1920 x 1080 screen of Xvfb: 2160 x 1440 does not fit.
        code, err, got = self.start({VARIABLE: "https://ops.example.com/"}, dpi=144)
        self.assertEqual((code, err), (0, ""))
        self.assertEqual(got["client"], ["2160 1440"])
        self.assertEqual(got["min_client"], ["1536 1050"])

    def test_two_starts_give_two_processes_with_a_window_each(self):
        record = pathlib.Path(tempfile.mkstemp(prefix="qiro-stand-in-", suffix=".txt")[1])
        env = {"WEBVIEW2_BROWSER_EXECUTABLE_FOLDER": self.runtime_windows,
               "QIRO_STAND_IN_RECORD": "Z:" + str(record).replace("/", "\\"),
               VARIABLE: "https://ops.example.com/"}
        try:
            with wh.Xvfb() as display, cloned_prefix([str(PROBE), "dpi"], display) as prefix:
                first = wh.start(prefix, STAND_IN, env=env, display=display,
                                 unset=without(LOADER_VARIABLES, env))
                find_window(display, "^QIRO ops$")
                second = wh.start(prefix, STAND_IN, env=env, display=display,
                                  unset=without(LOADER_VARIABLES, env))
                self.assertTrue(wh.wait_for(lambda: len(wh.xdotool(
                    display, "search", "--name", "^QIRO ops$").stdout.split()) == 2))
                self.assertIsNone(first.poll())
                self.assertIsNone(second.poll())
                # Closing one window ends one process; the other keeps its window.
                running = [first, second]
                for left in (1, 0):
                    window = wh.xdotool(display, "search", "--name", "^QIRO ops$").stdout.split()[0]
                    wh.close_window(display, window)
                    self.assertTrue(wh.wait_for(
                        lambda: sum(p.poll() is None for p in running) == left, timeout=120))
                for process in running:
                    process.communicate(timeout=60)
                    self.assertEqual(process.returncode, 0)
            self.assertEqual(record.read_text().count("navigate https://ops.example.com/"), 2)
        finally:
            record.unlink()

    def test_the_loader_user_data_folder_replaces_ours_and_ours_is_still_made(self):
        code, err, got = self.start({VARIABLE: "https://ops.example.com/",
                                     "WEBVIEW2_USER_DATA_FOLDER": "C:\\elsewhere"})
        self.assertEqual((code, err), (0, ""))
        self.assertEqual(got["user_data_folder"], ["C:\\elsewhere"])
        self.assertTrue(self.data_folder_made)

    def test_an_unpaired_surrogate_behaves_as_absent(self):
        _, _, absent = self.start({})
        self.assertEqual(len(absent["navigate"]), 1)
        default = absent["navigate"][0]
        self.assertTrue(default.startswith("https://"), default)
        # The probe starts the client with a block of its own, whose value for the variable
        # holds a lone high surrogate.
        code, err, got = self.start({}, ["spawn-surrogate", VARIABLE, str(STAND_IN)], PROBE)
        self.assertEqual((code, err), (0, ""))
        self.assertEqual(got["navigate"], [default])
        # And the name is matched without regard to case.
        code, err, got = self.start({"qiro_ops_app_url": "https://case.example/"})
        self.assertEqual((code, err), (0, ""))
        self.assertEqual(got["navigate"], ["https://case.example/"])


if __name__ == "__main__":
    unittest.main(verbosity=2)
