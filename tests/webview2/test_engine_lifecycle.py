"""The engine's life: creations of the environment and the web view that fail or never answer, the
runtime found again, a new web view after the runtime's end, and Wine's heap checks over a run.

Usage: test_engine_lifecycle.py CLIENT FAKE_WEBVIEW2_DLL FAKE_WEBVIEW2_NOEXPORT_DLL VERSION_EXE
       [GROUP] (harness.py)
"""

import pathlib
import shutil
import tempfile
import time
import unittest

import fake_runtime as fr
from harness import (
    CLOSE, ClientTest, INSTALLATION, LOCAL, MENU, POPUP_FEATURES, RUNTIME, SIGN_IN, after, crash,
    envelope, library_of, navigation, navigations, new_window)


class CreationFailures(ClientTest):
    """A runtime that cannot make the web view ends the start with 101 and a text naming the
    step and the HRESULT; the window goes and everything handed over is given back."""

    def test_each_failing_step(self):
        cases = [
            # name, export, play, words the text must contain
            ("the runtime library lacks the export", False, {},
             ["CreateWebViewEnvironmentWithOptionsInternal"]),
            ("the environment fails", True, {"environment": "fail:0x80004005"},
             ["environment", "0x80004005"]),
            ("the controller fails", True, {"controller": "fail:0x8007000E"},
             ["controller", "0x8007000e"]),
        ]
        for name, export, play, words in cases:
            with self.subTest(name):
                runtime = RUNTIME.fixed_folder(self.machine.prefix, name="export" if export
                                               else "noexport", export=export)
                run = self.machine.run(runtime=runtime, **play)
                self.assertEqual(run.code, 101, run.stderr)
                for word in words:
                    self.assertIn(word.lower(), run.stderr.lower())
                self.assertEqual(run.windows_left, [])
                self.assertEqual(run.log.all("navigate"), [])
                run.all_given_back(self)


class CreationNeverAnswered(ClientTest):
    """The environment's completion never comes: the client gives up on its own."""

    def test_a_runtime_that_never_answers_is_given_up_on(self):
        run = self.machine.run(environment="never", timeout=90)
        self.assertEqual(run.code, 101, run.stderr)
        self.assertIn("environment", run.stderr.lower())
        self.assertEqual(run.windows_left, [])


class HeapWarnings(ClientTest):
    """A run through every kind of event with Wine's heap checks: no warning about the heap."""

    def test_no_heap_warnings(self):
        steps = [{"local_request": LOCAL + "/app.js"},
                 {"top_message": envelope(1, '{"name":"anything"}'), "source": INSTALLATION},
                 {"frame": "inner", "create": True},
                 {"frame_message": envelope(2, '{"name":"x"}'), "frame": "inner",
                  "source": "https://other.example/"},
                 {"frame_destroy": "inner"},
                 # Navigations, a pop-up through its life, a refused new window, a menu.
                 navigation(INSTALLATION + "x", user=True),
                 navigation("file:///C:/windows/win.ini", user=True),
                 new_window(SIGN_IN, features=POPUP_FEATURES, name="signin"),
                 navigation(INSTALLATION + "back", redirected=True, view="signin"),
                 {"window_close_requested": "signin"},
                 new_window("file:///C:/windows/win.ini"),
                 {"context_menu": MENU},
                 {"resize_parent": [1100, 700]}, {"minimize": True}, {"restore": True}, CLOSE]
        run = self.machine.run(steps=steps, env={"WINEDEBUG": "warn+heap"}, timeout=120)
        self.assertEqual(run.code, 0, run.stderr[-4000:])
        self.assertEqual([line for line in run.stderr.splitlines() if ":heap:" in line], [])
        self.assertIsNotNone(run.log.first("steps_done"))
        run.all_given_back(self)


