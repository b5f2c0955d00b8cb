"""Links, new windows and sign-in flows in the running client, against two loopback servers:
the installation and a second origin that stands in for other sites and for an identity
provider. A stand-in default browser and URL opener notes what the client hands out.

What a user meets: a link to another site opens in the browser and the window stays; mail and
phone links go to the system's handlers; file:, data:, unknown schemes are refused and the
window stays; server redirects and form posts through the identity provider come back in the
window; a script's pop-up with window features is a window of the client, shares the session,
can post to its opener and close itself; closing the main window ends the client with exit
code 0 also while pop-ups are open."""

import json
import time
import unittest
import urllib.parse

from harness import (Client, Display, Page, Server, UrlOpener, block_y, click, e2e_main, focus,
                     posted, press, wait_until)

# Each entry is a block 60 pixels high, so the n-th one is clicked at y = 30 + 60 * n.
BLOCK_STYLE = ("<style>body{margin:0;font:16px sans-serif} .b{display:block;height:59px;"
               "border:0;border-bottom:1px solid #888;width:100%;text-align:left;"
               "padding:0;background:#eee}</style>")

# The page tells its server when it is on screen (a click before that may find nothing to
# click) and when it goes away, and on request how many clicks it saw: the same document is
# still in the window when the count covers every click.
WATCHER = """<script>
addEventListener("load", () => requestAnimationFrame(() => setTimeout(() => fetch("/shown", {
  method: "POST", body: JSON.stringify({path: location.pathname})}))));
let clicks = 0;
addEventListener("click", () => { clicks += 1; }, true);
addEventListener("pagehide", () => navigator.sendBeacon("/left"));
function report() {
  fetch("/still-here", {method: "POST", body: JSON.stringify({href: location.href, clicks})});
}
</script>"""

REPORT_BUTTON = '<button class=b onclick="report()">report</button>'


def blocks(entries, script=""):
    return ("<!doctype html><title>installation</title>" + BLOCK_STYLE + WATCHER + script
            + "".join(entries))


def wait_until_shown(server, path="/"):
    """Until the page at `path` of `server` (one made by blocks()) is on screen."""
    server.wait_for_request(lambda r: r.method == "POST" and r.path == "/shown"
                            and json.loads(r.body)["path"] == path)


def not_shown(requests):
    """The requests without the pages' reports that they are on screen."""
    return [r for r in requests if r.path != "/shown"]


def compact_json(value):
    return json.dumps(value, separators=(",", ":")).encode()


