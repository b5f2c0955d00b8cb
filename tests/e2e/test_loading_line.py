"""The loading line: while a top-level page loads and nothing of it has arrived, a thin line runs
along the top edge of the window; it goes when the page arrives, and when the load fails."""

import http.server
import threading
import unittest

import Xlib.X

from harness import Client, Display, e2e_main, free_port, wait_until

LINE = (0x2f, 0x7d, 0x5a)
PAGE_COLOUR = (0x20, 0x40, 0xc0)
FAILURE_PAGE_COLOUR = (0xf6, 0xf8, 0xf6)
PAGE = f"<!doctype html><html><body style='background:#{'%02x%02x%02x' % PAGE_COLOUR}'>" \
       "</body></html>".encode()


class HeldServer:
    """Answers every request only once `release` is set: a server slow to its first byte."""

    def __enter__(self):
        self.release = threading.Event()
        self.asked = threading.Event()
        owner = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def do_GET(self):
                owner.asked.set()
                owner.release.wait(60)
                self.send_response(200)
                self.send_header("Content-Type", "text/html")
                self.send_header("Content-Length", str(len(PAGE)))
                self.end_headers()
                self.wfile.write(PAGE)

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.server.daemon_threads = True
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        return self

    def __exit__(self, *exc):
        self.release.set()
        self.server.shutdown()
        self.server.server_close()

    def url(self):
        return f"http://127.0.0.1:{self.server.server_address[1]}/"


def pixel(display, window, x, y):
    image = display.x().create_resource_object("window", window.id).get_image(
        x, y, 1, 1, Xlib.X.ZPixmap, 0xffffffff)
    blue, green, red = image.data[0], image.data[1], image.data[2]
    return (red, green, blue)


class LoadingLine(unittest.TestCase):
    def test_the_line_shows_until_the_page_arrives(self):
        with Display() as display, HeldServer() as server, \
                Client(display, env={"QIRO_OPS_APP_URL": server.url()}) as client:
            window = client.wait_for_window()
            self.assertTrue(server.asked.wait(60))
            # Along the top edge, three pixels high, and nothing below it.
            wait_until(lambda: pixel(display, window, 1, 1) == LINE, what="the loading line")
            self.assertEqual(pixel(display, window, 1, 0), LINE)
            self.assertEqual(pixel(display, window, 1, 2), LINE)
            self.assertNotEqual(pixel(display, window, 1, 3), LINE)
            self.assertEqual(window.size(), (1440, 960))
            server.release.set()
            wait_until(lambda: pixel(display, window, 1, 1) == PAGE_COLOUR, what="the page")
            self.assertEqual(pixel(display, window, 700, 1), PAGE_COLOUR)

    def test_the_line_goes_when_the_load_fails(self):
        port = free_port()
        with Display() as display, \
                Client(display, env={"QIRO_OPS_APP_URL": f"http://127.0.0.1:{port}/"}) as client:
            window = client.wait_for_window()
            wait_until(lambda: pixel(display, window, 1, 1) == FAILURE_PAGE_COLOUR,
                       what="the failure page without the line")


if __name__ == "__main__":
    e2e_main()
