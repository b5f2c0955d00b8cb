"""When a page's process ends or stops answering, in the window and in a pop-up.

Usage: test_crash_recovery.py CLIENT FAKE_WEBVIEW2_DLL FAKE_WEBVIEW2_NOEXPORT_DLL VERSION_EXE
       [GROUP] (harness.py)
"""

import unittest

import wine_harness as wh
from harness import (
    CAMERA, CLOSE, ClientTest, ENGLISH, F12, F4, F5, GEOLOCATION, GERMAN, INSTALLATION,
    INSTALLATION_ORIGIN, LOADED, LOCAL, NOTIFICATIONS, POPUP_FEATURES, RELOAD, SENSORS, SIGN_IN,
    TRY_AGAIN, client_area, crash, key, last, load_failed, loading_lines, loads, navigation,
    navigations, new_window, outcomes, own_pages, permission, rect, wait_for_window, windows_named)



class CrashRecovery(ClientTest):
    """The page's content process ends: reloaded three times within the span, then the crashed
    page in the user's language, whose button (and a user's reload) starts the count again. Ends
    of other processes leave the page alone."""

    def test_reloads_then_the_crashed_page_and_its_button(self):
        for env, headline, button in [
                (ENGLISH, "The page stopped working", "Reload the page"),
                (GERMAN, "Die Seite funktioniert nicht mehr", "Seite neu laden")]:
            with self.subTest(env["LC_ALL"]):
                steps = [crash(), crash(), crash(), crash(),
                         navigation(RELOAD, user=True), LOADED, crash(), {"pause": 100}, CLOSE]
                run = self.machine.run(steps=steps, env=env)
                run.clean_exit(self)
                # The first page, three reloads, the button's reload of the page's entry, and
                # one reload for the end after the button.
                self.assertEqual(loads(run.log.records),
                                 [("navigate", INSTALLATION)] + [("reload", INSTALLATION)] * 5)
                page, = own_pages(run)
                for words in (headline, button, INSTALLATION, 'href="' + RELOAD + '"'):
                    self.assertIn(words, page)
                self.assertNotIn("<script", page)
                # The button is cancelled as a navigation and loads the page's address again;
                # the count starts again, so the next end is a reload, and no own page.
                self.assertEqual(outcomes(run), [(RELOAD, True)])
                self.assertEqual(loads(run.log.during_step(4)), [("reload", INSTALLATION)])
                self.assertEqual(
                    [r["event"] for r in run.log.during_step(6)
                     if r["event"] in ("reload", "navigate_to_string", "document_answered")],
                    ["reload"])

    def test_a_users_reload_starts_the_count_again(self):
        f5 = {"accelerator_key": 0x74, "kind": 0}
        run = self.machine.run(steps=[crash(), crash(), crash(), f5, crash(), {"pause": 100},
                                      CLOSE])
        run.clean_exit(self)
        self.assertEqual(len(run.log.all("reload")), 4)
        self.assertEqual(own_pages(run), [])

    def test_the_runtimes_end_makes_a_new_web_view_in_the_window(self):
        # The browser process ends four times: three new web views on the page's address, the
        # fourth with the crashed page; each time the old one is given back.
        run = self.machine.run(steps=[crash(0)] * 4 + [CLOSE])
        run.clean_exit(self)
        self.assertEqual((len(run.log.all("create_environment")),
                          len(run.log.all("create_controller"))), (5, 5))
        self.assertEqual(navigations(run), [INSTALLATION] * 4)
        page, = own_pages(run)
        self.assertIn("The page stopped working", page)
        self.assertEqual(run.log.all("reload"), [])
        bounds = last(run.log.records, "bounds")
        self.assertEqual(rect(bounds), client_area(bounds))
        self.assertEqual(run.windows_left, [])

    def test_other_processes_and_an_unresponsive_page_are_left_alone(self):
        steps = [crash(kind) for kind in (2, 3, 4, 5, 6, 7, 8, 9, 42)] + [{"pause": 100}, CLOSE]
        run = self.machine.run(steps=steps)
        run.clean_exit(self)
        self.assertEqual({r["handlers"] for r in run.log.all("process_failed")}, {1})
        self.assertEqual((run.log.all("reload"), own_pages(run), navigations(run)),
                         ([], [], [INSTALLATION]))


