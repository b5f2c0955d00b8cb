"""Running Windows programs of the cross build under Wine, for tests.

One Wine prefix serves a whole ctest run: the fixture test `wine_prefix` makes a fresh one
(`python3 wine_harness.py prepare PREFIX`, about 15 s) and starts its server for the whole
run, every other test reuses it, and the cleanup test `wine_prefix_stop` ends the server
(`python3 wine_harness.py stop PREFIX`). Making a
prefix is guarded by a lock file next to it, so tests that start at once, or a test run by
hand without the fixture, never boot the same prefix twice or use a half-made one.

Typical use in a test:

    import wine_harness as wh
    prefix = wh.prefix_from_env()          # WINEPREFIX set by CMake, made if missing
    with wh.Xvfb() as display:
        result = wh.run(prefix, exe, args=[...], env={"QIRO_OPS_APP_URL": "x"},
                        display=display)
    assert result.returncode == 101
    assert result.stderr_text() == "...\n"

`xdotool`, `search`, `press`, `close_window` and `wait_for` drive and watch the program's
windows on such a display.

A prefix booted here hands links to no program of the machine: its `WineBrowser` key names a
stand-in that only complains on standard error (url_opener.py); a test that follows hand-offs
installs recording stand-ins of its own in its clone.

A test that changes the prefix (registry values, fake installations) works on its own copy,
`with wh.private_prefix(prefix) as mine:`, so tests running at once do not see each other.

Wine hands the Unix environment to the Windows program, so `env` entries reach
GetEnvironmentVariableW. The C runtime writes text mode, so standard error arrives with CRLF
line ends; `stderr_text()` turns them back into LF.
"""

from __future__ import annotations

import contextlib
import dataclasses
import fcntl
import os
import pathlib
import pwd
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import url_opener

READY_STAMP = ".qiro-prefix-ready"

# Mono and Gecko are not installed: their set-up would ask with a dialog and nothing of ours
# needs them.
_BASE_ENV = {
    "WINEDEBUG": "-all",
    "WINEDLLOVERRIDES": "mscoree,mshtml=",
}


class HarnessError(RuntimeError):
    pass


def _wine_env(prefix: pathlib.Path, extra: dict[str, str] | None = None) -> dict[str, str]:
    env = dict(os.environ)
    env.update(_BASE_ENV)
    env["WINEPREFIX"] = str(prefix)
    env.pop("DISPLAY", None)
    if extra:
        env.update(extra)
    return env


def _wait_for_server(prefix: pathlib.Path, timeout: float) -> None:
    """Waits until the prefix's wineserver has ended, i.e. every write to the prefix is done."""
    subprocess.run(["wineserver", "-w"], env=_wine_env(prefix), timeout=timeout, check=False)


def _boot(prefix: pathlib.Path, timeout: float) -> None:
    if prefix.exists():
        # A server of the previous run may still be up for a few seconds: end it before its
        # prefix goes, or it would write into the new one.
        stop_server(prefix, timeout)
        shutil.rmtree(prefix)
    prefix.parent.mkdir(parents=True, exist_ok=True)
    started = time.monotonic()
    done = subprocess.run(["wineboot", "-i"], env=_wine_env(prefix), timeout=timeout,
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, check=False)
    if done.returncode != 0:
        raise HarnessError(f"wineboot -i failed with {done.returncode}: "
                           f"{done.stdout.decode(errors='replace')}")
    # No hand-off of a link may reach the machine's own browser or mail program.
    url_opener.refuse_handoffs(prefix, _wine_env(prefix))
    _wait_for_server(prefix, timeout)
    if not (prefix / "system.reg").is_file():
        raise HarnessError(f"wineboot left no registry in {prefix}")
    (prefix / READY_STAMP).write_text(f"{time.monotonic() - started:.1f} s\n")


