"""Requests of pages for host operations in the running client: an adversarial page asks for
everything (window title, events, unknown operations, odd names, malformed messages, a burst)
from the loopback installation, from the local origin and from a cross-origin iframe in each,
and every request is refused with the exact text for its origin class while the window stays
as it was."""

import json
import pathlib
import subprocess
import unittest
import urllib.parse

from harness import Client, Display, Page, Server, client_path, e2e_main, wait_until, ROOT

PAGE = (ROOT / "tests" / "permission-probe" / "pages" / "adversarial.html").read_bytes()
LOCAL_BASE = "qiro://localhost"
NO_CHANNEL = "No host-to-page channel is open: there is nothing to collect"

NAMES = {
    "set_title": "shell:windows.set_title",
    "set_size": "shell:windows.set_size",
    "close_window": "shell:windows.close",
    "listen": "shell:events.listen",
    "emit": "shell:events.emit",
    "exit": "shell:application.exit",
    "unknown_operation": "shell:windows.no_such_operation",
    "unknown_group": "shell:no_such_group.set_title",
    "bare_prefix": "shell:",
    "own": "greet",
    "own_dotted": "windows.set_title",
    "own_case": "Shell:windows.set_title",
    "empty": "",
    "quotes": "say \"hi\" 'there' `now`",
    "nul": "a\0b",
    "newline": "line\nbreak\r\n",
    "non_ascii": "fen\u00eatre \U0001fa9f",
    # A lone surrogate is no Unicode text; the host reads it as U+FFFD.
    "lone_surrogate": "x\ufffdy",
    "long_name": "n" * 60000,
    "forged_origin": "greet",
    "at_limit": "greet",
    "buffer": "greet",
}

MALFORMED = {
    "number": "Invalid request: the message is not an object",
    "string": "Invalid request: the message is not an object",
    "null_message": "Invalid request: the message is not an object",
    "no_message": "Invalid request: the message is not an object",
    "array": "Invalid request: the message is not an object",
    "no_name": "Invalid request: the message has no name",
    "number_name": "Invalid request: the name is not a string",
    "null_name": "Invalid request: the name is not a string",
    "object_name": "Invalid request: the name is not a string",
    "megabyte": "Invalid request: the message is larger than 65536 bytes",
    "uncopyable": "Invalid request: the message cannot be copied to the host",
    "over_limit": "Invalid request: the message is larger than 65536 bytes",
    "wide_characters": "Invalid request: the message is larger than 65536 bytes",
    "deep": "Invalid request: the message cannot be copied to the host",
    "bigint": "Invalid request: the message cannot be read",
    "undefined_name": "Invalid request: the message has no name",
    "proto_name": "Invalid request: the message has no name",
}


def refusal(name, origin_class):
    if name.startswith("shell:") or origin_class == "remote":
        return f"Command {name} not allowed by ACL"
    return f"Command {name} not found"


def probe_path():
    """The client with the adversarial page on its local origin (tests/permission-probe)."""
    return pathlib.Path(client_path()).with_name("permission-probe-client")


def x_title(display, window):
    """The window's title as xprop reads it from outside."""
    out = subprocess.run(["xprop", "-display", display.name, "-id", hex(window.id),
                          "_NET_WM_NAME", "WM_NAME"], check=True, capture_output=True,
                         text=True, timeout=60).stdout
    return out


def page_url(server_or_base, report, role, frame=None):
    query = {"report": report, "role": role}
    if frame:
        query["frame"] = frame
    base = server_or_base if isinstance(server_or_base, str) else server_or_base.url("")
    return base + "/adversarial.html?" + urllib.parse.urlencode(query)


