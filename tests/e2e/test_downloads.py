"""Downloads in the running client: every download asks where to save in GTK's save dialog,
opened in the user's download folder with a free, safe name; an existing file is replaced only
when the user confirms that in the dialog, and never by a download that fails; cancelling
cancels and leaves nothing; the end is reported in a small dialog. The dialogs are driven with
the keyboard (xdotool) the way a user would."""

import threading
import time
import unittest

from harness import (Client, Display, Page, Server, StandInBusService, UrlOpener, block_y, click,
                     e2e_main, focus, press, set_download_folder, type_text, wait_until)

SAVE_DIALOG = "Save Download"


class StandInFileManager(StandInBusService):
    """A session bus whose file manager is stand_in_file_manager.py."""

    def __init__(self):
        super().__init__("org.freedesktop.FileManager1", "stand_in_file_manager.py")

    def calls(self):
        return self.records()


def attachment(body, name="report.csv", **page):
    return Page(body, content_type="text/csv",
                headers=[("Content-Disposition", f'attachment; filename="{name}"')], **page)


def links(paths):
    return ("<!doctype html><style>body{margin:0} a{display:block;height:59px;"
            "border-bottom:1px solid #888}</style>"
            + "".join(f'<a href="{path}">{path}</a>' for path in paths))


def contents(folder):
    return {p.name: p.read_text() for p in folder.iterdir()}


