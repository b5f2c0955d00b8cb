"""How the client ends: its window closed, its page sent away first, and the session's end.

Usage: test_closing.py CLIENT FAKE_WEBVIEW2_DLL FAKE_WEBVIEW2_NOEXPORT_DLL VERSION_EXE
       [GROUP] (harness.py)
"""

import time
import unittest

import wine_harness as wh
from harness import (
    AWAY, CLOSE, ClientTest, ENGLISH, GERMAN, INSTALLATION, POPUP_FEATURES, SIGN_IN,
    dialog_results, in_view, new_window, wait_for_window, windows_named)


class Closing(ClientTest):
    """Closing the window ends the client with 0 after the controller was closed and every
    object and handler was given back."""

    def test_posted_close_and_the_close_box(self):
        for name, steps, close_box in [("WM_CLOSE", [CLOSE], False),
                                       ("the window manager's close box", [], True)]:
            with self.subTest(name):
                run = self.machine.run(steps=steps, close_box=close_box)
                run.clean_exit(self)
                self.assertEqual(len(run.log.all("controller_closed")), 1)
                self.assertEqual(run.windows_left, [])


# As xdotool's patterns.
LEAVE_TITLES = {"en": r"Leave site\?", "de": r"Website verlassen\?"}


def away_stages(run, view="main"):
    return [r["stage"] for r in in_view(run.log.all("away_navigation"), view)]


def main_window(display):
    return windows_named(display, "QIRO ops")[0]


class PageClosing(ClientTest):
    """Closing a window sends its page away (to about:blank) first, because the controller's
    Close runs no beforeunload: a page that asks is asked in a task dialog owned by the window,
    after the runtime's handler, under the event's deferral; the window closes when the user
    leaves and stays with its page when the user stays. The navigation away never goes through:
    the window closes as it starts, and a runtime that starts it without waiting for the answer
    (before 115.0.1830) does not take the page away from a user who stays. A page without a
    question closes at once, a page that never answers after a few seconds."""

    def leave(self, display, title, stay_first):
        """Answers the window's leave question: Cancel (focused) first if `stay_first`, then,
        after the close box once more, Leave."""
        if stay_first:
            dialog = wait_for_window(self, display, title)
            wh.press(display, dialog, "space")
            self.assertTrue(wh.wait_for(lambda: not windows_named(display, title), timeout=30),
                            "still open")
            time.sleep(0.5)
            wh.close_window(display, main_window(display))
        dialog = wait_for_window(self, display, title)
        wh.press(display, dialog, "shift+Tab", "space")

    def test_a_page_that_asks_is_asked_and_a_user_who_stays_keeps_it(self):
        for unload, env, language, first in [("asks", ENGLISH, "en", ["stayed"]),
                                             ("asks_unheeded", GERMAN, "de",
                                              ["cancelled_by_client", "stayed"])]:
            with self.subTest(unload):
                # The second close comes while the first one's question is on its way.
                run = self.machine.run(
                    steps=[CLOSE, CLOSE], env=env, page_unload=unload,
                    drive=lambda display: self.leave(display, LEAVE_TITLES[language], True))
                run.clean_exit(self)
                self.assertEqual(dialog_results(run), [("main", 3, False, "", True, True),
                                                       ("main", 3, True, "", True, True)])
                self.assertEqual([r["url"] for r in run.log.all("navigate")],
                                 [INSTALLATION, AWAY, AWAY])
                # Staying kept the page: its navigation away went no further.
                self.assertEqual(away_stages(run)[:len(first)], first)
                self.assertNotIn("completed", away_stages(run))
                self.assertEqual(run.log.all("unload_skipped"), [])
                self.assertEqual(run.log.all("deferral_completed_twice"), [])
                self.assertEqual(len(run.log.all("controller_closed")), 1)

    def test_a_page_without_a_question_or_that_never_answers_closes(self):
        for unload, stages in [("none", ["cancelled_by_client"]), ("silent", ["ignored"])]:
            with self.subTest(unload):
                run = self.machine.run(steps=[CLOSE], page_unload=unload)
                run.clean_exit(self)
                self.assertEqual([r["url"] for r in run.log.all("navigate")], [INSTALLATION, AWAY])
                self.assertEqual(away_stages(run), stages)
                self.assertEqual(dialog_results(run), [])
                self.assertEqual(len(run.log.all("controller_closed")), 1)
                self.assertEqual(run.windows_left, [])

    def test_the_close_box_of_a_pop_up_asks_its_page(self):
        title = LEAVE_TITLES["en"]

        def drive(display):
            self.assertTrue(wh.wait_for(lambda: len(windows_named(display, "QIRO ops")) == 2,
                                        timeout=30))
            wh.close_window(display, windows_named(display, "QIRO ops")[-1])
            self.leave(display, title, False)
            self.assertTrue(wh.wait_for(lambda: len(windows_named(display, "QIRO ops")) == 1,
                                        timeout=30))
            self.assertTrue(wh.wait_for(lambda: not windows_named(display, title), timeout=30))
            time.sleep(0.5)
            wh.close_window(display, main_window(display))
            self.leave(display, title, False)

        run = self.machine.run(steps=[new_window(SIGN_IN, features=POPUP_FEATURES,
                                                 name="signin")],
                               env=ENGLISH, page_unload="asks", drive=drive)
        run.clean_exit(self)
        self.assertEqual(dialog_results(run), [("signin", 3, True, "", True, True),
                                               ("main", 3, True, "", True, True)])
        self.assertEqual(run.log.all("unload_skipped"), [])
        self.assertEqual(run.log.all("deferral_completed_twice"), [])
        self.assertEqual(len(run.log.all("controller_closed")), 2)


class SessionEnd(ClientTest):
    """The session's end (WM_QUERYENDSESSION, then WM_ENDSESSION) is not asked of the page: by
    the time WM_ENDSESSION returns every web view has been closed and let go, so the runtime has
    written its profile, and the client ends with 0."""

    def test_every_web_view_is_closed_before_the_session_ends(self):
        for name, steps, views in [
                ("the window", [], 1),
                ("the window and a pop-up",
                 [new_window(SIGN_IN, features=POPUP_FEATURES, name="signin")], 2),
                ("the window while its page is being sent away", [CLOSE], 1)]:
            with self.subTest(name):
                run = self.machine.run(steps=steps + [{"end_session": True}, CLOSE],
                                       page_unload="asks")
                run.clean_exit(self)
                ended = run.log.index("end_session")
                self.assertEqual(run.log.records[ended],
                                 {"event": "end_session", "may_end": True,
                                  "closed_before_return": True})
                self.assertEqual(len([r for r in run.log.records[:ended]
                                      if r["event"] == "controller_closed"]), views)
                self.assertEqual(dialog_results(run), [])
                self.assertEqual(run.windows_left, [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
