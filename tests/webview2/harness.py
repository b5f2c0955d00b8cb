"""What the tests of the client with its WebView2 glue under Wine share (test_*.py beside it):
runs of the client against the test double of the runtime (fake_runtime.py, fake_webview2/) on
a machine of their own, the checks of a clean exit, and the play-file steps and log readings
that several groups use. Each test_*.py holds the groups of one behaviour: what the glue gives
the runtime, how it answers the runtime's events, how it fails and that it gives back everything
it was handed.

Usage: test_*.py CLIENT FAKE_WEBVIEW2_DLL FAKE_WEBVIEW2_NOEXPORT_DLL VERSION_EXE [GROUP]
(this module takes the first four arguments when it is imported).
"""

import contextlib
import dataclasses
import json
import os
import pathlib
import pwd
import subprocess
import sys
import tempfile
import time
import unittest

import fake_runtime as fr
import wine_harness as wh
from url_opener import Opener
from wine_clone import cloned_prefix

CLIENT = pathlib.Path(sys.argv.pop(1)).absolute()
RUNTIME = fr.FakeRuntime(*(pathlib.Path(sys.argv.pop(1)).absolute() for _ in range(3)))
ROOT = pathlib.Path(__file__).resolve().parents[2]

VARIABLE = "QIRO_OPS_APP_URL"
LOADER_VARIABLES = ["WEBVIEW2_BROWSER_EXECUTABLE_FOLDER", "WEBVIEW2_USER_DATA_FOLDER",
                    "WEBVIEW2_RELEASE_CHANNELS", "WEBVIEW2_CHANNEL_SEARCH_KIND",
                    "WEBVIEW2_RELEASE_CHANNEL_PREFERENCE",
                    "WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS"]
INSTALLATION = "https://ops.example.org/"
LOCAL = "http://qiro.localhost"
CLOSE = {"close": True}
# Where a window sends its page before it closes, so that the page's beforeunload runs.
AWAY = "about:blank"


@dataclasses.dataclass
class Run:
    code: int
    stderr: str
    log: fr.Log
    windows_left: list[str]  # the client's windows on the display after it ended

    def clean_exit(self, test: unittest.TestCase) -> None:
        """Exit code 0, nothing on standard error, no rule of the runtime broken, every object
        and handler given back, and every page of the client's own let through by its
        navigation handlers."""
        test.assertEqual((self.code, self.stderr), (0, ""))
        test.assertEqual(self.log.all("rule_broken"), [], "the client broke a rule of the runtime")
        self.all_given_back(test)
        test.assertEqual([r for r in self.log.all("navigate_to_string") if r["cancelled"]], [])

    def all_given_back(self, test: unittest.TestCase) -> None:
        """No rule of the runtime broken, and the double's exit record: no object of it alive, no
        object of the client held."""
        test.assertEqual(self.log.all("rule_broken"), [])
        record = self.log.exit()
        test.assertIsNotNone(record, "the double wrote no exit record")
        left = {key: record[key] for key in ("live_objects", "held_handlers")}
        test.assertEqual(left, {"live_objects": 0, "held_handlers": 0}, record)


