"""The back and forward list after a failure: the failure page and the crashed page stand in the
entry of the address they are for, and every try of that address (by the clock, when the network
comes back, the page's button, a reload after the content process ended) loads it into that
same entry. From page A a step to B that fails leaves [A, B] however often B is tried, failing
again or at last shown: one Back goes to A, Forward from A to B (or its failure page).

Every page reports each time it is shown, with the length of its history, to the first server
(the pages of other servers too, as requests that need no answer to be read)."""

import contextlib
import os
import pathlib
import re
import signal
import subprocess
import tempfile
import time
import unittest

from harness import (Client, Display, Page, Server, click, e2e_main, engine_processes,
                     free_port, page_text, press, reports, wait_until)

# A page that reports each time it is shown; a click on it goes on to `then` (by script, so
# that an address of another server stays in the window as a user's step to it would).
PAGE = """<!doctype html><html><body style="height:2000px"><p>shown page</p><script>
addEventListener('pageshow', () => fetch('{reports}/report?' + new URLSearchParams(
    {{what: 'shown', path: location.pathname, length: history.length}}),
    {{mode: 'no-cors', cache: 'no-store'}}));
const then = '{then}';
if (then) document.addEventListener('click', () => {{ location.href = then; }});
</script></body></html>"""

# The client's network namespace: loopback up and a default route through it (the system's
# network monitor reports a network), or loopback down and without its address (no network at
# all: a connection fails at once).
ONLINE = "ip link set lo up && ip route add default dev lo"
OFFLINE = "ip link set lo down && ip addr flush dev lo"

# The times of day a failure page names for its next try.
CLOCK = re.compile(r"tries again by itself at (\d\d:\d\d:\d\d)")


def page(reports, then=""):
    return Page(PAGE.format(reports=reports.url("").rstrip("/"), then=then))


@contextlib.contextmanager
def own_network():
    """A network namespace of its own, held by a process, with loopback up and a route."""
    holder = subprocess.Popen(["unshare", "--net", "sh", "-c", ONLINE + " && exec sleep 900"])
    try:
        wait_until(lambda: os.readlink(f"/proc/{holder.pid}/ns/net") !=
                   os.readlink("/proc/self/ns/net") and
                   b"default" in subprocess.run(
                       ["nsenter", f"--net=/proc/{holder.pid}/ns/net", "ip", "route"],
                       capture_output=True).stdout, what="the network namespace")
        yield holder.pid
    finally:
        holder.kill()
        holder.wait()


class Visit(contextlib.ExitStack):
    """One client on A (the reports' server's /a) in the network namespace of process `netns`
    (none: this one's)."""

    def __init__(self, test, reports_server, netns=None):
        super().__init__()
        self.test = test
        self.server = reports_server
        self.netns = netns
        self.times = set()
        self.seen = 0  # the reports of shown pages so far that a step has looked at

    def start(self):
        self.display = self.enter_context(Display(1280, 900))
        wrapper = ["nsenter", f"--net=/proc/{self.netns}/ns/net"] if self.netns else []
        self.client = self.enter_context(Client(
            self.display, env={"QIRO_OPS_APP_URL": self.server.url("/a")}, wrapper=wrapper))
        self.window = self.client.wait_for_window()
        self.shown("/a", length=1)
        return self

    def shown(self, path, length=2):
        """Waits until `path` is shown (again) and checks the length of the history there."""
        def report():
            found = reports(self.server, "shown")[self.seen:]
            return next((r for r in found if r["path"] == path), None)
        found = wait_until(report, 30, interval=0.2, what=f"{path} shown")
        self.seen = len(reports(self.server, "shown"))
        self.test.assertEqual(int(found["length"]), length, f"history.length on {path}")

    def own_page(self, *words):
        """Waits until the failure page (or the crashed page) holds every one of `words`; its
        time of the next try, if it names one, is noted."""
        seen = [""]

        def shown():
            seen[0] = page_text(self.display, self.window) or ""
            return all(word in seen[0] for word in words)
        try:
            wait_until(shown, 30, interval=0.5, what=f"a page saying {words}")
        except TimeoutError as error:
            raise TimeoutError(f"{error}; the page said last: {seen[0]!r}") from None
        self.times.update(CLOCK.findall(seen[0]))
        self.seen = len(reports(self.server, "shown"))

    def tries(self, count):
        """Waits for `count` more failed tries by the clock: each names a new time."""
        wanted = len(self.times) + count

        def more():
            self.times.update(CLOCK.findall(page_text(self.display, self.window) or ""))
            return len(self.times) >= wanted
        wait_until(more, 40, interval=0.5, what=f"{count} more tries")

    def go_to_b(self):
        click(self.display, self.window, 640, 450)

    def back(self):
        click(self.display, self.window, 640, 450, 8)

    def forward(self):
        click(self.display, self.window, 640, 450, 9)

    def press_button(self):
        # The own page's one link, then a moment for the load it starts to begin.
        press(self.display, "Tab", "Return")
        time.sleep(1)

    def kill(self):
        for pid in wait_until(lambda: engine_processes(self.client.pid),
                              what="the content process"):
            os.kill(pid, signal.SIGKILL)

    def network(self, setup):
        subprocess.run(["nsenter", f"--net=/proc/{self.netns}/ns/net", "sh", "-c", setup],
                       check=True)


