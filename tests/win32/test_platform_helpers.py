"""The Windows backend's platform helpers, each run inside Wine by the probe program."""

import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import uuid

import wine_harness as wh
from wine_clone import cloned_prefix

PROBE = pathlib.Path(sys.argv.pop(1)).absolute()
PREFIX = wh.prefix_from_env()

STABLE = "{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}"
BETA = "{2CD8A007-E189-409D-A2C8-9AF4EF3C72AA}"
DEV = "{0D50BFEC-CD6A-4F9A-964C-C7416E3ACB10}"
CANARY = "{65C35B14-6C1D-4122-AC46-7148CC9D6497}"
FOLDERS = {STABLE: "EdgeWebView", BETA: "Edge Beta", DEV: "Edge Dev", CANARY: "Edge SxS"}
LOADER_VARIABLES = ["WEBVIEW2_BROWSER_EXECUTABLE_FOLDER", "WEBVIEW2_USER_DATA_FOLDER",
                    "WEBVIEW2_RELEASE_CHANNELS", "WEBVIEW2_CHANNEL_SEARCH_KIND",
                    "WEBVIEW2_RELEASE_CHANNEL_PREFERENCE",
                    "WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS"]


def without(names, env):
    """The variables of `names` that the program must not inherit from this process."""
    return [name for name in names if name not in (env or {})]


def probe(*args, env=None, display=None, unset=None, prefix=PREFIX):
    result = wh.run(prefix, PROBE, list(args), env=env, display=display,
                    unset=without((unset or []) + LOADER_VARIABLES, env))
    return result.returncode, result.stdout_text().splitlines()


def facts(lines):
    """'key value' lines as a dict of lists (keys may repeat)."""
    out = {}
    for text in lines:
        key, _, value = text.partition(" ")
        out.setdefault(key, []).append(value)
    return out


class WindowIcon(unittest.TestCase):
    def test_loaded_at_the_system_metric_with_transparency_from_the_mask(self):
        # The probe's icon stores alpha 0 everywhere, left half masked out (see
        # make_probe_icon.py): the mask decides, and blue/red come out in RGBA order.
        code, lines = probe("icon")
        self.assertEqual(code, 0, lines)
        self.assertEqual(len(lines[2]), len("rgba ") + 32 * 32 * 8)
        del lines[2]
        self.assertEqual(lines, [
            "metric 32 32",
            "size 32 32",
            "pixel 0 0 128 0 0 0",
            "pixel 31 0 128 0 248 255",
            "pixel 8 16 128 128 64 0",
            "pixel 24 16 128 128 192 255",
            "pixel 31 31 128 248 248 255",
        ])

    def test_a_module_without_icon_group_32512_is_an_error_not_a_crash(self):
        code, lines = probe("icon", "C:\\windows\\system32\\kernel32.dll")
        self.assertEqual(code, 1)
        self.assertTrue(lines[-1].startswith("error cannot load icon group 32512"), lines)


class Thread(unittest.TestCase):
    def test_reserves_8_mib_and_is_named(self):
        code, lines = probe("thread")
        self.assertEqual(code, 0, lines)
        self.assertEqual(lines, ["reserve 8388608", "name qiro context"])

    def test_a_thread_that_cannot_be_created_reports_the_system_text(self):
        code, lines = probe("thread-impossible")
        self.assertEqual(code, 1)
        self.assertEqual(lines, ["error Not enough memory."])


class DpiAwareness(unittest.TestCase):
    def test_ends_per_monitor_aware_without_a_failure_of_ours(self):
        code, lines = probe("dpi")
        self.assertEqual(code, 0, lines)
        got = facts(lines)
        attempts = got["attempt"]
        # The V2 context first; the V1 context only if V2 was refused; nothing older.
        self.assertEqual(attempts[0].split()[0], "0")
        if attempts[0].split()[1] == "ok":
            self.assertEqual(len(attempts), 1)
        else:
            self.assertEqual([a.split()[0] for a in attempts], ["0", "1"])
        self.assertEqual(got["failed"], ["0"])
        self.assertEqual(got["awareness"], ["2"])  # DPI_AWARENESS_PER_MONITOR_AWARE


