"""The web engine's environment as a user meets it: a data folder that keeps the user logged in
across restarts and hard stops (and a notice when it cannot), media that plays by itself, the
user's language, and two clients at once on one data folder."""

import gettext
import json
import os
import pathlib
import shutil
import signal
import subprocess
import tempfile
import time
import unittest
import urllib.parse

from harness import (Client, Display, Page, Server, client_path, e2e_main, focus, press,
                     wait_until)

IDENTIFIER = "de.qiro.ops"
SETUP_FAILURE = "Failed to setup app: error encountered during setup hook: "

# A page that stores a value in localStorage under `key`, then reports what it sees.
STORE_PAGE = """<!doctype html><html><body><script>
localStorage.setItem(%(key)r, %(value)r);
fetch('/stored?' + new URLSearchParams({cookies: document.cookie}));
</script></body></html>"""

# A page that reports every localStorage entry and the cookies scripts can see.
READ_PAGE = """<!doctype html><html><body><script>
const entries = {};
for (let i = 0; i < localStorage.length; i++) {
  const key = localStorage.key(i);
  entries[key] = localStorage.getItem(key);
}
fetch('/seen' + location.pathname + '?' +
      new URLSearchParams({storage: JSON.stringify(entries), cookies: document.cookie}));
</script></body></html>"""


def persistent_cookie(name, value, http_only=False):
    cookie = f"{name}={value}; Max-Age=86400; Path=/"
    return ("Set-Cookie", cookie + ("; HttpOnly" if http_only else ""))


def query(request):
    return dict(urllib.parse.parse_qsl(request.query, keep_blank_values=True))


def cookie_header(request):
    pairs = [p.strip() for p in request.headers.get("cookie", "").split(";") if p.strip()]
    return dict(p.split("=", 1) for p in pairs)


def descendants(pid):
    found = []
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/children") as f:
                children = [int(p) for p in f.read().split()]
        except FileNotFoundError:
            continue
        for child in children:
            found += [child] + descendants(child)
    return found


def hard_stop(pid, with_engine):
    """SIGKILL for the client, and with `with_engine` for every process it started as well."""
    victims = ([pid] + descendants(pid)) if with_engine else [pid]
    for victim in victims:
        try:
            os.kill(victim, signal.SIGKILL)
        except ProcessLookupError:
            pass


# A page that writes without pause until it is stopped: each round stores ten entries in
# localStorage ("k<round>.<n>") and a script cookie with an expiry, then asks the server for
# /wrote?i=<round>, whose answer sets an HTTP cookie with an expiry. The request of round i thus
# tells the server that every write of rounds up to i is finished in the page, and the HTTP
# cookie of round i - 1.
WRITER_PAGE = """<!doctype html><html><body><script>
(async () => {
  const filler = "x".repeat(200);
  for (let i = 0; i < 100000; i++) {
    for (let n = 0; n < 10; n++) localStorage.setItem("k" + i + "." + n, i + filler);
    document.cookie = "script=" + i + "; Max-Age=86400; Path=/";
    await fetch("/wrote?i=" + i);
  }
})();
</script></body></html>"""

# Reports how many rounds of WRITER_PAGE its localStorage holds whole from the first on, and
# the cookies.
COUNT_PAGE = """<!doctype html><html><body><script>
const filler = "x".repeat(200);
const whole = (i) => {
  for (let n = 0; n < 10; n++) {
    if (localStorage.getItem("k" + i + "." + n) !== i + filler) return false;
  }
  return true;
};
let rounds = 0;
while (whole(rounds)) rounds++;
fetch("/counted?" + new URLSearchParams({rounds, keys: localStorage.length,
                                          cookies: document.cookie}));
</script></body></html>"""


def round_cookie(request):
    return [persistent_cookie("http", query(request).get("i", ""))]


def writer_pages():
    return {"/write": Page(WRITER_PAGE), "/wrote": Page("", headers=round_cookie),
            "/count": Page(COUNT_PAGE)}


def finished_round(server):
    """The last round whose writes the page has finished, by the requests so far."""
    rounds = [int(query(r)["i"]) for r in server.requests() if r.path == "/wrote"]
    return max(rounds, default=-1)


def end_by_signal(sent, whole_group):
    """A way to stop the client: `sent` to it alone, or to its whole process group as a
    terminal's Ctrl+C or hang-up does."""
    def stop(pid):
        if whole_group:
            os.killpg(os.getpgid(pid), sent)
        else:
            os.kill(pid, sent)
    return stop