class BackAndForward(unittest.TestCase):
    def test_tries_and_own_pages_replace_the_entry_of_their_address(self):
        refused, crashed = "Connection refused", "The page stopped working"
        # (case, where B is, the steps from A, each a method of Visit). "serve" starts B's server
        # where it was refused.
        cases = [
            ("tries by the clock", "refused", [
                ("go_to_b",), ("own_page", refused), ("tries", 2),
                ("back",), ("shown", "/a"), ("forward",), ("own_page", refused), ("tries", 1),
                ("serve",), ("shown", "/b"), ("back",), ("shown", "/a"),
                ("forward",), ("shown", "/b")]),
            # Another site's address is loaded in a content process of its own.
            ("tries by the clock of another site's address", "refused elsewhere", [
                ("go_to_b",), ("own_page", refused), ("tries", 2), ("back",), ("shown", "/a"),
                ("forward",), ("own_page", refused), ("tries", 1), ("back",), ("shown", "/a")]),
            ("the button", "refused", [
                ("go_to_b",), ("own_page", refused), ("press_button",), ("own_page", refused),
                ("press_button",), ("own_page", refused), ("serve",), ("press_button",),
                ("shown", "/b"), ("back",), ("shown", "/a")]),
            ("the network back", "offline", [
                ("network", OFFLINE), ("go_to_b",), ("own_page", "No network connection"),
                ("tries", 1), ("network", ONLINE), ("shown", "/b"), ("back",), ("shown", "/a"),
                ("forward",), ("shown", "/b")]),
            ("an untrusted certificate", "tls", [
                ("go_to_b",), ("own_page", "Certificate not trusted"), ("press_button",),
                ("own_page", "Certificate not trusted"), ("press_button",),
                ("own_page", "Certificate not trusted"), ("back",), ("shown", "/a"),
                ("forward",), ("own_page", "Certificate not trusted"), ("back",),
                ("shown", "/a")]),
            ("reloads after the content process ended", "served", [
                ("go_to_b",), ("shown", "/b"), ("kill",), ("shown", "/b"), ("kill",),
                ("shown", "/b"), ("kill",), ("shown", "/b"), ("kill",), ("own_page", crashed),
                ("press_button",), ("shown", "/b"), ("kill",), ("shown", "/b"), ("back",),
                ("shown", "/a"), ("forward",), ("shown", "/b")]),
            ("the crashed page", "served", [
                ("go_to_b",), ("shown", "/b"), ("kill",), ("shown", "/b"), ("kill",),
                ("shown", "/b"), ("kill",), ("shown", "/b"), ("kill",), ("own_page", crashed),
                ("back",), ("shown", "/a"), ("forward",), ("shown", "/b"), ("back",),
                ("shown", "/a")]),
        ]
        for case, where, steps in cases:
            with self.subTest(case=case), contextlib.ExitStack() as stack:
                netns = stack.enter_context(own_network()) if where == "offline" else None
                server = stack.enter_context(Server(netns=netns))
                b_port = free_port()
                if where == "tls":
                    folder = stack.enter_context(tempfile.TemporaryDirectory())
                    cert, key = pathlib.Path(folder, "cert.pem"), pathlib.Path(folder, "key.pem")
                    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes",
                                    "-keyout", key, "-out", cert, "-days", "2",
                                    "-subj", "/CN=Example Internal CA"],
                                   check=True, capture_output=True)
                    b = stack.enter_context(Server({"/b": page(server)}, tls=(cert, key)))
                    b_address = b.url("/b")
                elif where == "offline":
                    # A server of its own: a new connection meets the missing network at once.
                    b = stack.enter_context(Server({"/b": page(server)}, netns=netns))
                    b_address = b.url("/b")
                elif where == "refused":
                    b_address = f"http://127.0.0.1:{b_port}/b"
                elif where == "refused elsewhere":
                    b_address = f"https://127.0.0.1:{b_port}/b"
                else:
                    b_address = server.url("/b")
                server.pages.update({"/a": page(server, b_address), "/b": page(server)})
                visit = stack.enter_context(Visit(self, server, netns)).start()
                for step, *args in steps:
                    if step == "serve":
                        stack.enter_context(Server({"/b": page(server)}, port=b_port))
                    else:
                        getattr(visit, step)(*args)


if __name__ == "__main__":
    e2e_main()
