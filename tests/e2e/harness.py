"""End-to-end harness: runs the built client under Xvfb against a loopback HTTP server.

Every piece is a context manager and cleans up after itself; everything a test starts is its
own (display, port, temporary folders), so tests can run in parallel (``ctest -j``).

Typical use::

    from harness import Display, Server, Client, e2e_main

    class Start(unittest.TestCase):
        def test_opens_the_address(self):
            with Display() as display, Server() as server, \\
                 Client(display, env={"QIRO_OPS_APP_URL": server.url("/home")}) as client:
                server.wait_for_request(lambda r: r.path == "/home")
                window = client.wait_for_window()
                self.assertEqual(window.title(), "QIRO ops")
                window.close()
                self.assertEqual(client.wait(), 0)

    if __name__ == "__main__":
        e2e_main()

API
---
``client_path()``
    The client program under test: ``$QIRO_CLIENT`` (CTest sets it), else
    ``build/linux/bin/qiro-ops-desktop``.

``Display(width=1920, height=1080, depth=24)``
    An Xvfb server on a free display number (``-displayfd``). ``.name`` is ":N";
    ``.x()`` a python-xlib connection to it (one per Display, made on first use);
    ``.toplevel_windows()`` the mapped child windows of the root as ``Window`` objects;
    ``.watch_maps()`` starts noting every top-level window that is mapped and
    ``.mapped_windows()`` lists their ids since then (to prove that no window ever opened).

``Server(pages=None)``
    A threaded HTTP/1.1 server on 127.0.0.1 and a free port; it also acts as a proxy that
    notes ``CONNECT`` requests (method "CONNECT", target "host:port") and refuses them, so a
    client started with ``https_proxy`` pointing here shows which HTTPS host it wanted without
    any traffic leaving the machine. ``.url(path="/")`` is its
    address; ``.port``. ``.pages`` maps a path (without query) to a ``Page(body, status=200,
    headers=None, content_type="text/html; charset=utf-8")``; an unknown path gets
    ``default_page`` (a small HTML page, 200). Every request is recorded as a ``Request``
    (``.method``, ``.target`` as sent, ``.path``, ``.query``, ``.headers`` with lower-case
    names, ``.body``); ``.requests()`` lists them, ``.wait_for_request(match, timeout)``
    waits for the first one for which ``match(request)`` is true and returns it (raises
    ``TimeoutError``). ``Page(..., headers=f)`` with a function ``f(request)`` answers each
    request with the header list it returns. ``Page(..., cut_after=n)`` announces the whole body but sends only its
    first n bytes and closes the connection (a transfer that breaks off); with ``hold`` (a
    ``threading.Event``) it waits for the event before it closes. ``Page(..., held_back=event)``
    answers only once the event is set (a server that has not answered yet).

``Server(..., port=0, tls=None, netns=None)``: ``port`` a port of one's choosing (a server
    that comes back where a client expects it); ``tls`` a ``(certificate, key)`` pair of PEM
    files, which makes it an HTTPS server (``.url()`` says https); ``netns`` a process id whose
    network namespace the server listens in (a client started under ``unshare --net``).

``Client(display, env=None, args=(), home=None, session_bus=True, wrapper=(), bus_config=None)``
    Starts the client on ``display``. The environment is built fresh: PATH, LANG, DISPLAY
    and a private HOME with XDG_DATA_HOME, XDG_CACHE_HOME, XDG_CONFIG_HOME, XDG_RUNTIME_DIR
    inside it (``.home`` and ``.xdg(name)`` give the folders; pass ``home`` to share one
    between runs). ``QIRO_OPS_APP_URL`` is set only when ``env`` holds it. Values of ``env``
    may be ``str`` or ``bytes`` (bytes reach the process unchanged, for values that are not
    UTF-8); a value of ``None`` removes the variable. With ``session_bus`` the client runs
    under ``dbus-run-session`` (silences the engine's bus warnings; the exit code is the
    client's). ``wrapper`` is a command put in front of all that, one that execs what
    follows it (``["unshare", "--net"]`` runs the client with no network at all, not even
    loopback). ``.pid`` is the client's own process id (not the bus wrapper's).
    ``.wait(timeout=60)`` waits for the end and returns the exit code (raises
    ``TimeoutError``); ``.stderr()`` the standard error text so far; ``.stderr_lines()``.
    ``.windows()`` the mapped top-level windows whose ``_NET_WM_PID`` is the client's;
    ``.wait_for_window(timeout=60, title=None)`` waits for exactly that and returns the first
    ``Window``. ``.top_windows()`` is ``.windows()`` without override-redirect surfaces
    (tooltips, menus, popovers), ``.menus()`` only those; ``.wait_for_top_windows(match,
    timeout)`` waits until
    ``match(list)`` is true for that list and returns it (a window that goes while ``match``
    reads it makes it look again). ``.running()``. On leaving the
    ``with`` block a still running client is killed. ``bus_config`` is a D-Bus configuration
    file for ``dbus-run-session`` (stand-in services of the session bus).

``accessibles(client)``
    The elements of the client's accessibility tree (AT-SPI over its session bus), in tree
    order: ``Accessible`` with ``.role``, ``.name`` and ``.act()`` (a button's click). What a
    screen reader reads: the texts of the client's own widgets (the find bar's count).

``page_text(display, window)``, ``clipboard_text(display)``, ``engine_processes(pid)``,
``screenshot(display, path)``
    The text of the page a window shows, as the user copies it (Ctrl+A, Ctrl+C, then the
    CLIPBOARD selection read back; None when nothing was copied); the process ids among
    ``pid``'s descendants that are the engine's web content processes; the whole screen as a
    PNG file.

``UrlOpener(client, schemes=UrlOpener.SCHEMES, linger=0, types=())``
    A stand-in default browser and URL opener for one client, made before it starts: a desktop
    entry in the client's ``XDG_DATA_HOME/applications`` whose program notes the arguments it
    is started with, named the default handler of ``x-scheme-handler/<scheme>`` for each scheme
    and of each content type in ``types`` (``inode/directory``: the program that opens folders)
    in ``XDG_CONFIG_HOME/mimeapps.list``. With ``linger`` the program stays that many seconds
    before it ends (a browser that keeps running). ``.calls()`` lists the argument lists it got
    so far, ``.wait_for_calls(count, timeout)`` waits until there are that many.

``set_download_folder(client, name="Downloads")``
    Makes ``HOME/name`` and names it the user's download folder in the client's
    ``XDG_CONFIG_HOME/user-dirs.dirs``; returns its path. Before the client starts.

``posted(server, path, timeout=30)``, ``reports(server, what=None)``
    What a page told its server: the JSON body of the first POST to ``path`` (waits for it);
    the query values of every request to ``/report`` so far, only those whose ``what`` is
    ``what`` if given.

``free_port()``, ``block_y(index)``
    A loopback port nothing listens on (an installation that refuses connections); the
    vertical middle of the index-th of blocks 60 pixels high from the top of a page.

``click(display, window, x, y, button=1)``, ``press(display, *keys)``, ``type_text(display,
text)``, ``focus(display, window)``, ``xdotool(display, *args)``
    Input through xdotool (XTEST): a click at a point of a window, keys by X keysym name
    ("Return", "ctrl+a"), text as typed, the input focus on a window (waits until it has
    it), and any other xdotool command.

``drop_files(display, window, x, y, paths, timeout=10)``
    Drags files from outside onto ``window`` and drops them at (x, y) by XDND (version 5),
    as a file manager does: a source window of its own owns ``XdndSelection`` and offers
    ``text/uri-list``; it moves in from the left in a few steps, then stays on the point until
    the target accepts, and drops. Returns whether the drop was accepted and whether the
    target read the list.

``Window``
    ``.id``; ``.override_redirect()``; ``.title()`` (``_NET_WM_NAME``, else ``WM_NAME``);
    ``.size()`` -> (width, height) of the X window; ``.min_size()`` -> (width, height) from
    ``WM_NORMAL_HINTS`` or None; ``.max_size()`` likewise; ``.hints()`` the raw hints;
    ``.pid()``; ``.wm_class()``; ``.close()`` sends a ``WM_PROTOCOLS``/``WM_DELETE_WINDOW``
    client message and makes a round trip (``XSync``) so the request is not lost.

``wait_until(condition, timeout, interval=0.05, what="condition")``
    Polls ``condition()`` until it returns something true and returns that; raises
    ``TimeoutError`` naming ``what``.

``e2e_main()``
    ``unittest.main`` with verbose output, for the test files.
"""

