"""The client with its WebView2 glue under Wine, against the test double of the runtime
(fake_runtime.py, fake_webview2/): what the glue gives the runtime, how it answers the runtime's
events, how it fails and that it gives back everything it was handed.

Usage: test_webview2.py CLIENT FAKE_WEBVIEW2_DLL FAKE_WEBVIEW2_NOEXPORT_DLL VERSION_EXE [GROUP]
"""

import base64
import contextlib
import ctypes
import dataclasses
import datetime
import hashlib
import html
import json
import os
import pathlib
import pwd
import re
import subprocess
import sys
import shutil
import tempfile
import time
import unittest
import urllib.parse

import fake_runtime as fr
import wine_harness as wh
from url_opener import Opener
from wine_clone import cloned_prefix

CLIENT = pathlib.Path(sys.argv.pop(1)).absolute()
RUNTIME = fr.FakeRuntime(*(pathlib.Path(sys.argv.pop(1)).absolute() for _ in range(3)))
ROOT = pathlib.Path(__file__).resolve().parents[3]
START_PAGE = (ROOT / "desktop-ui" / "index.html").read_bytes()

VARIABLE = "QIRO_OPS_APP_URL"
LOADER_VARIABLES = ["WEBVIEW2_BROWSER_EXECUTABLE_FOLDER", "WEBVIEW2_USER_DATA_FOLDER",
                    "WEBVIEW2_RELEASE_CHANNELS", "WEBVIEW2_CHANNEL_SEARCH_KIND",
                    "WEBVIEW2_RELEASE_CHANNEL_PREFERENCE",
                    "WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS"]
INSTALLATION = "https://ops.example.org/"
LOCAL = "http://qiro.localhost"
ARGUMENTS = ("--disable-features=msWebOOUI,msPdfOOUI,msSmartScreenProtection "
             "--autoplay-policy=no-user-gesture-required")
DATA_FOLDER = ("C:\\users\\" + pwd.getpwuid(os.getuid()).pw_name +
               "\\AppData\\Local\\de.qiro.ops")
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
            windows = wh.xdotool(self.display, "search", "--name", "QIRO ops").stdout.split()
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


class Options(ClientTest):
    """What the export is given, from which runtime, and where the web view goes first."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        # Installed as well: a browser executable folder still wins over it.
        cls.installed = RUNTIME.install_channel(cls.machine.prefix)

    def test_options_user_data_folder_runtime_type_and_first_address(self):
        fixed = self.machine.runtime["WEBVIEW2_BROWSER_EXECUTABLE_FOLDER"]
        cases = [
            # name, address, variables, runtime variables, expected record fields, runtime
            ("a browser executable folder", "http://127.0.0.1:9/app?x=1",
             {"LC_ALL": "de_DE.UTF-8"}, None,
             {"user_data_folder": DATA_FOLDER, "Language": "de-DE", "runtime_type": 1}, fixed),
            ("the loader's user data folder", INSTALLATION,
             {"LC_ALL": "fr_FR.UTF-8", "WEBVIEW2_USER_DATA_FOLDER": "C:\\elsewhere"}, None,
             {"user_data_folder": "C:\\elsewhere", "Language": "fr-FR", "runtime_type": 1},
             fixed),
            ("the installed stable channel", "https://ops.example.org:8443/start",
             {"LC_ALL": "de_DE.UTF-8"}, {},
             {"user_data_folder": DATA_FOLDER, "Language": "de-DE", "runtime_type": 0},
             self.installed),
        ]
        for name, url, env, runtime, expected, folder in cases:
            with self.subTest(name):
                run = self.machine.run(url, env=env, runtime=runtime)
                run.clean_exit(self)
                self.assertEqual(run.log.first("loaded")["module"].lower(),
                                 library_of(folder).lower())
                created = run.log.all("create_environment")
                self.assertEqual(len(created), 1, created)
                want = dict(expected, first=1, options_interface=True,
                            AdditionalBrowserArguments=ARGUMENTS,
                            TargetCompatibleBrowserVersion="98.0.1108.44",
                            AllowSingleSignOnUsingOSPrimaryAccount=False)
                self.assertEqual({key: created[0].get(key) for key in want}, want)
                self.assertEqual(run.log.all("create_controller"),
                                 [{"event": "create_controller", "parent_is_window": True,
                                   "parent_title": "QIRO ops"}])
                self.assertEqual(navigations(run), [url])


    def test_the_loaders_browser_arguments_come_after_ours(self):
        # The variable, else the policy (here the one for every application, "*"), is appended.
        key = fr.policy_key("AdditionalBrowserArguments")
        cases = [
            ("the variable", {"WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS": "--lang=fr"}, None,
             ARGUMENTS + " --lang=fr"),
            ("the policy for every application", {}, "--remote-debugging-port=9222",
             ARGUMENTS + " --remote-debugging-port=9222"),
            ("the variable before the policy",
             {"WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS": "--lang=fr"}, "--lang=de",
             ARGUMENTS + " --lang=fr"),
        ]
        for name, env, policy, expected in cases:
            with self.subTest(name):
                if policy:
                    fr.wine_reg(self.machine.prefix, "add", key, "/v", "*", "/t", "REG_SZ",
                                "/d", policy, "/f")
                try:
                    run = self.machine.run(env=env)
                finally:
                    fr.wine_reg(self.machine.prefix, "delete", key, "/f", check=False)
                run.clean_exit(self)
                self.assertEqual([r["AdditionalBrowserArguments"]
                                  for r in run.log.all("create_environment")], [expected])


def own_mount_namespace():
    """Moves this test process into a mount namespace of its own, private to it: what it mounts
    from now on only it and the programs it starts see (the clone's server, which opens the
    files of every Windows program, and the programs themselves)."""
    libc = ctypes.CDLL(None, use_errno=True)
    clone_newns = 0x00020000
    if libc.unshare(clone_newns) != 0:
        return False
    subprocess.run(["mount", "--make-rprivate", "/"], check=True)
    return True


@contextlib.contextmanager
def small_file_system(state):
    """A tmpfs of 1 MiB, "full", "read-only" or "empty"."""
    with tempfile.TemporaryDirectory(prefix="qiro-small-disk-") as folder:
        subprocess.run(["mount", "-t", "tmpfs", "-o", "size=1m", "tmpfs", folder], check=True)
        try:
            if state == "full":
                with open(pathlib.Path(folder) / "filler", "wb", buffering=0) as filler:
                    with contextlib.suppress(OSError):
                        while True:
                            filler.write(bytes(65536))
            elif state == "read-only":
                subprocess.run(["mount", "-o", "remount,ro", folder], check=True)
            yield pathlib.Path(folder)
        finally:
            subprocess.run(["umount", folder], check=True)


class DataFolderNotice(unittest.TestCase):
    """A data folder that cannot keep what pages store is told in front of the window once,
    and the client goes on and ends as usual. The data folder is a link to a small file system
    of this test's own mount namespace."""

    @classmethod
    def setUpClass(cls):
        if not own_mount_namespace():
            raise unittest.SkipTest("no mount namespace for a small file system here")

    def test_full_read_only_or_nearly_full_folder_is_told(self):
        cases = [
            ("read-only", {}, "Your data is not being saved"),
            ("full", {"LC_ALL": "de_DE.UTF-8"}, "Ihre Daten werden nicht gespeichert"),
            ("empty", {}, "The drive is almost full"),
        ]
        for state, env, title in cases:
            with self.subTest(state), small_file_system(state) as disk, Machine() as machine:
                folder = wh.local_app_data(machine.prefix) / "de.qiro.ops"
                if folder.exists():
                    shutil.rmtree(folder)
                folder.symlink_to(disk)

                def drive(display):
                    wh.press(display, wait_for_window(self, display, title), "Return")
                    wh.wait_for(lambda: not windows_named(display, title), timeout=30)
                    close_main_window(display)

                run = machine.run(steps=(), env=env, drive=drive)
                run.clean_exit(self)
                self.assertEqual([r["user_data_folder"] for r in run.log.all(
                    "create_environment")], [DATA_FOLDER])
                # The probe leaves nothing behind.
                self.assertEqual(sorted(p.name for p in disk.iterdir()),
                                 ["filler"] if state == "full" else [])


# The runtime's value of each setting until it is changed.
ENGINE_DEFAULTS = {name: True for name in [
    "IsScriptEnabled", "IsWebMessageEnabled", "AreDefaultScriptDialogsEnabled",
    "IsStatusBarEnabled", "AreDevToolsEnabled", "AreDefaultContextMenusEnabled",
    "AreHostObjectsAllowed", "IsZoomControlEnabled", "IsBuiltInErrorPageEnabled"]}


