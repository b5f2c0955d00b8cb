"""Failed loads and rejected server certificates: the failure page and what it offers.

Usage: test_load_failures.py CLIENT FAKE_WEBVIEW2_DLL FAKE_WEBVIEW2_NOEXPORT_DLL VERSION_EXE
       [GROUP] (harness.py)
"""

import datetime
import hashlib
import html
import pathlib
import re
import shutil
import subprocess
import tempfile
import unittest

from harness import (
    CLOSE, ClientTest, ENGINE_DEFAULTS, ENGLISH, F5, GERMAN, INSTALLATION, LOADED, RELOAD,
    TRY_AGAIN, crash, key, load_failed, loads, navigation, navigations, outcomes, own_pages)


# The time of day of the next try, as the failure page names it.
NEXT_TRY = re.compile(r"tries again by itself at \d\d:\d\d:\d\d[.,]")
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


if __name__ == "__main__":
    unittest.main(verbosity=2)
