"""A page's alert, confirm and prompt in dialogs of the client.

Usage: test_script_dialogs.py CLIENT FAKE_WEBVIEW2_DLL FAKE_WEBVIEW2_NOEXPORT_DLL VERSION_EXE
       [GROUP] (harness.py)
"""

import unittest

import wine_harness as wh
from harness import (
    CLOSE, ClientTest, ENGLISH, GERMAN, dialog_results, wait_for_window, windows_named)


class ScriptDialogs(ClientTest):
    """A page's alert, confirm and prompt appear in dialogs of the client owned by the window
    (the runtime's own are off), titled with the page's site in English or German, after the
    runtime's handler and under the event's deferral: OK accepts, closing the dialog cancels,
    and the prompt's field gives its text."""

    def test_alert_confirm_and_prompt_in_english_and_german(self):
        steps = [{"script_dialog": "alert", "message": "Saved."},
                 {"script_dialog": "confirm", "message": "Delete the report?"},
                 {"script_dialog": "confirm", "message": "Delete the report?"},
                 {"script_dialog": "prompt", "message": "Name?", "default_text": "Anna"},
                 {"script_dialog": "prompt", "message": "Name?", "default_text": "Anna"}, CLOSE]
        for env, title in [(ENGLISH, "ops.example.org says"),
                           (GERMAN, "ops.example.org meldet Folgendes")]:
            with self.subTest(env["LC_ALL"]):
                answered = []

                def answer(display, keys=None, text=None):
                    # Each dialog comes as soon as the one before is answered, with its title.
                    dialog = wait_for_window(self, display, title, besides=answered)
                    answered.append(dialog)
                    if text is not None:
                        wh.xdotool(display, "windowfocus", "--sync", dialog)
                        wh.xdotool(display, "type", "--delay", "100", text)
                    if keys:
                        wh.press(display, dialog, *keys)
                    else:
                        wh.close_window(display, dialog)
                    self.assertTrue(wh.wait_for(
                        lambda: dialog not in windows_named(display, title), timeout=30),
                        "still open")

                def drive(display):
                    # The focused button of an alert and a confirm is OK.
                    answer(display, ["space"])
                    answer(display, ["space"])
                    answer(display)
                    answer(display, ["Return"], text="Berta")
                    answer(display)

                run = self.machine.run(steps=steps, env=env, drive=drive)
                run.clean_exit(self)
                self.assertEqual(dialog_results(run), [("main", 0, False, "", True, True),
                                                       ("main", 1, True, "", True, True),
                                                       ("main", 1, False, "", True, True),
                                                       ("main", 2, True, "Berta", True, True),
                                                       ("main", 2, False, "", True, True)])
                self.assertEqual(run.log.all("deferral_completed_twice"), [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