class Settings(ClientTest):
    """Settings, the page script, the local-origin filter and the handlers apply from the next
    navigation on, so all of them must be in place before the first one."""

    def test_everything_is_in_place_before_the_first_navigation(self):
        run = self.machine.run()
        run.clean_exit(self)
        navigated = run.log.index("navigate")
        self.assertGreater(navigated, 0, run.log.records)
        before, after = run.log.records[:navigated], run.log.records[navigated:]
        effective = dict(ENGINE_DEFAULTS)
        for record in before:
            if record["event"] == "settings":
                effective[record["name"].removeprefix("put_")] = record["value"]
        self.assertEqual({name: effective[name] for name in [
            "AreDevToolsEnabled", "AreHostObjectsAllowed", "IsWebMessageEnabled",
            "AreDefaultScriptDialogsEnabled", "IsStatusBarEnabled"]},
            {"AreDevToolsEnabled": False, "AreHostObjectsAllowed": False,
             "IsWebMessageEnabled": True, "AreDefaultScriptDialogsEnabled": False,
             "IsStatusBarEnabled": False})
        self.assertEqual([r for r in after if r["event"] == "settings"], [])
        events = [r["event"] for r in before]
        self.assertIn("add_script", events)
        self.assertIn("add_filter", events)
        handlers = {r["kind"] for r in before if r["event"] == "add_handler"}
        self.assertLessEqual({"WebResourceRequested", "WebMessageReceived", "FrameCreated",
                              "ScriptDialogOpening"}, handlers)


def rect(record):
    return (record["left"], record["top"], record["right"], record["bottom"])


def client_area(record):
    return (0, 0, record["client_right"], record["client_bottom"])


def last(records, event):
    found = [r for r in records if r["event"] == event]
    return found[-1] if found else None


class Bounds(unittest.TestCase):
    """The web view fills the client area, in physical pixels, through every size change, and
    is hidden while the window is minimised."""

    STEPS = [{"resize_parent": [1200, 800]}, {"minimize": True}, {"restore": True},
             {"move_parent": [40, 30]}, CLOSE]

    def test_bounds_at_96_and_144_dpi_through_resize_minimise_and_restore(self):
        # 144 DPI gives a client area larger than the 1920 x 1080 screen, which stays so.
        for dpi, initial in [(96, (1440, 960)), (144, (2160, 1440))]:
            with self.subTest(dpi=dpi), Machine(dpi) as machine:
                run = machine.run(steps=self.STEPS)
                run.clean_exit(self)
                first = last(run.log.before_steps(), "bounds")
                self.assertIsNotNone(first, "no bounds before the steps")
                self.assertEqual(rect(first), (0, 0) + initial)
                self.assertEqual(client_area(first), rect(first))

                resized = last(run.log.during_step(0), "bounds")
                self.assertIsNotNone(resized, "no bounds after the resize")
                self.assertEqual(rect(resized), client_area(resized))
                self.assertLess(resized["right"], initial[0])
                self.assertLess(resized["bottom"], initial[1])

                minimised = last(run.log.during_step(1), "visible")
                self.assertEqual(minimised and minimised["value"], False,
                                 run.log.during_step(1))
                restored = run.log.during_step(2)
                self.assertEqual(last(restored, "visible")["value"], True, restored)
                bounds = last(restored, "bounds") or resized
                self.assertEqual(rect(bounds), rect(resized))
                self.assertEqual(rect(bounds), client_area(bounds))

                self.assertIn("parent_moved", [r["event"] for r in run.log.during_step(3)])


# Paths and the content type the local origin answers them with (as on Linux,
# tests/e2e/test_local_origin.py).
LOCAL_PATHS = [
    ("/", "text/html"),
    ("/index.html", "text/html"),
    ("/index", "text/html"),
    ("/foo/", "text/html"),
    ("/a/b/c", "text/html"),
    ("/logo.png", "text/html"),
    ("/app.js", "text/javascript"),
    ("/data.json", "application/json"),
    ("/Style.CSS", "text/css"),
    ("/css", "text/css"),
    ("/?x=1#top", "text/html"),
    ("/%69ndex.html", "text/html"),
]


class LocalOrigin(ClientTest):
    """Requests for http://qiro.localhost/ get the start page, answered under a deferral that
    is completed on the UI thread."""

    def answers(self, url, paths):
        run = self.machine.run(url, steps=[{"local_request": LOCAL + path} for path in paths]
                               + [CLOSE])
        run.clean_exit(self)
        self.assertEqual([(r["uri"], r["context"]) for r in run.log.all("add_filter")],
                         [(LOCAL + "/*", 0)])
        responses = run.log.all("local_response")
        self.assertEqual([r["url"] for r in responses], [LOCAL + path for path in paths])
        return responses

    def test_every_path_gets_the_start_page_with_its_content_type(self):
        responses = self.answers(INSTALLATION, [path for path, _ in LOCAL_PATHS])
        for (path, content_type), response in zip(LOCAL_PATHS, responses):
            with self.subTest(path=path):
                self.assertNotIn("none", response, "no response was set")
                self.assertEqual((response["status"], response["reason"]), (200, "OK"))
                self.assertEqual(fr.parse_headers(response["headers"]), [
                    ("Access-Control-Allow-Origin", "https://ops.example.org"),
                    ("Content-Type", content_type)])
                self.assertEqual(base64.b64decode(response["body_base64"]), START_PAGE)
                self.assertEqual((response["deferred"], response["completed_on_caller_thread"]),
                                 (True, True))

    def test_allow_origin_is_the_window_origin_of_the_installation(self):
        for url, origin in [("https://ops.example.org:8443/app", "https://ops.example.org:8443"),
                            (LOCAL + "/", LOCAL)]:
            with self.subTest(url=url):
                response, = self.answers(url, ["/app.js"])
                self.assertIn(("Access-Control-Allow-Origin", origin),
                              fr.parse_headers(response["headers"]))


    def test_the_filter_takes_the_requests_of_workers_where_the_runtime_can(self):
        # A service worker's request and a document's. An older runtime's filter leaves the
        # worker's out (it goes to the network, which the client cannot help).
        steps = [{"local_request": LOCAL + "/sw.js", "source_kind": 4},
                 {"local_request": LOCAL + "/app.js"}, CLOSE]
        for version, source_kinds, answered in [
                (None, None, [LOCAL + "/app.js"]),
                (22, 7, [LOCAL + "/sw.js", LOCAL + "/app.js"])]:
            with self.subTest(web_view_version=version):
                run = self.machine.run(steps=steps, web_view_version=version)
                run.clean_exit(self)
                for event in ("add_filter", "remove_filter"):
                    self.assertEqual([(r["uri"], r["context"], r.get("source_kinds"))
                                      for r in run.log.all(event)],
                                     [(LOCAL + "/*", 0, source_kinds)], event)
                self.assertEqual([r["url"] for r in run.log.all("local_response")], answered)

    def test_other_hosts_are_not_the_local_origin(self):
        # Every name below localhost reaches the loopback interface, but only the client's own
        # host is answered by it: the others go their way like any address.
        others = ["http://evil.localhost/", "http://qiro.localhost.evil.example/",
                  "https://qiro.localhost/", "http://qiro.localhost:8080/"]
        run = self.machine.run(steps=[{"local_request": url} for url in others]
                               + [{"local_request": LOCAL + "/"}, CLOSE])
        run.clean_exit(self)
        self.assertEqual([r["url"] for r in run.log.all("local_request_unfiltered")], others)
        self.assertEqual([r["url"] for r in run.log.all("local_response")], [LOCAL + "/"])

    def test_the_window_going_with_an_answer_out_runs_no_loop_inside_its_destruction(self):
        run = self.machine.run(steps=[{"local_request": LOCAL + "/", "destroy_window": True}])
        run.clean_exit(self)
        self.assertNotEqual(run.log.index("window_destroyed"), -1)
        self.assertEqual(run.log.all("task_during_destruction"), [])
        # The answer was still given, from the web view's end.
        self.assertEqual([r["status"] for r in run.log.all("local_response")], [200])

    def test_a_request_whose_answer_cannot_be_made_gets_the_server_error(self):
        create = "ICoreWebView2Environment::CreateWebResourceResponse"
        text = b"the local origin could not answer this request"
        for failing, body in [
                # The request's address cannot be read: the error, at once.
                (["ICoreWebView2WebResourceRequest::get_Uri"], text),
                # The answer cannot be handed over: the error instead, or the error without
                # its text, which needs no stream.
                ([create], text),
                ([create, create], b"")]:
            with self.subTest(failing=failing):
                run = self.machine.run(steps=[{"local_request": LOCAL + "/"}, CLOSE],
                                       failing_calls=failing)
                run.clean_exit(self)
                self.assertEqual([r["method"] for r in run.log.all("call_failed")], failing)
                response, = run.log.all("local_response")
                self.assertNotIn("none", response, "no response was set")
                self.assertEqual((response["status"], fr.parse_headers(response["headers"]),
                                  base64.b64decode(response["body_base64"])),
                                 (500, [("Content-Type", "text/plain")], body))


