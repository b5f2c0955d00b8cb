"""Top-level navigations as the policy judges them, the bar above other sites' pages, dropped files
and the loading line.

Usage: test_navigation.py CLIENT FAKE_WEBVIEW2_DLL FAKE_WEBVIEW2_NOEXPORT_DLL VERSION_EXE
       [GROUP] (harness.py)
"""

import time
import unittest
import urllib.parse

from harness import (
    CLOSE, ClientTest, INSTALLATION, LOADED, OpenerTest, client_area, last, load_failed,
    loading_lines, navigation, navigations, outcomes, rect)


class Navigation(OpenerTest):
    """Each top-level navigation as the runtime reports it, judged by the policy: the window
    follows its own site and its sign-in flows, a link to another site goes to the browser and
    the window stays, mail to the system's handler, other schemes nowhere."""

    def test_the_policys_cases_through_navigation_starting(self):
        # (navigation, cancelled, what the opener gets)
        cases = [
            (navigation(INSTALLATION + "tickets", user=True), False, None),
            (navigation("https://docs.vendor.example/help", user=True), True,
             "xdg-open https://docs.vendor.example/help"),
            # The page text that reaches the browser is one well-formed address.
            (navigation('https://docs.vendor.example/find?q=a"b<c>', user=True), True,
             "xdg-open https://docs.vendor.example/find?q=a%22b%3Cc%3E"),
            # A sign-in flow: the server sends the window to the identity provider, the user
            # submits its form (reported as the user's own navigation), it sends the window
            # back; a script moves the window on.
            (navigation("https://login.idp.example/authorize?client=ops", redirected=True),
             False, None),
            (navigation("https://login.idp.example/login", user=True), False, None),
            (navigation(INSTALLATION + "callback?code=1", redirected=True), False, None),
            (navigation("https://login.idp.example/again"), False, None),
            (navigation(INSTALLATION + "home"), False, None),
            (navigation("mailto:ops@example.org?subject=Hello%20there", user=True), True,
             "xdg-email mailto:ops@example.org?subject=Hello%20there"),
            (navigation("mailto:ops@example.org", redirected=True), True, None),
            (navigation("file:///C:/windows/win.ini", user=True), True, None),
            (navigation("javascript:alert(1)", user=True), True, None),
            (navigation("data:text/html,<b>x</b>"), True, None),
            (navigation("vscode://file/x", user=True), True, None),
            (navigation("ms-settings:privacy", user=True), True, None),
        ]
        run = self.run_client([step for step, _, _ in cases] + [CLOSE])
        run.clean_exit(self)
        self.assertEqual(outcomes(run),
                         [(step["navigation_starting"], cancelled) for step, cancelled, _ in cases])
        # Where the window is after each: it stays where it was for everything cancelled.
        sources = [r["source_after"] for r in run.log.all("navigation_result")]
        self.assertEqual(sources[1], INSTALLATION + "tickets")
        self.assertEqual(sources[-1], INSTALLATION + "home")
        expected = [opened for _, _, opened in cases if opened]
        # Each hand-over starts a program of its own; they run side by side and write in no
        # fixed order.
        self.assertEqual(sorted(self.opener.opened(len(expected))), sorted(expected))


    def test_sign_in_and_sign_out_links_to_the_provider_and_its_own_links_stay(self):
        back = urllib.parse.quote(INSTALLATION + "callback", safe="")
        authorize = ("https://login.idp.example/authorize?response_type=code&client_id=ops&"
                     "redirect_uri=" + back)
        # (navigation, cancelled, what the opener gets)
        cases = [
            # The user's sign-in link from the installation, the provider's own links (its
            # "Forgot password", a third site's privacy page), and the way home.
            (navigation(authorize, user=True), False, None),
            (navigation("https://login.idp.example/forgot", user=True), False, None),
            (navigation("https://privacy.vendor.example/", user=True), True,
             "xdg-open https://privacy.vendor.example/"),
            (navigation(INSTALLATION + "callback?code=1", redirected=True), False, None),
            # Signing out at the provider, which sends the user home.
            (navigation("https://login.idp.example/session/end?client_id=ops&"
                        "post_logout_redirect_uri=" + back, user=True), False, None),
            (navigation(INSTALLATION + "callback", redirected=True), False, None),
            # A SAML request from the installation's page; back again.
            (navigation("https://sso.idp.example/saml2?SAMLRequest=fZJBT4", user=True), False,
             None),
            (navigation(INSTALLATION + "home", redirected=True), False, None),
            # Look-alikes: the answer would go to another site.
            (navigation("https://login.idp.example/authorize?response_type=code&client_id=ops&"
                        "redirect_uri=https%3A%2F%2Fevil.example%2F", user=True), True,
             "xdg-open https://login.idp.example/authorize?response_type=code&client_id=ops&"
             "redirect_uri=https%3A%2F%2Fevil.example%2F"),
        ]
        run = self.run_client([step for step, _, _ in cases] + [CLOSE])
        run.clean_exit(self)
        self.assertEqual(outcomes(run),
                         [(step["navigation_starting"], cancelled) for step, cancelled, _ in cases])
        expected = [opened for _, _, opened in cases if opened]
        self.assertEqual(sorted(self.opener.opened(len(expected))), sorted(expected))


