"""What the client gives the runtime's export and the web view it makes: the options and the runtime
it is given, the data folder's notice, the settings and handlers of each new web view, and its
bounds in the client area.

Usage: test_web_view_setup.py CLIENT FAKE_WEBVIEW2_DLL FAKE_WEBVIEW2_NOEXPORT_DLL VERSION_EXE
       [GROUP] (harness.py)
"""

import contextlib
import ctypes
import os
import pathlib
import pwd
import shutil
import subprocess
import tempfile
import unittest

import fake_runtime as fr
import wine_harness as wh
from harness import (
    CLOSE, ClientTest, ENGINE_DEFAULTS, INSTALLATION, Machine, RUNTIME, client_area,
    close_main_window, last, library_of, navigations, rect, wait_for_window, windows_named)


ARGUMENTS = ("--disable-features=msWebOOUI,msPdfOOUI,msSmartScreenProtection "
             "--autoplay-policy=no-user-gesture-required")
DATA_FOLDER = ("C:\\users\\" + pwd.getpwuid(os.getuid()).pw_name +
               "\\AppData\\Local\\de.qiro.ops")


class Options(ClientTest):
    """What the export is given, from which runtime, and where the web view goes first."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        # Installed as well: a browser executable folder still wins over it.
        cls.installed = RUNTIME.install_channel(cls.machine.prefix)

    def test_options_user_data_folder_runtime_type_and_first_address(self):
        fixed = self.machine.runtime["WEBVIEW2_BROWSER_EXECUTABLE_FOLDER"]
        cases = [
            # name, address, variables, runtime variables, expected record fields, runtime
            ("a browser executable folder", "http://127.0.0.1:9/app?x=1",
             {"LC_ALL": "de_DE.UTF-8"}, None,
             {"user_data_folder": DATA_FOLDER, "Language": "de-DE", "runtime_type": 1}, fixed),
            ("the loader's user data folder", INSTALLATION,
             {"LC_ALL": "fr_FR.UTF-8", "WEBVIEW2_USER_DATA_FOLDER": "C:\\elsewhere"}, None,
             {"user_data_folder": "C:\\elsewhere", "Language": "fr-FR", "runtime_type": 1},
             fixed),
            ("the installed stable channel", "https://ops.example.org:8443/start",
             {"LC_ALL": "de_DE.UTF-8"}, {},
             {"user_data_folder": DATA_FOLDER, "Language": "de-DE", "runtime_type": 0},
             self.installed),
        ]
        for name, url, env, runtime, expected, folder in cases:
            with self.subTest(name):
                run = self.machine.run(url, env=env, runtime=runtime)
                run.clean_exit(self)
                self.assertEqual(run.log.first("loaded")["module"].lower(),
                                 library_of(folder).lower())
                created = run.log.all("create_environment")
                self.assertEqual(len(created), 1, created)
                want = dict(expected, first=1, options_interface=True,
                            AdditionalBrowserArguments=ARGUMENTS,
                            TargetCompatibleBrowserVersion="98.0.1108.44",
                            AllowSingleSignOnUsingOSPrimaryAccount=False)
                self.assertEqual({key: created[0].get(key) for key in want}, want)
                self.assertEqual(run.log.all("create_controller"),
                                 [{"event": "create_controller", "parent_is_window": True,
                                   "parent_title": "QIRO ops"}])
                self.assertEqual(navigations(run), [url])


    def test_the_loaders_browser_arguments_come_after_ours(self):
        # The variable, else the policy (here the one for every application, "*"), is appended.
        key = fr.policy_key("AdditionalBrowserArguments")
        cases = [
            ("the variable", {"WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS": "--lang=fr"}, None,
             ARGUMENTS + " --lang=fr"),
            ("the policy for every application", {}, "--remote-debugging-port=9222",
             ARGUMENTS + " --remote-debugging-port=9222"),
            ("the variable before the policy",
             {"WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS": "--lang=fr"}, "--lang=de",
             ARGUMENTS + " --lang=fr"),
        ]
        for name, env, policy, expected in cases:
            with self.subTest(name):
                if policy:
                    fr.wine_reg(self.machine.prefix, "add", key, "/v", "*", "/t", "REG_SZ",
                                "/d", policy, "/f")
                try:
                    run = self.machine.run(env=env)
                finally:
                    fr.wine_reg(self.machine.prefix, "delete", key, "/f", check=False)
                run.clean_exit(self)
                self.assertEqual([r["AdditionalBrowserArguments"]
                                  for r in run.log.all("create_environment")], [expected])


def own_mount_namespace():
    """Moves this test process into a mount namespace of its own, private to it: what it mounts
    from now on only it and the programs it starts see (the clone's server, which opens the
    files of every Windows program, and the programs themselves)."""
    libc = ctypes.CDLL(None, use_errno=True)
    clone_newns = 0x00020000
    if libc.unshare(clone_newns) != 0:
        return False
    subprocess.run(["mount", "--make-rprivate", "/"], check=True)
    return True


@contextlib.contextmanager
def small_file_system(state):
    """A tmpfs of 1 MiB, "full", "read-only" or "empty"."""
    with tempfile.TemporaryDirectory(prefix="qiro-small-disk-") as folder:
        subprocess.run(["mount", "-t", "tmpfs", "-o", "size=1m", "tmpfs", folder], check=True)
        try:
            if state == "full":
                with open(pathlib.Path(folder) / "filler", "wb", buffering=0) as filler:
                    with contextlib.suppress(OSError):
                        while True:
                            filler.write(bytes(65536))
            elif state == "read-only":
                subprocess.run(["mount", "-o", "remount,ro", folder], check=True)
            yield pathlib.Path(folder)
        finally:
            subprocess.run(["umount", folder], check=True)


class DataFolderNotice(unittest.TestCase):
    """A data folder that cannot keep what pages store is told in front of the window once,
    and the client goes on and ends as usual. The data folder is a link to a small file system
    of this test's own mount namespace."""

    @classmethod
    def setUpClass(cls):
        if not own_mount_namespace():
            raise unittest.SkipTest("no mount namespace for a small file system here")

    def test_full_read_only_or_nearly_full_folder_is_told(self):
        cases = [
            ("read-only", {}, "Your data is not being saved"),
            ("full", {"LC_ALL": "de_DE.UTF-8"}, "Ihre Daten werden nicht gespeichert"),
            ("empty", {}, "The drive is almost full"),
        ]
        for state, env, title in cases:
            with self.subTest(state), small_file_system(state) as disk, Machine() as machine:
                folder = wh.local_app_data(machine.prefix) / "de.qiro.ops"
                if folder.exists():
                    shutil.rmtree(folder)
                folder.symlink_to(disk)

                def drive(display):
                    wh.press(display, wait_for_window(self, display, title), "Return")
                    wh.wait_for(lambda: not windows_named(display, title), timeout=30)
                    close_main_window(display)

                run = machine.run(steps=(), env=env, drive=drive)
                run.clean_exit(self)
                self.assertEqual([r["user_data_folder"] for r in run.log.all(
                    "create_environment")], [DATA_FOLDER])
                # The probe leaves nothing behind.
                self.assertEqual(sorted(p.name for p in disk.iterdir()),
                                 ["filler"] if state == "full" else [])