def envelope(request_id, request=None, fault=None):
    """The page script's message: the request's JSON form as text, or what is wrong with it."""
    message = {"type": "qiro-ops-request", "id": request_id}
    if fault:
        message["fault"] = fault
    else:
        message["request"] = request
    return json.dumps(message, ensure_ascii=False)


def sized(length):
    """A request for "anything" whose JSON form is `length` bytes of UTF-8."""
    head, tail = '{"name":"anything","padding":"', '"}'
    return head + "a" * (length - len(head) - len(tail)) + tail


def not_allowed(name):
    return f"Command {name} not allowed by ACL"


def not_found(name):
    return f"Command {name} not found"


INVALID = "Invalid request: the message "
NO_CHANNEL = "No host-to-page channel is open: there is nothing to collect"

# What a remote page gets for each message: (request JSON text, or ("fault", flag)), text.
REMOTE_ANSWERS = [
    ('{"name":"shell:windows.set_title","args":{"value":"x"}}',
     not_allowed("shell:windows.set_title")),
    ('{"name":"shell:nonsense"}', not_allowed("shell:nonsense")),
    ('{"name":"anything"}', not_allowed("anything")),
    ('{"name":"shell:channel.collect"}', NO_CHANNEL),
    ('{"name":"b\\u00fccher"}', not_allowed("b\u00fccher")),
    ('{"name":"shell:\\ud800x"}', not_allowed("shell:\ufffdx")),
    ("null", INVALID + "is not an object"),
    ("[1,2]", INVALID + "is not an object"),
    ("5", INVALID + "is not an object"),
    ('"shell:windows.set_title"', INVALID + "is not an object"),
    ('{"args":{}}', INVALID + "has no name"),
    # A member called "__proto__" is one like any other; the name inside it is not the request's.
    ('{"__proto__":{"name":"shell:windows.set_title"}}', INVALID + "has no name"),
    ('{"name":7}', "Invalid request: the name is not a string"),
    (sized(65536), not_allowed("anything")),
    (sized(65537), INVALID + "is larger than 65536 bytes"),
    (("fault", "oversize"), INVALID + "is larger than 65536 bytes"),
    (("fault", "unreadable"), INVALID + "cannot be read"),
    (("fault", "uncopyable"), INVALID + "cannot be copied to the host"),
]

# Messages that are no request of ours: nobody is answered.
NOT_ENVELOPES = [
    '"hello"',
    "null",
    '{"type":"qiro-ops-request","request":"{\\"name\\":\\"anything\\"}"}',
    '{"type":"qiro-ops-request","id":"7","request":"{\\"name\\":\\"anything\\"}"}',
    '{"type":"something-else","id":8,"request":"{\\"name\\":\\"anything\\"}"}',
    '[{"type":"qiro-ops-request","id":9,"request":"{\\"name\\":\\"anything\\"}"}]',
]


class Conversation:
    """Messages of one run and the reply each expects, by id."""

    def __init__(self, frames):
        self.steps = [{"frame": name, "create": True} for name in frames]
        self.expected = {}

    def send(self, sender, source, request, text):
        """`sender` is "top" or a frame's name; `text` None expects no reply."""
        request_id = len(self.steps) + 1
        body = (envelope(request_id, fault=request[1]) if isinstance(request, tuple)
                else envelope(request_id, request))
        if sender == "top":
            self.steps.append({"top_message": body, "source": source})
        else:
            self.steps.append({"frame_message": body, "frame": sender, "source": source})
        if text is not None:
            self.expected[request_id] = ("top" if sender == "top" else "frame:" + sender, text)

    def check(self, test, run):
        """Each request expecting a reply got exactly that one, from nobody else."""
        run.clean_exit(test)
        got = {}
        for reply in run.log.replies():
            message = reply["message"]
            test.assertEqual(sorted(message), ["id", "text", "type"], message)
            test.assertEqual(message["type"], "qiro-ops-reply")
            got.setdefault(message["id"], []).append((reply["target"], message["text"]))
        test.assertEqual(got, {request_id: [want] for request_id, want in self.expected.items()})


class PageRequests(ClientTest):
    """Every request is refused with the text its origin and form call for, and the reply goes
    to the sending document alone."""

    def test_remote_top_document_and_frames(self):
        talk = Conversation(["other", "local"])
        for request, text in REMOTE_ANSWERS:
            talk.send("top", INSTALLATION + "app", request, text)
            talk.send("other", "https://other.example/frame", request, text)
        for message in NOT_ENVELOPES:
            talk.steps.append({"top_message": message, "source": INSTALLATION})
            talk.steps.append({"frame_message": message, "frame": "other",
                               "source": "https://other.example/"})
        # A frame counts by its own origin; a top document only with the web view's address.
        talk.send("local", LOCAL + "/", '{"name":"anything"}', not_found("anything"))
        talk.send("local", LOCAL + "/", '{"name":"shell:windows.set_title"}',
                  not_allowed("shell:windows.set_title"))
        talk.send("top", LOCAL + "/", '{"name":"anything"}', not_allowed("anything"))
        talk.steps.append(CLOSE)
        talk.check(self, self.machine.run(INSTALLATION, steps=talk.steps))

    def test_local_start_page(self):
        talk = Conversation(["remote"])
        cases = [
            ("top", LOCAL + "/", '{"name":"anything"}', not_found("anything")),
            ("top", LOCAL + "/", '{"name":"shell:windows.set_title"}',
             not_allowed("shell:windows.set_title")),
            ("top", LOCAL + "/", '{"name":"shell:channel.collect"}', NO_CHANNEL),
            ("top", LOCAL + "/", '{"name":7}', "Invalid request: the name is not a string"),
            # The relay's document elsewhere: a navigation away from the start page.
            ("top", INSTALLATION, '{"name":"anything"}', not_allowed("anything")),
            ("remote", "https://other.example/", '{"name":"anything"}', not_allowed("anything")),
        ]
        for sender, source, request, text in cases:
            talk.send(sender, source, request, text)
        talk.steps.append(CLOSE)
        talk.check(self, self.machine.run(LOCAL + "/", steps=talk.steps))

    def test_floods_and_junk_leave_the_client_answering(self):
        deep = "[" * 10000 + "]" * 10000
        talk = Conversation([])
        talk.steps.append({"flood": 2000, "top_message": envelope(1000, '{"name":"anything"}'),
                           "source": INSTALLATION})
        for junk in ['"' + "x" * 1_000_000 + '"', deep, envelope(1001, deep),
                     '{"type":"qiro-ops-request","id":1002,"request":' + deep + "}",
                     '{"type":"qiro-ops-request","id":1e400,"request":"{}"}',
                     '"\\u0000\\udfff"']:
            talk.steps.append({"top_message": junk, "source": INSTALLATION})
        talk.send("top", INSTALLATION, '{"name":"shell:windows.set_title"}',
                  not_allowed("shell:windows.set_title"))
        talk.steps.append(CLOSE)
        run = self.machine.run(INSTALLATION, steps=talk.steps)
        run.clean_exit(self)
        replies = [(r["target"], r["message"]["id"], r["message"]["text"])
                   for r in run.log.replies()]
        self.assertEqual(replies.count(("top", 1000, not_allowed("anything"))), 2000)
        last_id = max(talk.expected)
        self.assertIn(("top", last_id, not_allowed("shell:windows.set_title")), replies)


class CreationFailures(ClientTest):
    """A runtime that cannot make the web view ends the start with 101 and a text naming the
    step and the HRESULT; the window goes and everything handed over is given back."""

    def test_each_failing_step(self):
        cases = [
            # name, export, play, words the text must contain
            ("the runtime library lacks the export", False, {},
             ["CreateWebViewEnvironmentWithOptionsInternal"]),
            ("the environment fails", True, {"environment": "fail:0x80004005"},
             ["environment", "0x80004005"]),
            ("the controller fails", True, {"controller": "fail:0x8007000E"},
             ["controller", "0x8007000e"]),
        ]
        for name, export, play, words in cases:
            with self.subTest(name):
                runtime = RUNTIME.fixed_folder(self.machine.prefix, name="export" if export
                                               else "noexport", export=export)
                run = self.machine.run(runtime=runtime, **play)
                self.assertEqual(run.code, 101, run.stderr)
                for word in words:
                    self.assertIn(word.lower(), run.stderr.lower())
                self.assertEqual(run.windows_left, [])
                self.assertEqual(run.log.all("navigate"), [])
                run.all_given_back(self)


