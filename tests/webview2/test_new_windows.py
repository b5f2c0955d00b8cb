"""Windows a page asks for: pop-ups of the client's own and links handed to the system.

Usage: test_new_windows.py CLIENT FAKE_WEBVIEW2_DLL FAKE_WEBVIEW2_NOEXPORT_DLL VERSION_EXE
       [GROUP] (harness.py)
"""

import unittest

import wine_harness as wh
from harness import (
    CLOSE, INSTALLATION, LOCAL, OpenerTest, POPUP_FEATURES, SIGN_IN, envelope, navigation,
    new_window, outcomes)


class NewWindows(OpenerTest):
    """A script's sign-in pop-up becomes a window of the client with its own controller in the
    same environment, given to the page as its new window; the page closes it. Other new
    windows go to the browser or the system, or open nowhere."""

    def test_a_sign_in_pop_up_opens_works_and_is_closed_by_its_page(self):
        steps = [
            new_window(SIGN_IN, features=POPUP_FEATURES, name="signin"),
            {"count_windows": "QIRO ops"},
            # The pop-up has the hooks of the window: the policy, the local origin, requests.
            navigation("https://login.idp.example/login", user=True, view="signin"),
            navigation("https://docs.vendor.example/terms", user=True, view="signin"),
            {"local_request": LOCAL + "/app.js", "view": "signin"},
            {"top_message": envelope(7, '{"name":"anything"}'), "source": SIGN_IN,
             "view": "signin"},
            navigation(INSTALLATION + "signed-in?code=1", redirected=True, view="signin"),
            {"window_close_requested": "signin"},
            {"count_windows": "QIRO ops"},
            CLOSE,
        ]
        run = self.run_client(steps)
        run.clean_exit(self)
        given = run.log.first("new_window_given")
        self.assertEqual({key: given[key] for key in [
            "ours", "same_environment", "navigated_before", "owned_by_opener_window",
            "parent_title", "parent_client_width", "parent_client_height", "dev_tools",
            "host_objects", "filters_before", "scripts_before"]},
            {"ours": True, "same_environment": True, "navigated_before": False,
             "owned_by_opener_window": True, "parent_title": "QIRO ops",
             "parent_client_width": 480, "parent_client_height": 640, "dev_tools": False,
             "host_objects": False, "filters_before": 0, "scripts_before": 1})
        result = run.log.first("new_window_result")
        self.assertEqual({key: result[key] for key in [
            "handled", "deferred", "completed_on_caller_thread", "new_window_given",
            "filters_after", "scripts_after"]},
            {"handled": True, "deferred": True, "completed_on_caller_thread": True,
             "new_window_given": True, "filters_after": 1, "scripts_after": 1})
        self.assertEqual(len(run.log.all("create_controller")), 2)
        self.assertEqual([r["count"] for r in run.log.all("windows")], [2, 1])
        popup = [(r["url"], r["cancelled"]) for r in run.log.all("navigation_result")
                 if r["view"] == "signin"]
        self.assertEqual(popup, [(SIGN_IN, False), ("https://login.idp.example/login", False),
                                 ("https://docs.vendor.example/terms", True),
                                 (INSTALLATION + "signed-in?code=1", False)])
        self.assertEqual(self.opener.opened(1), ["xdg-open https://docs.vendor.example/terms"])
        self.assertEqual([r["url"] for r in run.log.all("local_response")], [LOCAL + "/app.js"])
        self.assertEqual([(r["view"], r["message"]["id"]) for r in run.log.replies()],
                         [("signin", 7)])
        self.assertEqual(run.log.first("window_close_requested")["handlers"], 1)
        self.assertEqual(len(run.log.all("controller_closed")), 2)

    def test_the_pop_ups_page_script_is_confirmed_before_its_web_view_is_given(self):
        # The runtime does not say whether the script's confirmation comes before or after the
        # client's own work posted meanwhile: each order, and a confirmation that fails or
        # never comes (the page then gets no window, and the hidden pop-up goes at once).
        # (confirmation, pop-up given and shown)
        cases = [("ok", True), ("behind", True), ("fail:0x80004005", False), ("never", False)]
        for completion, opens in cases:
            with self.subTest(completion):
                steps = [new_window(SIGN_IN, features=POPUP_FEATURES, name="signin",
                                    script_completion=completion),
                         {"count_windows": "QIRO ops"},
                         CLOSE]
                run = self.run_client(steps)
                run.clean_exit(self)
                result = run.log.first("new_window_result")
                self.assertEqual((result["handled"], result["new_window_given"]), (True, opens))
                self.assertEqual(run.log.first("windows")["count"], 2 if opens else 1)
                if opens:
                    self.assertEqual(run.log.first("new_window_given")["scripts_before"], 1)
                    self.assertEqual(outcomes(run)[0], (SIGN_IN, False))
                else:
                    # The pop-up's controller is closed before the window's own.
                    before_close = run.log.records[:run.log.index("step", kind="close")]
                    self.assertIn("controller_closed", [r["event"] for r in before_close])

    def test_new_windows_that_are_no_pop_ups_of_the_client(self):
        # (request, opener call)
        cases = [
            (new_window("https://docs.vendor.example/guide"), "xdg-open https://docs.vendor.example/guide"),
            (new_window("https://docs.vendor.example/timer", user=False),
             "xdg-open https://docs.vendor.example/timer"),
            (new_window("mailto:ops@example.org"), "xdg-email mailto:ops@example.org"),
            (new_window("file:///C:/windows/win.ini"), None),
            (new_window("about:blank"), None),
            (new_window("javascript:alert(1)", features=POPUP_FEATURES), None),
        ]
        run = self.run_client([step for step, _ in cases] + [CLOSE])
        run.clean_exit(self)
        results = run.log.all("new_window_result")
        self.assertEqual([(r["url"], r["handled"], r["new_window_given"]) for r in results],
                         [(step["new_window"], True, False) for step, _ in cases])
        self.assertEqual(run.log.all("new_window_given"), [])
        self.assertEqual(len(run.log.all("create_controller")), 1)
        expected = [opened for _, opened in cases if opened]
        # The hand-overs' programs run side by side and write in no fixed order.
        self.assertEqual(sorted(self.opener.opened(len(expected))), sorted(expected))

    def test_closing_the_main_window_with_pop_ups_open_ends_the_client(self):
        steps = [new_window(SIGN_IN, features=POPUP_FEATURES, name="signin"),
                 # A link of the site in a new window from inside the pop-up: one more window
                 # of the client, which belongs to the pop-up.
                 new_window(INSTALLATION + "report", name="report", view="signin"),
                 {"count_windows": "QIRO ops"},
                 CLOSE]
        run = self.run_client(steps)
        run.clean_exit(self)
        owned = [r["owned_by_opener_window"] for r in run.log.all("new_window_given")]
        self.assertEqual(owned, [True, True])
        self.assertEqual(run.log.first("windows")["count"], 3)
        self.assertEqual(len(run.log.all("controller_closed")), 3)
        self.assertEqual(run.windows_left, [])

    def test_the_close_box_of_a_pop_up_closes_only_the_pop_up(self):
        def close_the_pop_up(display):
            self.assertTrue(wh.wait_for(lambda: len(wh.xdotool(
                display, "search", "--name", "^QIRO ops$").stdout.split()) == 2, timeout=30))
            windows = wh.xdotool(display, "search", "--name", "^QIRO ops$").stdout.split()
            # The newest window is the pop-up.
            wh.close_window(display, windows[-1])
            self.assertTrue(wh.wait_for(lambda: len(wh.xdotool(
                display, "search", "--name", "^QIRO ops$").stdout.split()) == 1, timeout=30))
            wh.close_window(display, wh.xdotool(display, "search", "--name",
                                                "^QIRO ops$").stdout.split()[0])

        run = self.run_client([new_window(SIGN_IN, features=POPUP_FEATURES, name="signin")],
                              drive=close_the_pop_up)
        run.clean_exit(self)
        self.assertEqual(len(run.log.all("controller_closed")), 2)


if __name__ == "__main__":
    unittest.main(verbosity=2)