class Machine:
    """An Xvfb and a private clone of the prefix (at `dpi`, if given) with the double laid out
    as a fixed-version runtime."""

    def __init__(self, dpi=None):
        self.dpi = dpi
        self.stack = contextlib.ExitStack()

    def __enter__(self):
        prepare = None
        if self.dpi:
            prepare = [["reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t",
                        "REG_DWORD", "/d", str(self.dpi), "/f"]]
        try:
            self.display = self.stack.enter_context(wh.Xvfb())
            self.prefix = self.stack.enter_context(
                cloned_prefix([str(RUNTIME.version_exe), "dpi"], self.display, prepare))
        except BaseException:
            self.stack.close()
            raise
        self.runtime = RUNTIME.fixed_folder(self.prefix)
        return self

    def __exit__(self, *exc):
        self.stack.close()

    def run(self, url=INSTALLATION, steps=(CLOSE,), environment="ok", controller="ok",
            env=None, runtime=None, timeout=60, close_box=False, drive=None,
            web_view_version=None, page_unload=None, failing_calls=None, play=None) -> Run:
        """Runs the client to its end with a play file of `steps`. `runtime` replaces the
        variables that point the loader at the runtime; `close_box` closes the window as a
        window manager would once it is there; `drive(display)` runs while the client does
        (dialogs to answer, a window to close); `web_view_version` plays an older or newer
        runtime; `page_unload` what the page's beforeunload does when the client sends it away;
        `failing_calls` the runtime's calls that fail; `play` adds fields to the play file
        (fake_webview2/play_file.hpp)."""
        with tempfile.TemporaryDirectory(prefix="qiro-webview2-") as work:
            work = pathlib.Path(work)
            full = {VARIABLE: url, **(self.runtime if runtime is None else runtime)}
            full.update(RUNTIME.files(work, environment, controller, list(steps),
                                      web_view_version, page_unload, failing_calls, play))
            full.update(env or {})
            process = wh.start(self.prefix, CLIENT, env=full, display=self.display,
                               unset=[name for name in LOADER_VARIABLES if name not in full])
            try:
                if drive:
                    drive(self.display)
                if close_box:
                    found = wh.xdotool(self.display, "search", "--sync", "--name", "^QIRO ops$")
                    wh.close_window(self.display, found.stdout.split()[0])
                out, err = process.communicate(timeout=timeout)
            except subprocess.TimeoutExpired:
                process.kill()
                process.communicate()
                raise AssertionError(f"the client did not end within {timeout} s; the double "
                                     f"saw {fr.read_log(work / fr.LOG_NAME).records}")
            except AssertionError as failure:
                process.kill()
                process.communicate()
                raise AssertionError(f"{failure}; the double saw "
                                     f"{fr.read_log(work / fr.LOG_NAME).records}") from failure
            except BaseException:
                process.kill()
                process.communicate()
                raise
            windows = wh.search(self.display, "--name", "QIRO ops")
            return Run(process.returncode, wh.Result(process.returncode, out, err).stderr_text(),
                       fr.read_log(work / fr.LOG_NAME), windows)


class ClientTest(unittest.TestCase):
    """One machine for all tests of a class."""

    dpi = None
    maxDiff = None

    @classmethod
    def setUpClass(cls):
        cls.machine = Machine(cls.dpi).__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.machine.__exit__(None, None, None)


def library_of(folder):
    return folder + "\\EBWebView\\x64\\EmbeddedBrowserWebView.dll"


# The runtime's value of each setting until it is changed.
ENGINE_DEFAULTS = {name: True for name in [
    "IsScriptEnabled", "IsWebMessageEnabled", "AreDefaultScriptDialogsEnabled",
    "IsStatusBarEnabled", "AreDevToolsEnabled", "AreDefaultContextMenusEnabled",
    "AreHostObjectsAllowed", "IsZoomControlEnabled", "IsBuiltInErrorPageEnabled"]}


def rect(record):
    return (record["left"], record["top"], record["right"], record["bottom"])


def client_area(record):
    return (0, 0, record["client_right"], record["client_bottom"])


def last(records, event):
    found = [r for r in records if r["event"] == event]
    return found[-1] if found else None


def envelope(request_id, request=None, fault=None):
    """The page script's message: the request's JSON form as text, or what is wrong with it."""
    message = {"type": "qiro-ops-request", "id": request_id}
    if fault:
        message["fault"] = fault
    else:
        message["request"] = request
    return json.dumps(message, ensure_ascii=False)


def dialog_results(run):
    return [(r["view"], r["kind"], r["accepted"], r["result_text"], r["deferred"],
             r["completed_on_caller_thread"]) for r in run.log.all("script_dialog_result")]