def stop_writer(display, server, home, stop, delay):
    """Runs the client on WRITER_PAGE, lets it write for `delay` seconds, then calls
    stop(pid). Returns (exit code, last finished round, rounds finished a second, and what a
    restart finds: the rounds kept whole, the script cookie's round, the HTTP cookie's round)."""
    # Without the bus wrapper the client leads its own process group, as a program started
    # from a shell does.
    with Client(display, env={"QIRO_OPS_APP_URL": server.url("/write")}, home=home.path,
                session_bus=False) as client:
        wait_until(lambda: finished_round(server) >= 20, what="the page writing")
        started, first = time.monotonic(), finished_round(server)
        time.sleep(delay)
        finished = finished_round(server)
        rate = (finished - first) / (time.monotonic() - started)
        stop(client.pid)
        code = client.wait()
    counted = new_request(server, "/counted")
    with Client(display, env={"QIRO_OPS_APP_URL": server.url("/count")},
                home=home.path) as client:
        seen = query(counted())
        close_and_wait(_Expect(), client)
    cookies = dict(p.strip().split("=", 1) for p in seen["cookies"].split(";") if "=" in p)
    return (code, finished, rate, int(seen["rounds"]), int(cookies.get("script", -1)),
            int(cookies.get("http", -1)))


class _Expect:
    def assertEqual(self, first, second, msg=None):
        if first != second:
            raise AssertionError(f"{first!r} != {second!r}: {msg}")


class Home:
    """A home folder shared by several runs of the client."""

    def __enter__(self):
        self.path = pathlib.Path(tempfile.mkdtemp(prefix="qiro-e2e-env-"))
        return self

    def __exit__(self, *exc):
        shutil.rmtree(self.path, ignore_errors=True)

    @property
    def data_folder(self):
        return self.path / ".local" / "share" / IDENTIFIER


def close_and_wait(test, client):
    client.wait_for_window().close()
    test.assertEqual(client.wait(), 0, client.stderr())


def new_request(server, path):
    """A waiter for the next request of `path` that arrives from now on."""
    earlier = {id(r) for r in server.requests()}
    return lambda: server.wait_for_request(lambda r: r.path == path and id(r) not in earlier)


def read_back(test, display, server, home, path="/read"):
    """Runs the client once on the reading page; returns (storage, script cookies, sent cookies)."""
    page, seen = new_request(server, path), new_request(server, "/seen" + path)
    with Client(display, env={"QIRO_OPS_APP_URL": server.url(path)}, home=home.path) as client:
        page, seen = page(), seen()
        close_and_wait(test, client)
    return json.loads(query(seen)["storage"]), query(seen)["cookies"], cookie_header(page)


class Persistence(unittest.TestCase):
    def test_cookies_and_storage_are_there_in_the_next_run(self):
        with Display() as display, Home() as home, Server({
                "/write": Page(STORE_PAGE % {"key": "draft", "value": "kept"},
                               headers=[persistent_cookie("visible", "1"),
                                        persistent_cookie("session", "s3cr3t", http_only=True)]),
                "/read": Page(READ_PAGE)}) as server:
            self.assertFalse(home.data_folder.exists())
            with Client(display, env={"QIRO_OPS_APP_URL": server.url("/write")},
                        home=home.path) as client:
                stored = server.wait_for_request(lambda r: r.path == "/stored")
                # Closed at once: what the page stored last must still reach the disk.
                close_and_wait(self, client)
            # The HttpOnly cookie is kept from scripts, the other one is not.
            self.assertEqual(query(stored)["cookies"], "visible=1")
            self.assertTrue((home.data_folder / "cookies.sqlite").is_file())

            storage, script_cookies, sent = read_back(self, display, server, home)
            self.assertEqual(storage, {"draft": "kept"})
            self.assertEqual(script_cookies, "visible=1")
            self.assertEqual(sent, {"visible": "1", "session": "s3cr3t"})

    def test_data_survives_a_hard_stop(self):
        # Measured (tests/e2e/measure_hard_stop.py): the cookie database is written as the
        # cookie arrives; web storage is written within about a second. Killing only the
        # client leaves the engine's own processes to finish their writes; killing them too
        # loses storage written less than a second before. Three seconds is past both.
        for kill_engine in (False, True):
            with self.subTest(kill_engine=kill_engine), Display() as display, Home() as home, \
                    Server({"/write": Page(STORE_PAGE % {"key": "draft", "value": "before-kill"},
                                           headers=[persistent_cookie("session", "kept",
                                                                      http_only=True)]),
                            "/read": Page(READ_PAGE)}) as server:
                with Client(display, env={"QIRO_OPS_APP_URL": server.url("/write")},
                            home=home.path) as client:
                    client.wait_for_window()
                    server.wait_for_request(lambda r: r.path == "/stored")
                    time.sleep(3)  # the few seconds between the cookie and the kill, on purpose
                    hard_stop(client.pid, kill_engine)
                    client.wait()
                storage, _, sent = read_back(self, display, server, home)
                self.assertEqual(sent.get("session"), "kept")
                self.assertEqual(storage, {"draft": "before-kill"})