class Requests(unittest.TestCase):
    def reports(self, server, count):
        def posted():
            found = [r for r in server.requests() if r.method == "POST" and r.path == "/report"]
            return found if len(found) >= count else None
        found = wait_until(posted, timeout=120, what=f"{count} reports")
        return {report["role"]: report for report in (json.loads(r.body) for r in found)}

    def check_report(self, report, origin_class, origin):
        self.assertNotIn("failed", report, report.get("failed"))
        with self.subTest(role=report["role"], what="page world"):
            self.assertEqual(report["origin"], origin)
            self.assertTrue(report["has_function"])
            # The host's handler is not reachable from the page's world, and the request
            # function is the only global the client adds.
            self.assertFalse(report["webkit_visible"])
            self.assertEqual(report["qiro_globals"], ["qiroOpsRequest"])
        for label, name in NAMES.items():
            with self.subTest(role=report["role"], label=label):
                self.assertEqual(report["named"][label],
                                 {"settled": "rejected", "isError": True,
                                  "message": refusal(name, origin_class)})
        with self.subTest(role=report["role"], label="collect"):
            self.assertEqual(report["named"]["collect"],
                             {"settled": "rejected", "isError": True, "message": NO_CHANNEL})
        for label, text in MALFORMED.items():
            with self.subTest(role=report["role"], malformed=label):
                self.assertEqual(report["malformed"][label],
                                 {"settled": "rejected", "isError": True, "message": text})
        with self.subTest(role=report["role"], what="burst"):
            self.assertEqual(len(report["burst"]), 3000)
            wrong = []
            for i, answer in enumerate(report["burst"]):
                name = ("shell:windows.set_title#" if i % 2 else "burst#") + str(i)
                if answer != {"settled": "rejected", "isError": True,
                              "message": refusal(name, origin_class)}:
                    wrong.append((i, answer))
            self.assertEqual(wrong[:5], [])
        with self.subTest(role=report["role"], what="no page listener saw the channel"):
            self.assertEqual(report["seen_envelopes"], 0)
        with self.subTest(role=report["role"], what="after the burst"):
            self.assertEqual(report["after"]["message"],
                             "Command shell:windows.set_title not allowed by ACL")

    def check_window_unchanged(self, display, client, window):
        self.assertIn('_NET_WM_NAME(UTF8_STRING) = "QIRO ops"', x_title(display, window))
        self.assertEqual(window.size(), (1440, 960))
        self.assertTrue(client.running())
        self.assertEqual(len(client.windows()), 1)
        # Nothing is logged about refused requests.
        self.assertNotIn("not allowed by ACL", client.stderr())
        self.assertNotIn("shell:windows", client.stderr())
        window.close()
        self.assertEqual(client.wait(), 0)

    def test_each_document_is_refused_as_its_own_origin_class(self):
        # (the top document's origin, its cross-origin frame's): the class goes with the
        # requesting document's own origin, so a frame of another origin than the page around it
        # is of its own origin's class, remote in a local page and local in a remote one.
        for top, frame in [("installation", "other site"), ("local", "installation"),
                           ("installation", "local")]:
            with self.subTest(top=top, frame=frame):
                local = "local" in (top, frame)
                if local and not probe_path().exists():
                    self.skipTest("no permission-probe-client in this build")
                pages = {"/adversarial.html": Page(PAGE), "/report": Page("ok")}
                with Display() as display, Server(pages) as installation, \
                        Server(pages) as other:
                    bases = {"installation": installation, "other site": other,
                             "local": LOCAL_BASE}
                    origins = {"installation": installation.url("").rstrip("/"),
                               "other site": other.url("").rstrip("/"), "local": LOCAL_BASE}
                    classes = {"installation": "remote", "other site": "remote",
                               "local": "local"}
                    report = installation.url("/report")
                    url = page_url(bases[top], report, "top",
                                   page_url(bases[frame], report, "frame"))
                    with Client(display, program=str(probe_path()) if local else None,
                                env={"QIRO_OPS_APP_URL": url}) as client:
                        window = client.wait_for_window()
                        reports = self.reports(installation, 2)
                        for role, place in [("top", top), ("frame", frame)]:
                            self.check_report(reports[role], classes[place], origins[place])
                        self.check_window_unchanged(display, client, window)


if __name__ == "__main__":
    e2e_main()
