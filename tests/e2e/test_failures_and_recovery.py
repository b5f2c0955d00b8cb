"""When something goes wrong: the content process killed and the page back by itself with the
user's cookies, then the crashed page and its button; the failure page for a refused, an
unresolvable, an offline and an untrusted-certificate installation in the user's words (why the
certificate is refused, when the next try comes), the tries that bring the installation back
once a server answers again, and buttons that never make the organisation's resolver look a name
up.

With QIRO_E2E_SCREENSHOTS set to a folder, the tests leave screenshots of the pages there (the
ones in docs/behaviour.md come from this)."""

import datetime
import hashlib
import os
import pathlib
import re
import signal
import socket
import ssl
import subprocess
import tempfile
import threading
import time
import unittest
import urllib.parse

from harness import (Client, Display, Page, Server, _network_namespace, click, e2e_main,
                     engine_processes, free_port, page_text, press, screenshot, wait_until)

# The window's own size, so that a screenshot is the window.
SCREEN = (1440, 960)

# A page that reports each of its loads with the cookies it sees; the first load sets one.
APP_PAGE = """<!doctype html><html><body><p>stand-in app</p><script>
fetch('/seen?' + new URLSearchParams({cookies: document.cookie}));
</script></body></html>"""


def keep_screenshot(display, window, name):
    folder = os.environ.get("QIRO_E2E_SCREENSHOTS")
    if folder:
        # A click on the empty part of the page drops the selection that reading it left.
        click(display, window, SCREEN[0] - 20, SCREEN[1] - 20)
        time.sleep(0.5)
        pathlib.Path(folder).mkdir(parents=True, exist_ok=True)
        screenshot(display, pathlib.Path(folder) / name)


def wait_for_text(display, window, *words, timeout=30):
    """The page's text once it holds every one of `words`."""
    seen = [""]

    def shown():
        seen[0] = page_text(display, window) or ""
        return seen[0] if all(word in seen[0] for word in words) else None
    try:
        return wait_until(shown, timeout, interval=0.5, what=f"a page saying {words}")
    except TimeoutError as error:
        raise TimeoutError(f"{error}; the page said last: {seen[0]!r}") from None


def count(server, path):
    return len([r for r in server.requests() if r.path == path])


# The client in a network namespace of its own; `setup` runs there first (as root), and the
# client's process id stays the one of what follows.
def own_network(setup="true"):
    return ["unshare", "--net", "sh", "-c", setup + ' && exec "$0" "$@"']


ONLINE = "ip link set lo up && ip route add default dev lo"

# The first name server of this machine's resolver configuration: inside the client's own
# network namespace that address is given to loopback, where a stand-in answers.
NAME_SERVER = re.search(r"^nameserver\s+(\S+)", pathlib.Path("/etc/resolv.conf").read_text(),
                        re.MULTILINE).group(1)
WITH_RESOLVER = ONLINE + f" && ip addr add {NAME_SERVER}/32 dev lo"

# The times of day a page names for its next try.
CLOCK = re.compile(r"tries again by itself at (\d\d:\d\d:\d\d)")


class StandInResolver:
    """A name server in the client's network namespace, at the address the system's resolver
    asks: it records the name of every query (UDP) and answers that the name does not exist."""

    def __init__(self, pid):
        with _network_namespace(pid):
            self._socket = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
            self._socket.bind((NAME_SERVER, 53))
        self._names = []
        self._lock = threading.Lock()
        threading.Thread(target=self._serve, daemon=True).start()

    def _serve(self):
        while True:
            try:
                query, peer = self._socket.recvfrom(4096)
            except OSError:
                return
            labels, at = [], 12
            while at < len(query) and query[at]:
                labels.append(query[at + 1:at + 1 + query[at]].decode(errors="replace"))
                at += query[at] + 1
            with self._lock:
                self._names.append(".".join(labels).lower())
            # The question back, flagged as an answer with "no such name".
            self._socket.sendto(query[:2] + bytes([0x81, 0x83]) + query[4:6] + bytes(6) +
                                query[12:at + 5], peer)

    def names(self):
        with self._lock:
            return list(self._names)

    def close(self):
        self._socket.close()