@contextlib.contextmanager
def _prefix_lock(prefix: pathlib.Path):
    lock_path = prefix.parent / (prefix.name + ".lock")
    lock_path.parent.mkdir(parents=True, exist_ok=True)
    with open(lock_path, "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        try:
            yield
        finally:
            fcntl.flock(lock, fcntl.LOCK_UN)


def ensure_prefix(prefix: str | os.PathLike, fresh: bool = False,
                  timeout: float = 300) -> pathlib.Path:
    """Returns a ready prefix at `prefix`, booting it first if it is missing or half made.

    With `fresh`, an existing prefix is thrown away and booted anew (the fixture does this
    once per run, so no state of an earlier run leaks into this one).
    """
    prefix = pathlib.Path(prefix).absolute()
    with _prefix_lock(prefix):
        if fresh or not (prefix / READY_STAMP).is_file():
            _boot(prefix, timeout)
    return prefix


def prefix_from_env() -> pathlib.Path:
    """The prefix named by WINEPREFIX (set on every Wine test by CMake), made if missing."""
    value = os.environ.get("WINEPREFIX")
    if not value:
        raise HarnessError("WINEPREFIX is not set; the test must be run through ctest")
    return ensure_prefix(value)


def clone_prefix(prefix: pathlib.Path, destination: str | os.PathLike) -> pathlib.Path:
    """A private copy of a ready prefix (under a second), for a test that changes the
    registry or files other tests could see: fake runtime installations, policies, folders.
    `destination` must not exist yet; the caller removes it (e.g. a TemporaryDirectory)."""
    destination = pathlib.Path(destination).absolute()
    if not (prefix / READY_STAMP).is_file():
        raise HarnessError(f"{prefix} is not a ready prefix")
    # Wine replaces its registry files through a rename when it saves them, so a copy taken
    # while another test runs sees either the old or the new file, never half of one.
    shutil.copytree(prefix, destination, symlinks=True)
    return destination


def stop_server(prefix: pathlib.Path, timeout: float = 60) -> None:
    """Ends the prefix's wineserver and every program still running in it."""
    subprocess.run(["wineserver", "-k"], env=_wine_env(prefix), timeout=timeout, check=False,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _wait_for_server(prefix, timeout)


def keep_server(prefix: pathlib.Path, timeout: float = 300) -> None:
    """Starts the prefix's wineserver to stay up, with Wine's service processes, until
    stop_server(). Otherwise the first program of each server session starts the services,
    they inherit its standard output and error, and whoever waits for the end of those (ctest
    for a program it runs itself) waits as long as the server lives. Started from here, they
    hold nothing but /dev/null."""
    quiet = {"stdin": subprocess.DEVNULL, "stdout": subprocess.DEVNULL,
             "stderr": subprocess.DEVNULL, "timeout": timeout}
    subprocess.run(["wineserver", "-p"], env=_wine_env(prefix), check=True, **quiet)
    done = subprocess.run(["wine", "cmd.exe", "/c", "exit"], env=_wine_env(prefix), check=False,
                          **quiet)
    if done.returncode != 0:
        raise HarnessError(f"the first program in {prefix} ended with {done.returncode}")


@contextlib.contextmanager
def private_prefix(prefix: pathlib.Path):
    """`with wh.private_prefix(prefix) as mine:` a clone of the shared prefix that is gone,
    with its wineserver, when the block ends."""
    with tempfile.TemporaryDirectory(prefix="qiro-wine-") as work:
        mine = clone_prefix(prefix, pathlib.Path(work) / "prefix")
        try:
            yield mine
        finally:
            stop_server(mine)


class Xvfb:
    """An X server of its own on a free display; `with Xvfb() as display:` gives ":N"."""

    def __init__(self, screen: str = "1920x1080x24", timeout: float = 30):
        self.screen = screen
        self.timeout = timeout
        self.process: subprocess.Popen | None = None
        self.display: str | None = None

    def __enter__(self) -> str:
        read_end, write_end = os.pipe()
        try:
            self.process = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen,
                 "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.close(write_end)
            write_end = -1
            number = b""
            deadline = time.monotonic() + self.timeout
            while not number.endswith(b"\n"):
                left = deadline - time.monotonic()
                if left <= 0 or not select.select([read_end], [], [], left)[0]:
                    raise HarnessError("Xvfb did not report its display in time")
                chunk = os.read(read_end, 16)
                if not chunk:
                    raise HarnessError(f"Xvfb ended with {self.process.wait()}")
                number += chunk
        except BaseException:
            self._stop()
            raise
        finally:
            os.close(read_end)
            if write_end >= 0:
                os.close(write_end)
        self.display = ":" + number.decode().strip()
        return self.display

    def _stop(self) -> None:
        if self.process and self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()

    def __exit__(self, *exc) -> None:
        self._stop()


@dataclasses.dataclass
class Result:
    returncode: int
    stdout: bytes
    stderr: bytes

    def stdout_text(self) -> str:
        return self.stdout.decode("utf-8", errors="replace").replace("\r\n", "\n")

    def stderr_text(self) -> str:
        return self.stderr.decode("utf-8", errors="replace").replace("\r\n", "\n")


class Program(subprocess.Popen):
    """A Windows program started under Wine; `communicate()` and `wait()` as for any process.

    Its standard output and error go to files, not pipes: Wine's service processes (started
    by whichever program of a server session needs them first) inherit the handles and keep
    them open as long as the wineserver runs, so the end of a pipe would come long after the
    program's own end, or never. `communicate()` therefore waits for the program itself and
    then reads what it wrote.
    """

    def __init__(self, command: list[str], env: dict[str, str]):
        self._out = tempfile.TemporaryFile()
        self._err = tempfile.TemporaryFile()
        try:
            super().__init__(command, env=env, stdin=subprocess.DEVNULL, stdout=self._out,
                             stderr=self._err)
        except BaseException:
            self._close_files()
            raise

    def _close_files(self) -> None:
        self._out.close()
        self._err.close()

    @staticmethod
    def _read(file) -> bytes:
        file.flush()
        file.seek(0)
        return file.read()

    def communicate(self, input=None, timeout=None) -> tuple[bytes, bytes]:
        if input is not None:
            raise ValueError("a Wine program here reads nothing from its standard input")
        self.wait(timeout)
        return self._read(self._out), self._read(self._err)

    def __del__(self):
        self._close_files()
        super().__del__()


def start(prefix: pathlib.Path, exe: str | os.PathLike, args: list[str] | None = None,
          env: dict[str, str] | None = None, display: str | None = None,
          unset: list[str] | None = None) -> Program:
    """Starts `exe` under Wine and returns at once (a `Program`).

    `unset` names variables of this process's environment that the program must not see.
    """
    extra = dict(env or {})
    if display:
        extra["DISPLAY"] = display
    full = _wine_env(prefix, extra)
    for name in unset or []:
        full.pop(name, None)
    return Program(["wine", str(exe), *(args or [])], full)


def run(prefix: pathlib.Path, exe: str | os.PathLike, args: list[str] | None = None,
        env: dict[str, str] | None = None, display: str | None = None,
        unset: list[str] | None = None, timeout: float = 120) -> Result:
    """Runs `exe` under Wine to its end and returns exit code, stdout and stderr."""
    process = start(prefix, exe, args, env, display, unset)
    try:
        out, err = process.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        out, err = process.communicate()
        raise HarnessError(f"{exe} did not end within {timeout} s; stderr: "
                           f"{err.decode(errors='replace')}")
    return Result(process.returncode, out, err)


def drive_c(prefix: pathlib.Path) -> pathlib.Path:
    return prefix / "drive_c"


def local_app_data(prefix: pathlib.Path) -> pathlib.Path:
    """FOLDERID_LocalAppData of the prefix's user, as a Unix path."""
    user = pwd.getpwuid(os.getuid()).pw_name
    return drive_c(prefix) / "users" / user / "AppData" / "Local"


def xdotool(display: str, *args: str, timeout: float = 60) -> subprocess.CompletedProcess:
    """Runs xdotool on `display` and returns what it did (its output as text); a failure is
    the caller's to judge."""
    return subprocess.run(["xdotool", *args], env=dict(os.environ, DISPLAY=display),
                          capture_output=True, text=True, timeout=timeout, check=False)


def search(display: str, *args: str, attempts: int = 20) -> list[str]:
    """The ids of the windows `xdotool search *args` finds on `display`. A window that goes away
    while xdotool reads its properties ends the search with an X error (BadWindow) and no ids,
    which would read as "no such window": such a search is made again."""
    for _ in range(attempts):
        found = xdotool(display, "search", *args)
        if "X Error" not in found.stderr:
            return found.stdout.split()
    raise AssertionError(f"xdotool search {' '.join(args)} kept failing: {found.stderr}")


def press(display: str, window: str, *keys: str) -> None:
    """Focuses `window` and types `keys` (X keysym names: "Return", "alt+F4") into it."""
    xdotool(display, "windowfocus", "--sync", window)
    xdotool(display, "key", "--delay", "100", *keys)


def close_window(display: str, window: str) -> None:
    """What the close box of a window manager does: a WM_DELETE_WINDOW request, followed by a
    round trip so that it is not lost when the connection goes."""
    from Xlib import X
    from Xlib import display as xdisplay
    from Xlib.protocol import event
    connection = xdisplay.Display(display)
    try:
        target = connection.create_resource_object("window", int(window))
        request = event.ClientMessage(
            window=target, client_type=connection.intern_atom("WM_PROTOCOLS"),
            data=(32, [connection.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
        target.send_event(request, event_mask=0)
        connection.sync()
    finally:
        connection.close()


def wait_for(condition, timeout: float = 60):
    """Polls `condition()` until it is true or `timeout` seconds have gone; returns the value
    that ended the wait (not a later one)."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value or time.monotonic() >= deadline:
            return value
        time.sleep(0.1)


def main(argv: list[str]) -> int:
    if len(argv) == 3 and argv[1] == "prepare":
        started = time.monotonic()
        prefix = ensure_prefix(argv[2], fresh=True)
        keep_server(prefix)
        print(f"wine prefix {prefix} ready after {time.monotonic() - started:.1f} s")
        return 0
    if len(argv) == 3 and argv[1] == "stop":
        stop_server(pathlib.Path(argv[2]).absolute())
        return 0
    print("usage: wine_harness.py prepare PREFIX | stop PREFIX", file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