class Links(unittest.TestCase):
    def test_links_leave_for_the_browser_or_the_system_or_nowhere_and_the_window_stays(self):
        with Display() as display, Server() as other, Server() as installation:
            entries = [
                # (markup, what the opener is given: one argument, or None for nothing)
                (f'<a class=b href="{other.url("/elsewhere?q=a b")}">other site</a>',
                 other.url("/elsewhere?q=a%20b")),
                (f'<a class=b target=_blank href="{other.url("/tab")}">other site, new tab</a>',
                 other.url("/tab")),
                (f'<button class=b onclick="window.open(\'{other.url("/plain-window")}\')">'
                 'script window without features</button>', other.url("/plain-window")),
                ('<a class=b href="mailto:ops@example.org?subject=Hello there">mail</a>',
                 "mailto:ops@example.org?subject=Hello%20there"),
                ('<a class=b href="tel:+49 30 1234">phone</a>', "tel:+49%2030%201234"),
                ('<a class=b href="file:///etc/passwd">file</a>', None),
                ('<a class=b href="data:text/html,<title>data</title>taken">data</a>', None),
                ('<a class=b href="vscode://file/etc/passwd">unknown scheme</a>', None),
                ('<a class=b href="ms-settings:privacy">another unknown scheme</a>', None),
                ('<button class=b onclick="location = \'data:text/html,taken\'">script to data'
                 '</button>', None),
                ('<button class=b onclick="location = \'file:///etc/passwd\'">script to file'
                 '</button>', None),
                ('<a class=b href="javascript:void(0)">javascript</a>', None),
            ]
            installation.pages["/"] = Page(blocks([m for m, _ in entries] + [REPORT_BUTTON]))
            client = Client(display, env={"QIRO_OPS_APP_URL": installation.url("/")})
            opener = UrlOpener(client)
            with client:
                window = client.wait_for_window()
                wait_until_shown(installation)
                display.watch_maps()
                expected = []
                for index, (markup, handed) in enumerate(entries):
                    with self.subTest(entry=markup):
                        click(display, window, 400, block_y(index))
                        if handed:
                            expected.append([handed])
                            self.assertEqual(opener.wait_for_calls(len(expected), timeout=20),
                                             expected)
                        else:
                            # Time for a wrong hand-over or navigation to show.
                            time.sleep(1.5)
                            self.assertEqual(opener.calls(), expected)
                click(display, window, 400, block_y(len(entries)))
                self.assertEqual(posted(installation, "/still-here"),
                                 {"href": installation.url("/"), "clicks": len(entries) + 1})
                # Nothing reached the other site, no window opened, nothing left the page.
                self.assertEqual(not_shown(other.requests()), [])
                self.assertEqual([r for r in installation.requests() if r.path == "/left"], [])
                self.assertEqual(display.mapped_windows(), [])
                self.assertEqual(len(client.top_windows()), 1)
                window.close()
                self.assertEqual(client.wait(), 0)

    def test_sign_in_redirects_and_form_posts_through_another_origin_come_back(self):
        with Display() as display, Server() as idp, Server() as installation:
            back = installation.url("/callback")
            installation.pages["/"] = Page(blocks([
                f'<form method=post action="{idp.url("/login")}"><input type=hidden name=user '
                f'value=ops><button class=b>sign in</button></form>']))
            # The provider's answer to the user's post goes home to the installation, which
            # sends the user back to the provider ...
            idp.pages["/login"] = Page("", status=303,
                                       headers=[("Location", installation.url("/start"))])
            installation.pages["/start"] = Page("", status=302,
                                                headers=[("Location", idp.url("/authorize"))])
            # ... whose page posts the result home by script, as form_post sign-ins do.
            idp.pages["/authorize"] = Page(
                f'<!doctype html><form method=post action="{back}"><input type=hidden '
                'name=code value=xyz></form><script>document.forms[0].submit()</script>')
            installation.pages["/callback"] = Page(
                '<!doctype html><script>fetch("/arrived", {method: "POST", body: JSON.stringify('
                '{href: location.href})})</script>')
            client = Client(display, env={"QIRO_OPS_APP_URL": installation.url("/")})
            opener = UrlOpener(client)
            with client:
                window = client.wait_for_window()
                wait_until_shown(installation)
                click(display, window, 400, block_y(0))
                self.assertEqual(posted(installation, "/arrived"), {"href": back})
                self.assertEqual([(r.method, r.path, r.body) for r in not_shown(idp.requests())],
                                 [("POST", "/login", b"user=ops"), ("GET", "/authorize", b"")])
                # (The first page's beacon that it left may come at any point.)
                self.assertEqual([(r.method, r.path, r.body) for r in not_shown(installation.requests())
                                  if r.path != "/left"],
                                 [("GET", "/", b""), ("GET", "/start", b""),
                                  ("POST", "/callback", b"code=xyz"),
                                  ("POST", "/arrived", compact_json({"href": back}))])
                self.assertEqual(opener.calls(), [])
                self.assertEqual(len(client.top_windows()), 1)
                window.close()
                self.assertEqual(client.wait(), 0)


    def test_a_sign_in_link_and_the_providers_own_links_stay_in_the_window(self):
        with Display() as display, Server() as third, Server() as idp, \
                Server() as installation:
            back = installation.url("/callback")
            authorize = idp.url("/authorize?response_type=code&client_id=ops&redirect_uri="
                                + urllib.parse.quote(back, safe=""))
            installation.pages["/"] = Page(blocks([f'<a class=b href="{authorize}">sign in</a>']))
            # The provider's page: a link of its own site, one to a third site, and "Cancel",
            # which sends the user back to the installation.
            idp.pages["/authorize"] = Page(blocks([
                f'<a class=b href="{third.url("/privacy")}">privacy</a>',
                '<a class=b href="/forgot">forgot password</a>']))
            idp.pages["/forgot"] = Page(blocks(['<a class=b href="/cancel">cancel</a>']))
            idp.pages["/cancel"] = Page("", status=302,
                                        headers=[("Location", back + "?error=access_denied")])
            installation.pages["/callback"] = Page(
                '<!doctype html><script>fetch("/arrived", {method: "POST", body: JSON.stringify('
                '{href: location.href})})</script>')
            client = Client(display, env={"QIRO_OPS_APP_URL": installation.url("/")})
            opener = UrlOpener(client)
            with client:
                window = client.wait_for_window()
                wait_until_shown(installation)
                click(display, window, 400, block_y(0))
                wait_until_shown(idp, "/authorize")
                click(display, window, 400, block_y(0))
                self.assertEqual(opener.wait_for_calls(1, timeout=20), [[third.url("/privacy")]])
                click(display, window, 400, block_y(1))
                wait_until_shown(idp, "/forgot")
                click(display, window, 400, block_y(0))
                self.assertEqual(posted(installation, "/arrived"),
                                 {"href": back + "?error=access_denied"})
                self.assertEqual(not_shown(third.requests()), [])
                self.assertEqual(opener.calls(), [[third.url("/privacy")]])
                self.assertEqual(len(client.top_windows()), 1)
                window.close()
                self.assertEqual(client.wait(), 0)

    def test_the_context_menu_offers_only_entries_that_take_the_same_roads(self):
        with Display() as display, Server() as other, Server() as installation:
            installation.pages["/"] = Page(blocks(
                [f'<a class=b href="{other.url("/manual.pdf")}">manual</a>', REPORT_BUTTON]))
            client = Client(display, env={"QIRO_OPS_APP_URL": installation.url("/")})
            opener = UrlOpener(client)
            with client:
                window = client.wait_for_window()
                wait_until_shown(installation)
                # A link's menu: "Open Link" first (the policy sends another site to the
                # browser), then "Download Linked File" (the save dialog); "Open Link in New
                # Window" is not offered, so it is not the second entry.
                open_context_menu(display, client, window, 400, block_y(0))
                press(display, "Return")
                self.assertEqual(opener.wait_for_calls(1), [[other.url("/manual.pdf")]])
                open_context_menu(display, client, window, 400, block_y(0))
                press(display, "Down", "Return")
                found = client.wait_for_top_windows(
                    lambda ws: any(w.title() == "Save Download" for w in ws))
                dialog = next(w for w in found if w.title() == "Save Download")
                focus(display, dialog)
                time.sleep(0.5)
                press(display, "Escape")
                client.wait_for_top_windows(lambda ws: [w.id for w in ws] == [window.id])
                # The same document is there (right clicks are no clicks).
                click(display, window, 400, block_y(1))
                self.assertEqual(posted(installation, "/still-here"),
                                 {"href": installation.url("/"), "clicks": 1})
                self.assertEqual(opener.calls(), [[other.url("/manual.pdf")]])
                # Only the download the user asked for reached the other site.
                self.assertEqual([r.path for r in other.requests()], ["/manual.pdf"])
                window.close()
                self.assertEqual(client.wait(), 0)