class EndOfSession(unittest.TestCase):
    def test_the_signals_that_end_a_session_keep_every_finished_write(self):
        # SIGTERM (a session or service manager), SIGINT (Ctrl+C) and SIGHUP (a terminal that
        # goes), each to the client alone and to its whole process group, where the engine's
        # processes get it too. Measured over many more runs by
        # tests/e2e/measure_end_signals.py.
        with Display() as display:
            for sent in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
                for whole_group in (False, True):
                    with self.subTest(signal=sent.name, whole_group=whole_group), \
                            Home() as home, Server(writer_pages()) as server:
                        code, finished, _, rounds, script, http = stop_writer(
                            display, server, home, end_by_signal(sent, whole_group), 0.5)
                        self.assertEqual(code, 0)
                        self.assertGreaterEqual(rounds, finished + 1)
                        self.assertGreaterEqual(script, finished)
                        self.assertGreaterEqual(http, finished - 1)


def started_for(home):
    """The live processes whose environment has `home` as HOME: the client and whatever it
    started (bus daemons that left its process group included)."""
    marker = b"\0HOME=" + str(home).encode() + b"\0"
    found = []
    for entry in os.listdir("/proc"):
        try:
            with open(f"/proc/{entry}/environ", "rb") as f:
                environ = b"\0" + f.read()
            with open(f"/proc/{entry}/stat") as f:
                zombie = f.read().rsplit(")", 1)[1].split()[0] == "Z"
        except (OSError, IndexError):
            continue
        if marker in environ and not zombie:
            found.append(int(entry))
    return found


class SessionBus(unittest.TestCase):
    def test_a_bus_that_cannot_be_reached_is_left_out(self):
        # The socket's folder does not exist: the engine's sandbox could not even start its
        # proxy to such a bus.
        with Display() as display, Home() as home, Server() as server:
            broken = {"DBUS_SESSION_BUS_ADDRESS": f"unix:path={home.path}/no-such-folder/bus"}
            with Client(display, env=dict(broken, QIRO_OPS_APP_URL=server.url("/page")),
                        home=home.path, session_bus=False) as client:
                server.wait_for_request(lambda r: r.path == "/page")
                window = client.wait_for_window()
                self.assertEqual(window.title(), "QIRO ops")
                window.close()
                self.assertEqual(client.wait(), 0)
                self.assertIn(f"The session bus at \"{broken['DBUS_SESSION_BUS_ADDRESS']}\" "
                              "cannot be reached (Could not connect: No such file or directory): "
                              "starting without it. Notifications and other services of the "
                              "desktop are not available in this run.", client.stderr_lines())
                wait_until(lambda: not started_for(home.path), timeout=10,
                           what="every process the client started to end")
            # A start that ends early leaves nothing running either.
            blocker = home.path / "not-a-folder"
            blocker.write_text("x")
            with Client(display, env=dict(broken, QIRO_OPS_APP_URL=server.url("/page"),
                                          XDG_DATA_HOME=str(blocker / "share")),
                        home=home.path, session_bus=False) as client:
                self.assertEqual(client.wait(), 101)
                self.assertIn(SETUP_FAILURE + os.strerror(20), client.stderr_lines())
                wait_until(lambda: not started_for(home.path), timeout=10,
                           what="every process the client started to end")