class UserLanguages(unittest.TestCase):
    def test_follows_the_user_interface_language(self):
        for lc_all, name in [("de_DE.UTF-8", "de-DE"), ("fr_FR.UTF-8", "fr-FR"),
                             ("en_US.UTF-8", "en-US")]:
            code, lines = probe("language", env={"LC_ALL": lc_all})
            self.assertEqual((code, lines), (0, [f"language {name}"]), lc_all)


class Environment(unittest.TestCase):
    def test_present_absent_empty_and_any_case_of_the_name(self):
        cases = [
            ({"QIRO_OPS_APP_URL": "https://a.example/"}, "QIRO_OPS_APP_URL",
             "present https://a.example/"),
            ({"QIRO_OPS_APP_URL": "https://a.example/"}, "qiro_ops_app_url",
             "present https://a.example/"),
            ({"qiro_Ops_App_Url": "x"}, "QIRO_OPS_APP_URL", "present x"),
            ({"QIRO_OPS_APP_URL": "https://b\u00fccher.example/"}, "QIRO_OPS_APP_URL",
             "present https://b\u00fccher.example/"),
            ({"QIRO_OPS_APP_URL": ""}, "QIRO_OPS_APP_URL", "present "),
            ({}, "QIRO_OPS_APP_URL", "absent"),
        ]
        for env, name, expected in cases:
            code, lines = probe("env", name, env=env, unset=["QIRO_OPS_APP_URL"])
            self.assertEqual((code, lines), (0, [expected]), (env, name))

    def test_an_unpaired_surrogate_is_not_unicode(self):
        code, lines = probe("spawn-surrogate", "QIRO_OPS_APP_URL", str(PROBE), "env",
                            "QIRO_OPS_APP_URL", env={"QIRO_OPS_APP_URL": "https://a.example/"})
        self.assertEqual((code, lines), (0, ["not_unicode"]))


class KnownFolder(unittest.TestCase):
    def test_local_app_data_and_creation_of_missing_parents(self):
        name = "qiro-probe-" + uuid.uuid4().hex
        target = f"C:\\users\\root\\AppData\\Local\\{name}\\a\\b"
        code, lines = probe("folder", target)
        self.assertEqual(code, 0, lines)
        self.assertEqual(lines, ["local C:\\users\\root\\AppData\\Local", f"created {target}"])
        on_disk = wh.local_app_data(PREFIX) / name
        try:
            self.assertTrue((on_disk / "a" / "b").is_dir())
            # An existing folder is success.
            self.assertEqual(probe("folder", target)[0], 0)
            # A file in the way is an error with the system's text.
            (on_disk / "file").write_text("x")
            code, lines = probe("folder", f"C:\\users\\root\\AppData\\Local\\{name}\\file\\c")
            self.assertEqual(code, 1)
            self.assertTrue(lines[-1].startswith("error "), lines)
            self.assertGreater(len(lines[-1]), len("error "))
        finally:
            shutil.rmtree(on_disk, ignore_errors=True)


class RuntimeMissingDialog(unittest.TestCase):
    def test_shown_with_its_title_and_return_closes_it(self):
        with wh.Xvfb() as display, cloned_prefix([str(PROBE), "dpi"], display) as prefix:
            process = wh.start(prefix, PROBE, ["dialog"], display=display,
                               unset=LOADER_VARIABLES)
            xenv = dict(os.environ, DISPLAY=display)
            window = subprocess.run(
                ["xdotool", "search", "--sync", "--name", "^Error$"], env=xenv,
                capture_output=True, text=True, timeout=60, check=True).stdout.split()[0]
            # OK has the focus. A key that arrives before Wine has made the dialog active is
            # dropped, so Return is repeated until the dialog is gone.
            deadline = time.monotonic() + 60
            while process.poll() is None and time.monotonic() < deadline:
                subprocess.run(["xdotool", "windowfocus", "--sync", window], env=xenv,
                               capture_output=True, timeout=30, check=False)
                subprocess.run(["xdotool", "key", "Return"], env=xenv, timeout=30, check=False)
                try:
                    process.wait(timeout=2)
                except subprocess.TimeoutExpired:
                    pass
            out, err = process.communicate(timeout=60)
            self.assertEqual(process.returncode, 0, err)
            self.assertEqual(out.decode().splitlines(), ["shown 1"])