class Settings(ClientTest):
    """Settings, the page script, the local-origin filter and the handlers apply from the next
    navigation on, so all of them must be in place before the first one."""

    def test_everything_is_in_place_before_the_first_navigation(self):
        run = self.machine.run()
        run.clean_exit(self)
        navigated = run.log.index("navigate")
        self.assertGreater(navigated, 0, run.log.records)
        before, after = run.log.records[:navigated], run.log.records[navigated:]
        effective = dict(ENGINE_DEFAULTS)
        for record in before:
            if record["event"] == "settings":
                effective[record["name"].removeprefix("put_")] = record["value"]
        self.assertEqual({name: effective[name] for name in [
            "AreDevToolsEnabled", "AreHostObjectsAllowed", "IsWebMessageEnabled",
            "AreDefaultScriptDialogsEnabled", "IsStatusBarEnabled"]},
            {"AreDevToolsEnabled": False, "AreHostObjectsAllowed": False,
             "IsWebMessageEnabled": True, "AreDefaultScriptDialogsEnabled": False,
             "IsStatusBarEnabled": False})
        self.assertEqual([r for r in after if r["event"] == "settings"], [])
        events = [r["event"] for r in before]
        self.assertIn("add_script", events)
        self.assertIn("add_filter", events)
        handlers = {r["kind"] for r in before if r["event"] == "add_handler"}
        self.assertLessEqual({"WebResourceRequested", "WebMessageReceived", "FrameCreated",
                              "ScriptDialogOpening"}, handlers)


class Bounds(unittest.TestCase):
    """The web view fills the client area, in physical pixels, through every size change, and
    is hidden while the window is minimised."""

    STEPS = [{"resize_parent": [1200, 800]}, {"minimize": True}, {"restore": True},
             {"move_parent": [40, 30]}, CLOSE]

    def test_bounds_at_96_and_144_dpi_through_resize_minimise_and_restore(self):
        # 144 DPI gives a client area larger than the 1920 x 1080 screen, which stays so.
        for dpi, initial in [(96, (1440, 960)), (144, (2160, 1440))]:
            with self.subTest(dpi=dpi), Machine(dpi) as machine:
                run = machine.run(steps=self.STEPS)
                run.clean_exit(self)
                first = last(run.log.before_steps(), "bounds")
                self.assertIsNotNone(first, "no bounds before the steps")
                self.assertEqual(rect(first), (0, 0) + initial)
                self.assertEqual(client_area(first), rect(first))

                resized = last(run.log.during_step(0), "bounds")
                self.assertIsNotNone(resized, "no bounds after the resize")
                self.assertEqual(rect(resized), client_area(resized))
                self.assertLess(resized["right"], initial[0])
                self.assertLess(resized["bottom"], initial[1])

                minimised = last(run.log.during_step(1), "visible")
                self.assertEqual(minimised and minimised["value"], False,
                                 run.log.during_step(1))
                restored = run.log.during_step(2)
                self.assertEqual(last(restored, "visible")["value"], True, restored)
                bounds = last(restored, "bounds") or resized
                self.assertEqual(rect(bounds), rect(resized))
                self.assertEqual(rect(bounds), client_area(bounds))

                self.assertIn("parent_moved", [r["event"] for r in run.log.during_step(3)])


if __name__ == "__main__":
    unittest.main(verbosity=2)