class DataFolder(unittest.TestCase):
    def test_folder_that_cannot_be_created_ends_the_start(self):
        with Display() as display, Home() as home, Server() as server:
            blocker = home.path / "not-a-folder"
            blocker.write_text("x")
            with Client(display, env={"QIRO_OPS_APP_URL": server.url("/"),
                                      "XDG_DATA_HOME": str(blocker / "share")},
                        home=home.path) as client:
                self.assertEqual(client.wait(), 101)
                self.assertIn(SETUP_FAILURE + os.strerror(20), client.stderr_lines())
                self.assertEqual(server.requests(), [])
            self.assertEqual(blocker.read_text(), "x")

    def test_read_only_parent_ends_the_start(self):
        if subprocess.run(["unshare", "-m", "true"], capture_output=True).returncode != 0:
            self.skipTest("no mount namespace for a read-only parent here")
        with Display() as display, Home() as home, Server() as server:
            parent = home.path / "read-only"
            parent.mkdir()
            wrapper = home.path / "run-read-only"
            wrapper.write_text(
                "#!/bin/sh\nmount -t tmpfs -o ro tmpfs \"$PARENT\" || exit 99\n"
                "exec \"$CLIENT\" \"$@\"\n")
            wrapper.chmod(0o755)
            # unshare makes the mount private to the client's run.
            with Client(display, program="unshare", session_bus=False, args=[
                    "-m", str(wrapper)], env={
                    "QIRO_OPS_APP_URL": server.url("/"), "XDG_DATA_HOME": str(parent / "share"),
                    "PARENT": str(parent), "CLIENT": os.path.abspath(client_path())},
                    home=home.path) as client:
                self.assertEqual(client.wait(), 101, client.stderr())
                self.assertIn(SETUP_FAILURE + os.strerror(30), client.stderr_lines())

    def test_folder_that_cannot_keep_data_is_told_once_and_the_client_goes_on(self):
        # The data folder's file system is a tmpfs of the client's own mount namespace: full, too
        # small, or read-only once the data folder is there. The engine itself would drop every
        # write without a word.
        if subprocess.run(["unshare", "-m", "true"], capture_output=True).returncode != 0:
            self.skipTest("no mount namespace for a small file system here")
        cases = [
            ("8k", "full", "C.UTF-8", "Your data is not being saved", os.strerror(28)),
            ("1m", "full", "C.UTF-8", "Your data is not being saved", os.strerror(28)),
            ("1m", "empty", "C.UTF-8", "The drive is almost full", "MB free"),
            ("1m", "read-only", "C.UTF-8", "Your data is not being saved", os.strerror(30)),
            ("1m", "read-only", "de_DE.UTF-8", "Ihre Daten werden nicht gespeichert",
             "Im Datenordner"),
        ]
        wrapper_text = (
            "#!/bin/sh\n"
            "mount -t tmpfs -o size=$SIZE tmpfs \"$SHARE\" || exit 99\n"
            "mkdir \"$SHARE/$IDENTIFIER\" || exit 99\n"
            "case $STATE in\n"
            "  full) cat /dev/zero >\"$SHARE/filler\" 2>/dev/null ;;\n"
            "  read-only) mount -o remount,ro \"$SHARE\" || exit 99 ;;\n"
            "esac\n"
            "exec \"$CLIENT\" \"$@\"\n")
        with Display() as display, Server() as server:
            for size, state, lang, title, words in cases:
                with self.subTest(size=size, state=state, lang=lang), Home() as home:
                    share = home.path / "share"
                    share.mkdir()
                    wrapper = home.path / "run-on-small-disk"
                    wrapper.write_text(wrapper_text)
                    wrapper.chmod(0o755)
                    page = new_request(server, "/")
                    with Client(display, program="unshare", session_bus=False,
                                args=["-m", str(wrapper)], home=home.path,
                                env={"QIRO_OPS_APP_URL": server.url("/"), "LANG": lang,
                                     "XDG_DATA_HOME": str(share), "SHARE": str(share),
                                     "SIZE": size, "STATE": state, "IDENTIFIER": IDENTIFIER,
                                     "CLIENT": os.path.abspath(client_path())}) as client:
                        page()
                        windows = client.wait_for_top_windows(
                            lambda ws: {w.title() for w in ws} == {"QIRO ops", title})
                        # The text names the folder and what is wrong; the client logs it too.
                        told = [line for line in client.stderr_lines() if words in line]
                        self.assertEqual(len(told), 1, client.stderr())
                        self.assertIn(str(share / IDENTIFIER), told[0])
                        next(w for w in windows if w.title() == title).close()
                        client.wait_for_top_windows(
                            lambda ws: [w.title() for w in ws] == ["QIRO ops"])
                        # The window goes on working behind it: a reload reaches the server.
                        reload = new_request(server, "/")
                        focus(display, client.wait_for_window(title="QIRO ops"))
                        press(display, "F5")
                        reload()
                        close_and_wait(self, client)

    def test_unresolvable_folder_leaves_the_engine_default(self):
        # A relative XDG_DATA_HOME is invalid and, without HOME, nothing else names the local
        # application-data folder: the start goes on with the engine's own default location.
        with Display() as display, Home() as home, Server() as server:
            with Client(display, env={"QIRO_OPS_APP_URL": server.url("/"),
                                      "XDG_DATA_HOME": "relative", "HOME": None},
                        home=home.path) as client:
                server.wait_for_request(lambda r: r.path == "/")
                close_and_wait(self, client)
            self.assertFalse(home.data_folder.exists())
            self.assertFalse((home.path / "relative" / IDENTIFIER / "cookies.sqlite").exists())