def reports_unresponsive(times, every_ms=2500):
    """The runtime's reports of a hanging page, `times` of them, `every_ms` apart."""
    return crash(2, repeat=times, every=every_ms)


class Unresponsive(ClientTest):
    """A page the runtime reports unresponsive for about ten seconds gets a notice in the
    user's language, owned by the window, after the runtime's handler: its Reload button
    reloads the page; a page that answers in between (its content loads) gets none."""

    def test_a_hanging_page_is_offered_a_reload(self):
        for env, title in [(ENGLISH, "The page is not responding"),
                           (GERMAN, "Die Seite reagiert nicht")]:
            with self.subTest(env["LC_ALL"]):
                shown = []

                def drive(display):
                    dialog = wait_for_window(self, display, title)
                    shown.append(dialog)
                    # Reload: Shift+Tab from the focused Wait button, then Space.
                    wh.press(display, dialog, "shift+Tab", "space")
                    self.assertTrue(wh.wait_for(lambda: not windows_named(display, title),
                                                timeout=30), "still open")

                # Reports over 12.5 s; the one after the choice starts a new hang.
                run = self.machine.run(steps=[reports_unresponsive(6), {"pause": 100}, CLOSE],
                                       env=env, drive=drive, timeout=90)
                run.clean_exit(self)
                self.assertEqual(len(shown), 1)
                self.assertEqual([r["url"] for r in run.log.all("reload")], [INSTALLATION])

    def test_a_page_that_answers_in_between_gets_no_notice(self):
        title = "The page is not responding"
        seen = []

        def drive(display):
            # Watches for the notice while the client's window is there; one that comes is
            # closed.
            wait_for_window(self, display, "QIRO ops")

            def notice_or_end():
                found = windows_named(display, title)
                if found:
                    seen.extend(found)
                    wh.close_window(display, found[0])
                return not windows_named(display, "QIRO ops")
            wh.wait_for(notice_or_end, timeout=60)

        # 10 s of reports in all, 6 s at most after the page answered.
        steps = [reports_unresponsive(3, 2000), {"content_loading": 7},
                 reports_unresponsive(4, 2000), {"pause": 100}, CLOSE]
        run = self.machine.run(steps=steps, env=ENGLISH, drive=drive, timeout=90)
        run.clean_exit(self)
        self.assertEqual(seen, [])
        self.assertEqual(run.log.all("reload"), [])


def own_pages_in(run, view):
    return own_pages(run, view)


def navigations_in(run, view):
    return navigations(run, view)


# The page's sign-in pop-up, a window of the client with a web view of its own ("signin"), and
# a window of the installation's own site opened from a link ("report").
OPEN_SIGN_IN = new_window(SIGN_IN, features=POPUP_FEATURES, name="signin")
OPEN_REPORT = new_window(INSTALLATION + "report", name="report")


