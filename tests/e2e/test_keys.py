"""The keys a browser user expects, each seen from the page or the window: reloads with and
without the cache, zoom by keys and by Ctrl+wheel (kept for the installation between runs), back
and forward by keys and by the mouse's extra buttons, find in page (and the find bar's count of
the matches, read as a screen reader reads it), print; a key the page cancelled stays the
page's; the toolkit's inspector keys open nothing; closing the window asks the page's
beforeunload first."""

import contextlib
import pathlib
import shutil
import tempfile
import time
import unittest

from harness import (Client, Display, Page, Server, accessibles, click, e2e_main, focus,
                     free_port, press, reports, screenshot, type_text, wait_until, xdotool)

# Every page reports what happens to it: shown (also from the back-forward cache), resized (zoom
# changes the width in CSS pixels), the selection (find in page selects the match), losing the
# keyboard (to the find bar).
REPORTING_PAGE = """<!doctype html><html><body style="height:3000px">
<p>Some text with a needle in it.</p>
<script>
const report = (what, extra) => fetch('/report?' + new URLSearchParams(Object.assign(
    {what, path: location.pathname, width: innerWidth}, extra || {})), {cache: 'no-store'});
addEventListener('pageshow', e => report('shown', {persisted: e.persisted}));
addEventListener('resize', () => report('resize'));
addEventListener('scroll', () => report('scrolled'), {once: true});
addEventListener('blur', () => report('blurred'));
document.addEventListener('selectionchange',
                          () => report('selection', {text: String(getSelection())}));
// The first visit of /a goes on to /b by script, as the installation's pages do.
if (location.pathname === '/a' && !sessionStorage.getItem('went')) {
  sessionStorage.setItem('went', '1');
  setTimeout(() => { location.href = '/b' + location.search; }, 300);
}
// ?keep=KEY: the page handles that key itself and cancels it.
const kept = new URLSearchParams(location.search).get('keep');
addEventListener('keydown', e => { if (e.key === kept) { e.preventDefault(); report('kept'); } });
</script></body></html>"""

# Three matches of "needle", each in a paragraph of its own: the page reports in which the
# selection (the find bar's current match) is.
FIND_PAGE = """<!doctype html><html><body>
<p id=first>A needle here.</p><p id=second>Another needle.</p><p id=third>The last needle.</p>
<script>
const report = (what, extra) => fetch('/report?' + new URLSearchParams(Object.assign(
    {what, path: location.pathname, width: innerWidth}, extra || {})), {cache: 'no-store'});
addEventListener('pageshow', () => report('shown'));
addEventListener('blur', () => report('blurred'));
document.addEventListener('selectionchange', () => {
  const node = getSelection().anchorNode;
  report('selection', {text: String(getSelection()),
                       in: node && node.parentElement ? node.parentElement.id : ''});
});
</script></body></html>"""

BEFOREUNLOAD_PAGE = """<!doctype html><html><body><input id=field autofocus>
<script>
addEventListener('pageshow', () => fetch('/report?what=shown&path=/form&width=0'));
field.addEventListener('input', () => fetch('/typed'), {once: true});
addEventListener('beforeunload', e => {
  navigator.sendBeacon('/asked');
  e.preventDefault();
  e.returnValue = 'unsaved';
});
</script></body></html>"""

# A page of the site whose every click opens PATH of the site in a new window of the client.
def opener_page(path):
    return Page(REPORTING_PAGE.replace(
        "<p>Some text", f'<a href="{path}" target=_blank style="display:block;height:2000px">'
        'open</a><p>Some text'))


WIDTH = 1440


def loads(server, path="/keys"):
    return [r for r in server.requests() if r.path == path]


class Session(contextlib.ExitStack):
    """One client on a page of reports, with its window focused and the page clicked once."""

    def __init__(self, path="/keys", pages=None, env=None, home=None, port=0):
        super().__init__()
        self.path = path
        self.env = env or {}
        self.home = home
        self.port = port
        self.pages = {"/keys": Page(REPORTING_PAGE), "/a": Page(REPORTING_PAGE),
                      "/b": Page(REPORTING_PAGE), **(pages or {})}

    def __enter__(self):
        super().__enter__()
        try:
            self.display = self.enter_context(Display())
            self.server = self.enter_context(Server(self.pages, port=self.port))
            self.client = self.enter_context(
                Client(self.display, home=self.home,
                       env={"QIRO_OPS_APP_URL": self.server.url(self.path), **self.env}))
            self.window = self.client.wait_for_window()
            wait_until(lambda: reports(self.server, "shown"), what="the page")
            focus(self.display, self.window)
            click(self.display, self.window, 700, 600)
        except BaseException:
            self.close()
            raise
        return self

    def press(self, *keys):
        press(self.display, *keys)

    def wait_for(self, condition, what):
        return wait_until(condition, 20, what=what)

    def find_in_page(self, text, path="/keys"):
        """Ctrl+F, then `text` typed into the find bar until the page at `path` reports the match
        selected. A search typed while the bar is still sliding in highlights the match, but
        the page's selection does not always follow it until the next search, so the text is
        typed again over itself until it does."""
        blurred = len([r for r in reports(self.server, "blurred") if r["path"] == path])
        self.press("ctrl+f")
        self.wait_for(lambda: len([r for r in reports(self.server, "blurred")
                                   if r["path"] == path]) > blurred,
                      "the find bar taking the keys")

        def selected():
            return any(r["path"] == path and r["text"].lower() == text
                       for r in reports(self.server, "selection"))

        def typed():
            if selected():
                return True
            self.press("ctrl+a")  # over whatever an earlier try left in the entry
            type_text(self.display, text)
            return False
        wait_until(typed, 20, interval=1, what=f"the match of {text!r} selected in {path}")


