"""Permission requests of pages, by origin and kind.

Usage: test_site_permissions.py CLIENT FAKE_WEBVIEW2_DLL FAKE_WEBVIEW2_NOEXPORT_DLL VERSION_EXE
       [GROUP] (harness.py)
"""

import unittest

import wine_harness as wh
from harness import (
    CAMERA, CLIPBOARD, CLOSE, ClientTest, ENGLISH, GEOLOCATION, GERMAN, INSTALLATION_ORIGIN, LOCAL,
    NOTIFICATIONS, SENSORS, permission, wait_for_window, windows_named)


def verdicts(run):
    return [(r["uri"], r["kind"], r["state"], r["deferred"])
            for r in run.log.all("permission_result")]


class SitePermissions(ClientTest):
    """Every origin but the installation's, and every kind without a question, is denied without
    a dialog; the installation's origin is asked in a task dialog owned by the window, under the
    request's deferral, and the answer holds for the kind for the rest of the run (not in the
    runtime's profile). A dialog closed without a choice denies."""

    def test_other_origins_and_kinds_are_denied_without_asking(self):
        steps = [permission("https://other.example", NOTIFICATIONS),
                 permission("http://ops.example.org", CAMERA),
                 permission("https://ops.example.org:8443", GEOLOCATION),
                 permission(LOCAL, CLIPBOARD),
                 permission(INSTALLATION_ORIGIN, SENSORS),
                 permission(INSTALLATION_ORIGIN, 0),
                 permission(INSTALLATION_ORIGIN, 12), CLOSE]
        run = self.machine.run(steps=steps)
        run.clean_exit(self)
        self.assertEqual(verdicts(run), [(step["permission_requested"], step["kind"], "deny", False)
                                         for step in steps[:-1]])

    def answer(self, display, title, answer, answered):
        """Finds the dialog of `title`, answers it (`answer(display, dialog)`) and waits until
        it is gone."""
        dialog = wait_for_window(self, display, title)
        answered.append(dialog)
        answer(display, dialog)
        self.assertTrue(wh.wait_for(lambda: not windows_named(display, title), timeout=30),
                        "still open")

    def test_the_installation_is_asked_and_the_answer_holds(self):
        for env, title in [(ENGLISH, "Permission requested"), (GERMAN, "Berechtigung erbeten")]:
            with self.subTest(env["LC_ALL"]):
                answered = []

                def drive(display):
                    # Allow notifications (Shift+Tab from the focused Deny button, then Space);
                    # close the camera's dialog without a choice.
                    self.answer(display, title, lambda display, dialog: wh.press(
                        display, dialog, "shift+Tab", "space"), answered)
                    self.answer(display, title, wh.close_window, answered)

                steps = [permission(INSTALLATION_ORIGIN + "/", NOTIFICATIONS),
                         permission(INSTALLATION_ORIGIN, NOTIFICATIONS),
                         # Time for the first dialog to go before the next comes.
                         {"pause": 1500},
                         permission(INSTALLATION_ORIGIN + "/app", CAMERA),
                         permission(INSTALLATION_ORIGIN, CAMERA, user=False),
                         permission("https://other.example", CAMERA), CLOSE]
                run = self.machine.run(steps=steps, env=env, drive=drive)
                run.clean_exit(self)
                self.assertEqual(verdicts(run), [
                    (INSTALLATION_ORIGIN + "/", NOTIFICATIONS, "allow", True),
                    (INSTALLATION_ORIGIN, NOTIFICATIONS, "allow", False),
                    (INSTALLATION_ORIGIN + "/app", CAMERA, "deny", True),
                    (INSTALLATION_ORIGIN, CAMERA, "deny", False),
                    ("https://other.example", CAMERA, "deny", False)])
                self.assertEqual({r["saves_in_profile"] for r in run.log.all("permission_result")},
                                 {False})
                self.assertEqual(len(answered), 2)


if __name__ == "__main__":
    unittest.main(verbosity=2)