class ContentProcess(unittest.TestCase):
    def test_killed_page_comes_back_three_times_then_the_crashed_page_reloads_it(self):
        with Display(*SCREEN) as display, Server({
                "/app": Page(APP_PAGE, headers=[("Set-Cookie", "session=kept; Max-Age=3600")])
        }) as server, Client(display, env={"QIRO_OPS_APP_URL": server.url("/app")}) as client:
            window = client.wait_for_window()
            server.wait_for_request(lambda r: r.path == "/seen")
            for kill in range(1, 5):
                victims = wait_until(lambda: engine_processes(client.pid),
                                     what="the content process")
                seen = count(server, "/seen")
                for pid in victims:
                    os.kill(pid, signal.SIGKILL)
                if kill < 4:
                    # Back by itself within seconds, with the cookie of before the crash.
                    wait_until(lambda: count(server, "/seen") > seen, 20,
                               what=f"the page after kill {kill}")
                    last = [r for r in server.requests() if r.path == "/seen"][-1]
                    self.assertEqual(urllib.parse.parse_qs(last.query)["cookies"], ["session=kept"])
                    self.assertIn("session=kept", [r for r in server.requests()
                                                   if r.path == "/app"][-1].headers["cookie"])
            text = wait_for_text(display, window, "The page stopped working")
            self.assertIn(server.url("/app"), text)
            self.assertIn("Your sign-in and everything the client has stored are kept.", text)
            self.assertIn("Reload the page", text)
            keep_screenshot(display, window, "crashed-page.png")
            self.assertEqual(count(server, "/seen"), seen)
            # The button (the page's one link) brings the page back, and the count starts again.
            press(display, "Tab", "Return")
            wait_until(lambda: count(server, "/seen") > seen, 20, what="the reloaded page")
            seen = count(server, "/seen")
            for pid in wait_until(lambda: engine_processes(client.pid), what="the process"):
                os.kill(pid, signal.SIGKILL)
            wait_until(lambda: count(server, "/seen") > seen, 20, what="a reload after the button")
            self.assertTrue(client.running())


    def test_the_page_after_a_crash_is_asked_of_the_server_again(self):
        # An operations page the server lets the cache keep for an hour: after the content
        # process ended, the page that comes back is the server's of now, not the cache's.
        page = ("<!doctype html><p>operations</p><script>fetch('/data').then(r => r.text())"
                ".then(t => fetch('/seen?' + t))</script>")
        keep = [("Cache-Control", "max-age=3600")]
        with Display(*SCREEN) as display, Server({
                "/app": Page(page, headers=keep), "/data": Page("now", headers=keep)
        }) as server, Client(display, env={"QIRO_OPS_APP_URL": server.url("/app")}) as client:
            client.wait_for_window()
            server.wait_for_request(lambda r: r.path == "/seen")
            for kill in range(1, 3):
                asked, seen = count(server, "/app") + count(server, "/data"), count(server, "/seen")
                for pid in wait_until(lambda: engine_processes(client.pid),
                                      what="the content process"):
                    os.kill(pid, signal.SIGKILL)
                wait_until(lambda: count(server, "/seen") > seen, 20,
                           what=f"the page after kill {kill}")
                self.assertEqual(count(server, "/app") + count(server, "/data"), asked + 2,
                                 f"kill {kill}")
            self.assertTrue(client.running())

    def test_a_page_whose_process_ends_before_it_arrived_is_loaded_again(self):
        # The first answer has not come when the content process ends, so the page is not in
        # the view's history yet: the client asks for it again, and that answer comes.
        held = threading.Event()
        with Display(*SCREEN) as display, \
                Server({"/app": Page(APP_PAGE, held_back=held)}) as server, \
                Client(display, env={"QIRO_OPS_APP_URL": server.url("/app")}) as client:
            try:
                client.wait_for_window()
                server.wait_for_request(lambda r: r.path == "/app")
                server.pages["/app"] = Page(APP_PAGE)
                for pid in wait_until(lambda: engine_processes(client.pid),
                                      what="the content process"):
                    os.kill(pid, signal.SIGKILL)
                server.wait_for_request(lambda r: r.path == "/seen", timeout=20)
                self.assertEqual(count(server, "/app"), 2)
            finally:
                held.set()