class CreationNeverAnswered(ClientTest):
    """The environment's completion never comes: the client gives up on its own."""

    def test_a_runtime_that_never_answers_is_given_up_on(self):
        run = self.machine.run(environment="never", timeout=90)
        self.assertEqual(run.code, 101, run.stderr)
        self.assertIn("environment", run.stderr.lower())
        self.assertEqual(run.windows_left, [])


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


def dialog_results(run):
    return [(r["view"], r["kind"], r["accepted"], r["result_text"], r["deferred"],
             r["completed_on_caller_thread"]) for r in run.log.all("script_dialog_result")]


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


class HeapWarnings(ClientTest):
    """A run through every kind of event with Wine's heap checks: no warning about the heap."""

    def test_no_heap_warnings(self):
        steps = [{"local_request": LOCAL + "/app.js"},
                 {"top_message": envelope(1, '{"name":"anything"}'), "source": INSTALLATION},
                 {"frame": "inner", "create": True},
                 {"frame_message": envelope(2, '{"name":"x"}'), "frame": "inner",
                  "source": "https://other.example/"},
                 {"frame_destroy": "inner"},
                 # Navigations, a pop-up through its life, a refused new window, a menu.
                 navigation(INSTALLATION + "x", user=True),
                 navigation("file:///C:/windows/win.ini", user=True),
                 new_window(SIGN_IN, features=POPUP_FEATURES, name="signin"),
                 navigation(INSTALLATION + "back", redirected=True, view="signin"),
                 {"window_close_requested": "signin"},
                 new_window("file:///C:/windows/win.ini"),
                 {"context_menu": MENU},
                 {"resize_parent": [1100, 700]}, {"minimize": True}, {"restore": True}, CLOSE]
        run = self.machine.run(steps=steps, env={"WINEDEBUG": "warn+heap"}, timeout=120)
        self.assertEqual(run.code, 0, run.stderr[-4000:])
        self.assertEqual([line for line in run.stderr.splitlines() if ":heap:" in line], [])
        self.assertIsNotNone(run.log.first("steps_done"))
        run.all_given_back(self)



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


SIGN_IN = "https://login.idp.example/popup?client=ops"
POPUP_FEATURES = {"width": 480, "height": 640, "menubar": False, "toolbar": False,
                  "status": False}


def new_window(url, user=True, features=None, name="popup", **more):
    return {"new_window": url, "user": user, "features": features or {}, "name": name, **more}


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



USER = pwd.getpwuid(os.getuid()).pw_name
DOWNLOADS = "C:\\users\\" + USER + "\\Downloads"


def windows_named(display, title):
    return wh.xdotool(display, "search", "--name", f"^{title}$").stdout.split()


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


def download(name, states=("completed",), content="downloaded\n"):
    return {"download": "https://ops.example.org/files/" + name,
            "path": DOWNLOADS + "\\" + name, "states": list(states), "content": content}


class DownloadTest(ClientTest):
    """The prefix's download folder is a folder of its own (Wine links it to the home folder)."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.folder = wh.drive_c(cls.machine.prefix) / "users" / USER / "Downloads"
        if cls.folder.is_symlink():
            cls.folder.unlink()
        cls.folder.mkdir(exist_ok=True)

    def setUp(self):
        for entry in self.folder.iterdir():
            entry.unlink()

    def files(self):
        return {entry.name: entry.read_text() for entry in self.folder.iterdir()}

    def result(self, run):
        record = run.log.first("download_result")
        self.assertIsNotNone(record, run.log.records)
        self.assertEqual((record["deferred"], record["completed_on_caller_thread"]), (True, True))
        return record


class Downloads(DownloadTest):
    """Every download asks where to save in the save dialog, which opens in the download folder
    with a name that replaces nothing; two downloads of one name keep both, and a file of the
    user's own is kept; cancelling cancels; the notice of a saved file shows it in its
    folder."""

    def test_two_downloads_of_one_name_beside_a_file_of_the_users(self):
        (self.folder / "report.csv").write_text("mine")
        for content in ["first", "second"]:
            def accept(display):
                wh.press(display, wait_for_window(self, display, "Save Download"), "Return")
                wh.press(display, wait_for_window(self, display, "Download finished"), "Return")
                close_main_window(display)

            run = self.machine.run(steps=[download("report.csv", content=content)], drive=accept)
            run.clean_exit(self)
            record = self.result(run)
            self.assertEqual((record["cancel"], record["handled"], record["path_set"]),
                             (False, True, True))
        self.assertEqual(self.files(), {"report.csv": "mine", "report (1).csv": "first",
                                        "report (2).csv": "second"})

    def test_the_dialog_and_the_notice_speak_the_users_language(self):
        def accept(display):
            wh.press(display, wait_for_window(self, display, "Download speichern"), "Return")
            wh.press(display, wait_for_window(self, display, "Download abgeschlossen"), "Return")
            close_main_window(display)

        run = self.machine.run(steps=[download("bericht.csv")], drive=accept, env=GERMAN)
        run.clean_exit(self)
        self.assertEqual(self.result(run)["cancel"], False)
        self.assertEqual(self.files(), {"bericht.csv": "downloaded\n"})

    def test_the_notice_of_a_saved_file_shows_it_in_its_folder(self):
        """The notice's "Show in folder" (its access key) opens the folder in the shell's
        browser: under Wine, SHOpenFolderAndSelectItems opens a window of the prefix's own
        explorer named after the folder (no program of the machine), which the test closes."""
        def show(display):
            wh.press(display, wait_for_window(self, display, "Save Download"), "Return")
            wh.press(display, wait_for_window(self, display, "Download finished"), "alt+s")
            wh.close_window(display, wait_for_window(self, display, "Downloads"))
            # Gone before the next test's windows come.
            self.assertTrue(wh.wait_for(lambda: not windows_named(display, "Downloads"),
                                        timeout=30))
            close_main_window(display)

        run = self.machine.run(steps=[download("report.csv")], drive=show)
        run.clean_exit(self)
        self.assertEqual(self.files(), {"report.csv": "downloaded\n"})

    def test_cancelling_the_dialog_cancels_the_download(self):
        def cancel(display):
            wh.press(display, wait_for_window(self, display, "Save Download"), "Escape")
            close_main_window(display)

        run = self.machine.run(steps=[download("report.csv")], drive=cancel)
        run.clean_exit(self)
        record = self.result(run)
        self.assertEqual((record["cancel"], record["path_set"]), (True, False))
        self.assertEqual(run.log.all("download_state"), [])
        self.assertEqual(self.files(), {})


class DownloadChoices(DownloadTest):
    """Choosing a file that exists: the dialog asks, and only its yes replaces it (once the
    download is complete). A download that fails is told."""

    def choose_existing(self, answer):
        def drive(display):
            dialog = wait_for_window(self, display, "Save Download")
            wh.press(display, dialog, "ctrl+a")
            wh.xdotool(display, "type", "--delay", "50", "report.csv")
            wh.press(display, dialog, "Return")
            wh.press(display, wait_for_window(self, display, "Save Download", besides=[dialog]), answer)
            if answer == "n":
                wh.press(display, dialog, "Escape")
            else:
                wh.press(display, wait_for_window(self, display, "Download finished"), "Return")
            close_main_window(display)

        (self.folder / "report.csv").write_text("mine")
        return self.machine.run(steps=[download("report.csv", content="theirs")], drive=drive)

    def test_an_existing_file_is_replaced_only_when_the_dialog_was_told_so(self):
        run = self.choose_existing("n")
        run.clean_exit(self)
        self.assertEqual(self.result(run)["cancel"], True)
        self.assertEqual(self.files(), {"report.csv": "mine"})

        run = self.choose_existing("y")
        run.clean_exit(self)
        record = self.result(run)
        self.assertEqual((record["cancel"], record["result_path"]),
                         (False, DOWNLOADS + "\\report.csv"))
        self.assertEqual(self.files(), {"report.csv": "theirs"})

    def test_a_failed_download_is_told(self):
        def drive(display):
            wh.press(display, wait_for_window(self, display, "Save Download"), "Return")
            wh.press(display, wait_for_window(self, display, "Download failed"), "Return")
            close_main_window(display)

        run = self.machine.run(steps=[download("report.csv", states=["interrupted:12"])],
                               drive=drive)
        run.clean_exit(self)
        self.assertEqual([r["state"] for r in run.log.all("download_state")], ["interrupted:12"])
        self.assertEqual(self.files(), {})


FILE_LINK = INSTALLATION + "files/report.csv"


def link_download(**more):
    return {"link_download": FILE_LINK, "path": DOWNLOADS + "\\report.csv", **more}


def cancel_the_save_dialog(test):
    def drive(display):
        wh.press(display, wait_for_window(test, display, "Save Download"), "Escape")
    return drive


class LinkDownloads(DownloadTest):
    """A link whose answer is a download: the runtime ends its navigation with an aborted
    connection and starts the download. The page stays, the download is asked for once, and
    nothing is tried again, whichever of the two events comes first; an aborted connection
    without a download is a failed load."""

    def test_the_page_stays_and_the_download_is_asked_once(self):
        for order in ({}, {"order": "download_first"}):
            with self.subTest(**order):
                # The pause lets the moment an aborted load waits for its download pass.
                run = self.machine.run(steps=[link_download(id=40, **order), {"pause": 1500},
                                              CLOSE], drive=cancel_the_save_dialog(self))
                run.clean_exit(self)
                self.assertEqual(own_pages(run), [])
                self.assertEqual(navigations(run), [INSTALLATION])
                self.assertEqual([(r["cancel"], r["deferred"]) for r in
                                  run.log.all("download_result")], [(True, True)])

    def test_an_aborted_connection_without_a_download_is_a_failure(self):
        steps = [navigation(FILE_LINK, user=True, id=41), load_failed(9, id=41),
                 {"pause": 1500}, CLOSE]
        run = self.machine.run(steps=steps)
        run.clean_exit(self)
        page, = own_pages(run)
        self.assertIn("The page could not be loaded", page)
        self.assertIn(FILE_LINK, page)

    def test_the_failure_page_does_not_try_an_address_that_turned_into_a_download(self):
        # The load failed first; its try, 2 s after the failure page, was a download.
        steps = [navigation(FILE_LINK, user=True, id=42), load_failed(9, id=42),
                 {"pause": 3500}, link_download(id=43),
                 # Long enough for the next try, 4 s later, had it been armed.
                 {"pause": 4500}, CLOSE]
        run = self.machine.run(steps=steps, drive=cancel_the_save_dialog(self))
        run.clean_exit(self)
        self.assertEqual(navigations(run), [INSTALLATION, FILE_LINK])
        self.assertEqual(len(own_pages(run)), 1)
        self.assertEqual([r["cancel"] for r in run.log.all("download_result")], [True])


# A menu as the runtime offers it on a link in an editable page, and what stays of it.
MENU = [["back"], ["forward"], ["reload"], ["separator"], ["saveAs"], ["print"], ["separator"],
        ["openLinkInNewWindow"], ["copyLinkLocation"], ["saveLinkAs"], ["separator"],
        ["inspectElement"], ["spellCheck", [["addToDictionary"], ["custom"]]], ["emoji"],
        ["separator"], ["createQrCode"]]
MENU_SHOWN = ["back", "forward", "reload", "separator", "copyLinkLocation", "saveLinkAs",
              "separator", "spellCheck:addToDictionary", "emoji"]


class ContextMenu(OpenerTest):
    """With ContextMenuRequested the entries the hook does not show are removed (submenus too)
    and the runtime shows the rest; a runtime without it keeps its own menu, whose "open link in
    new window" comes as a new window request and goes where the policy says."""

    def test_entries_that_do_not_work_are_removed(self):
        run = self.run_client([{"context_menu": MENU}, CLOSE])
        run.clean_exit(self)
        result = run.log.first("context_menu_result")
        self.assertEqual((result["handlers"], result["handled"], result["shown"]),
                         (1, False, MENU_SHOWN))

    def test_a_runtime_without_the_event_keeps_its_menu_and_its_new_windows_go_by_the_policy(self):
        steps = [{"context_menu": MENU},
                 new_window("https://docs.vendor.example/linked"),
                 new_window(INSTALLATION + "linked", name="linked"),
                 CLOSE]
        run = self.run_client(steps, web_view_version=4)
        run.clean_exit(self)
        result = run.log.first("context_menu_result")
        self.assertEqual((result["handlers"], len(result["shown"])), (0, len(MENU)))
        self.assertEqual([(r["url"], r["new_window_given"]) for r in run.log.all("new_window_result")],
                         [("https://docs.vendor.example/linked", False),
                          (INSTALLATION + "linked", True)])
        self.assertEqual(self.opener.opened(1), ["xdg-open https://docs.vendor.example/linked"])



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
# The time of day of the next try, as the failure page names it.
NEXT_TRY = re.compile(r"tries again by itself at \d\d:\d\d:\d\d[.,]")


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


