"""Signing in through a real OpenID Connect provider in the running client: the npm package
oidc-provider with its development sign-in pages (installed from tests/e2e/oidc/ into the build
folder by `npm ci` on the first run) on 127.0.0.2, and a small relying party on 127.0.0.1 that
stands in for the installation. The provider's pages ask for web fonts from the internet: the
client's traffic to anywhere but these two goes to a loopback proxy that refuses it.

What a user meets, for each of the three ways installations start a sign-in (a full-page
redirect, a pop-up opened by script with window features, a plain link to the provider's
authorization address): the provider's page opens in the client, not in the browser; a link of
the provider's own site ("Terms of Service") and the way back from it stay in the client;
"Cancel" brings the user back to the installation, signed out; signing in (name, password,
consent) ends with the installation showing the user signed in, its session cookie in the
client; a sign-out link straight to the provider's end-session address ends the provider's
session in the client too. Above the provider's page a bar takes room from it (the page is not the
installation's); the installation's pages never have it."""

import base64
import html
import http.server
import json
import os
import pathlib
import secrets
import shutil
import socket
import socketserver
import subprocess
import threading
import time
import unittest
import urllib.parse
import urllib.request

from harness import (ROOT, Client, Display, Server, UrlOpener, block_y, click, e2e_main, press,
                     type_text)

PROVIDER_HOST = "127.0.0.2"
CLIENT_ID = "qiro-ops"
CLIENT_SECRET = "e2e-client-secret"


def provider_folder():
    """The provider's packages, installed by `npm ci` from the committed lock file into the
    build folder once (again whenever the lock file changes), and its script beside them."""
    cache = pathlib.Path(os.environ.get("QIRO_E2E_CACHE")
                         or ROOT / "build" / "linux" / "e2e-cache")
    source = ROOT / "tests" / "e2e" / "oidc"
    folder = cache / "oidc"
    lock = (source / "package-lock.json").read_bytes()
    stamp = folder / "installed-from.json"
    if not (stamp.exists() and stamp.read_bytes() == lock):
        if folder.exists():
            shutil.rmtree(folder)
        folder.mkdir(parents=True)
        for name in ("package.json", "package-lock.json"):
            shutil.copy(source / name, folder / name)
        subprocess.run(["npm", "ci", "--no-audit", "--no-fund", "--ignore-scripts",
                        "--cache", str(cache / "npm")], cwd=folder, check=True,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, timeout=600)
        stamp.write_bytes(lock)
    shutil.copy(source / "provider.mjs", folder / "provider.mjs")
    return folder


def free_port(host):
    """A port of `host` that nothing listens on: bound once, then let go."""
    with socket.socket() as s:
        s.bind((host, 0))
        return s.getsockname()[1]


class IdentityProvider:
    """oidc-provider on PROVIDER_HOST; `.shown(path_prefix)` waits for its page to be on screen
    and returns the page's report (title, innerHeight, and its targets' centres)."""

    def __init__(self, folder, redirect_uri, post_logout_redirect_uri):
        self.port = free_port(PROVIDER_HOST)
        self.issuer = f"http://{PROVIDER_HOST}:{self.port}"
        self._config = {"host": PROVIDER_HOST, "port": self.port, "client_id": CLIENT_ID,
                        "client_secret": CLIENT_SECRET, "redirect_uri": redirect_uri,
                        "post_logout_redirect_uri": post_logout_redirect_uri}
        self._folder = folder
        self._lines = []
        self._changed = threading.Condition()

    def __enter__(self):
        self._process = subprocess.Popen(
            ["node", "provider.mjs", json.dumps(self._config)], cwd=self._folder,
            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
            text=True)
        threading.Thread(target=self._read, daemon=True).start()
        self._wait(lambda line: "listening" in line)
        return self

    def __exit__(self, *exc):
        self._process.kill()
        self._process.wait()
        self._process.stdout.close()

    def _read(self):
        for text in self._process.stdout:
            try:
                line = json.loads(text)
            except ValueError:
                continue
            with self._changed:
                self._lines.append(line)
                self._changed.notify_all()

    def _wait(self, match, start=0, timeout=60):
        deadline = time.monotonic() + timeout
        with self._changed:
            while True:
                for line in self._lines[start:]:
                    if match(line):
                        return line
                left = deadline - time.monotonic()
                if left <= 0:
                    raise TimeoutError(f"provider: nothing matched; seen {self._lines}")
                self._changed.wait(left)

    def mark(self):
        with self._changed:
            return len(self._lines)

    def wait_for(self, request, since, timeout=60):
        """Until the provider got `request` (method, path) after mark `since`."""
        self._wait(lambda line: (line.get("method"), line.get("path")) == request, since,
                   timeout)

    def shown(self, prefix, since, match=lambda page: True):
        return self._wait(lambda line: "shown" in line and line["shown"]["path"].startswith(
            prefix) and match(line["shown"]), start=since)["shown"]

    def requests(self):
        with self._changed:
            return [(l["method"], l["path"]) for l in self._lines if "method" in l]


