"""Files dragged onto the window from outside, as a file manager drags them (XDND from a drag
source of the test's own): they go to the page, and a drop never takes the window away from the
installation, not even where the page does not handle drops (the engine would open the file;
the navigation policy refuses file: addresses)."""

import time
import unittest

from harness import (Client, Display, Page, Server, click, drop_files, e2e_main, posted)

PAGE = """<!doctype html><title>installation</title>
<style>body{margin:0} #input{display:block;width:600px;height:150px}
#zone{height:150px;background:#cde} #plain{height:150px}</style>
<input type=file id=input><div id=zone>drop zone</div><div id=plain>no handler here</div>
<button id=report style="height:60px;width:600px">report</button>
<script>
const post = (path, data) => fetch(path, {method: "POST", body: JSON.stringify(data)});
addEventListener("pagehide", () => navigator.sendBeacon("/left"));
const input = document.getElementById("input");
input.addEventListener("change", async () => {
  const files = await Promise.all([...input.files].map(async f => ({name: f.name,
                                                                     text: await f.text()})));
  post("/input", {files});
});
const zone = document.getElementById("zone");
zone.addEventListener("dragenter", e => e.preventDefault());
zone.addEventListener("dragover", e => e.preventDefault());
zone.addEventListener("drop", async e => {
  e.preventDefault();
  const files = await Promise.all([...e.dataTransfer.files].map(
      async f => ({name: f.name, text: await f.text()})));
  post("/zone", {types: [...e.dataTransfer.types], files});
});
document.getElementById("report").addEventListener("click", () => post("/still-here",
                                                                        {href: location.href}));
</script>"""


class Drops(unittest.TestCase):
    def test_dropped_files_go_to_the_page_and_never_take_the_window_away(self):
        with Display() as display, Server({"/": Page(PAGE)}) as server:
            client = Client(display, env={"QIRO_OPS_APP_URL": server.url("/")})
            dropped = client.home / "dropped files" / "notes for the team.txt"
            dropped.parent.mkdir(parents=True)
            dropped.write_text("hello from outside\n")
            with client:
                window = client.wait_for_window()
                server.wait_for_request(lambda r: r.path == "/")
                time.sleep(0.5)

                with self.subTest(onto="the page's file input"):
                    self.assertEqual(drop_files(display, window, 300, 75, [dropped]),
                                     {"accepted": True, "read": True})
                    self.assertEqual(posted(server, "/input"), {"files": [
                        {"name": "notes for the team.txt", "text": "hello from outside\n"}]})

                with self.subTest(onto="the page's drop zone"):
                    self.assertEqual(drop_files(display, window, 300, 225, [dropped]),
                                     {"accepted": True, "read": True})
                    zone = posted(server, "/zone")
                    # The page's drop handler runs with the drag's data. WebKitGTK 2.50 hands
                    # files from outside to file inputs only and leaves dataTransfer.files of a
                    # drop event empty; a later engine may give them.
                    self.assertIn("text/uri-list", zone["types"])
                    self.assertIn(zone["files"], ([], [{"name": "notes for the team.txt",
                                                        "text": "hello from outside\n"}]))

                with self.subTest(onto="a part of the page that handles no drops"):
                    drop_files(display, window, 300, 375, [dropped])
                    time.sleep(1)
                    click(display, window, 300, 480)
                    self.assertEqual(posted(server, "/still-here"), {"href": server.url("/")})
                    self.assertEqual([r.path for r in server.requests() if r.path == "/left"],
                                     [])

                self.assertEqual(len(client.top_windows()), 1)
                window.close()
                self.assertEqual(client.wait(), 0)


if __name__ == "__main__":
    e2e_main()