class RuntimeFoundAgain(ClientTest):
    """Each creation of the environment looks for the runtime again, so a web view made after the
    runtime's end starts the newest version when an update replaced the one found before; a
    failed creation is tried once more."""

    OLD = fr.STABLE_VERSION
    NEW = "121.0.2277.83"

    def install_old_only(self):
        shutil.rmtree(RUNTIME.version_folder(self.machine.prefix, self.NEW), ignore_errors=True)
        return RUNTIME.install_channel(self.machine.prefix, self.OLD)

    def test_an_update_between_two_creations_is_found(self):
        for environment in ("ok", "fail_once:0x80004005"):
            with self.subTest(environment), tempfile.TemporaryDirectory() as signals:
                old = self.install_old_only()
                ready, go = pathlib.Path(signals, "waiting"), pathlib.Path(signals, "go")
                new = []

                def update(display):
                    # Once the first web view is there: the new version is installed and the
                    # old one's folder removed, as the updater does.
                    for _ in range(1200):
                        if ready.exists():
                            break
                        time.sleep(0.05)
                    else:
                        raise AssertionError("the double never reached the update")
                    new.append(RUNTIME.install_channel(self.machine.prefix, self.NEW))
                    shutil.rmtree(RUNTIME.version_folder(self.machine.prefix, self.OLD))
                    go.touch()

                wait = {"wait_for_file": fr.windows_path(go), "announce": fr.windows_path(ready)}
                # Each copy of the double (one per version folder) plays the steps from the
                # start: the new one waits no more and ends its browser process once again.
                run = self.machine.run(steps=[wait, crash(0), CLOSE], runtime={},
                                       environment=environment, drive=update, timeout=120)
                self.assertEqual((run.code, run.stderr), (0, ""))
                # The double fails a creation from a removed version folder, as the runtime does.
                self.assertEqual(run.log.all("runtime_uninstalled"), [])
                for record in run.log.all("exit"):
                    self.assertEqual((record["live_objects"], record["held_handlers"]), (0, 0))
                self.assertEqual([r["module"].lower() for r in run.log.all("loaded")],
                                 [library_of(old).lower(), library_of(new[0]).lower()])
                tries = 2 if environment != "ok" else 1
                self.assertEqual(len(run.log.all("create_environment")), 2 * tries + 1)
                self.assertEqual(navigations(run), [INSTALLATION] * 3)
                self.assertEqual(run.windows_left, [])

    def test_a_failed_creation_is_tried_once_more(self):
        cases = [
            # name, environment play, exit code, creations
            ("fails once", "fail_once:0x80004005", 0, 2),
            ("fails every time", "fail:0x80004005", 101, 2),
            # HRESULT_FROM_WIN32(ERROR_INVALID_STATE): options that differ from those of a
            # browser process on the same user data folder; a second try meets it again.
            ("the options conflict", "fail:0x8007139F", 101, 1),
        ]
        for name, environment, code, creations in cases:
            with self.subTest(name):
                run = self.machine.run(environment=environment)
                self.assertEqual(run.code, code, run.stderr)
                run.all_given_back(self)
                self.assertEqual(len(run.log.all("create_environment")), creations)
                self.assertEqual(navigations(run), [INSTALLATION] if code == 0 else [])


def after(records, event, **fields):
    """The records after the last record of `event` with these fields."""
    at = max((i for i, r in enumerate(records)
              if r["event"] == event and all(r.get(k) == v for k, v in fields.items())),
             default=-1)
    return records[at + 1:]


S_OK = 0
E_ABORT = 0x80004004