AUTOPLAY_PAGE = """<!doctype html><html><body>
<video id="clip" autoplay src="/clip.webm"></video>
<script>
const clip = document.getElementById('clip');
clip.addEventListener('playing', () => fetch('/playing?' + new URLSearchParams(
    {muted: clip.muted, volume: clip.volume})));
clip.addEventListener('error', () => fetch('/media-error?code=' + clip.error.code));
</script></body></html>"""


class Media(unittest.TestCase):
    def test_video_with_sound_plays_without_input(self):
        with tempfile.TemporaryDirectory() as folder:
            clip = pathlib.Path(folder) / "clip.webm"
            subprocess.run(["ffmpeg", "-loglevel", "error", "-f", "lavfi", "-i",
                            "testsrc=size=64x48:rate=10", "-f", "lavfi", "-i",
                            "sine=frequency=440:sample_rate=48000", "-t", "5", "-c:v", "libvpx",
                            "-b:v", "50k", "-c:a", "libvorbis", str(clip)], check=True)
            pages = {"/": Page(AUTOPLAY_PAGE),
                     "/clip.webm": Page(clip.read_bytes(), content_type="video/webm")}
            with Display() as display, Server(pages) as server, Client(
                    display, env={"QIRO_OPS_APP_URL": server.url("/")}) as client:
                client.wait_for_window()
                event = server.wait_for_request(lambda r: r.path in ("/playing", "/media-error"))
                self.assertEqual(event.path, "/playing", event.query)
                self.assertEqual(query(event), {"muted": "false", "volume": "1"})
                close_and_wait(self, client)


LANGUAGE_PAGE = """<!doctype html><html><body><script>
fetch('/languages?' + new URLSearchParams({language: navigator.language,
    languages: navigator.languages.join(','),
    intl: Intl.DateTimeFormat().resolvedOptions().locale}));
</script></body></html>"""