class PopupRecovery(ClientTest):
    """A pop-up's web view has what the window's has when something goes wrong, on its own: its
    content process's end, its failed loads with their own count and pauses, the loading line
    in its window, the browser keys on its controller, its permission requests under the same
    verdicts; the runtime's end closes it. The window's web view is left alone."""

    def test_a_content_process_end_reloads_the_pop_up_and_counts_for_it_alone(self):
        # Four ends in the pop-up: three reloads there, then its crashed page; the window's
        # first end is still a reload.
        steps = [OPEN_SIGN_IN] + [crash(view="signin")] * 4 + [crash(), {"pause": 100}, CLOSE]
        run = self.machine.run(steps=steps)
        run.clean_exit(self)
        self.assertEqual([(r["view"], r["handlers"]) for r in run.log.all("process_failed")],
                         [("signin", 1)] * 4 + [("main", 1)])
        self.assertEqual([(view, url) for view in ("signin", "main")
                          for by, url in loads(run.log.records, view) if by == "reload"],
                         [("signin", SIGN_IN)] * 3 + [("main", INSTALLATION)])
        page, = own_pages_in(run, "signin")
        self.assertIn("The page stopped working", page)
        self.assertIn("login.idp.example", page)
        self.assertEqual(own_pages_in(run, "main"), [])

    def test_a_failed_load_shows_the_failure_page_in_the_pop_up(self):
        steps = [OPEN_SIGN_IN,
                 # The window's failure first: the pop-up's pauses start from its own first.
                 load_failed(12), load_failed(13, view="signin"),
                 navigation(TRY_AGAIN, user=True, view="signin"), {"pause": 100}, CLOSE]
        run = self.machine.run(steps=steps, env=GERMAN)
        run.clean_exit(self)
        main_page, = own_pages_in(run, "main")
        popup_page, = own_pages_in(run, "signin")
        self.assertIn("Verbindung abgelehnt", main_page)
        for words in ("Adresse nicht gefunden", "login.idp.example", SIGN_IN,
                      'href="' + TRY_AGAIN + '"'):
            self.assertIn(words, popup_page)
        self.assertRegex(popup_page, r"versucht es um \d\d:\d\d:\d\d Uhr von selbst")
        self.assertNotIn("<script", popup_page)
        # The pop-up's button is cancelled as a navigation and tries the pop-up's address.
        self.assertEqual([(r["view"], r["url"], r["cancelled"])
                          for r in run.log.all("navigation_result")
                          if r["url"] == TRY_AGAIN], [("signin", TRY_AGAIN, True)])
        self.assertEqual(navigations_in(run, "signin"), [SIGN_IN])
        self.assertEqual(navigations_in(run, "main"), [INSTALLATION])

    def test_the_loading_line_shows_in_the_pop_up_as_wide_as_its_client_area(self):
        look = {"child_windows": True, "view": "signin"}
        # The pop-up opens on its first page's navigation, which is loading.
        steps = [OPEN_SIGN_IN, look, {"content_loading": 1, "view": "signin"}, look,
                 navigation("https://login.idp.example/login", view="signin"), look,
                 {"navigation_completed": True, "view": "signin"}, look,
                 {"resize_parent": [700, 500], "view": "signin"},
                 navigation("https://login.idp.example/again", view="signin"), look, CLOSE]
        run = self.machine.run(steps=steps)
        run.clean_exit(self)
        seen = loading_lines(run, steps, look)
        self.assertEqual([line["visible"] for line in seen], [True, False, True, False, True])
        # The last bounds are the pop-up's, after its resize.
        bounds = last(run.log.records, "bounds")
        self.assertLess(bounds["client_right"], 700)
        # Below the bar that names the provider's site (28 pixels at 96 DPI).
        left, top, right, bottom = client_area(bounds)
        self.assertEqual(rect(bounds), (left, top + 28, right, bottom))
        self.assertEqual((seen[-1]["left"], seen[-1]["top"], seen[-1]["right"],
                          seen[-1]["bottom"]), (0, 0, bounds["client_right"], 3))

    def test_browser_keys_act_on_the_pop_ups_web_view(self):
        keys = [key(F5), key(ord("R"), "control"), key(F12), key(ord("I"), "control", "shift")]
        steps = ([dict(k, view="signin") for k in keys]
                 + [load_failed(12, view="signin"),
                    # On the pop-up's failure page a reload is its button; the window's page
                    # keeps the runtime's own reload.
                    dict(key(F5), view="signin"), key(F5), {"pause": 100}, CLOSE])
        steps.insert(0, OPEN_SIGN_IN)
        run = self.machine.run(steps=steps)
        run.clean_exit(self)
        results = run.log.all("accelerator_key_result")
        self.assertEqual([(r["view"], r["virtual_key"], r["handlers"], r["handled"])
                          for r in results],
                         [("signin", k["accelerator_key"], 1, False) for k in keys]
                         + [("signin", F5, 1, True), ("main", F5, 1, False)])
        # The pop-up's F5 reloads its failed address in its entry; the window's is the
        # runtime's own.
        self.assertEqual(loads(run.log.records, "signin"), [("reload", SIGN_IN)])
        self.assertEqual(loads(run.log.records, "main"), [("navigate", INSTALLATION)])

    def test_ctrl_w_and_ctrl_f4_close_a_pop_up_and_never_the_window(self):
        count = {"count_windows": "QIRO ops"}
        second = new_window(SIGN_IN, features=POPUP_FEATURES, name="second")
        steps = [OPEN_SIGN_IN, count, dict(key(ord("W"), "control"), view="signin"),
                 {"pause": 200}, count,
                 second, dict(key(F4, "control"), view="second"), {"pause": 200}, count,
                 # In the window the keys are the page's.
                 key(ord("W"), "control"), key(F4, "control"), {"pause": 200}, count, CLOSE]
        run = self.machine.run(steps=steps)
        run.clean_exit(self)
        self.assertEqual([r["count"] for r in run.log.all("windows")], [2, 1, 1, 1])
        self.assertEqual([(r["view"], r["virtual_key"], r["handled"])
                          for r in run.log.all("accelerator_key_result")],
                         [("signin", ord("W"), True), ("second", F4, True),
                          ("main", ord("W"), False), ("main", F4, False)])
        self.assertEqual(run.windows_left, [])

    def test_permission_requests_get_the_windows_verdicts(self):
        answered = []

        def drive(display):
            # The installation's question, from its pop-up, closed without a choice.
            dialog = wait_for_window(self, display, "Permission requested")
            answered.append(dialog)
            wh.close_window(display, dialog)

        steps = [OPEN_SIGN_IN, OPEN_REPORT,
                 permission("https://login.idp.example", NOTIFICATIONS) | {"view": "signin"},
                 permission(LOCAL, CAMERA) | {"view": "signin"},
                 permission(INSTALLATION_ORIGIN, SENSORS) | {"view": "report"},
                 permission(INSTALLATION_ORIGIN, GEOLOCATION) | {"view": "report"}, CLOSE]
        run = self.machine.run(steps=steps, env=ENGLISH, drive=drive)
        run.clean_exit(self)
        self.assertEqual([(r["view"], r["uri"], r["kind"], r["state"], r["deferred"])
                          for r in run.log.all("permission_result")], [
            ("signin", "https://login.idp.example", NOTIFICATIONS, "deny", False),
            ("signin", LOCAL, CAMERA, "deny", False),
            ("report", INSTALLATION_ORIGIN, SENSORS, "deny", False),
            ("report", INSTALLATION_ORIGIN, GEOLOCATION, "deny", True)])
        self.assertEqual(len(answered), 1)

    def test_the_runtimes_end_closes_the_pop_up_and_leaves_the_window(self):
        count = {"count_windows": "QIRO ops"}
        steps = [OPEN_SIGN_IN, count, crash(0, view="signin"), count,
                 # The window's web view goes on as before.
                 crash(), {"pause": 100}, CLOSE]
        run = self.machine.run(steps=steps)
        run.clean_exit(self)
        self.assertEqual([r["count"] for r in run.log.all("windows")], [2, 1])
        self.assertEqual((len(run.log.all("create_environment")),
                          len(run.log.all("create_controller"))), (1, 2))
        self.assertEqual([(r["view"], r["url"]) for r in run.log.all("reload")],
                         [("main", INSTALLATION)])
        self.assertEqual((loads(run.log.records), own_pages(run)),
                         ([("navigate", INSTALLATION), ("reload", INSTALLATION)], []))
        self.assertEqual(run.windows_left, [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