class RemadeWebView(ClientTest):
    """The runtime's end makes a new web view: a close at any moment of that ends the client
    with 0 and gives everything back, whatever the order of the close, the creations' answers
    and the E_ABORT of a creation whose window went; a creation that fails once is tried
    again; a minimised window's new web view stays hidden until the window is restored."""

    def test_a_close_while_the_web_view_is_made_again(self):
        def close_while(step, call, answer):
            return {"step": step, "call": call, "answer": answer}

        cases = [
            # name, play, how the controllers' creations ended
            ("the environment answered after the close",
             {"close_while_creating": close_while("environment", 2, "after_close")}, [S_OK]),
            ("the environment answered once the window went",
             {"close_while_creating": close_while("environment", 2, "when_destroyed")}, [S_OK]),
            # The answer comes after the close, while the window still waits: the client closes
            # the controller that nobody waits for any more.
            ("the controller answered after the close",
             {"close_while_creating": close_while("controller", 2, "after_close")},
             [S_OK, S_OK]),
            ("the controller aborted inside the window's destruction",
             {"close_while_creating": close_while("controller", 2, "when_destroyed")},
             [S_OK, E_ABORT]),
            ("the controller aborted after the window went",
             {"close_while_creating": close_while("controller", 2, "when_destroyed"),
              "abort_when_destroyed": "late"}, [S_OK, E_ABORT]),
            # At the start the close waits for the creation, then closes.
            ("the first controller answered after the close",
             {"close_while_creating": close_while("controller", 1, "after_close")}, [S_OK]),
        ]
        for name, play, completions in cases:
            with self.subTest(name):
                run = self.machine.run(steps=[crash(0)], play=play,
                                       env={"WINEDEBUG": "warn+heap"}, timeout=90)
                self.assertEqual(run.code, 0, run.stderr[-4000:])
                self.assertEqual([line for line in run.stderr.splitlines() if ":heap:" in line],
                                 [])
                run.all_given_back(self)
                self.assertEqual(run.windows_left, [])
                self.assertEqual([r["result"] for r in run.log.all("controller_creation_completed")],
                                 completions)
                self.assertEqual([r for r in run.log.all("create_controller")
                                  if not r["parent_is_window"]], [])
                self.assertEqual(run.log.all("controller_released_without_close"), [])

    def test_a_creation_that_fails_once_is_tried_again(self):
        for step in ("environment", "controller"):
            with self.subTest(step):
                failing = {step: "fail:0x80004005@2"}
                run = self.machine.run(steps=[crash(0), CLOSE], **failing)
                run.clean_exit(self)
                self.assertEqual(navigations(run), [INSTALLATION] * 2)
                self.assertEqual(run.windows_left, [])

    def test_a_minimised_windows_new_web_view_stays_hidden_until_restored(self):
        run = self.machine.run(steps=[{"minimize": True}, crash(0), {"pause": 100},
                                      {"restore": True}, {"pause": 100}, CLOSE])
        run.clean_exit(self)
        made_again = after(run.log.records, "create_controller")
        shown = [r["value"] for r in made_again if r["event"] == "visible"]
        self.assertEqual(shown[:1], [False])
        restored = after(run.log.records, "step", kind="restore")
        self.assertEqual([r["value"] for r in restored if r["event"] == "visible"][:1], [True])
        before_restore = made_again[:len(made_again) - len(restored)]
        self.assertNotIn(True, [r["value"] for r in before_restore if r["event"] == "visible"])


PROGRAMMATIC = 0  # COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC


class Focus(ClientTest):
    """Typing right after the window appears reaches the page: the web view takes the keyboard
    focus (MoveFocus, programmatic) as soon as it is made, at the start and when it is made again
    after the runtime ended, while the window is the active one."""

    def test_the_web_view_takes_the_focus_when_made_and_made_again(self):
        run = self.machine.run(steps=[crash(0), {"pause": 100}, CLOSE])
        run.clean_exit(self)
        made = [at for at, r in enumerate(run.log.records) if r["event"] == "create_controller"]
        self.assertEqual(len(made), 2)
        for start, end in zip(made, made[1:] + [len(run.log.records)]):
            self.assertEqual([r["reason"] for r in run.log.records[start:end]
                              if r["event"] == "move_focus"][:1], [PROGRAMMATIC])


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


# What the failure page says for each status the tests play: (status, English headline,
# German headline).
FAILURES = [
    (12, "Connection refused", "Verbindung abgelehnt"),
    (13, "Address not found", "Adresse nicht gefunden"),
    (5, "Certificate not trusted", "Zertifikat nicht vertrauensw\u00fcrdig"),
]


class LoadFailures(ClientTest):
    """A failed top-level load shows the failure page for the failed address in the user's
    language, with the engine's code; it is tried again after the schedule's pause and by its
    button; a load that shows the server's own document, a cancelled one and one at a login
    prompt show nothing."""

    def test_the_failure_page_of_each_status_in_english_and_german(self):
        for env, column, try_again, notices in [
                (ENGLISH, 1, "Try again", {
                    12: r"The client tries again by itself at \d\d:\d\d:\d\d\.</p>",
                    13: r"The client tries again by itself at \d\d:\d\d:\d\d, and at once when "
                        r"the network is back\.",
                    5: r"The client does not try again by itself"}),
                (GERMAN, 2, "Erneut versuchen", {
                    12: r"Der Client versucht es um \d\d:\d\d:\d\d Uhr von selbst noch "
                        r"einmal\.</p>",
                    13: r"Der Client versucht es um \d\d:\d\d:\d\d Uhr von selbst noch "
                        r"einmal, und sofort, wenn das Netzwerk wieder da ist\.",
                    5: r"Der Client versucht es nicht von selbst noch einmal"})]:
            with self.subTest(env["LC_ALL"]):
                steps = []
                for failure in FAILURES:
                    # Each after a successful load, so each waits the first pause.
                    steps += [load_failed(failure[0]), LOADED]
                run = self.machine.run(steps=steps + [CLOSE], env=env)
                run.clean_exit(self)
                pages = own_pages(run)
                self.assertEqual(len(pages), len(FAILURES))
                for failure, page in zip(FAILURES, pages):
                    for words in (failure[column], try_again, "ops.example.org",
                                  INSTALLATION, 'href="' + TRY_AGAIN + '"',
                                  f"({failure[0]})"):
                        self.assertIn(words, page, failure)
                    self.assertRegex(page, notices[failure[0]])
                    self.assertNotIn("<script", page)
                certificate = pages[-1]
                self.assertIn("COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_IS_INVALID", certificate)
                # No ServerCertificateErrorDetected came before the end: no certificate named.
                self.assertIn("The engine did not pass on the certificate&#39;s details."
                              if column == 1 else
                              "Die Engine hat die Angaben des Zertifikats nicht weitergegeben.",
                              certificate)

    def test_tries_again_after_the_pause_and_at_the_button(self):
        steps = [load_failed(12), {"pause": 2600},
                 # The automatic try failed again: the next pause is longer.
                 load_failed(12),
                 navigation(TRY_AGAIN, user=True), {"pause": 100},
                 # Back: the own page is gone, and the next failure waits the first pause.
                 LOADED, load_failed(13), CLOSE]
        run = self.machine.run(steps=steps)
        run.clean_exit(self)
        self.assertEqual(navigations(run), [INSTALLATION] * 3)
        self.assertEqual(len(loads(run.log.during_step(1))), 1)
        self.assertEqual(outcomes(run), [(TRY_AGAIN, True)])
        for page in own_pages(run):
            self.assertRegex(page, NEXT_TRY)

    def test_loads_that_show_something_else_get_no_failure_page(self):
        steps = [
            # The server's own error page committed before the load ended unsuccessfully.
            {"content_loading": 7}, load_failed(0, id=7),
            # Cancelled (by the client, the policy or another navigation), at a login prompt.
            load_failed(14), load_failed(17), load_failed(18),
            # A button of the own pages on another page is cancelled and does nothing.
            navigation(TRY_AGAIN, user=True), {"pause": 100}, CLOSE]
        run = self.machine.run(steps=steps)
        run.clean_exit(self)
        self.assertEqual(own_pages(run), [])
        self.assertEqual(outcomes(run), [(TRY_AGAIN, True)])
        self.assertEqual(navigations(run), [INSTALLATION])

    def test_a_failure_page_the_runtime_refuses_leaves_nothing_half_loaded(self):
        steps = [load_failed(12),
                 # A page's own navigation to the failed address is judged by the policy, not
                 # taken for the client's page that never came.
                 navigation(INSTALLATION, user=True),
                 # The next failure's page comes.
                 load_failed(13), CLOSE]
        run = self.machine.run(steps=steps, failing_calls=["ICoreWebView2::Reload"])
        run.clean_exit(self)
        self.assertEqual([r["method"] for r in run.log.all("call_failed")],
                         ["ICoreWebView2::Reload"])
        self.assertEqual(outcomes(run), [(INSTALLATION, False)])
        shown, = own_pages(run)
        self.assertIn("Address not found", shown)
        # Nothing of the refused page is left to answer a request of its address.
        self.assertEqual(run.log.all("document_to_network"), [])

    def test_the_engines_error_page_and_developer_tools_are_off(self):
        run = self.machine.run()
        run.clean_exit(self)
        before = run.log.records[:run.log.index("navigate")]
        effective = dict(ENGINE_DEFAULTS)
        for record in before:
            if record["event"] == "settings":
                effective[record["name"].removeprefix("put_")] = record["value"]
        self.assertEqual((effective["IsBuiltInErrorPageEnabled"], effective["AreDevToolsEnabled"]),
                         (False, False))