class Language(unittest.TestCase):
    def test_engine_follows_the_users_language(self):
        # navigator.languages holds only the first language (the engine shows pages no more);
        # Accept-Language carries the whole list.
        cases = [
            ({"LANG": "de_DE.UTF-8"}, ["de-DE"]),
            ({"LANG": "de_DE.UTF-8", "LANGUAGE": "de_AT:de"}, ["de-AT", "de", "de-DE"]),
            ({"LANG": "C.UTF-8", "LC_MESSAGES": "de_CH.UTF-8"}, ["de-CH"]),
            ({"LC_ALL": "de_DE.UTF-8", "LANG": "fr_FR.UTF-8"}, ["de-DE"]),
            ({"LANG": "C.UTF-8", "LANGUAGE": "de"}, ["en-US"]),
        ]
        with Display() as display, Server({"/": Page(LANGUAGE_PAGE)}) as server:
            for env, tags in cases:
                with self.subTest(env=env):
                    page, report = new_request(server, "/"), new_request(server, "/languages")
                    with Client(display, env={"QIRO_OPS_APP_URL": server.url("/"), **env}) \
                            as client:
                        page, report = page(), report()
                        close_and_wait(self, client)
                    self.assertEqual(query(report), {"language": tags[0], "languages": tags[0],
                                                     "intl": tags[0]})
                    accepted = page.headers.get("accept-language", "")
                    self.assertEqual([part.split(";")[0].strip() for part in accepted.split(",")],
                                     tags, accepted)


    def test_engine_texts_follow_the_users_language(self):
        # The engine's own texts come from its gettext catalogue, in the locale of messages.
        # The German locale is compiled for this run only and mounted over the system's locale
        # folder in a mount namespace of the client's own, which the engine's sandbox sees too.
        catalogue = pathlib.Path("/usr/share/locale/de/LC_MESSAGES/WebKitGTK-6.0.mo")
        if not catalogue.exists():
            self.skipTest("the engine's German catalogue is not installed")
        if subprocess.run(["unshare", "-m", "true"], capture_output=True).returncode != 0:
            self.skipTest("no mount namespace for a private locale here")
        with catalogue.open("rb") as f:
            german = gettext.GNUTranslations(f).gettext("Fill out this field")
        self.assertNotEqual(german, "Fill out this field")
        page = """<!doctype html><html><body><input id="field" required><script>
fetch('/texts?' + new URLSearchParams(
    {validation: document.getElementById('field').validationMessage}));
</script></body></html>"""
        with Display() as display, Home() as home, Server({"/": Page(page)}) as server:
            locales = home.path / "locales"
            locales.mkdir()
            subprocess.run(["localedef", "-i", "de_DE", "-f", "UTF-8",
                            str(locales / "de_DE.utf8")], check=True)
            wrapper = home.path / "run-with-locales"
            wrapper.write_text("#!/bin/sh\nmount --bind \"$LOCALES\" /usr/lib/locale || exit 99\n"
                               "exec \"$CLIENT\" \"$@\"\n")
            wrapper.chmod(0o755)
            for lang, expected in (("de_DE.UTF-8", german), ("C.UTF-8", "Fill out this field")):
                with self.subTest(lang=lang):
                    report = new_request(server, "/texts")
                    with Client(display, program="unshare", session_bus=False,
                                args=["-m", str(wrapper)], home=home.path,
                                env={"QIRO_OPS_APP_URL": server.url("/"), "LANG": lang,
                                     "LOCALES": str(locales),
                                     "CLIENT": os.path.abspath(client_path())}) as client:
                        report = report()
                        close_and_wait(self, client)
                    self.assertEqual(query(report)["validation"], expected)


class TwoInstances(unittest.TestCase):
    def test_both_keep_what_they_wrote(self):
        writers = {"A": "first", "B": "second"}
        pages = {"/write/" + who: Page(STORE_PAGE % {"key": "from-" + who, "value": value},
                                       headers=[persistent_cookie("cookie-" + who, value)])
                 for who, value in writers.items()}
        pages.update({path: Page(READ_PAGE) for path in ("/read", "/read/C", "/read/D")})
        kept = {who: ({"from-" + who: value}, {"cookie-" + who: value})
                for who, value in writers.items()}
        with Display() as display, Home() as home, Server(pages) as server:
            # Both at once on one data folder; both write, both close.
            with Client(display, env={"QIRO_OPS_APP_URL": server.url("/write/A")},
                        home=home.path) as a, \
                    Client(display, env={"QIRO_OPS_APP_URL": server.url("/write/B")},
                           home=home.path) as b:
                for who in writers:
                    server.wait_for_request(lambda r, who=who: r.path == "/stored" and
                                            r.headers.get("referer", "").endswith("/" + who))
                a.wait_for_window().close()
                b.wait_for_window().close()
                self.assertEqual((a.wait(), b.wait()), (0, 0), a.stderr() + b.stderr())
            self.assertTrue((home.data_folder / "instance-2").is_dir())

            # A run alone has the main profile: everything that one of them kept, untouched.
            storage, _, sent = read_back(self, display, server, home)
            self.assertIn((storage, sent), list(kept.values()))

            # Two runs at once again: between them they find everything that both kept.
            seen = []
            waiters = {who: (new_request(server, "/read/" + who),
                             new_request(server, "/seen/read/" + who)) for who in "CD"}
            with Client(display, env={"QIRO_OPS_APP_URL": server.url("/read/C")},
                        home=home.path) as c, \
                    Client(display, env={"QIRO_OPS_APP_URL": server.url("/read/D")},
                           home=home.path) as d:
                for who, (page, report) in waiters.items():
                    page, report = page(), report()
                    seen.append((json.loads(query(report)["storage"]), cookie_header(page)))
                c.wait_for_window().close()
                d.wait_for_window().close()
                self.assertEqual((c.wait(), d.wait()), (0, 0))
            self.assertCountEqual(seen, list(kept.values()))


if __name__ == "__main__":
    e2e_main()