def import_registry(prefix, lines):
    """Applies registry changes in regedit's file format with one Wine start."""
    if not lines:
        return
    with tempfile.NamedTemporaryFile("w", suffix=".reg", delete=False, encoding="utf-16") as f:
        f.write("Windows Registry Editor Version 5.00\r\n\r\n" + "\r\n".join(lines) + "\r\n")
        path = f.name
    # Output goes to a file: a pipe would be held open by the prefix's service processes.
    log = pathlib.Path(path + ".log")
    try:
        with open(log, "wb") as output:
            done = subprocess.run(["wine", "regedit", "/S", "Z:" + path.replace("/", "\\")],
                                  env=wh._wine_env(prefix), stdin=subprocess.DEVNULL,
                                  stdout=output, stderr=output, timeout=120, check=False)
        assert done.returncode == 0, f"regedit ended with {done.returncode}: {log.read_text()}"
    finally:
        os.unlink(path)
        log.unlink(missing_ok=True)


def reg_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


class FakeRuntimes:
    """Registry values and runtime folders in the prefix, all removed again afterwards."""

    def __init__(self, prefix):
        self.prefix = prefix
        self.lines = []
        self.keys = []
        self.folders = []

    def install(self, guid, version, scope="machine", files=True):
        if scope == "machine":
            key = f"HKEY_LOCAL_MACHINE\\Software\\Wow6432Node\\Microsoft\\EdgeUpdate\\Clients\\{guid}"
            root = wh.drive_c(self.prefix) / "Program Files (x86)"
        else:
            key = f"HKEY_CURRENT_USER\\Software\\Microsoft\\EdgeUpdate\\Clients\\{guid}"
            root = wh.local_app_data(self.prefix)
        self.lines += [f"[{key}]", f'"pv"={reg_string(version)}', ""]
        self.keys.append(key)
        folder = root / "Microsoft" / FOLDERS[guid]
        self.folders.append(folder)
        if files:
            version_folder = folder / "Application" / version
            (version_folder / "EBWebView" / "x64").mkdir(parents=True, exist_ok=True)
            (version_folder / "msedgewebview2.exe").write_bytes(b"MZ")
            (version_folder / "EBWebView" / "x64" / "EmbeddedBrowserWebView.dll").write_bytes(
                b"MZ")

    def policy(self, hive, name, value, kind="REG_SZ", value_name=None):
        """A policy value named after the probe's executable, unless `value_name` is given."""
        root = {"HKLM": "HKEY_LOCAL_MACHINE", "HKCU": "HKEY_CURRENT_USER"}[hive]
        key = f"{root}\\Software\\Policies\\Microsoft\\Edge\\WebView2\\{name}"
        data = reg_string(value) if kind == "REG_SZ" else f"dword:{int(value):08x}"
        self.lines += [f"[{key}]", f"{reg_string(value_name or PROBE.name)}={data}", ""]
        if key not in self.keys:
            self.keys.append(key)

    def apply(self, earlier_keys):
        """Removes the keys of the case before (in the same Wine start) and adds this one's."""
        import_registry(self.prefix, [f"[-{key}]" for key in earlier_keys] + self.lines)

    def remove_folders(self):
        for folder in self.folders:
            shutil.rmtree(folder, ignore_errors=True)


