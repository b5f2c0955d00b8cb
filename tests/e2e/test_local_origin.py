"""The local origin in the running client: the start page rendered in the window without any
network, and the answers a page of the installation gets when it fetches local-origin paths."""

import json
import pathlib
import subprocess
import unittest

from harness import Client, Display, Page, Server, e2e_main, wait_until, ROOT

BASE = "qiro://localhost"
START_PAGE = (ROOT / "desktop-ui" / "index.html").read_bytes()
BACKGROUND = (0xF6, 0xF8, 0xF6)
TEXT = (0x17, 0x3B, 0x2D)


def screenshot(display, window):
    """The window's pixels as (width, height, rows of RGB bytes), read through ImageMagick."""
    ppm = subprocess.run(["import", "-display", display.name, "-window", hex(window.id),
                          "-depth", "8", "ppm:-"],
                         check=True, capture_output=True, timeout=60).stdout
    # Binary PPM: "P6", width, height, maximum value, one whitespace byte, then the pixels.
    fields, at = [], 0
    while len(fields) < 4:
        while ppm[at:at + 1].isspace():
            at += 1
        if ppm[at:at + 1] == b"#":
            at = ppm.index(b"\n", at) + 1
            continue
        end = at
        while not ppm[end:end + 1].isspace():
            end += 1
        fields.append(ppm[at:end])
        at = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise ValueError(f"unexpected screenshot format {fields}")
    width, height = int(fields[1]), int(fields[2])
    pixels = ppm[at + 1:]
    return width, height, [pixels[y * width * 3:(y + 1) * width * 3] for y in range(height)]


def near(pixel, colour, tolerance):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