class LoadFailures(unittest.TestCase):
    def test_refused_installation_is_tried_again_until_its_server_answers(self):
        port = free_port()
        address = f"http://127.0.0.1:{port}/app"
        with Display(*SCREEN) as display, \
                Client(display, env={"QIRO_OPS_APP_URL": address}) as client:
            window = client.wait_for_window()
            text = wait_for_text(display, window, "Connection refused")
            for words in (f"The server 127.0.0.1 refused the connection, so {address} could not "
                          "be opened.", "Try again", "The client tries again by itself at ",
                          "Engine error code: g-io-error-quark 39"):
                self.assertIn(words, text)
            # Something answered: the network is not what is missing.
            self.assertNotIn("network is back", text)
            keep_screenshot(display, window, "failure-refused.png")
            # The pauses are 2 s, then 4 s: a server that starts now is found by a try.
            with Server({"/app": Page(APP_PAGE)}, port=port) as server:
                server.wait_for_request(lambda r: r.path == "/seen", timeout=20)
                wait_for_text(display, window, "stand-in app")

    def test_unresolvable_installation_in_the_users_language(self):
        with Display(*SCREEN) as display, Client(
                display, env={"QIRO_OPS_APP_URL": "https://ops.qiro-test.invalid/start",
                              "LANG": "de_DE.UTF-8"},
                wrapper=own_network(ONLINE)) as client:
            window = client.wait_for_window()
            text = wait_for_text(display, window, "Adresse nicht gefunden")
            self.assertIn("Der Name ops.qiro-test.invalid wurde nicht gefunden, deshalb konnte "
                          "https://ops.qiro-test.invalid/start nicht geöffnet werden.", text)
            self.assertIn("Erneut versuchen", text)
            self.assertIn("g-resolver-error-quark", text)
            # Nowhere in the client to type an address: IT checks the one it is set up with.
            self.assertIn("bitten Sie Ihre IT, die Adresse zu prüfen, mit der der Client "
                          "eingerichtet ist.", text)
            self.assertRegex(text, r"Der Client versucht es um \d\d:\d\d:\d\d Uhr von selbst "
                                   r"noch einmal, und sofort, wenn das Netzwerk wieder da ist\.")
            keep_screenshot(display, window, "failure-unresolved-de.png")

    def test_the_buttons_make_no_name_lookup(self):
        # The name server the system asks is a stand-in in the client's own network: it sees
        # the installation's name looked up at the start and on the button's try, and never a
        # name for the button itself.
        installation = "ops.qiro-test.invalid"
        with Display(*SCREEN) as display, Client(
                display, env={"QIRO_OPS_APP_URL": f"http://{installation}/start"},
                wrapper=own_network(WITH_RESOLVER)) as client:
            resolver = StandInResolver(client.pid)
            try:
                window = client.wait_for_window()
                wait_for_text(display, window, "Address not found")
                wait_until(lambda: installation in resolver.names(), 20,
                           what="the installation's name at the stand-in resolver")
                for _ in range(2):
                    asked = resolver.names().count(installation)
                    press(display, "Tab", "Return")
                    wait_until(lambda: resolver.names().count(installation) > asked, 20,
                               what="the button's try of the installation")
                    # What a look-up for the button would have sent comes at once.
                    time.sleep(1)
                    wait_for_text(display, window, "Address not found")
                self.assertEqual([name for name in resolver.names() if name != installation], [])
            finally:
                resolver.close()

    def test_offline_computer_tries_at_once_when_the_network_comes_back(self):
        port = 8080
        with Display(*SCREEN) as display, Client(
                display, env={"QIRO_OPS_APP_URL": f"http://127.0.0.1:{port}/app"},
                wrapper=own_network()) as client:
            window = client.wait_for_window()
            text = wait_for_text(display, window, "No network connection",
                                 "This computer is not connected to a network")
            self.assertIn(", and at once when the network is back.", text)
            # The third failure (a third time of day for the next try): that try is 8 s away.
            times = set()

            def third_failure():
                times.update(CLOCK.findall(page_text(display, window) or ""))
                return len(times) >= 3
            wait_until(third_failure, 30, interval=0.5, what="three failed tries")
            subprocess.run(["nsenter", f"--net=/proc/{client.pid}/ns/net", "sh", "-c", ONLINE],
                           check=True)
            with Server({"/app": Page(APP_PAGE)}, port=port, netns=client.pid) as server:
                server.wait_for_request(lambda r: r.path == "/app", timeout=5)
                wait_for_text(display, window, "stand-in app")

    def test_untrusted_certificate_names_host_issuer_and_fingerprint(self):
        with tempfile.TemporaryDirectory() as folder:
            cert, key = pathlib.Path(folder, "cert.pem"), pathlib.Path(folder, "key.pem")
            subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes",
                            "-keyout", key, "-out", cert, "-days", "2",
                            "-subj", "/O=Example Ops/CN=Example Internal CA"],
                           check=True, capture_output=True)
            der = ssl.PEM_cert_to_DER_cert(cert.read_text())
            digest = hashlib.sha256(der).hexdigest().upper()
            fingerprint = ":".join(digest[i:i + 2] for i in range(0, len(digest), 2))
            with Display(*SCREEN) as display, Server(tls=(cert, key)) as server, \
                    Client(display, env={"QIRO_OPS_APP_URL": server.url("/app")}) as client:
                window = client.wait_for_window()
                text = wait_for_text(display, window, "Certificate not trusted")
                self.assertIn("The connection to 127.0.0.1 is not secure", text)
                # Its issuer is itself.
                self.assertIn("The certificate is self-signed: no certificate authority this "
                              "computer trusts vouches for it.", text)
                # The same certificate meets every try: only the button tries again.
                self.assertIn("The client does not try again by itself", text)
                self.assertNotIn("tries again by itself at", text)
                self.assertIn(server.url("/app"), text)
                self.assertIn("Example Internal CA", text)
                self.assertIn(fingerprint, text)
                self.assertIn("certificate authority in the system's trust store", text)
                for offer in ("anyway", "Accept", "Proceed", "Continue"):
                    self.assertNotIn(offer, text)
                keep_screenshot(display, window, "failure-certificate.png")
                # The handshake never got as far as a request.
                self.assertEqual(server.requests(), [])

    def test_an_expired_certificate_for_another_name_says_so_in_the_users_language(self):
        with tempfile.TemporaryDirectory() as folder:
            cert, key = pathlib.Path(folder, "cert.pem"), pathlib.Path(folder, "key.pem")
            request, names = pathlib.Path(folder, "cert.csr"), pathlib.Path(folder, "names.cnf")
            names.write_text("subjectAltName=DNS:intranet.example.org\n")
            subprocess.run(["openssl", "req", "-new", "-newkey", "rsa:2048", "-nodes",
                            "-keyout", key, "-out", request, "-subj", "/CN=intranet.example.org"],
                           check=True, capture_output=True)
            # Valid until a day ago.
            subprocess.run(["openssl", "x509", "-req", "-in", request, "-signkey", key,
                            "-out", cert, "-days", "-1", "-extfile", names],
                           check=True, capture_output=True)
            end = subprocess.run(["openssl", "x509", "-in", cert, "-noout", "-enddate"],
                                 check=True, capture_output=True, text=True).stdout
            expiry = datetime.datetime.strptime(end.strip().split("=", 1)[1],
                                                "%b %d %H:%M:%S %Y GMT")
            months = ["Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August",
                      "September", "Oktober", "November", "Dezember"]
            for lang, words in (
                    ("C.UTF-8", [
                        "The certificate is self-signed",
                        "The certificate is for intranet.example.org, not for 127.0.0.1.",
                        f"The certificate expired on {expiry.day} {expiry:%B %Y, %H:%M} UTC.",
                        "Your IT department must give the server a valid certificate for "
                        "127.0.0.1."]),
                    ("de_DE.UTF-8", [
                        "Das Zertifikat ist selbstsigniert",
                        "Das Zertifikat gilt für intranet.example.org, nicht für 127.0.0.1.",
                        f"Das Zertifikat ist am {expiry.day}. {months[expiry.month - 1]} "
                        f"{expiry:%Y, %H:%M} Uhr UTC abgelaufen.",
                        "Ihre IT muss dem Server ein gültiges Zertifikat für 127.0.0.1 geben.",
                        "Der Client versucht es nicht von selbst noch einmal"])):
                with self.subTest(lang=lang), Display(*SCREEN) as display, \
                        Server(tls=(cert, key)) as server, \
                        Client(display, env={"QIRO_OPS_APP_URL": server.url("/app"),
                                             "LANG": lang}) as client:
                    window = client.wait_for_window()
                    text = wait_for_text(display, window, words[0])
                    for sentence in words:
                        self.assertIn(sentence, text)
                    keep_screenshot(display, window,
                                    "failure-certificate-expired" +
                                    ("-de" if lang.startswith("de") else "") + ".png")


if __name__ == "__main__":
    e2e_main()