class RuntimeLoader(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.clone = cloned_prefix([str(PROBE), "dpi"])
        cls.prefix = cls.clone.__enter__()

        cls.earlier_keys = []

    @classmethod
    def tearDownClass(cls):
        cls.clone.__exit__(None, None, None)

    def run_case(self, setup, env=None, app_id=None):
        fakes = FakeRuntimes(self.prefix)
        try:
            setup(fakes)
            fakes.apply(type(self).earlier_keys)
            type(self).earlier_keys = fakes.keys
            code, lines = probe("runtime", *([app_id] if app_id else []), env=env,
                                prefix=self.prefix)
        finally:
            fakes.remove_folders()
        return code, facts(lines)

    def test_installed_channels_settings_and_policies(self):
        machine = "C:\\Program Files (x86)\\Microsoft\\"
        user = "C:\\users\\root\\AppData\\Local\\Microsoft\\"
        cases = [
            ("nothing installed", lambda f: None, {}, None),
            ("the stable runtime for the machine",
             lambda f: f.install(STABLE, "120.0.2210.91"), {},
             ("120.0.2210.91", machine + "EdgeWebView\\Application\\120.0.2210.91")),
            ("recorded, but its files are missing",
             lambda f: f.install(STABLE, "120.0.2210.91", files=False), {}, None),
            ("version 0.0.0.0 is not installed",
             lambda f: f.install(STABLE, "0.0.0.0"), {}, None),
            ("the machine's installation before the user's",
             lambda f: (f.install(STABLE, "119.0.2151.58", scope="user"),
                        f.install(STABLE, "120.0.2210.91")), {},
             ("120.0.2210.91", machine + "EdgeWebView\\Application\\120.0.2210.91")),
            ("the user's installation when the machine's files are missing",
             lambda f: (f.install(STABLE, "119.0.2151.58", scope="user"),
                        f.install(STABLE, "120.0.2210.91", files=False)), {},
             ("119.0.2151.58", user + "EdgeWebView\\Application\\119.0.2151.58")),
            ("the most stable channel first",
             lambda f: (f.install(BETA, "121.0.2277.4", scope="user"),
                        f.install(STABLE, "120.0.2210.91")), {},
             ("120.0.2210.91", machine + "EdgeWebView\\Application\\120.0.2210.91")),
            ("a preview channel when no runtime is there",
             lambda f: f.install(CANARY, "123.0.2400.1", scope="user"), {},
             ("123.0.2400.1 canary", user + "Edge SxS\\Application\\123.0.2400.1")),
            ("search kind 1 reverses the order",
             lambda f: (f.install(BETA, "121.0.2277.4"), f.install(STABLE, "120.0.2210.91")),
             {"WEBVIEW2_CHANNEL_SEARCH_KIND": "1"},
             ("121.0.2277.4 beta", machine + "Edge Beta\\Application\\121.0.2277.4")),
            ("release channels limit the search",
             lambda f: (f.install(DEV, "122.0.2328.0"), f.install(STABLE, "120.0.2210.91")),
             {"WEBVIEW2_RELEASE_CHANNELS": "2"},
             ("122.0.2328.0 dev", machine + "Edge Dev\\Application\\122.0.2328.0")),
            ("the machine's policy when no variable is set",
             lambda f: (f.install(DEV, "122.0.2328.0"), f.install(STABLE, "120.0.2210.91"),
                        f.policy("HKLM", "ReleaseChannels", "2")), {},
             ("122.0.2328.0 dev", machine + "Edge Dev\\Application\\122.0.2328.0")),
            ("the variable before the policy",
             lambda f: (f.install(DEV, "122.0.2328.0"), f.install(STABLE, "120.0.2210.91"),
                        f.policy("HKLM", "ReleaseChannels", "2")),
             {"WEBVIEW2_RELEASE_CHANNELS": "0"},
             ("120.0.2210.91", machine + "EdgeWebView\\Application\\120.0.2210.91")),
            ("the machine's policy before the user's",
             lambda f: (f.install(DEV, "122.0.2328.0"), f.install(BETA, "121.0.2277.4"),
                        f.policy("HKLM", "ReleaseChannels", "2"),
                        f.policy("HKCU", "ReleaseChannels", "1")), {},
             ("122.0.2328.0 dev", machine + "Edge Dev\\Application\\122.0.2328.0")),
            ("the user's policy alone",
             lambda f: (f.install(DEV, "122.0.2328.0"), f.install(BETA, "121.0.2277.4"),
                        f.policy("HKCU", "ReleaseChannels", "1")), {},
             ("121.0.2277.4 beta", machine + "Edge Beta\\Application\\121.0.2277.4")),
            ("a policy for every application (*)",
             lambda f: (f.install(DEV, "122.0.2328.0"), f.install(STABLE, "120.0.2210.91"),
                        f.policy("HKLM", "ReleaseChannels", "2", value_name="*")), {},
             ("122.0.2328.0 dev", machine + "Edge Dev\\Application\\122.0.2328.0")),
            ("the executable's value before *",
             lambda f: (f.install(DEV, "122.0.2328.0"), f.install(BETA, "121.0.2277.4"),
                        f.policy("HKLM", "ReleaseChannels", "2", value_name="*"),
                        f.policy("HKLM", "ReleaseChannels", "1")), {},
             ("121.0.2277.4 beta", machine + "Edge Beta\\Application\\121.0.2277.4")),
            ("the machine's * before the user's own value",
             lambda f: (f.install(DEV, "122.0.2328.0"), f.install(BETA, "121.0.2277.4"),
                        f.policy("HKLM", "ReleaseChannels", "2", value_name="*"),
                        f.policy("HKCU", "ReleaseChannels", "1")), {},
             ("122.0.2328.0 dev", machine + "Edge Dev\\Application\\122.0.2328.0")),
            ("a DWORD preference policy reverses when no search kind is set",
             lambda f: (f.install(BETA, "121.0.2277.4"), f.install(STABLE, "120.0.2210.91"),
                        f.policy("HKLM", "ReleaseChannelPreference", "1", "REG_DWORD")), {},
             ("121.0.2277.4 beta", machine + "Edge Beta\\Application\\121.0.2277.4")),
            ("the preference is ignored once a search kind is set",
             lambda f: (f.install(BETA, "121.0.2277.4"), f.install(STABLE, "120.0.2210.91"),
                        f.policy("HKLM", "ReleaseChannelPreference", "1", "REG_DWORD")),
             {"WEBVIEW2_CHANNEL_SEARCH_KIND": "0"},
             ("120.0.2210.91", machine + "EdgeWebView\\Application\\120.0.2210.91")),
        ]
        for name, setup, env, expected in cases:
            with self.subTest(name):
                code, got = self.run_case(setup, env)
                if expected is None:
                    self.assertEqual(code, 1, got)
                    self.assertEqual(got["error"], ["no installed WebView2 runtime was found"])
                else:
                    self.assertEqual(code, 0, got)
                    self.assertEqual(got["version"], [expected[0]])
                    self.assertEqual(got["folder"], [expected[1]])
                    self.assertEqual(got["query"], [expected[0]])

    def test_policy_value_names_of_a_process_with_an_application_user_model_id(self):
        app_id = "De.Qiro.Ops.Probe"
        install = lambda f: (f.install(DEV, "122.0.2328.0"), f.install(BETA, "121.0.2277.4"),
                             f.install(STABLE, "120.0.2210.91"))
        cases = [
            ("the model ID's value first",
             lambda f: (install(f), f.policy("HKLM", "ReleaseChannels", "2", value_name=app_id),
                        f.policy("HKLM", "ReleaseChannels", "1")),
             "122.0.2328.0 dev"),
            ("the executable's value when the model ID has none",
             lambda f: (install(f), f.policy("HKLM", "ReleaseChannels", "1"),
                        f.policy("HKLM", "ReleaseChannels", "2", value_name="*")),
             "121.0.2277.4 beta"),
            ("* when neither has one",
             lambda f: (install(f), f.policy("HKCU", "ReleaseChannels", "2", value_name="*")),
             "122.0.2328.0 dev"),
        ]
        for name, setup, version in cases:
            with self.subTest(name):
                code, got = self.run_case(setup, app_id=app_id)
                self.assertEqual((code, got["version"]), (0, [version]), got)

    def test_additional_browser_arguments_and_user_data_folder_policies(self):
        install = lambda f: f.install(STABLE, "120.0.2210.91")
        cases = [
            # name, setup, variables, (additional browser arguments, user data folder)
            ("the variable", install,
             {"WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS": "--remote-debugging-port=9222"},
             ("=--remote-debugging-port=9222", "-")),
            ("the policy for every application",
             lambda f: (install(f), f.policy("HKLM", "AdditionalBrowserArguments", "--lang=de",
                                             value_name="*")), {},
             ("=--lang=de", "-")),
            ("the variable before the policy",
             lambda f: (install(f), f.policy("HKLM", "AdditionalBrowserArguments", "--lang=de")),
             {"WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS": "--lang=fr"}, ("=--lang=fr", "-")),
            ("no * for the user data folder",
             lambda f: (install(f), f.policy("HKLM", "UserDataFolder", "C:\\shared",
                                             value_name="*")), {},
             ("-", "-")),
            ("the user data folder under the executable's name",
             lambda f: (install(f), f.policy("HKCU", "UserDataFolder", "C:\\mine")), {},
             ("-", "=C:\\mine")),
        ]
        for name, setup, env, (arguments, data_folder) in cases:
            with self.subTest(name):
                code, got = self.run_case(setup, env)
                self.assertEqual(code, 0, got)
                settings = dict(line.split(" ", 1) for line in got["setting"])
                self.assertEqual((settings["additional_browser_arguments"],
                                  settings["user_data_folder"]), (arguments, data_folder))

    def test_browser_executable_folder_wins_and_is_never_left_for_an_installed_one(self):
        fixed = pathlib.Path(tempfile.mkdtemp(prefix="qiro-fixed-runtime-"))
        try:
            (fixed / "EBWebView" / "x64").mkdir(parents=True)
            shutil.copy(PROBE, fixed / "msedgewebview2.exe")
            (fixed / "EBWebView" / "x64" / "EmbeddedBrowserWebView.dll").write_bytes(b"MZ")
            windows_path = "Z:" + str(fixed).replace("/", "\\")
            install = lambda f: f.install(STABLE, "120.0.2210.91")
            # The version comes from the executable's version resource (the probe's).
            code, got = self.run_case(install, {"WEBVIEW2_BROWSER_EXECUTABLE_FOLDER": windows_path})
            self.assertEqual(code, 0, got)
            self.assertEqual(got["setting"][0], f"browser_executable_folder ={windows_path}")
            self.assertEqual(got["version"], ["121.0.2277.83"])
            self.assertEqual(got["folder"], [windows_path])
            # Also through the user's policy.
            code, got = self.run_case(
                lambda f: (install(f), f.policy("HKCU", "BrowserExecutableFolder", windows_path)))
            self.assertEqual((code, got["version"]), (0, ["121.0.2277.83"]))
            # A folder without the runtime's files fails; the installed runtime is not used.
            (fixed / "msedgewebview2.exe").unlink()
            code, got = self.run_case(install, {"WEBVIEW2_BROWSER_EXECUTABLE_FOLDER": windows_path})
            self.assertEqual(code, 1, got)
            self.assertEqual(got["error"],
                             [f"no WebView2 runtime in the browser executable folder {windows_path}"])
        finally:
            shutil.rmtree(fixed, ignore_errors=True)

    def test_user_data_folder_setting_is_read(self):
        code, got = self.run_case(lambda f: f.policy("HKLM", "UserDataFolder", "D:\\policy"),
                                  {})
        self.assertIn("user_data_folder =D:\\policy", got["setting"])
        code, got = self.run_case(lambda f: f.policy("HKLM", "UserDataFolder", "D:\\policy"),
                                  {"WEBVIEW2_USER_DATA_FOLDER": "E:\\variable"})
        self.assertIn("user_data_folder =E:\\variable", got["setting"])


if __name__ == "__main__":
    unittest.main(verbosity=2)