class RuntimeFoundAgain(ClientTest):
    """Each creation of the environment looks for the runtime again, so a web view made after the
    runtime's end starts the newest version when an update replaced the one found before; a
    failed creation is tried once more."""

    OLD = fr.STABLE_VERSION
    NEW = "121.0.2277.83"

    def install_old_only(self):
        shutil.rmtree(RUNTIME.version_folder(self.machine.prefix, self.NEW), ignore_errors=True)
        return RUNTIME.install_channel(self.machine.prefix, self.OLD)

    def test_an_update_between_two_creations_is_found(self):
        for environment in ("ok", "fail_once:0x80004005"):
            with self.subTest(environment), tempfile.TemporaryDirectory() as signals:
                old = self.install_old_only()
                ready, go = pathlib.Path(signals, "waiting"), pathlib.Path(signals, "go")
                new = []

                def update(display):
                    # Once the first web view is there: the new version is installed and the
                    # old one's folder removed, as the updater does.
                    for _ in range(1200):
                        if ready.exists():
                            break
                        time.sleep(0.05)
                    else:
                        raise AssertionError("the double never reached the update")
                    new.append(RUNTIME.install_channel(self.machine.prefix, self.NEW))
                    shutil.rmtree(RUNTIME.version_folder(self.machine.prefix, self.OLD))
                    go.touch()

                wait = {"wait_for_file": fr.windows_path(go), "announce": fr.windows_path(ready)}
                # Each copy of the double (one per version folder) plays the steps from the
                # start: the new one waits no more and ends its browser process once again.
                run = self.machine.run(steps=[wait, crash(0), CLOSE], runtime={},
                                       environment=environment, drive=update, timeout=120)
                self.assertEqual((run.code, run.stderr), (0, ""))
                # The double fails a creation from a removed version folder, as the runtime does.
                self.assertEqual(run.log.all("runtime_uninstalled"), [])
                for record in run.log.all("exit"):
                    self.assertEqual((record["live_objects"], record["held_handlers"]), (0, 0))
                self.assertEqual([r["module"].lower() for r in run.log.all("loaded")],
                                 [library_of(old).lower(), library_of(new[0]).lower()])
                tries = 2 if environment != "ok" else 1
                self.assertEqual(len(run.log.all("create_environment")), 2 * tries + 1)
                self.assertEqual(navigations(run), [INSTALLATION] * 3)
                self.assertEqual(run.windows_left, [])

    def test_a_failed_creation_is_tried_once_more(self):
        cases = [
            # name, environment play, exit code, creations
            ("fails once", "fail_once:0x80004005", 0, 2),
            ("fails every time", "fail:0x80004005", 101, 2),
            # HRESULT_FROM_WIN32(ERROR_INVALID_STATE): options that differ from those of a
            # browser process on the same user data folder; a second try meets it again.
            ("the options conflict", "fail:0x8007139F", 101, 1),
        ]
        for name, environment, code, creations in cases:
            with self.subTest(name):
                run = self.machine.run(environment=environment)
                self.assertEqual(run.code, code, run.stderr)
                run.all_given_back(self)
                self.assertEqual(len(run.log.all("create_environment")), creations)
                self.assertEqual(navigations(run), [INSTALLATION] if code == 0 else [])


S_OK = 0
E_ABORT = 0x80004004


class RemadeWebView(ClientTest):
    """The runtime's end makes a new web view: a close at any moment of that ends the client
    with 0 and gives everything back, whatever the order of the close, the creations' answers
    and the E_ABORT of a creation whose window went; a creation that fails once is tried
    again; a minimised window's new web view stays hidden until the window is restored."""

    def test_a_close_while_the_web_view_is_made_again(self):
        def close_while(step, call, answer):
            return {"step": step, "call": call, "answer": answer}

        cases = [
            # name, play, how the controllers' creations ended
            ("the environment answered after the close",
             {"close_while_creating": close_while("environment", 2, "after_close")}, [S_OK]),
            ("the environment answered once the window went",
             {"close_while_creating": close_while("environment", 2, "when_destroyed")}, [S_OK]),
            # The answer comes after the close, while the window still waits: the client closes
            # the controller that nobody waits for any more.
            ("the controller answered after the close",
             {"close_while_creating": close_while("controller", 2, "after_close")},
             [S_OK, S_OK]),
            ("the controller aborted inside the window's destruction",
             {"close_while_creating": close_while("controller", 2, "when_destroyed")},
             [S_OK, E_ABORT]),
            ("the controller aborted after the window went",
             {"close_while_creating": close_while("controller", 2, "when_destroyed"),
              "abort_when_destroyed": "late"}, [S_OK, E_ABORT]),
            # At the start the close waits for the creation, then closes.
            ("the first controller answered after the close",
             {"close_while_creating": close_while("controller", 1, "after_close")}, [S_OK]),
        ]
        for name, play, completions in cases:
            with self.subTest(name):
                run = self.machine.run(steps=[crash(0)], play=play,
                                       env={"WINEDEBUG": "warn+heap"}, timeout=90)
                self.assertEqual(run.code, 0, run.stderr[-4000:])
                self.assertEqual([line for line in run.stderr.splitlines() if ":heap:" in line],
                                 [])
                run.all_given_back(self)
                self.assertEqual(run.windows_left, [])
                self.assertEqual([r["result"] for r in run.log.all("controller_creation_completed")],
                                 completions)
                self.assertEqual([r for r in run.log.all("create_controller")
                                  if not r["parent_is_window"]], [])
                self.assertEqual(run.log.all("controller_released_without_close"), [])

    def test_a_creation_that_fails_once_is_tried_again(self):
        for step in ("environment", "controller"):
            with self.subTest(step):
                failing = {step: "fail:0x80004005@2"}
                run = self.machine.run(steps=[crash(0), CLOSE], **failing)
                run.clean_exit(self)
                self.assertEqual(navigations(run), [INSTALLATION] * 2)
                self.assertEqual(run.windows_left, [])

    def test_a_minimised_windows_new_web_view_stays_hidden_until_restored(self):
        run = self.machine.run(steps=[{"minimize": True}, crash(0), {"pause": 100},
                                      {"restore": True}, {"pause": 100}, CLOSE])
        run.clean_exit(self)
        made_again = after(run.log.records, "create_controller")
        shown = [r["value"] for r in made_again if r["event"] == "visible"]
        self.assertEqual(shown[:1], [False])
        restored = after(run.log.records, "step", kind="restore")
        self.assertEqual([r["value"] for r in restored if r["event"] == "visible"][:1], [True])
        before_restore = made_again[:len(made_again) - len(restored)]
        self.assertNotIn(True, [r["value"] for r in before_restore if r["event"] == "visible"])


if __name__ == "__main__":
    unittest.main(verbosity=2)