import http.server
import json
import os
import pathlib
import select
import shutil
import signal
import socket
import socketserver
import ssl
import subprocess
import sys
import contextlib
import ctypes
import tempfile
import threading
import time
import unittest
import urllib.parse

import Xlib.X
import Xlib.Xatom
import Xlib.Xutil
import Xlib.display
import Xlib.error
import Xlib.protocol.event

ROOT = pathlib.Path(__file__).resolve().parents[2]

# Generous: the machine may be busy with several builds and test runs at once.
DEFAULT_TIMEOUT = 60


def client_path():
    path = os.environ.get("QIRO_CLIENT")
    if path:
        return path
    return str(ROOT / "build" / "linux" / "bin" / "qiro-ops-desktop")


def wait_until(condition, timeout=DEFAULT_TIMEOUT, interval=0.05, what="condition"):
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise TimeoutError(f"timed out after {timeout}s waiting for {what}")
        time.sleep(interval)


class Display:
    def __init__(self, width=1920, height=1080, depth=24):
        self.screen = f"{width}x{height}x{depth}"
        self.name = None
        self._process = None
        self._x = None
        self._mapped = []

    def __enter__(self):
        read_end, write_end = os.pipe()
        try:
            self._process = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen,
                 "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_end,), stdin=subprocess.DEVNULL,
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.close(write_end)
            write_end = -1
            number = b""
            deadline = time.monotonic() + DEFAULT_TIMEOUT
            while not number.endswith(b"\n"):
                left = deadline - time.monotonic()
                ready, _, _ = select.select([read_end], [], [], max(left, 0))
                if not ready:
                    raise TimeoutError("Xvfb did not report its display number")
                chunk = os.read(read_end, 16)
                if not chunk:
                    raise RuntimeError("Xvfb ended before it reported its display number")
                number += chunk
            self.name = ":" + number.decode().strip()
        except BaseException:
            self._stop()
            raise
        finally:
            os.close(read_end)
            if write_end >= 0:
                os.close(write_end)
        return self

    def __exit__(self, *exc):
        self._stop()

    def _stop(self):
        if self._x is not None:
            try:
                self._x.close()
            except Exception:
                pass
            self._x = None
        if self._process is not None:
            self._process.terminate()
            try:
                self._process.wait(10)
            except subprocess.TimeoutExpired:
                self._process.kill()
                self._process.wait()
            self._process = None

    def x(self):
        if self._x is None:
            self._x = Xlib.display.Display(self.name)
        return self._x

    def watch_maps(self):
        """From now on, note every top-level window that gets mapped (see mapped_windows)."""
        x = self.x()
        x.screen().root.change_attributes(event_mask=Xlib.X.SubstructureNotifyMask)
        x.sync()
        self._mapped = []

    def mapped_windows(self):
        """Ids of the top-level windows mapped since watch_maps(), in order."""
        x = self.x()
        x.sync()
        while x.pending_events():
            event = x.next_event()
            if event.type == Xlib.X.MapNotify:
                self._mapped.append(event.window.id)
        return list(self._mapped)

    def toplevel_windows(self):
        x = self.x()
        found = []
        try:
            children = x.screen().root.query_tree().children
        except Xlib.error.XError:
            return found
        for child in children:
            try:
                if child.get_attributes().map_state == Xlib.X.IsViewable:
                    found.append(Window(x, child))
            except Xlib.error.XError:
                continue  # gone in the meantime
        return found


