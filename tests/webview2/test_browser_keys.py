"""The keyboard: the runtime's own browser keys and the web view's focus.

Usage: test_browser_keys.py CLIENT FAKE_WEBVIEW2_DLL FAKE_WEBVIEW2_NOEXPORT_DLL VERSION_EXE
       [GROUP] (harness.py)
"""

import unittest

import wine_harness as wh
from harness import (
    CLOSE, ClientTest, F12, F5, INSTALLATION, USER, crash, key, load_failed, loads, navigations)


PROGRAMMATIC = 0  # COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC


class Focus(ClientTest):
    """Typing right after the window appears reaches the page: the web view takes the keyboard
    focus (MoveFocus, programmatic) as soon as it is made, at the start and when it is made again
    after the runtime ended, while the window is the active one."""

    def test_the_web_view_takes_the_focus_when_made_and_made_again(self):
        run = self.machine.run(steps=[crash(0), {"pause": 100}, CLOSE])
        run.clean_exit(self)
        made = [at for at, r in enumerate(run.log.records) if r["event"] == "create_controller"]
        self.assertEqual(len(made), 2)
        for start, end in zip(made, made[1:] + [len(run.log.records)]):
            self.assertEqual([r["reason"] for r in run.log.records[start:end]
                              if r["event"] == "move_focus"][:1], [PROGRAMMATIC])


class BrowserKeys(ClientTest):
    """The runtime's own browser keys stay its own (nothing handled, nothing loaded by the
    client), developer tools' keys included, which the settings make inert; on the failure page
    a reload is its button. The zoom the user chose with them is kept for the installation."""

    def test_keys_on_a_page_are_left_to_the_runtime(self):
        keys = [key(F5), key(ord("R"), "control"), key(F5, "control"), key(ord("R"), "control",
                "shift"), key(0xBB, "control"), key(0xBD, "control"), key(ord("0"), "control"),
                key(0x25, "alt", kind=2), key(0xA6), key(ord("F"), "control"),
                key(ord("P"), "control"), key(F12), key(ord("I"), "control", "shift"),
                key(ord("J"), "control", "shift")]
        run = self.machine.run(steps=keys + [{"pause": 100}, CLOSE])
        run.clean_exit(self)
        results = run.log.all("accelerator_key_result")
        self.assertEqual([(r["virtual_key"], r["handlers"], r["handled"]) for r in results],
                         [(k["accelerator_key"], 1, False) for k in keys])
        self.assertEqual((navigations(run), run.log.all("reload")), ([INSTALLATION], []))
        settings = [r for r in run.log.all("settings") if r["name"] == "put_AreDevToolsEnabled"]
        self.assertEqual([r["value"] for r in settings], [False])

    def test_the_zoom_the_user_chose_is_kept_for_the_installation(self):
        folder = wh.drive_c(self.machine.prefix) / "users" / USER / "AppData" / "Local" / "de.qiro.ops"
        kept = folder / "zoom"
        kept.unlink(missing_ok=True)
        first = self.machine.run(steps=[{"user_zoom": 125}, {"pause": 100}, CLOSE])
        first.clean_exit(self)
        self.assertEqual([r["handlers"] for r in first.log.all("user_zoom")], [1])
        # The first run's web view starts at the runtime's zoom: nothing was set.
        self.assertEqual(first.log.all("zoom_factor"), [])
        self.assertEqual(kept.read_text(), "https://ops.example.org 1.25\n")
        # The next run starts at it; another installation's line stays as it was.
        kept.write_text("https://other.example 2.00\nhttps://ops.example.org 1.25\n")
        second = self.machine.run(steps=[{"user_zoom": 100}, {"pause": 100}, CLOSE])
        second.clean_exit(self)
        self.assertEqual([r["percent"] for r in second.log.all("zoom_factor")], [125])
        self.assertEqual(kept.read_text(), "https://other.example 2.00\n")
        # Content that is not ours starts the web view at the runtime's zoom.
        kept.write_bytes(b"\x00\xff garbage\nhttps://ops.example.org 9.99\n")
        third = self.machine.run(steps=[{"pause": 100}, CLOSE])
        third.clean_exit(self)
        self.assertEqual(third.log.all("zoom_factor"), [])

    def test_a_reload_on_the_failure_page_tries_the_address_again(self):
        cases = [
            # (key, handled, the failed address loaded again)
            (key(F5), True, True),
            (key(ord("R"), "control"), True, True),
            (key(ord("R"), "control", "shift"), True, True),
            (key(F5, "shift"), True, True),
            # Released, repeated, with AltGr, or no reload at all: nothing of the client's.
            (key(F5, kind=1), False, False),
            (key(F5, repeated=True), False, False),
            (key(ord("R"), "control", "alt"), False, False),
            (key(ord("F"), "control"), False, False),
        ]
        steps = [load_failed(12)] + [case[0] for case in cases] + [{"pause": 100}, CLOSE]
        run = self.machine.run(steps=steps)
        run.clean_exit(self)
        self.assertEqual([r["handled"] for r in run.log.all("accelerator_key_result")],
                         [case[1] for case in cases])
        for number, case in enumerate(cases, start=1):
            with self.subTest(step=number):
                loaded = [url for _, url in loads(run.log.during_step(number))]
                self.assertEqual(loaded, [INSTALLATION] if case[2] else [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