BOARD = INSTALLATION + "board"
# What the runtime's back and forward list does where its reference is silent
# (fake_webview2/history.hpp): a failed load's entry, a navigation to the current address, the
# document request of a navigation another replaced. Each value in two of the four.
HISTORY_VARIANTS = [
    {"failed_load": "leaves_entry", "same_address_navigation": "adds",
     "superseded_requests": "dropped"},
    {"failed_load": "leaves_no_entry", "same_address_navigation": "adds",
     "superseded_requests": "asked"},
    {"failed_load": "leaves_entry", "same_address_navigation": "replaces",
     "superseded_requests": "asked"},
    {"failed_load": "leaves_no_entry", "same_address_navigation": "replaces",
     "superseded_requests": "dropped"},
]


def history_lists(records):
    """The back and forward list after each of its changes, as (entries, current)."""
    return [(r["entries"], r["current"]) for r in records if r["event"] == "history"]


class HistoryAfterFailures(ClientTest):
    """The page links to the board, whose load goes wrong: whatever the client then shows and
    tries (its failure page, the automatic tries, the button, a reload key, the crashed page and
    its button), failing or at last loading, the back and forward list stays [page, board], one
    Back by any of the runtime's means goes to the page, and Forward to the board's server: no
    entry brings an own page back."""

    def test_tries_and_own_pages_stand_in_the_entry_of_their_address(self):
        failed = load_failed(12)
        cases = [
            # (name, steps after the link, the user's Back, what the own page says)
            ("automatic tries", [failed, {"pause": 2600}, failed, {"pause": 4600}, LOADED],
             "alt_left", "Connection refused"),
            ("the button", [failed, navigation(TRY_AGAIN, user=True), failed,
                            navigation(TRY_AGAIN, user=True), LOADED], "mouse",
             "Connection refused"),
            ("a reload key", [failed, key(F5), failed, key(F5), LOADED], "menu",
             "Connection refused"),
            ("an untrusted certificate", [load_failed(5), navigation(TRY_AGAIN, user=True),
                                          load_failed(5), navigation(TRY_AGAIN, user=True),
                                          LOADED], "alt_left", "Certificate not trusted"),
            ("the crashed page", [LOADED, crash(), crash(), crash(), crash(),
                                  navigation(RELOAD, user=True), LOADED], "mouse",
             "The page stopped working"),
        ]
        for variants in HISTORY_VARIANTS:
            for name, after_link, back, words in cases:
                with self.subTest(name, **variants):
                    # The link's navigation is the one whose end comes first.
                    link = [LOADED, navigation(BOARD, user=True, id=5)]
                    first, *rest = after_link
                    first = dict(first, id=5) if "navigation_completed" in first else first
                    steps = link + [first] + rest
                    back_step = len(steps)
                    # Back to the page, and Forward again to the board, which its server answers.
                    steps += [{"go_back": back}, LOADED, {"go_back": "menu", "offset": 1},
                              LOADED, {"pause": 100}, CLOSE]
                    run = self.machine.run(steps=steps, play={"history": variants})
                    run.clean_exit(self)
                    lists = history_lists(run.log.records)
                    self.assertEqual(lists[0], ([INSTALLATION], 0))
                    for entries, _ in lists:
                        self.assertIn(entries, ([INSTALLATION], [INSTALLATION, BOARD]))
                    before_back = [entries for entries, _ in history_lists(
                        run.log.records[:run.log.index("step", index=back_step)])]
                    self.assertEqual(before_back[-1], [INSTALLATION, BOARD])
                    # One Back: to the page; Forward: to the board; nothing of the client's.
                    after = run.log.records[run.log.index("step", index=back_step):]
                    self.assertEqual([(r["url"], r["kind"], r["by"], r["cancelled"])
                                      for r in after if r["event"] == "navigation_started"],
                                     [(INSTALLATION, "back_or_forward", back, False),
                                      (BOARD, "back_or_forward", "menu", False)])
                    self.assertEqual(history_lists(after), [([INSTALLATION, BOARD], 0),
                                                            ([INSTALLATION, BOARD], 1)])
                    self.assertEqual([r for r in after if r["event"] == "document_answered"],
                                     [])
                    # Each own page was the answer for the board's own address.
                    answered = run.log.all("document_answered")
                    self.assertEqual({r["url"] for r in answered}, {BOARD})
                    for page in own_pages(run):
                        self.assertIn(words, page)
                        self.assertIn(BOARD, page)


class TestCertificate:
    """A server certificate made for the run: a leaf for ops.example.org issued by a root of its
    own, so that issuer and subject differ. The keys stay in the temporary folder."""

    def __init__(self, folder: pathlib.Path):
        def openssl(*args):
            subprocess.run(["openssl", *args], cwd=folder, check=True, capture_output=True,
                           timeout=60)
        curve = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes"]
        openssl("req", "-x509", *curve, "-keyout", "root.key", "-out", "root.pem", "-days", "2",
                "-utf8", "-subj", "/O=QIRO Tests/CN=QIRO Pr\u00fcfstelle Root")
        openssl("req", *curve, "-keyout", "leaf.key", "-out", "leaf.csr",
                "-subj", "/CN=ops.example.org")
        openssl("x509", "-req", "-in", "leaf.csr", "-CA", "root.pem", "-CAkey", "root.key",
                "-set_serial", "4242", "-days", "2", "-out", "leaf.pem")
        self.pem = (folder / "leaf.pem").read_text(encoding="ascii")
        der = subprocess.run(["openssl", "x509", "-in", "leaf.pem", "-outform", "DER"],
                             cwd=folder, check=True, capture_output=True, timeout=60).stdout
        self.fingerprint = ":".join(f"{byte:02X}" for byte in hashlib.sha256(der).digest())
        # The issuer's name as the runtime hands it over is whatever it says; the double gives
        # the one openssl reads from the certificate.
        issuer = subprocess.run(["openssl", "x509", "-in", "leaf.pem", "-noout", "-issuer",
                                 "-nameopt", "RFC2253,-esc_msb"], cwd=folder, check=True,
                                capture_output=True, timeout=60).stdout.decode("utf-8")
        self.issuer = issuer.strip().removeprefix("issuer=")
        end = subprocess.run(["openssl", "x509", "-in", "leaf.pem", "-noout", "-enddate"],
                             cwd=folder, check=True, capture_output=True, text=True,
                             timeout=60).stdout.strip().removeprefix("notAfter=")
        self.valid_to = datetime.datetime.strptime(end, "%b %d %H:%M:%S %Y GMT").replace(
            tzinfo=datetime.timezone.utc)

    def step(self):
        return {"pem": self.pem, "issuer": self.issuer, "subject": "CN=ops.example.org",
                "valid_to": int(self.valid_to.timestamp())}


IDP = "https://login.idp.example/sso"


def certificate_errors(run):
    return [(r["uri"], r["handlers"], r["action"], r["ever_always_allowed"])
            for r in run.log.all("server_certificate_error")]