class OpenerTest(ClientTest):
    """A machine whose hand-offs of links reach recording stand-ins (url_opener.py), which
    forget their calls before each test."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.opener = Opener()
        try:
            cls.opener.install(wh._wine_env(cls.machine.prefix))
        except BaseException:
            cls.opener.close()
            super().tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.opener.close()
        super().tearDownClass()

    def setUp(self):
        self.opener.forget()

    def run_client(self, steps, **kwargs):
        return self.machine.run(steps=steps, **kwargs)


def navigation(url, user=False, redirected=False, **more):
    return {"navigation_starting": url, "user": user, "redirected": redirected, **more}


def outcomes(run, event="navigation_result"):
    return [(r["url"], r["cancelled"]) for r in run.log.all(event)]


SIGN_IN = "https://login.idp.example/popup?client=ops"
POPUP_FEATURES = {"width": 480, "height": 640, "menubar": False, "toolbar": False,
                  "status": False}


def new_window(url, user=True, features=None, name="popup", **more):
    return {"new_window": url, "user": user, "features": features or {}, "name": name, **more}


USER = pwd.getpwuid(os.getuid()).pw_name


def windows_named(display, title):
    return wh.search(display, "--name", f"^{title}$")


def wait_for_window(test, display, title, besides=()):
    """The newest window of that title that is none of `besides`."""
    found = []
    test.assertTrue(wh.wait_for(lambda: found.extend(
        w for w in windows_named(display, title) if w not in besides and w not in found) or found,
        timeout=60), f"no window {title!r} appeared")
    return found[-1]


DIALOG_TITLES = ("Save Download", "Download finished", "Download failed", "Download speichern",
                 "Download abgeschlossen")


def close_main_window(display):
    """Closes the window once the dialogs are gone: a window a modal dialog has disabled
    ignores the close box."""
    wh.wait_for(lambda: not any(windows_named(display, title) for title in DIALOG_TITLES),
                timeout=30)
    time.sleep(0.5)
    wh.close_window(display, windows_named(display, "QIRO ops")[0])


# A menu as the runtime offers it on a link in an editable page, and what stays of it.
MENU = [["back"], ["forward"], ["reload"], ["separator"], ["saveAs"], ["print"], ["separator"],
        ["openLinkInNewWindow"], ["copyLinkLocation"], ["saveLinkAs"], ["separator"],
        ["inspectElement"], ["spellCheck", [["addToDictionary"], ["custom"]]], ["emoji"],
        ["separator"], ["createQrCode"]]


# When something goes wrong: the runtime's reports of process failures, ended navigations,
# committed documents, permission requests and keys (fake_webview2/play_recovery_events.cpp).

def crash(kind=1, **more):
    return {"process_failed": kind, **more}


def load_failed(status, **more):
    return {"navigation_completed": False, "web_error_status": status, **more}


LOADED = {"navigation_completed": True}
ENGLISH = {"LC_ALL": "en_US.UTF-8"}
GERMAN = {"LC_ALL": "de_DE.UTF-8"}
TRY_AGAIN = "qiro-ops-action:try-again"
RELOAD = "qiro-ops-action:reload"


def own_pages(run, view=None):
    """The client's own pages, in order: the documents it gave as the answer to a top-level
    document request (of the page's own address; the local origin's are no own pages)."""
    return [r["body"] for r in run.log.all("document_answered")
            if not r["url"].startswith(LOCAL) and view in (None, r["view"])]


def loads(records, view=None):
    """The client's loads that went to a server, as (call, address): its navigations (but the
    one that sends its page away when it closes) and reloads, without those its own page
    answered."""
    answered = {r["id"] for r in records if r["event"] == "document_answered"}
    return [(r["by"], r["url"]) for r in records
            if r["event"] == "navigation_started" and r["by"] in ("navigate", "reload")
            and r["url"] != AWAY and r["id"] not in answered and view in (None, r["view"])]


def navigations(run, view=None):
    """The addresses of the client's loads that went to a server (loads)."""
    return [url for _, url in loads(run.log.records, view)]


def after(records, event, **fields):
    """The records after the last record of `event` with these fields."""
    at = max((i for i, r in enumerate(records)
              if r["event"] == event and all(r.get(k) == v for k, v in fields.items())),
             default=-1)
    return records[at + 1:]


LINE_CLASS = "qiro.shell.loading_line"


def loading_lines(run, steps, look):
    """The loading line's window as each `look` step saw it."""
    seen = []
    for number, step in enumerate(steps):
        if step is look:
            line, = [r for r in run.log.during_step(number) if r["event"] == "child_window"
                     and r["class"] == LINE_CLASS]
            seen.append(line)
    return seen


def key(virtual_key, *modifiers, kind=0, repeated=False):
    return {"accelerator_key": virtual_key, "kind": kind, "modifiers": list(modifiers),
            "repeated": repeated}


F4, F5, F12 = 0x73, 0x74, 0x7B
NOTIFICATIONS, CAMERA, GEOLOCATION, SENSORS, CLIPBOARD = 4, 2, 3, 5, 6
INSTALLATION_ORIGIN = "https://ops.example.org"


def permission(uri, kind, user=True):
    return {"permission_requested": uri, "kind": kind, "user": user}


def in_view(records, view):
    return [r for r in records if r["view"] == view]