class Window:
    def __init__(self, x, window):
        self._x = x
        self._window = window
        self.id = window.id

    def _property(self, name, kind=Xlib.X.AnyPropertyType):
        atom = self._x.intern_atom(name)
        prop = self._window.get_full_property(atom, kind)
        return None if prop is None else prop.value

    def title(self):
        value = self._property("_NET_WM_NAME", self._x.intern_atom("UTF8_STRING"))
        if value is None:
            value = self._property("WM_NAME")
        if value is None:
            return None
        return value.decode("utf-8") if isinstance(value, bytes) else str(value)

    def override_redirect(self):
        return bool(self._window.get_attributes().override_redirect)

    def pid(self):
        value = self._property("_NET_WM_PID", Xlib.Xatom.CARDINAL)
        return int(value[0]) if value is not None and len(value) else None

    def wm_class(self):
        return self._window.get_wm_class()

    def size(self):
        geometry = self._window.get_geometry()
        return (geometry.width, geometry.height)

    def hints(self):
        return self._window.get_wm_normal_hints()

    def min_size(self):
        hints = self.hints()
        if hints is None or not hints.flags & Xlib.Xutil.PMinSize:
            return None
        return (hints.min_width, hints.min_height)

    def max_size(self):
        hints = self.hints()
        if hints is None or not hints.flags & Xlib.Xutil.PMaxSize:
            return None
        return (hints.max_width, hints.max_height)

    def close(self):
        protocols = self._x.intern_atom("WM_PROTOCOLS")
        delete = self._x.intern_atom("WM_DELETE_WINDOW")
        event = Xlib.protocol.event.ClientMessage(
            window=self._window, client_type=protocols,
            data=(32, [delete, Xlib.X.CurrentTime, 0, 0, 0]))
        self._window.send_event(event, event_mask=Xlib.X.NoEventMask)
        # A flush alone loses the request in a good share of runs; a round trip does not.
        self._x.sync()