def highlighted(display):
    """Whether the screen shows the engine's highlight of the matches of a search (yellow)."""
    from PIL import Image
    with tempfile.TemporaryDirectory() as folder:
        path = pathlib.Path(folder) / "screen.png"
        screenshot(display, path)
        with Image.open(path) as image:
            colors = image.convert("RGB").getcolors(maxcolors=1 << 24)
    return any(r > 230 and g > 230 and b < 60 for _, (r, g, b) in colors)


def type_into_the_form(s):
    """Types into the form page's field until the page has seen some (the first keys right
    after a load can get lost on the way), then lets the typing settle: asked to close, the
    engine gives the page 50 ms to answer and closes without a question when it is busy."""
    def typed():
        type_text(s.display, "draft")
        return any(r.path == "/typed" for r in s.server.requests())
    wait_until(typed, 20, interval=0.5, what="the typing reaching the page")
    time.sleep(1)


class Reload(unittest.TestCase):
    def test_reload_keys_load_again_with_and_without_the_cache(self):
        with Session() as s:
            # (keys, the Cache-Control header of the request they make)
            for keys, cache_control in ((["F5"], None), (["ctrl+r"], None),
                                        (["ctrl+F5"], "no-cache"), (["shift+F5"], "no-cache"),
                                        (["ctrl+shift+r"], "no-cache")):
                with self.subTest(keys=keys):
                    before = len(loads(s.server))
                    s.press(*keys)
                    s.wait_for(lambda: len(loads(s.server)) > before, f"a load after {keys}")
                    self.assertEqual(loads(s.server)[-1].headers.get("cache-control"),
                                     cache_control)

    def test_a_key_the_page_cancels_stays_the_pages(self):
        with Session(path="/keys?keep=F5") as s:
            before = len(loads(s.server))
            s.press("F5")
            s.wait_for(lambda: reports(s.server, "kept"), "the page's own F5")
            # Ctrl+R is not the page's: it reloads, and the F5 before it did not.
            s.press("ctrl+r")
            s.wait_for(lambda: len(loads(s.server)) > before, "the reload by Ctrl+R")
            self.assertEqual(len(loads(s.server)), before + 1)


class Zoom(unittest.TestCase):
    def test_zoom_keys_and_ctrl_wheel_step_through_the_levels(self):
        with Session() as s:
            # (input, the zoom factor after it)
            steps = ((["ctrl+plus"], 1.1), (["ctrl+equal"], 1.25), (["ctrl+0"], 1.0),
                     (["ctrl+minus"], 0.9), (["ctrl+KP_Subtract"], 0.8), (["ctrl+KP_0"], 1.0),
                     ("wheel up", 1.1), ("wheel down", 1.0), ("wheel down", 0.9))
            for keys, factor in steps:
                with self.subTest(keys=keys):
                    if keys in ("wheel up", "wheel down"):
                        button = "4" if keys == "wheel up" else "5"
                        xdotool(s.display, "keydown", "ctrl", "click", button, "keyup", "ctrl")
                    else:
                        s.press(*keys)
                    width = round(WIDTH / factor)
                    s.wait_for(lambda: any(abs(int(r["width"]) - width) <= 1
                                           for r in reports(s.server)[-1:]),
                               f"the width at {factor}")

    def test_the_chosen_zoom_is_kept_for_the_installation_between_runs(self):
        home = tempfile.mkdtemp(prefix="qiro-e2e-zoom-")
        self.addCleanup(shutil.rmtree, home, ignore_errors=True)
        installation, other = free_port(), free_port()

        def run(port, steps=()):
            """One run of the client on the installation at `port`: the page's width when it was
            first shown. Then the zoom keys of `steps`, each with the factor after it, and the
            window closed."""
            with Session(home=home, port=port) as s:
                first = int(reports(s.server, "shown")[0]["width"])
                for keys, factor in steps:
                    s.press(keys)
                    width = round(WIDTH / factor)
                    s.wait_for(lambda: abs(int(reports(s.server)[-1]["width"]) - width) <= 1,
                               f"the width at {factor}")
                s.window.close()
                self.assertEqual(s.client.wait(), 0)
            return first

        self.assertEqual(run(installation, [("ctrl+plus", 1.1), ("ctrl+plus", 1.25)]), WIDTH)
        # Another installation, with the same data folder, has a zoom of its own.
        self.assertEqual(run(other), WIDTH)
        self.assertEqual(run(installation, [("ctrl+0", 1.0)]), round(WIDTH / 1.25))
        self.assertEqual(run(installation), WIDTH)

    def test_the_wheel_without_ctrl_scrolls_and_keeps_the_zoom(self):
        with Session() as s:
            # The first turns right after a load can get lost on the way to the page, as keys
            # can: turn until the page has scrolled.
            def scrolled():
                xdotool(s.display, "click", "5", "click", "5")
                return reports(s.server, "scrolled")
            scrolled = wait_until(scrolled, 20, interval=0.5, what="the page scrolling")
            self.assertEqual(int(scrolled[-1]["width"]), WIDTH)