class Downloads(unittest.TestCase):
    def window_titled(self, client, title):
        matching = []

        def titled(windows):
            matching[:] = [w for w in windows if w.title() == title]
            return matching

        client.wait_for_top_windows(titled)
        return matching[0]

    def save_dialog(self, client, title=SAVE_DIALOG):
        dialog = self.window_titled(client, title)
        focus(self.display, dialog)
        # The chooser reads its folder before its name field takes keys.
        time.sleep(0.5)
        return dialog

    def close_notice(self, client, title):
        notice = self.window_titled(client, title)
        notice.close()
        client.wait_for_top_windows(lambda ws: all(w.title() != title for w in ws))

    def confirmation(self, client, known):
        """The dialog's own question whether to replace a file: the window that is new."""
        found = client.wait_for_top_windows(lambda ws: any(w.id not in known for w in ws))
        question = next(w for w in found if w.id not in known)
        focus(self.display, question)
        time.sleep(0.3)
        return question

    def download(self, client, window, index, title=SAVE_DIALOG):
        click(self.display, window, 300, block_y(index))
        return self.save_dialog(client, title)

    def test_two_downloads_of_one_name_and_the_users_own_file_are_all_kept(self):
        release = threading.Event()
        with Display() as self.display, Server() as server:
            paths = ["/export/a", "/export/b", "/export/broken", "/export/hidden"]
            server.pages["/"] = Page(links(paths))
            server.pages["/export/a"] = attachment("first\n")
            server.pages["/export/b"] = attachment("second\n")
            # Enough for the engine's type sniffing to let the response through at once.
            server.pages["/export/broken"] = attachment("never complete\n" * 200,
                                                        cut_after=1024, hold=release)
            server.pages["/export/hidden"] = Page(
                "set -e\n", content_type="application/octet-stream",
                headers=[("Content-Disposition", 'attachment; filename="../../.bashrc"')])
            client = Client(self.display, env={"QIRO_OPS_APP_URL": server.url("/")})
            downloads = set_download_folder(client)
            (downloads / "report.csv").write_text("mine\n")
            with client:
                window = client.wait_for_window()
                server.wait_for_request(lambda r: r.path == "/")

                # Accepting the dialog as it opens never replaces anything: the first download
                # of report.csv gets a free name beside the user's file, the second another.
                for index, name, text in [(0, "report (1).csv", "first\n"),
                                          (1, "report (2).csv", "second\n")]:
                    with self.subTest(download=name):
                        self.download(client, window, index)
                        press(self.display, "Return")
                        self.close_notice(client, "Download finished")
                        self.assertEqual(contents(downloads)[name], text)
                self.assertEqual(contents(downloads), {"report.csv": "mine\n",
                                                       "report (1).csv": "first\n",
                                                       "report (2).csv": "second\n"})

                with self.subTest(step="the user's own name, not confirmed, then cancelled"):
                    dialog = self.download(client, window, 0)
                    press(self.display, "ctrl+a")
                    type_text(self.display, "report.csv")
                    press(self.display, "Return")
                    self.confirmation(client, {window.id, dialog.id})
                    press(self.display, "Escape")  # keep the file
                    focus(self.display, dialog)
                    press(self.display, "Escape")  # and cancel the download
                    client.wait_for_top_windows(lambda ws: [w.id for w in ws] == [window.id])
                    time.sleep(0.5)
                    self.assertEqual(contents(downloads)["report.csv"], "mine\n")
                    self.assertEqual(len(contents(downloads)), 3)

                with self.subTest(step="a replacement whose transfer breaks off"):
                    dialog = self.download(client, window, 2)
                    press(self.display, "ctrl+a")
                    type_text(self.display, "report.csv")
                    press(self.display, "Return")
                    self.confirmation(client, {window.id, dialog.id})
                    press(self.display, "Return")  # Replace
                    client.wait_for_top_windows(
                        lambda ws: all(w.title() != SAVE_DIALOG for w in ws))
                    release.set()
                    self.close_notice(client, "Download failed")
                    # The user's file is untouched, and nothing of the broken transfer is left.
                    self.assertEqual(contents(downloads), {"report.csv": "mine\n",
                                                           "report (1).csv": "first\n",
                                                           "report (2).csv": "second\n"})

                with self.subTest(step="a replacement the user confirms"):
                    dialog = self.download(client, window, 1)
                    press(self.display, "ctrl+a")
                    type_text(self.display, "report.csv")
                    press(self.display, "Return")
                    self.confirmation(client, {window.id, dialog.id})
                    press(self.display, "Return")  # Replace
                    self.close_notice(client, "Download finished")
                    self.assertEqual(contents(downloads)["report.csv"], "second\n")

                with self.subTest(step="a page's name with a path and a leading dot"):
                    self.download(client, window, 3)
                    press(self.display, "Return")
                    self.close_notice(client, "Download finished")
                    self.assertEqual(contents(downloads)["bashrc"], "set -e\n")

                self.assertEqual(sorted(contents(downloads)),
                                 ["bashrc", "report (1).csv", "report (2).csv", "report.csv"])
                self.assertEqual(client.home.joinpath(".bashrc").exists(), False)
                window.close()
                self.assertEqual(client.wait(), 0)

    def test_the_notice_shows_the_file_in_its_folder(self):
        """With a file manager on the session bus it opens the folder with the file selected;
        without one the folder goes to the system's program for folders (both stand-ins)."""
        for language, title, access_key, file_manager in (
                ("C.UTF-8", SAVE_DIALOG, "alt+s", True),
                ("de_DE.UTF-8", "Download speichern", "alt+o", False)):
            with self.subTest(language=language, file_manager=file_manager), \
                    Display() as self.display, Server() as server, StandInFileManager() as bus:
                server.pages["/"] = Page(links(["/export/a"]))
                server.pages["/export/a"] = attachment("first\n")
                client = Client(self.display, bus_config=bus.bus_config if file_manager else None,
                                env={"QIRO_OPS_APP_URL": server.url("/"), "LANG": language})
                downloads = set_download_folder(client)
                opener = UrlOpener(client, types=["inode/directory"])
                with client:
                    window = client.wait_for_window()
                    server.wait_for_request(lambda r: r.path == "/")
                    self.download(client, window, 0, title)
                    press(self.display, "Return")
                    # The notice, once the save dialog has gone.
                    found = client.wait_for_top_windows(
                        lambda ws: len(ws) == 2 and all(w.title() != title for w in ws))
                    notice = next(w for w in found if w.id != window.id)
                    focus(self.display, notice)
                    time.sleep(0.3)
                    press(self.display, access_key)
                    # The notice goes with the button.
                    client.wait_for_top_windows(lambda ws: [w.id for w in ws] == [window.id])
                    saved = downloads / "report.csv"
                    if file_manager:
                        calls = wait_until(bus.calls, what="the file manager's call")
                        self.assertEqual(calls, [{"method": "ShowItems",
                                                  "uris": [saved.as_uri()], "startup_id": ""}])
                        time.sleep(0.5)
                        self.assertEqual(opener.calls(), [])
                    else:
                        # GIO gives a program of local files the folder's path.
                        self.assertEqual(opener.wait_for_calls(1), [[str(downloads)]])
                    window.close()
                    self.assertEqual(client.wait(), 0)

    def test_without_a_download_folder_the_dialog_starts_in_the_home_folder(self):
        with Display() as self.display, Server() as server:
            server.pages["/"] = Page(links(["/export/a"]))
            server.pages["/export/a"] = attachment("first\n")
            client = Client(self.display, env={"QIRO_OPS_APP_URL": server.url("/")})
            with client:
                window = client.wait_for_window()
                server.wait_for_request(lambda r: r.path == "/")
                self.download(client, window, 0)
                press(self.display, "Return")
                self.close_notice(client, "Download finished")
                self.assertEqual(client.home.joinpath("report.csv").read_text(), "first\n")
                window.close()
                self.assertEqual(client.wait(), 0)

    def test_the_dialog_and_the_notice_speak_the_users_language(self):
        with Display() as self.display, Server() as server:
            server.pages["/"] = Page(links(["/export/a"]))
            server.pages["/export/a"] = attachment("erste\n", name="bericht.csv")
            client = Client(self.display, env={"QIRO_OPS_APP_URL": server.url("/"),
                                               "LANG": "de_DE.UTF-8"})
            with client:
                window = client.wait_for_window()
                server.wait_for_request(lambda r: r.path == "/")
                click(self.display, window, 300, block_y(0))
                focus(self.display, self.window_titled(client, "Download speichern"))
                time.sleep(0.5)
                press(self.display, "Return")
                self.close_notice(client, "Download abgeschlossen")
                self.assertEqual(client.home.joinpath("bericht.csv").read_text(), "erste\n")
                window.close()
                self.assertEqual(client.wait(), 0)

    def test_the_dialog_holds_the_window_until_answered_and_cancelling_saves_nothing(self):
        with Display() as self.display, Server() as server:
            server.pages["/"] = Page(links(["/export/a"]))
            server.pages["/export/a"] = attachment("first\n")
            client = Client(self.display, env={"QIRO_OPS_APP_URL": server.url("/")})
            downloads = set_download_folder(client)
            with client:
                window = client.wait_for_window()
                server.wait_for_request(lambda r: r.path == "/")
                dialog = self.download(client, window, 0)
                # The save dialog is modal, as GTK's file dialogs are: the window waits for it.
                window.close()
                time.sleep(1)
                self.assertTrue(client.running())
                focus(self.display, dialog)
                press(self.display, "Escape")
                client.wait_for_top_windows(lambda ws: [w.id for w in ws] == [window.id])
                time.sleep(0.5)
                self.assertEqual(contents(downloads), {})
                self.assertEqual([w.id for w in client.top_windows()], [window.id])
                closed = time.monotonic()
                window.close()
                self.assertEqual(client.wait(), 0)
                self.assertLess(time.monotonic() - closed, 8)


if __name__ == "__main__":
    e2e_main()