class ScopeBar(ClientTest):
    """A page of another site in the window (a provider's sign-in page that a redirect brought)
    gets the bar above it, and the web view gives up the bar's room; its button brings the
    installation back, and the bar goes with the installation's page."""

    def test_a_page_of_another_site_gets_the_bar_and_its_button_leads_back(self):
        for env, label in (({}, "Back to QIRO ops"),
                           ({"LC_ALL": "de_DE.UTF-8"}, "Zur\u00fcck zu QIRO ops")):
            with self.subTest(label):
                steps = [navigation("https://login.idp.example/sso", redirected=True),
                         {"content_loading": 1}, {"child_windows": True},
                         {"press_button": label}, {"pause": 500},
                         {"content_loading": 2}, CLOSE]
                run = self.machine.run(steps=steps, env=env)
                run.clean_exit(self)
                self.assertEqual([r["found"] for r in run.log.all("press_button")], [True])
                # The button's navigation, as the user's own, goes to the installation.
                self.assertEqual(navigations(run), [INSTALLATION, INSTALLATION])
                bars = [r for r in run.log.during_step(2)
                        if r["event"] == "child_window" and r["class"] == "qiro.shell.scope_bar"]
                self.assertEqual([(r["visible"], r["top"], r["bottom"] - r["top"]) for r in bars],
                                 [(True, 0, 28)])
                # The web view below the bar on the provider's page, the whole client area again
                # on the installation's.
                during = [r for r in run.log.during_step(1) if r["event"] == "bounds"]
                self.assertEqual([r["top"] for r in during], [28])
                after = [r for r in run.log.during_step(5) if r["event"] == "bounds"]
                self.assertEqual([rect(r) for r in after], [client_area(after[0])])


class Drops(OpenerTest):
    """A file dropped on the window: the runtime navigates to its file: URL, which the policy
    refuses, so the window stays on the installation and nothing is opened."""

    def test_a_dropped_file_leaves_the_window_where_it_is(self):
        drops = [{"drop_file": "C:\\users\\me\\Desktop\\report.pdf"},
                 {"drop_file": "C:\\users\\me\\My Files\\run.exe"}]
        run = self.run_client([navigation(INSTALLATION + "board")] + drops + [CLOSE])
        run.clean_exit(self)
        dropped = [r for r in run.log.all("navigation_result") if r["dropped"]]
        self.assertEqual([(r["url"], r["cancelled"], r["source_after"]) for r in dropped], [
            ("file:///C:/users/me/Desktop/report.pdf", True, INSTALLATION + "board"),
            ("file:///C:/users/me/My%20Files/run.exe", True, INSTALLATION + "board")])
        time.sleep(1)
        self.assertEqual(self.opener.lines(), [])


class LoadingLine(ClientTest):
    """A line along the client area's top edge from a navigation's start to its document or its
    end; the web view keeps the whole client area."""

    def test_shown_while_a_page_loads(self):
        look = {"child_windows": True}
        steps = [look, LOADED, look,
                 navigation(INSTALLATION + "slow"), look, {"content_loading": 1}, look,
                 navigation(INSTALLATION + "gone"), look, load_failed(12), look,
                 {"resize_parent": [1000, 700]}, navigation(INSTALLATION + "again"), look,
                 LOADED, look, CLOSE]
        run = self.machine.run(steps=steps)
        run.clean_exit(self)
        seen = loading_lines(run, steps, look)
        self.assertEqual([line["visible"] for line in seen],
                         [True, False, True, False, True, False, True, False])
        bounds = last(run.log.records, "bounds")
        self.assertEqual(rect(bounds), client_area(bounds))
        for line in seen[-2:]:
            self.assertEqual((line["left"], line["top"], line["right"], line["bottom"]),
                             (0, 0, bounds["client_right"], 3))


if __name__ == "__main__":
    unittest.main(verbosity=2)