def open_context_menu(display, client, window, x, y):
    """A right click at (x, y); returns once the menu is on screen (the one before it gone)."""
    wait_until(lambda: not client.menus(), 20, what="the last menu closing")
    click(display, window, x, y, button=3)
    wait_until(client.menus, 20, what="the context menu")
    time.sleep(0.5)  # a user's pace: the menu has the keyboard once it is drawn


# The page reports its height whenever it changes: the scope bar takes its room from the page.
HEIGHT_REPORTER = """<script>
function tell() { fetch("/height", {method: "POST", body: String(innerHeight)}); }
addEventListener("resize", tell);
addEventListener("load", () => requestAnimationFrame(tell));
</script>"""


class ScopeBar(unittest.TestCase):
    def test_a_bar_above_pages_of_other_sites_leads_back_to_the_installation(self):
        with Display() as display, Server() as idp, Server() as installation:
            # The installation sends the user to sign in the first time only.
            installation.pages["/"] = Page(
                "<!doctype html><script>if (!sessionStorage.getItem('been')) {"
                "sessionStorage.setItem('been', '1'); location = '/sign-in'; }</script>"
                + HEIGHT_REPORTER)
            installation.pages["/sign-in"] = Page(
                "", status=302, headers=[("Location", idp.url("/login"))])
            idp.pages["/login"] = Page("<!doctype html><title>Sign in</title>" + HEIGHT_REPORTER)

            def heights(server):
                return [int(r.body) for r in server.requests() if r.path == "/height"]

            client = Client(display, env={"QIRO_OPS_APP_URL": installation.url("/")})
            with client:
                window = client.wait_for_window()
                width, full = window.size()
                # The provider's page is shown below the bar ...
                wait_until(lambda: any(h < full for h in heights(idp)), what="the bar")
                self.assertTrue(all(full - h < 60 for h in heights(idp)), heights(idp))
                # ... whose button, at its right end, brings the installation back without it.
                seen = len(heights(installation))
                click(display, window, width - 40, (full - min(heights(idp))) // 2)
                wait_until(lambda: full in heights(installation)[seen:], what="the installation")
                self.assertEqual(window.title(), "QIRO ops")
                window.close()
                self.assertEqual(client.wait(), 0)


class PopUps(unittest.TestCase):
    def installation_page(self, idp, features="width=483,height=600"):
        return Page(blocks(
            [f'<button class=b onclick="opened()">sign in</button>'],
            script=f"""<script>
function opened() {{
  const popup = window.open("{idp.url('/popup-login')}", "signin", "{features}");
  fetch("/opened", {{method: "POST", body: JSON.stringify({{returned: popup !== null}})}});
}}
addEventListener("message", (event) => {{
  fetch("/message", {{method: "POST", body: JSON.stringify({{origin: event.origin,
                                                            data: event.data}})}});
}});
</script>"""), headers=[("Set-Cookie", "session=s3cr3t; Path=/; HttpOnly")])

    def test_a_sign_in_popup_shares_the_session_posts_to_its_opener_and_closes(self):
        with Display() as display, Server() as idp, Server() as installation:
            installation.pages["/"] = self.installation_page(idp)
            idp.pages["/popup-login"] = Page(blocks([
                f'<form method=post action="{idp.url("/popup-session")}">'
                '<button class=b>continue</button></form>']))
            idp.pages["/popup-session"] = Page(
                "", status=302,
                headers=[("Location", installation.url("/popup-callback?code=xyz"))])
            installation.pages["/popup-callback"] = Page(
                "<!doctype html><script>window.opener.postMessage({code: new URLSearchParams("
                "location.search).get('code')}, location.origin); window.close();</script>")
            client = Client(display, env={"QIRO_OPS_APP_URL": installation.url("/")})
            opener = UrlOpener(client)
            with client:
                window = client.wait_for_window()
                wait_until_shown(installation)
                click(display, window, 400, block_y(0))
                self.assertEqual(posted(installation, "/opened"), {"returned": True})
                windows = client.wait_for_top_windows(lambda found: len(found) == 2)
                popup = next(w for w in windows if w.id != window.id)
                self.assertEqual(popup.title(), "QIRO ops")
                self.assertEqual(popup.size(), (483, 600))
                wait_until_shown(idp, "/popup-login")
                # The user goes on in the pop-up; the provider sends it home, where it posts
                # the code to its opener and closes itself.
                click(display, popup, 200, block_y(0))
                self.assertEqual(posted(installation, "/message"),
                                 {"origin": installation.url(""), "data": {"code": "xyz"}})
                callback = installation.wait_for_request(lambda r: r.path == "/popup-callback")
                self.assertEqual(callback.headers.get("cookie"), "session=s3cr3t")
                client.wait_for_top_windows(lambda found: [w.id for w in found] == [window.id])
                self.assertEqual(opener.calls(), [])
                self.assertTrue(client.running())
                window.close()
                self.assertEqual(client.wait(), 0)

    def test_a_link_of_the_site_in_a_new_window_is_a_window_the_user_closes(self):
        with Display() as display, Server() as installation:
            installation.pages["/"] = Page(blocks(
                ['<a class=b target=_blank href="/report">report in a new window</a>']))
            client = Client(display, env={"QIRO_OPS_APP_URL": installation.url("/")})
            opener = UrlOpener(client)
            with client:
                window = client.wait_for_window()
                wait_until_shown(installation)
                click(display, window, 400, block_y(0))
                installation.wait_for_request(lambda r: r.path == "/report")
                windows = client.wait_for_top_windows(lambda found: len(found) == 2)
                popup = next(w for w in windows if w.id != window.id)
                self.assertEqual(popup.title(), "QIRO ops")
                self.assertEqual(popup.size(), (1024, 768))
                popup.close()
                client.wait_for_top_windows(lambda found: [w.id for w in found] == [window.id])
                self.assertTrue(client.running())
                self.assertEqual(opener.calls(), [])
                window.close()
                self.assertEqual(client.wait(), 0)

    def test_ctrl_w_closes_a_popup_through_its_page_and_leaves_the_main_window_open(self):
        with Display() as display, Server() as installation:
            # The main window's page notes the keys that reach it.
            installation.pages["/"] = Page(blocks(
                ['<button class=b onclick="window.open(\'/popup\', \'p\', '
                 '\'width=500,height=400\')">open</button>'],
                script='<script>addEventListener("keydown", (e) => { if (e.ctrlKey) fetch('
                       '"/key", {method: "POST", body: e.key}); });</script>'))
            # The pop-up's page is asked before it goes, as by its close box.
            installation.pages["/popup"] = Page(
                '<!doctype html><script>addEventListener("beforeunload", () => '
                'navigator.sendBeacon("/asked")); addEventListener("load", () => '
                'requestAnimationFrame(() => fetch("/popup-shown", {method: "POST"})));'
                '</script>popup')
            client = Client(display, env={"QIRO_OPS_APP_URL": installation.url("/")})
            with client:
                window = client.wait_for_window()
                wait_until_shown(installation)
                for keys in (["ctrl+w"], ["ctrl+F4"]):
                    with self.subTest(keys=keys):
                        seen = len(installation.requests())
                        click(display, window, 400, block_y(0))
                        windows = client.wait_for_top_windows(lambda found: len(found) == 2)
                        popup = next(w for w in windows if w.id != window.id)
                        installation.wait_for_request(lambda r: r.path == "/popup-shown"
                                                      and r in installation.requests()[seen:])
                        focus(display, popup)
                        press(display, *keys)
                        client.wait_for_top_windows(
                            lambda found: [w.id for w in found] == [window.id])
                        installation.wait_for_request(lambda r: r.path == "/asked"
                                                      and r in installation.requests()[seen:])
                # In the main window the keys are the page's, and the window stays.
                focus(display, window)
                press(display, "ctrl+w", "ctrl+F4")
                wait_until(lambda: [r.body for r in installation.requests() if r.path == "/key"]
                           [-2:] == [b"w", b"F4"], 20, what="the keys reaching the page")
                self.assertTrue(client.running())
                self.assertEqual([w.id for w in client.top_windows()], [window.id])
                window.close()
                self.assertEqual(client.wait(), 0)

    def test_closing_the_main_window_with_popups_open_ends_the_client_with_0(self):
        with Display() as display, Server() as idp, Server() as installation:
            installation.pages["/"] = self.installation_page(idp)
            # The user's browser keeps running long after the client has handed it a link.
            installation.pages["/"].body += (
                f'<a class=b href="{idp.url("/docs")}">docs</a>').encode()
            client = Client(display, env={"QIRO_OPS_APP_URL": installation.url("/")})
            opener = UrlOpener(client, linger=60)
            with client:
                window = client.wait_for_window()
                wait_until_shown(installation)
                click(display, window, 400, block_y(1))
                opener.wait_for_calls(1)
                click(display, window, 400, block_y(0))
                client.wait_for_top_windows(lambda found: len(found) == 2)
                idp.wait_for_request(lambda r: r.path == "/popup-login")
                closed = time.monotonic()
                window.close()
                self.assertEqual(client.wait(), 0)
                # The end waits for the engine's processes, never for the pop-up or the
                # browser (which would take the whole 10 s allowed for the engine).
                self.assertLess(time.monotonic() - closed, 8)
                wait_until(lambda: display.toplevel_windows() == [], timeout=10,
                           what="no window left on the display")


if __name__ == "__main__":
    e2e_main()