class History(unittest.TestCase):
    def test_back_and_forward_by_keys_and_mouse_buttons(self):
        with Session(path="/a") as s:
            s.wait_for(lambda: reports(s.server, "shown")[-1]["path"] == "/b",
                       "the page's own step to /b")
            for step, expected in (("alt+Left", "/a"), ("alt+Right", "/b"), ("button 8", "/a"),
                                   ("button 9", "/b"), ("XF86Back", "/a"),
                                   ("XF86Forward", "/b")):
                with self.subTest(step=step):
                    before = len(reports(s.server, "shown"))
                    if step.startswith("button"):
                        click(s.display, s.window, 700, 600, int(step.split()[1]))
                    else:
                        s.press(step)
                    s.wait_for(lambda: len(reports(s.server, "shown")) > before and
                               reports(s.server, "shown")[-1]["path"] == expected,
                               f"{expected} after {step}")


    def test_alt_left_the_page_cancels_stays_the_pages(self):
        with Session(path="/a?keep=ArrowLeft") as s:
            s.wait_for(lambda: reports(s.server, "shown")[-1]["path"] == "/b",
                       "the page's own step to /b")
            shown = len(reports(s.server, "shown"))
            s.press("alt+Left")
            s.wait_for(lambda: reports(s.server, "kept"), "the page's own Alt+Left")
            # The mouse's back button is no key of the page's: it goes back, and the Alt+Left
            # before it did not.
            click(s.display, s.window, 700, 600, 8)
            s.wait_for(lambda: reports(s.server, "shown")[-1]["path"] == "/a", "back to /a")
            self.assertEqual(len(reports(s.server, "shown")), shown + 1)