class Page:
    def __init__(self, body, status=200, headers=None, content_type="text/html; charset=utf-8",
                 cut_after=None, hold=None, held_back=None):
        self.body = body.encode() if isinstance(body, str) else body
        self.status = status
        self.headers = headers if callable(headers) else list(headers or [])
        self.content_type = content_type
        self.cut_after = cut_after
        self.hold = hold
        self.held_back = held_back


default_page = Page("<!doctype html><html><head><title>installation</title></head>"
                    "<body><p>stand-in installation</p></body></html>")


class Request:
    def __init__(self, method, target, headers, body):
        self.method = method
        self.target = target
        split = urllib.parse.urlsplit(target)
        self.path = split.path
        self.query = split.query
        self.headers = {k.lower(): v for k, v in headers.items()}
        self.body = body

    def __repr__(self):
        return f"Request({self.method} {self.target})"


class _ThreadingServer(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = False


class Server:
    def __init__(self, pages=None, port=0, tls=None, netns=None):
        self.pages = dict(pages or {})
        self._port, self._tls, self._netns = port, tls, netns
        self._requests = []
        self._changed = threading.Condition()
        self._server = None
        self._thread = None
        self.port = None

    def __enter__(self):
        owner = self

        class Handler(http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"

            def log_message(self, *args):
                pass

            def _answer(self):
                length = int(self.headers.get("Content-Length") or 0)
                body = self.rfile.read(length) if length else b""
                request = Request(self.command, self.path, dict(self.headers.items()), body)
                with owner._changed:
                    owner._requests.append(request)
                    owner._changed.notify_all()
                page = owner.pages.get(request.path, default_page)
                if page.held_back is not None:
                    page.held_back.wait(DEFAULT_TIMEOUT)
                self.send_response(page.status)
                self.send_header("Content-Type", page.content_type)
                self.send_header("Content-Length", str(len(page.body)))
                self.send_header("Cache-Control", "no-store")
                headers = page.headers(request) if callable(page.headers) else page.headers
                for name, value in headers:
                    self.send_header(name, value)
                self.end_headers()
                if self.command == "HEAD":
                    return
                if page.cut_after is None:
                    self.wfile.write(page.body)
                    return
                self.wfile.write(page.body[:page.cut_after])
                self.wfile.flush()
                if page.hold is not None:
                    page.hold.wait(DEFAULT_TIMEOUT)
                self.close_connection = True

            do_GET = do_POST = do_HEAD = do_PUT = do_DELETE = do_OPTIONS = _answer

            def do_CONNECT(self):
                # As a proxy the server only notes where the client wanted to go.
                request = Request("CONNECT", self.path, dict(self.headers.items()), b"")
                with owner._changed:
                    owner._requests.append(request)
                    owner._changed.notify_all()
                self.send_response(502)
                self.send_header("Content-Length", "0")
                self.send_header("Connection", "close")
                self.end_headers()
                self.close_connection = True

        with _network_namespace(self._netns):
            self._server = _ThreadingServer(("127.0.0.1", self._port), Handler)
        if self._tls:
            context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            context.load_cert_chain(*self._tls)
            # The handshake happens in each connection's own thread, on its first read: done
            # in accept(), one connection that is slow to say hello (a speculative one of the
            # engine's) would hold every other up.
            self._server.socket = context.wrap_socket(self._server.socket, server_side=True,
                                                      do_handshake_on_connect=False)
            # A client that refuses the certificate breaks the handshake off: nothing to report.
            self._server.handle_error = lambda request, address: None
        self.port = self._server.server_address[1]
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()
        return self

    def __exit__(self, *exc):
        if self._server is not None:
            self._server.shutdown()
            self._server.server_close()
            self._server = None

    def url(self, path="/"):
        return f"{'https' if self._tls else 'http'}://127.0.0.1:{self.port}{path}"

    def requests(self):
        with self._changed:
            return list(self._requests)

    def wait_for_request(self, match=lambda request: True, timeout=DEFAULT_TIMEOUT):
        deadline = time.monotonic() + timeout
        with self._changed:
            while True:
                for request in self._requests:
                    if match(request):
                        return request
                left = deadline - time.monotonic()
                if left <= 0:
                    raise TimeoutError(f"no matching request; seen: {self._requests}")
                self._changed.wait(left)


def _children(pid):
    found = []
    try:
        for task in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{task}/children") as f:
                found += [int(p) for p in f.read().split()]
    except (FileNotFoundError, ProcessLookupError):
        pass
    return found


def _still_there(read):
    """`read()` of a window's property, or None when the window is gone: any window of the
    tree read a moment ago may have been destroyed since (another client closing, or a
    short-lived window of this one)."""
    try:
        return read()
    except Xlib.error.BadWindow:
        return None


class Client:
    def __init__(self, display, env=None, args=(), home=None, session_bus=True, program=None,
                 wrapper=(), bus_config=None):
        self.display = display
        self._bus_config = bus_config
        self._wrapper = list(wrapper)
        self._env_overrides = dict(env or {})
        self._args = list(args)
        self._session_bus = session_bus
        program = program or client_path()
        # The client runs in its HOME: a relative path must not be read from there, while a
        # bare name is looked up on PATH as usual.
        self._program = os.path.abspath(program) if os.sep in program else program
        self._own_home = home is None
        self.home = pathlib.Path(home) if home else pathlib.Path(
            tempfile.mkdtemp(prefix="qiro-e2e-"))
        self._process = None
        self._stderr_file = None
        self._pid = None

    def xdg(self, name):
        return self.home / {"data": ".local/share", "cache": ".cache", "config": ".config",
                            "runtime": "runtime"}[name]

    def _environment(self):
        env = {
            b"PATH": os.environ.get("PATH", "/usr/bin:/bin").encode(),
            b"LANG": b"C.UTF-8",
            b"DISPLAY": self.display.name.encode(),
            b"HOME": bytes(self.home),
            b"XDG_DATA_HOME": bytes(self.xdg("data")),
            b"XDG_CACHE_HOME": bytes(self.xdg("cache")),
            b"XDG_CONFIG_HOME": bytes(self.xdg("config")),
            b"XDG_RUNTIME_DIR": bytes(self.xdg("runtime")),
        }
        # Sanitizer settings pass through, so the same tests can run against an ASan build.
        for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS", "TSAN_OPTIONS"):
            if name in os.environ:
                env[name.encode()] = os.environ[name].encode()
        for name, value in self._env_overrides.items():
            key = name.encode() if isinstance(name, str) else name
            if value is None:
                env.pop(key, None)
            else:
                env[key] = value.encode() if isinstance(value, str) else value
        return env

    def __enter__(self):
        for name in ("data", "cache", "config", "runtime"):
            self.xdg(name).mkdir(parents=True, exist_ok=True)
        os.chmod(self.xdg("runtime"), 0o700)
        self._stderr_file = tempfile.TemporaryFile()
        command = [self._program] + self._args
        if self._session_bus:
            config = [f"--config-file={self._bus_config}"] if self._bus_config else []
            command = ["dbus-run-session", *config, "--"] + command
        # A wrapper that execs its command (such as "unshare --net") keeps the process ids.
        command = self._wrapper + command
        self._process = subprocess.Popen(
            command, env=self._environment(), stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL, stderr=self._stderr_file, cwd=str(self.home),
            start_new_session=True)
        return self

    def __exit__(self, *exc):
        if self._process is not None and self._process.poll() is None:
            try:
                os.killpg(self._process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self._process.wait()
        if self._stderr_file is not None:
            self._stderr_file.close()
        if self._own_home:
            shutil.rmtree(self.home, ignore_errors=True)

    @property
    def pid(self):
        if self._pid is None:
            if not self._session_bus:
                self._pid = self._process.pid
            else:
                # dbus-run-session starts the bus daemon and the client as its children.
                program = os.path.basename(self._program)

                def find():
                    for child in _children(self._process.pid):
                        try:
                            with open(f"/proc/{child}/comm") as f:
                                if f.read().strip() == program[:15]:
                                    return child
                        except FileNotFoundError:
                            continue
                    return None

                self._pid = wait_until(find, what="the client process")
        return self._pid

    def running(self):
        return self._process.poll() is None

    def wait(self, timeout=DEFAULT_TIMEOUT):
        try:
            return self._process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise TimeoutError(f"the client still runs after {timeout}s") from None

    def stderr(self):
        self._stderr_file.flush()
        self._stderr_file.seek(0)
        return self._stderr_file.read().decode("utf-8", "replace")

    def stderr_lines(self):
        return self.stderr().splitlines()

    def windows(self):
        pid = self.pid
        return [w for w in self.display.toplevel_windows() if _still_there(w.pid) == pid]

    def top_windows(self):
        return [w for w in self.windows() if _still_there(w.override_redirect) is False]

    def menus(self):
        """The client's menus and pop-overs on screen (its override-redirect windows)."""
        return [w for w in self.windows() if _still_there(w.override_redirect) is True]

    def wait_for_top_windows(self, match, timeout=DEFAULT_TIMEOUT):
        def find():
            found = self.top_windows()
            try:
                return found if match(found) else None
            except Xlib.error.BadWindow:
                return None  # one of them went while `match` read it: look again

        return wait_until(find, timeout, what="the client's windows")

    def wait_for_window(self, timeout=DEFAULT_TIMEOUT, title=None):
        def find():
            if not self.running():
                raise RuntimeError(
                    f"the client ended ({self._process.returncode}) without a window:\n"
                    + self.stderr())
            found = [w for w in self.windows()
                     if title is None or _still_there(w.title) == title]
            return found[0] if found else None

        return wait_until(find, timeout, what="the client's window")


class UrlOpener:
    SCHEMES = ("http", "https", "mailto", "tel", "sms")

    _PROGRAM = """import json, sys, time
with open(sys.argv[1], "a") as log:
    log.write(json.dumps(sys.argv[3:]) + "\\n")
time.sleep(float(sys.argv[2]))
"""

    def __init__(self, client, schemes=SCHEMES, linger=0, types=()):
        handled = [f"x-scheme-handler/{s}" for s in schemes] + list(types)
        folder = client.home / "url-opener"
        folder.mkdir(parents=True, exist_ok=True)
        self._log = folder / "calls.jsonl"
        program = folder / "record.py"
        program.write_text(self._PROGRAM)
        applications = client.xdg("data") / "applications"
        applications.mkdir(parents=True, exist_ok=True)
        (applications / "qiro-test-opener.desktop").write_text(
            "[Desktop Entry]\nType=Application\nName=Stand-in opener\n"
            f"Exec=/usr/bin/python3 {program} {self._log} {linger} %u\n"
            "MimeType=" + "".join(f"{t};" for t in handled) + "\n")
        client.xdg("config").mkdir(parents=True, exist_ok=True)
        (client.xdg("config") / "mimeapps.list").write_text(
            "[Default Applications]\n"
            + "".join(f"{t}=qiro-test-opener.desktop\n" for t in handled))

    def calls(self):
        try:
            text = self._log.read_text()
        except FileNotFoundError:
            return []
        return [json.loads(line) for line in text.splitlines() if line]

    def wait_for_calls(self, count, timeout=DEFAULT_TIMEOUT):
        return wait_until(lambda: len(self.calls()) >= count and self.calls(), timeout,
                          what=f"{count} calls of the URL opener")


def set_download_folder(client, name="Downloads"):
    folder = client.home / name
    folder.mkdir(parents=True, exist_ok=True)
    client.xdg("config").mkdir(parents=True, exist_ok=True)
    (client.xdg("config") / "user-dirs.dirs").write_text(f'XDG_DOWNLOAD_DIR="$HOME/{name}"\n')
    return folder


def posted(server, path, timeout=30):
    """The JSON body of the first POST to `path` that `server` got (waits for it)."""
    request = server.wait_for_request(lambda r: r.method == "POST" and r.path == path, timeout)
    return json.loads(request.body)


def reports(server, what=None):
    """The query values of every request to /report so far, in order: only those whose
    "what" is `what`, if given."""
    found = []
    for request in server.requests():
        if request.path == "/report":
            values = dict(urllib.parse.parse_qsl(request.query, keep_blank_values=True))
            if what is None or values["what"] == what:
                found.append(values)
    return found


class StandInBusService:
    """A session bus configuration on which the D-Bus service `name` is the stand-in `script`
    of this folder, started by the bus on its first call; the stand-in appends what it was
    asked, one JSON object a line, to `log`, and `records()` reads them."""

    def __init__(self, name, script):
        self.name, self.script = name, script

    def __enter__(self):
        self.folder = pathlib.Path(tempfile.mkdtemp(prefix="qiro-e2e-bus-"))
        self.log = self.folder / (pathlib.Path(self.script).stem + ".jsonl")
        services = self.folder / "services"
        services.mkdir()
        (services / f"{self.name}.service").write_text(
            f"[D-BUS Service]\nName={self.name}\n"
            f"Exec={sys.executable} {pathlib.Path(__file__).resolve().parent / self.script} "
            f"{self.log}\n")
        self.bus_config = self.folder / "session.conf"
        self.bus_config.write_text(
            '<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"\n'
            ' "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">\n'
            f"<busconfig><include>/usr/share/dbus-1/session.conf</include>"
            f"<servicedir>{services}</servicedir></busconfig>\n")
        return self

    def __exit__(self, *exc):
        shutil.rmtree(self.folder, ignore_errors=True)

    def records(self):
        try:
            return [json.loads(line) for line in self.log.read_text().splitlines()]
        except FileNotFoundError:
            return []


def free_port():
    """A port of 127.0.0.1 that nothing listens on: bound once, then let go."""
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def block_y(index):
    """The vertical middle of the index-th of blocks 60 pixels high stacked from the top of a
    page without margin."""
    return 30 + 60 * index


def xdotool(display, *args):
    subprocess.run(["xdotool", *args], env={"DISPLAY": display.name}, check=True,
                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, timeout=DEFAULT_TIMEOUT)


def click(display, window, x, y, button=1):
    # xdotool's --sync waits for the pointer to move, so a pointer that is already where the
    # click goes (a second click at the same place) is first put one pixel beside it.
    xdotool(display, "mousemove", "--window", str(window.id), str(x + 1), str(y))
    xdotool(display, "mousemove", "--sync", "--window", str(window.id), str(x), str(y),
             "click", str(button))


def press(display, *keys):
    xdotool(display, "key", "--delay", "50", *keys)


def type_text(display, text):
    xdotool(display, "type", "--delay", "20", text)


def focus(display, window):
    xdotool(display, "windowfocus", "--sync", str(window.id))


def drop_files(display, window, x, y, paths, timeout=10):
    x_display = Xlib.display.Display(display.name)
    try:
        return _drop(x_display, window.id, x, y, paths, timeout)
    finally:
        x_display.close()


def _drop(d, target_id, x, y, paths, timeout):
    atom = d.intern_atom
    root = d.screen().root
    source = root.create_window(0, 0, 1, 1, 0, d.screen().root_depth,
                                event_mask=Xlib.X.PropertyChangeMask)
    uri_list = atom("text/uri-list")
    data = "".join("file://" + urllib.parse.quote(str(p)) + "\r\n" for p in paths).encode()
    # The selection is owned from a server time, which a property change of our own gives.
    source.change_property(atom("_QIRO_DROP_TIME"), Xlib.Xatom.STRING, 8, b"t")
    d.flush()
    while True:
        event = d.next_event()
        if event.type == Xlib.X.PropertyNotify:
            when = event.time
            break
    source.set_selection_owner(atom("XdndSelection"), when)
    target = d.create_resource_object("window", target_id)
    aware = target.get_full_property(atom("XdndAware"), Xlib.X.AnyPropertyType)
    version = min(5, aware.value[0]) if aware is not None and len(aware.value) else 5
    origin = target.translate_coords(root, 0, 0)
    point = ((x - origin.x) << 16) | (y - origin.y)

    def send(kind, values):
        message = Xlib.protocol.event.ClientMessage(window=target, client_type=atom(kind),
                                                    data=(32, (values + [0] * 5)[:5]))
        target.send_event(message, event_mask=Xlib.X.NoEventMask)
        d.flush()

    # Like a hand, the drag comes in from the left and moves a few times before it is let go:
    # the target asks its page on every move and answers each with a status.
    moves = [point - ((12 - 4 * step) << 16) for step in range(4)]

    def move():
        send("XdndPosition", [source.id, 0, moves[0] if len(moves) == 1 else moves.pop(0),
                              when, atom("XdndActionCopy")])

    send("XdndEnter", [source.id, version << 24, uri_list])
    move()
    dropped = served = False
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if not d.pending_events():
            time.sleep(0.01)
            continue
        event = d.next_event()
        if event.type == Xlib.X.ClientMessage and event.client_type == atom("XdndStatus"):
            if dropped:
                continue
            time.sleep(0.05)
            if event.data[1][1] & 1 and len(moves) == 1:
                send("XdndDrop", [source.id, 0, when])
                dropped = True
            else:
                move()
        elif event.type == Xlib.X.SelectionRequest:
            requestor = event.requestor
            answered = event.property or event.target
            if event.target == uri_list:
                requestor.change_property(answered, uri_list, 8, data)
                served = True
            else:
                answered = Xlib.X.NONE
            requestor.send_event(Xlib.protocol.event.SelectionNotify(
                time=event.time, requestor=requestor, selection=event.selection,
                target=event.target, property=answered), event_mask=Xlib.X.NoEventMask)
            d.flush()
        elif event.type == Xlib.X.ClientMessage and event.client_type == atom("XdndFinished"):
            return {"accepted": dropped, "read": served}
    if not dropped:
        send("XdndLeave", [source.id, 0])
    return {"accepted": dropped, "read": served}


@contextlib.contextmanager
def _network_namespace(pid):
    """Sockets made inside the block belong to the network namespace of process `pid` (none:
    this process's own); they stay there afterwards."""
    if pid is None:
        yield
        return
    libc = ctypes.CDLL(None, use_errno=True)
    clone_newnet = 0x40000000
    own = os.open("/proc/self/ns/net", os.O_RDONLY)
    target = os.open(f"/proc/{pid}/ns/net", os.O_RDONLY)
    try:
        if libc.setns(target, clone_newnet) != 0:
            raise OSError(ctypes.get_errno(), "setns into the client's network namespace")
        try:
            yield
        finally:
            libc.setns(own, clone_newnet)
    finally:
        os.close(own)
        os.close(target)


def clipboard_text(display, timeout=5):
    x = Xlib.display.Display(display.name)
    try:
        window = x.screen().root.create_window(0, 0, 1, 1, 0, x.screen().root_depth)
        selection, target, prop = (x.intern_atom(name) for name in
                                   ("CLIPBOARD", "UTF8_STRING", "QIRO_E2E_CLIPBOARD"))
        window.convert_selection(selection, target, prop, Xlib.X.CurrentTime)
        x.flush()
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            while x.pending_events():
                event = x.next_event()
                if event.type == Xlib.X.SelectionNotify:
                    if event.property == Xlib.X.NONE:
                        return None
                    value = window.get_full_property(prop, Xlib.X.AnyPropertyType).value
                    return value.decode() if isinstance(value, bytes) else str(value)
            time.sleep(0.02)
        return None
    finally:
        x.close()


def page_text(display, window):
    focus(display, window)
    press(display, "ctrl+a", "ctrl+c")
    return clipboard_text(display)


def engine_processes(pid):
    found = []
    for child in _children(pid):
        try:
            with open(f"/proc/{child}/comm") as f:
                if f.read().strip() == "WebKitWebProces":
                    found.append(child)
        except FileNotFoundError:
            continue
        found += engine_processes(child)
    return found


def screenshot(display, path):
    subprocess.run(["import", "-window", "root", str(path)], env={"DISPLAY": display.name},
                   check=True, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   timeout=DEFAULT_TIMEOUT)


class Accessible:
    """One element of a client's accessibility tree (AT-SPI): ``.role`` (its role's name, such
    as "label" or "button"), ``.name``; ``.act()`` does its first action (a button's click)."""

    def __init__(self, connection, bus_name, path, role, name):
        self._connection = connection
        self._bus_name = bus_name
        self._path = path
        self.role = role
        self.name = name

    def act(self):
        import dbus
        self._connection.get_object(self._bus_name, self._path).DoAction(
            0, dbus_interface="org.a11y.atspi.Action")

    def __repr__(self):
        return f"Accessible({self.role!r}, {self.name!r})"


def accessibles(client):
    """Every element of the accessibility tree of `client` (started with its session bus), in
    tree order, as GTK gives it to screen readers over the bus's accessibility bus."""
    import dbus
    environ = pathlib.Path(f"/proc/{client.pid}/environ").read_bytes().split(b"\0")
    address = next(e.split(b"=", 1)[1].decode() for e in environ
                   if e.startswith(b"DBUS_SESSION_BUS_ADDRESS="))
    session = dbus.bus.BusConnection(address)
    a11y = session.get_object("org.a11y.Bus", "/org/a11y/bus").GetAddress(
        dbus_interface="org.a11y.Bus")
    connection = dbus.bus.BusConnection(str(a11y))
    found = []

    def walk(bus_name, path):
        item = connection.get_object(bus_name, path)
        name = item.Get("org.a11y.atspi.Accessible", "Name",
                        dbus_interface="org.freedesktop.DBus.Properties")
        role = item.GetRoleName(dbus_interface="org.a11y.atspi.Accessible")
        found.append(Accessible(connection, bus_name, path, str(role), str(name)))
        for child in item.GetChildren(dbus_interface="org.a11y.atspi.Accessible"):
            walk(*child)

    registry = connection.get_object("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
    for application in registry.GetChildren(dbus_interface="org.a11y.atspi.Accessible"):
        walk(*application)
    return found


def e2e_main():
    unittest.main(verbosity=2)