def count(rows, x0, x1, y0, y1, test):
    found = 0
    for row in rows[y0:y1]:
        for x in range(x0, min(x1, len(row) // 3)):
            if test(tuple(row[3 * x:3 * x + 3])):
                found += 1
    return found


def dark(pixel):
    return sum(pixel) < 3 * 110


def without_network():
    """A wrapper that gives the client a network namespace of its own: no network at all, not
    even loopback. Creating one needs CAP_SYS_ADMIN (the tests run as root)."""
    probe = subprocess.run(["unshare", "--net", "true"], capture_output=True)
    return ["unshare", "--net"] if probe.returncode == 0 else None


class StartPageInTheWindow(unittest.TestCase):
    def test_start_page_renders_without_network(self):
        wrapper = without_network()
        if wrapper is None:
            self.fail("cannot make a network namespace (unshare --net) to run the client in")
        with Display() as display, Client(display, env={"QIRO_OPS_APP_URL": BASE + "/"},
                                           wrapper=wrapper) as client:
            window = client.wait_for_window()

            def rendered():
                width, height, rows = screenshot(display, window)
                background = count(rows, 0, width, 0, height, lambda p: p == BACKGROUND)
                return (width, height, rows) if background > 0.7 * width * height else None

            width, height, rows = wait_until(rendered, what="the start page's background")
            self.assertEqual((width, height), (1440, 960))
            # 8 px body margin + 3rem padding put the heading's text at about y 75..115,
            # the two paragraphs below it; nothing is drawn on the right half.
            heading = count(rows, 40, 700, 56, 130, dark)
            paragraphs = count(rows, 40, 1400, 130, 300, dark)
            self.assertGreater(heading, 300, "the heading is visible")
            self.assertGreater(paragraphs, 300, "the paragraphs are visible")
            self.assertGreater(count(rows, 40, 1400, 56, 300, lambda p: near(p, TEXT, 8)), 100,
                               "text is drawn in the page's dark green")
            self.assertEqual(count(rows, 720, 1440, 40, 130, dark), 0)
            self.assertEqual(count(rows, 0, width, 400, height, dark), 0)
            window.close()
            self.assertEqual(client.wait(), 0)


# Two paths whose content types differ, to show that the engine hands each request's path to
# the local origin and gives the page its answer's type; every path and its type is in the table
# of tests/core/local_origin/local_answer_test.cpp.
PROBE_PATHS = [
    ("/", "text/html"),
    ("/app.js", "text/javascript"),
]

PROBE_SCRIPT = """<script>
const paths = %s;
async function probe(path) {
  try {
    const response = await fetch(path.startsWith("qiro:") ? path : "%s" + path);
    const bytes = new Uint8Array(await response.arrayBuffer());
    return {path, status: response.status, headers: [...response.headers],
            bytes: Array.from(bytes)};
  } catch (error) {
    return {path, error: String(error)};
  }
}
(async () => {
  const results = [];
  for (const path of paths) results.push(await probe(path));
  await fetch("/report", {method: "POST", body: JSON.stringify({origin: location.origin, results})});
})();
</script>"""


def probe_page(paths, frame=None):
    frame_tag = f'<iframe src="{frame}"></iframe>' if frame else ""
    return ("<!doctype html><html><head><title>probe</title></head><body><p>probe</p>"
            + frame_tag + PROBE_SCRIPT % (json.dumps(paths), BASE) + "</body></html>")


def report(server):
    return json.loads(server.wait_for_request(lambda r: r.path == "/report").body)


class LocalOriginFromTheInstallation(unittest.TestCase):
    def test_fetches_get_the_start_page_with_the_right_headers(self):
        with Display() as display, Server() as other, Server() as server:
            # A frame of another origin in the same view: the answers name the view's origin,
            # so it must not be able to read them.
            other.pages["/frame"] = Page(probe_page(["/app.js"]))
            server.pages["/"] = Page(probe_page([p for p, _ in PROBE_PATHS], other.url("/frame")))
            with Client(display, env={"QIRO_OPS_APP_URL": server.url("/")}) as client:
                origin = f"http://127.0.0.1:{server.port}"
                seen = report(server)
                self.assertEqual(seen["origin"], origin)
                self.assertEqual(len(seen["results"]), len(PROBE_PATHS))
                for (path, content_type), result in zip(PROBE_PATHS, seen["results"]):
                    with self.subTest(path=path):
                        # Readable at all only because Access-Control-Allow-Origin names this
                        # page's origin; the engine then shows the page only the type.
                        self.assertNotIn("error", result, "the fetch was refused")
                        self.assertEqual(result["status"], 200)
                        self.assertEqual(result["headers"], [["content-type", content_type]])
                        self.assertEqual(len(result["bytes"]), 507)
                        self.assertEqual(bytes(result["bytes"]), START_PAGE)
                framed = report(other)
                self.assertEqual(framed["origin"], f"http://127.0.0.1:{other.port}")
                self.assertIn("error", framed["results"][0], "another origin read the answer")
                client.wait_for_window().close()
                self.assertEqual(client.wait(), 0)

    def test_other_addresses_of_the_scheme_get_an_error(self):
        others = ["qiro://evil/", "qiro://evil/index.html", "qiro://localhost.evil/",
                  "qiro://LOCALHOST/", "qiro://localhost:8080/", "qiro://user@localhost/",
                  "qiro:///index.html", "qiro:index.html"]
        with Display() as display, Server() as server:
            # The local origin's own address in the same list still answers.
            server.pages["/"] = Page(probe_page(others + [BASE + "/app.js"]))
            with Client(display, env={"QIRO_OPS_APP_URL": server.url("/")}) as client:
                seen = report(server)
                for path, result in zip(others, seen["results"]):
                    with self.subTest(path=path):
                        self.assertTrue("error" in result, f"{path} answered {result.get('status')}")
                self.assertEqual(seen["results"][-1]["status"], 200)
                self.assertEqual(bytes(seen["results"][-1]["bytes"]), START_PAGE)
                client.wait_for_window().close()
                self.assertEqual(client.wait(), 0)


if __name__ == "__main__":
    e2e_main()