class FindAndPrint(unittest.TestCase):
    def test_find_in_page_selects_what_is_typed_and_escape_closes_it(self):
        with Session() as s:
            s.find_in_page("needle")
            s.press("Escape")
            # The page has the keys again: F5 reloads.
            before = len(loads(s.server))
            s.press("F5")
            s.wait_for(lambda: len(loads(s.server)) > before, "a reload after the find bar")

    def test_the_find_bar_counts_the_matches_and_steps_round_them(self):
        for language, of, not_found, previous, following in (
                ("C.UTF-8", "of", "Not found", "Previous match", "Next match"),
                ("de_DE.UTF-8", "von", "Nicht gefunden", "Vorheriger Treffer",
                 "N\u00e4chster Treffer")):
            with self.subTest(language=language), \
                    Session(path="/find", pages={"/find": Page(FIND_PAGE)},
                            env={"LANG": language}) as s:
                def says(text):
                    s.wait_for(lambda: any(a.role == "label" and a.name == text
                                           for a in accessibles(s.client)),
                               f"the find bar saying {text!r}")

                def selected_in(paragraph):
                    s.wait_for(lambda: reports(s.server, "selection")[-1]["in"] == paragraph,
                               f"the match in {paragraph} selected")

                def button(name):
                    return next(a for a in accessibles(s.client)
                                if a.role == "button" and a.name == name)

                s.find_in_page("needle", path="/find")
                says(f"1 {of} 3")
                selected_in("first")
                # Every match is highlighted, and stays so while the user steps through them.
                s.wait_for(lambda: highlighted(s.display), "the matches highlighted")
                steps = (("Return", "2", "second"), ("Return", "3", "third"),
                         ("Return", "1", "first"), ("shift+Return", "3", "third"),
                         (following, "1", "first"), (previous, "3", "third"),
                         (previous, "2", "second"))
                for step, current, paragraph in steps:
                    with self.subTest(step=step, current=current):
                        if step in (following, previous):
                            button(step).act()
                        else:
                            s.press(step)
                        says(f"{current} {of} 3")
                        selected_in(paragraph)
                        self.assertTrue(highlighted(s.display))
                s.press("ctrl+a")
                type_text(s.display, "haystack")
                says(not_found)
                # Opened again, the bar searches its text again from the first match.
                s.press("ctrl+a")
                type_text(s.display, "needle")
                says(f"1 {of} 3")
                s.press("Return")
                says(f"2 {of} 3")
                s.press("Escape")
                s.press("ctrl+f")
                says(f"1 {of} 3")

    def test_print_opens_the_print_dialog(self):
        with Session() as s:
            s.press("ctrl+p")
            dialogs = s.client.wait_for_top_windows(lambda windows: len(windows) == 2)
            self.assertIn(s.window.id, [w.id for w in dialogs])

    def test_the_toolkits_inspector_keys_open_nothing(self):
        with Session() as s:
            s.display.watch_maps()
            s.press("ctrl+shift+i")
            s.press("ctrl+shift+d")
            # The page still gets the next key, and nothing else has opened by then.
            before = len(loads(s.server))
            s.press("F5")
            s.wait_for(lambda: len(loads(s.server)) > before, "the reload after the keys")
            self.assertEqual(s.display.mapped_windows(), [])
            self.assertEqual(len(s.client.top_windows()), 1)

    def test_the_debuggers_switches_in_the_environment_open_nothing(self):
        # GTK_DEBUG=interactive would open the toolkit's inspector beside the window at start;
        # the inspector server variable would let another program inspect the page.
        with Session(env={"GTK_DEBUG": "interactive,keybindings",
                          "WEBKIT_INSPECTOR_HTTP_SERVER": "127.0.0.1:0"}) as s:
            time.sleep(1)
            self.assertEqual(len(s.client.top_windows()), 1)
            before = len(loads(s.server))
            s.press("F5")
            s.wait_for(lambda: len(loads(s.server)) > before, "a reload in the one window")


class Closing(unittest.TestCase):
    def test_beforeunload_keeps_the_window_open(self):
        with Session(path="/form", pages={"/form": Page(BEFOREUNLOAD_PAGE),
                                                "/asked": Page(""), "/typed": Page("")}) as s:
            # Typing makes the page one the user has worked with: only such a page may ask.
            click(s.display, s.window, 20, 12)

            type_into_the_form(s)
            s.window.close()
            s.server.wait_for_request(lambda r: r.path == "/asked", timeout=20)
            # The engine asks the user; the window stays until they answer.
            time.sleep(2)
            self.assertTrue(s.client.running())
            self.assertEqual([w.id for w in s.client.windows()], [s.window.id])
            # Return takes the engine's default answer, leaving the page: then the window goes.
            s.press("Return")
            self.assertEqual(s.client.wait(), 0)

    def test_a_page_without_beforeunload_closes_at_once(self):
        with Session() as s:
            s.window.close()
            self.assertEqual(s.client.wait(), 0)


class PopUpWindows(unittest.TestCase):
    """A window the site opens is a window like the main one, keys and closing alike."""

    def open_popup(self, s, path):
        # Session's first click lands on the opener's link.
        popup = next(w for w in s.client.wait_for_top_windows(lambda found: len(found) == 2)
                     if w.id != s.window.id)
        s.server.wait_for_request(lambda r: r.path == path)
        time.sleep(0.5)
        focus(s.display, popup)
        click(s.display, popup, 20, 12)
        return popup

    def test_reload_and_find_act_on_the_popup(self):
        with Session(path="/opener", pages={"/opener": opener_page("/b")}) as s:
            self.open_popup(s, "/b")
            before, opener_loads = len(loads(s.server, "/b")), len(loads(s.server, "/opener"))
            s.press("F5")
            s.wait_for(lambda: len(loads(s.server, "/b")) > before, "the pop-up reloaded")
            s.find_in_page("needle", path="/b")
            self.assertEqual(len(loads(s.server, "/opener")), opener_loads)

    def test_beforeunload_keeps_the_popup_open(self):
        with Session(path="/opener", pages={"/opener": opener_page("/form"),
                                            "/form": Page(BEFOREUNLOAD_PAGE),
                                            "/asked": Page(""), "/typed": Page("")}) as s:
            popup = self.open_popup(s, "/form")
            type_into_the_form(s)
            popup.close()
            s.server.wait_for_request(lambda r: r.path == "/asked", timeout=20)
            time.sleep(2)
            self.assertEqual(len(s.client.top_windows()), 2)
            # Leaving the page closes the pop-up alone.
            s.press("Return")
            s.client.wait_for_top_windows(lambda found: [w.id for w in found] == [s.window.id])
            self.assertTrue(s.client.running())


if __name__ == "__main__":
    e2e_main()
