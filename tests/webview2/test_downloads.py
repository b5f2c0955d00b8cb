"""Downloads: the save dialog, its choices, and links whose answer is a download.

Usage: test_downloads.py CLIENT FAKE_WEBVIEW2_DLL FAKE_WEBVIEW2_NOEXPORT_DLL VERSION_EXE
       [GROUP] (harness.py)
"""

import unittest

import wine_harness as wh
from harness import (
    CLOSE, ClientTest, GERMAN, INSTALLATION, USER, close_main_window, load_failed, navigation,
    navigations, own_pages, wait_for_window, windows_named)


DOWNLOADS = "C:\\users\\" + USER + "\\Downloads"


def download(name, states=("completed",), content="downloaded\n"):
    return {"download": "https://ops.example.org/files/" + name,
            "path": DOWNLOADS + "\\" + name, "states": list(states), "content": content}


class DownloadTest(ClientTest):
    """The prefix's download folder is a folder of its own (Wine links it to the home folder)."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.folder = wh.drive_c(cls.machine.prefix) / "users" / USER / "Downloads"
        if cls.folder.is_symlink():
            cls.folder.unlink()
        cls.folder.mkdir(exist_ok=True)

    def setUp(self):
        for entry in self.folder.iterdir():
            entry.unlink()

    def files(self):
        return {entry.name: entry.read_text() for entry in self.folder.iterdir()}

    def result(self, run):
        record = run.log.first("download_result")
        self.assertIsNotNone(record, run.log.records)
        self.assertEqual((record["deferred"], record["completed_on_caller_thread"]), (True, True))
        return record


class Downloads(DownloadTest):
    """Every download asks where to save in the save dialog, which opens in the download folder
    with a name that replaces nothing; two downloads of one name keep both, and a file of the
    user's own is kept; cancelling cancels; the notice of a saved file shows it in its
    folder."""

    def test_two_downloads_of_one_name_beside_a_file_of_the_users(self):
        (self.folder / "report.csv").write_text("mine")
        for content in ["first", "second"]:
            def accept(display):
                wh.press(display, wait_for_window(self, display, "Save Download"), "Return")
                wh.press(display, wait_for_window(self, display, "Download finished"), "Return")
                close_main_window(display)

            run = self.machine.run(steps=[download("report.csv", content=content)], drive=accept)
            run.clean_exit(self)
            record = self.result(run)
            self.assertEqual((record["cancel"], record["handled"], record["path_set"]),
                             (False, True, True))
        self.assertEqual(self.files(), {"report.csv": "mine", "report (1).csv": "first",
                                        "report (2).csv": "second"})

    def test_the_dialog_and_the_notice_speak_the_users_language(self):
        def accept(display):
            wh.press(display, wait_for_window(self, display, "Download speichern"), "Return")
            wh.press(display, wait_for_window(self, display, "Download abgeschlossen"), "Return")
            close_main_window(display)

        run = self.machine.run(steps=[download("bericht.csv")], drive=accept, env=GERMAN)
        run.clean_exit(self)
        self.assertEqual(self.result(run)["cancel"], False)
        self.assertEqual(self.files(), {"bericht.csv": "downloaded\n"})

    def test_the_notice_of_a_saved_file_shows_it_in_its_folder(self):
        """The notice's "Show in folder" (its access key) opens the folder in the shell's
        browser: under Wine, SHOpenFolderAndSelectItems opens a window of the prefix's own
        explorer named after the folder (no program of the machine), which the test closes."""
        def show(display):
            wh.press(display, wait_for_window(self, display, "Save Download"), "Return")
            wh.press(display, wait_for_window(self, display, "Download finished"), "alt+s")
            wh.close_window(display, wait_for_window(self, display, "Downloads"))
            # Gone before the next test's windows come.
            self.assertTrue(wh.wait_for(lambda: not windows_named(display, "Downloads"),
                                        timeout=30))
            close_main_window(display)

        run = self.machine.run(steps=[download("report.csv")], drive=show)
        run.clean_exit(self)
        self.assertEqual(self.files(), {"report.csv": "downloaded\n"})

    def test_cancelling_the_dialog_cancels_the_download(self):
        def cancel(display):
            wh.press(display, wait_for_window(self, display, "Save Download"), "Escape")
            close_main_window(display)

        run = self.machine.run(steps=[download("report.csv")], drive=cancel)
        run.clean_exit(self)
        record = self.result(run)
        self.assertEqual((record["cancel"], record["path_set"]), (True, False))
        self.assertEqual(run.log.all("download_state"), [])
        self.assertEqual(self.files(), {})


class DownloadChoices(DownloadTest):
    """Choosing a file that exists: the dialog asks, and only its yes replaces it (once the
    download is complete). A download that fails is told."""

    def choose_existing(self, answer):
        def drive(display):
            dialog = wait_for_window(self, display, "Save Download")
            wh.press(display, dialog, "ctrl+a")
            wh.xdotool(display, "type", "--delay", "50", "report.csv")
            wh.press(display, dialog, "Return")
            wh.press(display, wait_for_window(self, display, "Save Download", besides=[dialog]), answer)
            if answer == "n":
                wh.press(display, dialog, "Escape")
            else:
                wh.press(display, wait_for_window(self, display, "Download finished"), "Return")
            close_main_window(display)

        (self.folder / "report.csv").write_text("mine")
        return self.machine.run(steps=[download("report.csv", content="theirs")], drive=drive)

    def test_an_existing_file_is_replaced_only_when_the_dialog_was_told_so(self):
        run = self.choose_existing("n")
        run.clean_exit(self)
        self.assertEqual(self.result(run)["cancel"], True)
        self.assertEqual(self.files(), {"report.csv": "mine"})

        run = self.choose_existing("y")
        run.clean_exit(self)
        record = self.result(run)
        self.assertEqual((record["cancel"], record["result_path"]),
                         (False, DOWNLOADS + "\\report.csv"))
        self.assertEqual(self.files(), {"report.csv": "theirs"})

    def test_a_failed_download_is_told(self):
        def drive(display):
            wh.press(display, wait_for_window(self, display, "Save Download"), "Return")
            wh.press(display, wait_for_window(self, display, "Download failed"), "Return")
            close_main_window(display)

        run = self.machine.run(steps=[download("report.csv", states=["interrupted:12"])],
                               drive=drive)
        run.clean_exit(self)
        self.assertEqual([r["state"] for r in run.log.all("download_state")], ["interrupted:12"])
        self.assertEqual(self.files(), {})


FILE_LINK = INSTALLATION + "files/report.csv"


def link_download(**more):
    return {"link_download": FILE_LINK, "path": DOWNLOADS + "\\report.csv", **more}


def cancel_the_save_dialog(test):
    def drive(display):
        wh.press(display, wait_for_window(test, display, "Save Download"), "Escape")
    return drive


class LinkDownloads(DownloadTest):
    """A link whose answer is a download: the runtime ends its navigation with an aborted
    connection and starts the download. The page stays, the download is asked for once, and
    nothing is tried again, whichever of the two events comes first; an aborted connection
    without a download is a failed load."""

    def test_the_page_stays_and_the_download_is_asked_once(self):
        for order in ({}, {"order": "download_first"}):
            with self.subTest(**order):
                # The pause lets the moment an aborted load waits for its download pass.
                run = self.machine.run(steps=[link_download(id=40, **order), {"pause": 1500},
                                              CLOSE], drive=cancel_the_save_dialog(self))
                run.clean_exit(self)
                self.assertEqual(own_pages(run), [])
                self.assertEqual(navigations(run), [INSTALLATION])
                self.assertEqual([(r["cancel"], r["deferred"]) for r in
                                  run.log.all("download_result")], [(True, True)])

    def test_an_aborted_connection_without_a_download_is_a_failure(self):
        steps = [navigation(FILE_LINK, user=True, id=41), load_failed(9, id=41),
                 {"pause": 1500}, CLOSE]
        run = self.machine.run(steps=steps)
        run.clean_exit(self)
        page, = own_pages(run)
        self.assertIn("The page could not be loaded", page)
        self.assertIn(FILE_LINK, page)

    def test_the_failure_page_does_not_try_an_address_that_turned_into_a_download(self):
        # The load failed first; its try, 2 s after the failure page, was a download.
        steps = [navigation(FILE_LINK, user=True, id=42), load_failed(9, id=42),
                 {"pause": 3500}, link_download(id=43),
                 # Long enough for the next try, 4 s later, had it been armed.
                 {"pause": 4500}, CLOSE]
        run = self.machine.run(steps=steps, drive=cancel_the_save_dialog(self))
        run.clean_exit(self)
        self.assertEqual(navigations(run), [INSTALLATION, FILE_LINK])
        self.assertEqual(len(own_pages(run)), 1)
        self.assertEqual([r["cancel"] for r in run.log.all("download_result")], [True])


if __name__ == "__main__":
    unittest.main(verbosity=2)
