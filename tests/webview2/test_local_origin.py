"""The client's own origin, http://qiro.localhost/, answered by the client's resource filter.

Usage: test_local_origin.py CLIENT FAKE_WEBVIEW2_DLL FAKE_WEBVIEW2_NOEXPORT_DLL VERSION_EXE
       [GROUP] (harness.py)
"""

import base64
import unittest

import fake_runtime as fr
from harness import CLOSE, ClientTest, INSTALLATION, LOCAL, ROOT


START_PAGE = (ROOT / "desktop-ui" / "index.html").read_bytes()
# Two paths whose content types differ, to show that the glue hands each request's address to
# the local origin and sets its answer's type; every path and its type is in the table of
# tests/core/local_origin/local_answer_test.cpp.
LOCAL_PATHS = [
    ("/", "text/html"),
    ("/app.js", "text/javascript"),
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

    def test_each_path_gets_the_start_page_with_its_content_type(self):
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


if __name__ == "__main__":
    unittest.main(verbosity=2)