class CertificateErrors(ClientTest):
    """A runtime with ICoreWebView2_14 names the certificate it rejected: the failure page of a
    top-level load that failed for its document's certificate names the host, the issuer and
    the SHA-256 fingerprint, and offers no way past it; the certificate errors of the page's
    resources are no document's. The document's certificate is refused outright (the runtime's
    default would be its own error page, with a way past it); a resource's is left to the
    runtime, which refuses it. A runtime without the interface still says that the engine did
    not pass on the details."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        folder = pathlib.Path(tempfile.mkdtemp(prefix="qiro-certificate-"))
        cls.addClassCleanup(shutil.rmtree, folder)
        cls.certificate = TestCertificate(folder)

    def named(self, page, host):
        for words in (host, html.escape(self.certificate.issuer), self.certificate.fingerprint):
            self.assertIn(words, page)
        self.assertNotIn("did not pass on", page)

    def not_named(self, page):
        self.assertIn("The engine did not pass on the certificate&#39;s details.", page)
        for words in (html.escape(self.certificate.issuer), self.certificate.fingerprint,
                      "SHA-256"):
            self.assertNotIn(words, page)

    def no_way_past(self, page):
        # The only thing to do is to try again: no other link, no button, no form.
        self.assertEqual(re.findall(r'href="([^"]*)"', page), [TRY_AGAIN])
        for tag in ("<button", "<form", "<input", "<script"):
            self.assertNotIn(tag, page)

    def test_the_documents_certificate_and_not_its_resources(self):
        given = self.certificate.step()
        steps = [
            # The document's own certificate.
            navigation(INSTALLATION + "tickets", id=21), load_failed(5, id=21, certificate=given),
            LOADED,
            # Redirected to the identity provider, whose certificate has expired.
            navigation(INSTALLATION + "login", id=22), navigation(IDP, redirected=True, id=22),
            load_failed(2, id=22, certificate=given), LOADED,
            # A resource's certificate, then the document fails otherwise.
            navigation(INSTALLATION + "reports", id=23),
            {"server_certificate_error": INSTALLATION + "logo.png", "certificate": given},
            load_failed(12, id=23), LOADED,
            # A frame's certificate, then the document fails for a certificate of its own that
            # the runtime did not name.
            navigation(INSTALLATION + "audit", id=24),
            {"server_certificate_error": "https://charts.example.net/embed", "certificate": given},
            load_failed(5, id=24), LOADED,
            # The refused document's request reported as cancelled, as a runtime may.
            navigation(INSTALLATION + "board", id=25), load_failed(14, id=25, certificate=given),
            CLOSE]
        run = self.machine.run(steps=steps, env=ENGLISH)
        run.clean_exit(self)
        tickets, sign_in, reports, audit, board = own_pages(run)
        self.named(tickets, "ops.example.org")
        self.assertIn("(5)", tickets)
        # The runtime's "invalid" is not told apart further.
        self.assertIn("The system does not accept the certificate as valid", tickets)
        self.named(sign_in, "login.idp.example")
        self.assertIn("COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_EXPIRED (2)", sign_in)
        # An expired certificate names the end of its validity.
        expiry = self.certificate.valid_to
        self.assertIn(f"The certificate expired on {expiry.day} {expiry:%B %Y, %H:%M} UTC.",
                      sign_in)
        self.assertIn("must give the server a valid certificate for login.idp.example", sign_in)
        self.assertIn("Connection refused", reports)
        for words in (html.escape(self.certificate.issuer), self.certificate.fingerprint):
            self.assertNotIn(words, reports)
        self.not_named(audit)
        self.assertIn("Certificate not trusted", board)
        self.named(board, "ops.example.org")
        for page in (tickets, sign_in, audit, board):
            self.no_way_past(page)
        # Every error reached the client's one handler, which refused the documents'
        # certificates and left the resources' to the runtime.
        self.assertEqual(certificate_errors(run), [
            (INSTALLATION + "tickets", 1, "cancel", False),
            (IDP, 1, "cancel", False),
            (INSTALLATION + "logo.png", 1, "default", False),
            ("https://charts.example.net/embed", 1, "default", False),
            (INSTALLATION + "board", 1, "cancel", False)])

    def test_a_certificate_for_another_name_says_so_and_waits_for_the_button(self):
        steps = [navigation(IDP, id=21),
                 load_failed(1, id=21, certificate=self.certificate.step()),
                 # Longer than the first pause of any other failure: no try comes by itself.
                 {"pause": 2600},
                 navigation(TRY_AGAIN, user=True), {"pause": 100}, CLOSE]
        run = self.machine.run(steps=steps, env=GERMAN)
        run.clean_exit(self)
        page, = own_pages(run)
        self.assertIn("Das Zertifikat gilt f\u00fcr CN=ops.example.org, nicht f\u00fcr "
                      "login.idp.example.", page)
        self.assertIn("Ihre IT muss dem Server ein g\u00fcltiges Zertifikat f\u00fcr "
                      "login.idp.example geben.", page)
        self.assertIn("Der Client versucht es nicht von selbst noch einmal", page)
        self.assertEqual([r for r in run.log.during_step(2) if r["event"] == "navigate"], [])
        # The button still tries.
        self.assertEqual(navigations(run), [INSTALLATION, IDP])

    def test_a_runtime_without_the_event_names_no_certificate(self):
        steps = [navigation(INSTALLATION + "tickets", id=21),
                 load_failed(5, id=21, certificate=self.certificate.step()), CLOSE]
        run = self.machine.run(steps=steps, env=ENGLISH, web_view_version=11)
        run.clean_exit(self)
        page, = own_pages(run)
        self.assertIn("Certificate not trusted", page)
        self.assertIn("ops.example.org", page)
        self.not_named(page)
        self.no_way_past(page)
        self.assertEqual(certificate_errors(run), [])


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



def key(virtual_key, *modifiers, kind=0, repeated=False):
    return {"accelerator_key": virtual_key, "kind": kind, "modifiers": list(modifiers),
            "repeated": repeated}


F4, F5, F12 = 0x73, 0x74, 0x7B


class BrowserKeys(ClientTest):
    """The runtime's own browser keys stay its own (nothing handled, nothing loaded by the
    client), developer tools' keys included, which the settings make inert; on the failure page
    a reload is its button. The zoom the user chose with them is kept for the installation."""

    def test_keys_on_a_page_are_left_to_the_runtime(self):
        keys = [key(F5), key(ord("R"), "control"), key(F5, "control"), key(ord("R"), "control",
                "shift"), key(0xBB, "control"), key(0xBD, "control"), key(ord("0"), "control"),
                key(0x25, "alt", kind=2), key(0xA6), key(ord("F"), "control"),
                key(ord("P"), "control"), key(F12), key(ord("I"), "control", "shift"),
                key(ord("J"), "control", "shift")]
        run = self.machine.run(steps=keys + [{"pause": 100}, CLOSE])
        run.clean_exit(self)
        results = run.log.all("accelerator_key_result")
        self.assertEqual([(r["virtual_key"], r["handlers"], r["handled"]) for r in results],
                         [(k["accelerator_key"], 1, False) for k in keys])
        self.assertEqual((navigations(run), run.log.all("reload")), ([INSTALLATION], []))
        settings = [r for r in run.log.all("settings") if r["name"] == "put_AreDevToolsEnabled"]
        self.assertEqual([r["value"] for r in settings], [False])

    def test_the_zoom_the_user_chose_is_kept_for_the_installation(self):
        folder = wh.drive_c(self.machine.prefix) / "users" / USER / "AppData" / "Local" / "de.qiro.ops"
        kept = folder / "zoom"
        kept.unlink(missing_ok=True)
        first = self.machine.run(steps=[{"user_zoom": 125}, {"pause": 100}, CLOSE])
        first.clean_exit(self)
        self.assertEqual([r["handlers"] for r in first.log.all("user_zoom")], [1])
        # The first run's web view starts at the runtime's zoom: nothing was set.
        self.assertEqual(first.log.all("zoom_factor"), [])
        self.assertEqual(kept.read_text(), "https://ops.example.org 1.25\n")
        # The next run starts at it; another installation's line stays as it was.
        kept.write_text("https://other.example 2.00\nhttps://ops.example.org 1.25\n")
        second = self.machine.run(steps=[{"user_zoom": 100}, {"pause": 100}, CLOSE])
        second.clean_exit(self)
        self.assertEqual([r["percent"] for r in second.log.all("zoom_factor")], [125])
        self.assertEqual(kept.read_text(), "https://other.example 2.00\n")
        # Content that is not ours starts the web view at the runtime's zoom.
        kept.write_bytes(b"\x00\xff garbage\nhttps://ops.example.org 9.99\n")
        third = self.machine.run(steps=[{"pause": 100}, CLOSE])
        third.clean_exit(self)
        self.assertEqual(third.log.all("zoom_factor"), [])

    def test_a_reload_on_the_failure_page_tries_the_address_again(self):
        cases = [
            # (key, handled, the failed address loaded again)
            (key(F5), True, True),
            (key(ord("R"), "control"), True, True),
            (key(ord("R"), "control", "shift"), True, True),
            (key(F5, "shift"), True, True),
            # Released, repeated, with AltGr, or no reload at all: nothing of the client's.
            (key(F5, kind=1), False, False),
            (key(F5, repeated=True), False, False),
            (key(ord("R"), "control", "alt"), False, False),
            (key(ord("F"), "control"), False, False),
        ]
        steps = [load_failed(12)] + [case[0] for case in cases] + [{"pause": 100}, CLOSE]
        run = self.machine.run(steps=steps)
        run.clean_exit(self)
        self.assertEqual([r["handled"] for r in run.log.all("accelerator_key_result")],
                         [case[1] for case in cases])
        for number, case in enumerate(cases, start=1):
            with self.subTest(step=number):
                loaded = [url for _, url in loads(run.log.during_step(number))]
                self.assertEqual(loaded, [INSTALLATION] if case[2] else [])



NOTIFICATIONS, CAMERA, GEOLOCATION, SENSORS, CLIPBOARD = 4, 2, 3, 5, 6
INSTALLATION_ORIGIN = "https://ops.example.org"


def permission(uri, kind, user=True):
    return {"permission_requested": uri, "kind": kind, "user": user}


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


def in_view(records, view):
    return [r for r in records if r["view"] == view]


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