def target(page, text):
    """The centre of the page's link or button whose text is `text`, or of its field `text`."""
    for t in page["targets"]:
        if t["text"] == text or (t["tag"] == "input" and t["name"] == text):
            return t
    raise AssertionError(f"no {text!r} on {page['path']}: {page['targets']}")


def offers(text):
    """A match for a page report whose page has a link or button `text`."""
    return lambda page: any(t["text"] == text for t in page["targets"])


BLOCK_STYLE = ("<style>body{margin:0;font:16px sans-serif} .b{display:block;height:59px;"
               "border:0;border-bottom:1px solid #888;width:100%;text-align:left;"
               "padding:0;background:#eee}</style>")


class Installation:
    """The relying party on 127.0.0.1: "/" shows who is signed in (by its session cookie) and
    three ways to sign in; "/callback" takes the provider's answer, redeems the code at the
    provider's token endpoint and sets the session. A pop-up's callback tells its opener and
    closes. Every page reports to "/shown" when it is on screen."""

    def __init__(self):
        self.port = free_port("127.0.0.1")
        self.url = f"http://127.0.0.1:{self.port}"
        self.redirect_uri = self.url + "/callback"
        self.signed_out_uri = self.url + "/signed-out"
        self.issuer = None
        self._sessions = {}
        self._states = {}
        self._events = []
        self._changed = threading.Condition()

    def authorize_url(self, mode):
        state = secrets.token_urlsafe(8)
        self._states[state] = mode
        return self.issuer + "/auth?" + urllib.parse.urlencode({
            "response_type": "code", "client_id": CLIENT_ID, "redirect_uri": self.redirect_uri,
            "scope": "openid", "state": state})

    def note(self, event):
        with self._changed:
            self._events.append(event)
            self._changed.notify_all()

    def mark(self):
        with self._changed:
            return len(self._events)

    def wait(self, match, since, timeout=60):
        deadline = time.monotonic() + timeout
        with self._changed:
            while True:
                for event in self._events[since:]:
                    if match(event):
                        return event
                left = deadline - time.monotonic()
                if left <= 0:
                    raise TimeoutError(f"installation: nothing matched; seen {self._events}")
                self._changed.wait(left)

    def redeem(self, code):
        request = urllib.request.Request(
            self.issuer + "/token", method="POST",
            data=urllib.parse.urlencode({"grant_type": "authorization_code", "code": code,
                                         "redirect_uri": self.redirect_uri}).encode(),
            headers={"Authorization": "Basic " + base64.b64encode(
                f"{CLIENT_ID}:{CLIENT_SECRET}".encode()).decode()})
        with urllib.request.urlopen(request, timeout=30) as answer:
            id_token = json.load(answer)["id_token"]
        payload = id_token.split(".")[1]
        claims = json.loads(base64.urlsafe_b64decode(payload + "=" * (-len(payload) % 4)))
        assert claims["iss"] == self.issuer and claims["aud"] == CLIENT_ID, claims
        return claims["sub"]

    def home(self, user, query):
        shown = json.dumps({"path": "/", "user": user, "query": query})
        entries = [
            '<a class=b href="/login">sign in</a>',
            f'<button class=b onclick="window.open(\'{self.authorize_url("popup")}\', '
            '\'signin\', \'width=600,height=700\')">sign in in a pop-up</button>',
            f'<a class=b href="{self.authorize_url("link")}">sign in with a link</a>',
            # Signing out at the provider too (OpenID Connect RP-Initiated Logout).
            f'<a class=b href="{self.issuer}/session/end?' + html.escape(urllib.parse.urlencode({
                "client_id": CLIENT_ID, "post_logout_redirect_uri": self.signed_out_uri}))
            + '">sign out</a>',
        ]
        return ("<!doctype html><title>installation</title>" + BLOCK_STYLE
                + f"<script>function tell() {{ fetch('/shown', {{method: 'POST', body: "
                f"JSON.stringify(Object.assign({shown}, {{innerHeight}}))}}); }}"
                "addEventListener('load', () => requestAnimationFrame(() => setTimeout(tell)));"
                # A bar that goes after the page is shown gives it its room back.
                "addEventListener('resize', tell);"
                "addEventListener('message', (e) => { if (e.origin === location.origin) "
                "location.replace('/'); });</script>"
                + "".join(entries) + f"<p>{'signed in as ' + user if user else 'signed out'}")

    def __enter__(self):
        owner = self

        class Handler(http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"

            def log_message(self, *args):
                pass

            def send(self, status, body=b"", headers=()):
                self.send_response(status)
                self.send_header("Content-Type", "text/html; charset=utf-8")
                self.send_header("Content-Length", str(len(body)))
                self.send_header("Cache-Control", "no-store")
                for name, value in headers:
                    self.send_header(name, value)
                self.end_headers()
                self.wfile.write(body)

            def user(self):
                for part in (self.headers.get("Cookie") or "").split(";"):
                    name, _, value = part.strip().partition("=")
                    if name == "rp_session":
                        return owner._sessions.get(value)
                return None

            def do_GET(self):
                path, _, query = self.path.partition("?")
                params = dict(urllib.parse.parse_qsl(query))
                owner.note({"method": "GET", "path": path, "query": params})
                if path == "/":
                    self.send(200, owner.home(self.user(), params).encode())
                elif path == "/login":
                    self.send(302, headers=[("Location", owner.authorize_url("redirect"))])
                elif path == "/callback":
                    self.callback(params)
                elif path == "/signed-out":
                    owner._sessions.clear()
                    owner.note({"signed_out": True})
                    self.send(303, headers=[("Location", "/?outcome=signed-out"),
                                            ("Set-Cookie", "rp_session=; Path=/; Max-Age=0")])
                else:
                    self.send(404)

            def callback(self, params):
                mode = owner._states.pop(params.get("state"), None)
                headers = []
                if mode is None:
                    self.send(400, b"unknown state")
                    return
                if "code" in params:
                    session = secrets.token_urlsafe(12)
                    owner._sessions[session] = owner.redeem(params["code"])
                    # A cookie without an expiry: the session lasts as long as the client runs.
                    headers.append(("Set-Cookie", f"rp_session={session}; Path=/; HttpOnly"))
                outcome = "signed-in" if "code" in params else params.get("error", "failed")
                owner.note({"callback": mode, "outcome": outcome})
                if mode == "popup":
                    self.send(200, ("<!doctype html><script>window.opener.postMessage("
                                    f"'{outcome}', location.origin); window.close();</script>"
                                    ).encode(), headers)
                else:
                    headers.append(("Location", "/?outcome=" + outcome))
                    self.send(303, b"", headers)

            def do_POST(self):
                length = int(self.headers.get("Content-Length") or 0)
                body = self.rfile.read(length)
                if self.path == "/shown":
                    owner.note({"shown": json.loads(body)})
                self.send(204)

        class ThreadingServer(socketserver.ThreadingMixIn, http.server.HTTPServer):
            daemon_threads = True

        self._server = ThreadingServer(("127.0.0.1", self.port), Handler)
        threading.Thread(target=self._server.serve_forever, daemon=True).start()
        return self

    def __exit__(self, *exc):
        self._server.shutdown()
        self._server.server_close()

    def shown(self, since, **expected):
        return self.wait(lambda e: "shown" in e and all(
            e["shown"].get(k) == v for k, v in expected.items()), since)["shown"]


class SignIn(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = provider_folder()

    def run_flow(self, mode):
        """The whole round for `mode` (the installation's entry 0, 1 or 2)."""
        entry = {"redirect": 0, "popup": 1, "link": 2}[mode]
        with Display() as display, Installation() as installation, \
                IdentityProvider(self.folder, installation.redirect_uri,
                                 installation.signed_out_uri) as provider, \
                Server() as proxy:
            installation.issuer = provider.issuer
            # The provider's pages ask for web fonts from the internet: whatever is not on
            # loopback goes to a proxy that only notes it.
            client = Client(display, env={"QIRO_OPS_APP_URL": installation.url + "/",
                                          "http_proxy": proxy.url("/"),
                                          "https_proxy": proxy.url("/"),
                                          "no_proxy": f"127.0.0.1,{PROVIDER_HOST}"})
            opener = UrlOpener(client)
            with client:
                window = client.wait_for_window()
                _, full = window.size()
                home = installation.shown(0, user=None)
                # The installation's own page has no bar above it.
                self.assertEqual(home["innerHeight"], full)

                def start_sign_in():
                    """Clicks the way in; the provider's sign-in page, once the bar is above
                    it (the page is not the installation's), and its window."""
                    seen = provider.mark()
                    # Under Xvfb the first click right after a load is now and then lost: a
                    # click that reached nobody is made again.
                    for _ in range(3):
                        click(display, window, 400, block_y(entry))
                        try:
                            provider.wait_for(("GET", "/auth"), seen, timeout=5)
                            break
                        except TimeoutError:
                            pass
                    signing = window
                    if mode == "popup":
                        windows = client.wait_for_top_windows(lambda found: len(found) == 2)
                        signing = next(w for w in windows if w.id != window.id)
                    height = signing.size()[1]
                    page = provider.shown("/interaction/", seen,
                                          lambda page: page["innerHeight"] < height)
                    self.assertLess(height - page["innerHeight"], 60)
                    return page, signing

                def click_target(on, page, text):
                    spot = target(page, text)
                    # Whatever is above the page (the bar) pushes it down in the window.
                    above = on.size()[1] - page["innerHeight"]
                    click(display, on, int(spot["x"]), int(spot["y"]) + above)

                page, signing_window = start_sign_in()
                self.assertEqual(page["title"], "Sign-in")

                # A link of the provider's own site, and back from it.
                seen = provider.mark()
                click_target(signing_window, page, "[ Terms of Service ]")
                terms = provider.shown("/terms", seen)
                seen = provider.mark()
                click_target(signing_window, terms, "Back to sign-in")
                page = provider.shown("/interaction/", seen, offers("Sign-in"))

                # "Cancel" goes back to the installation, signed out.
                seen = installation.mark()
                click_target(signing_window, page, "[ Cancel ]")
                self.assertEqual(installation.wait(lambda e: "callback" in e, seen),
                                 {"callback": mode, "outcome": "access_denied"})
                if mode == "popup":
                    client.wait_for_top_windows(lambda found: [w.id for w in found]
                                                == [window.id])
                # The bar goes with the provider's page.
                installation.shown(seen, user=None, innerHeight=full)

                # Signing in: name and password, then consent.
                page, signing_window = start_sign_in()
                seen = provider.mark()
                # Keys right after a load are now and then lost under Xvfb: a form that was
                # not sent is filled in again.
                for _ in range(3):
                    click_target(signing_window, page, "login")
                    press(display, "ctrl+a")
                    type_text(display, "ops-user")
                    press(display, "Tab")
                    type_text(display, "secret")
                    press(display, "Return")
                    try:
                        provider.wait_for(("POST", page["path"]), seen, timeout=5)
                        break
                    except TimeoutError:
                        pass
                # (A late report of the sign-in page, after its size changed, is no consent.)
                consent = provider.shown("/interaction/", seen, offers("Continue"))
                seen = installation.mark()
                click_target(signing_window, consent, "Continue")
                self.assertEqual(installation.wait(lambda e: "callback" in e, seen),
                                 {"callback": mode, "outcome": "signed-in"})
                if mode == "popup":
                    client.wait_for_top_windows(lambda found: [w.id for w in found]
                                                == [window.id])
                installation.shown(seen, user="ops-user", innerHeight=full)

                # Signing out ends the provider's session in the client too: the provider asks,
                # then sends the user home, and the next sign-in asks for the password again.
                seen = provider.mark()
                click(display, window, 400, block_y(3))
                # (Clicked once the bar is above it and the page has moved down.)
                question = provider.shown("/session/end", seen, lambda page: offers(
                    "Yes, sign me out")(page) and page["innerHeight"] < full)
                seen = installation.mark()
                click_target(window, question, "Yes, sign me out")
                installation.wait(lambda e: "signed_out" in e, seen)
                installation.shown(seen, user=None, innerHeight=full)
                page, signing_window = start_sign_in()
                self.assertTrue(offers("Sign-in")(page), page)
                if mode == "popup":
                    signing_window.close()
                    client.wait_for_top_windows(lambda found: [w.id for w in found]
                                                == [window.id])
                else:
                    seen = installation.mark()
                    click_target(window, page, "[ Cancel ]")
                    installation.shown(seen, user=None, innerHeight=full)

                # Nothing left the machine but for the proxy to refuse it.
                self.assertEqual({r.method for r in proxy.requests()} - {"CONNECT"}, set())
                self.assertIn("fonts.googleapis.com:443", {r.target for r in proxy.requests()})
                # Nothing went to the browser; the title stayed the client's.
                self.assertEqual(opener.calls(), [])
                self.assertEqual(window.title(), "QIRO ops")
                self.assertEqual([w.id for w in client.top_windows()], [window.id])
                window.close()
                self.assertEqual(client.wait(), 0)

    def test_a_full_page_redirect_sign_in(self):
        self.run_flow("redirect")

    def test_a_sign_in_popup(self):
        self.run_flow("popup")

    def test_a_link_straight_to_the_providers_authorization_address(self):
        self.run_flow("link")


if __name__ == "__main__":
    e2e_main()
