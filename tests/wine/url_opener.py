"""Stand-ins for the programs that a hand-off of a link reaches under Wine.

Wine's ShellExecuteW gives web and mail addresses to its `winebrowser`, which starts the first
program that it finds of the comma-separated lists `Browsers` and `Mailers` under
HKCU\\Software\\Wine\\WineBrowser, and without them the machine's own (xdg-open, x-www-browser,
a browser installed on the machine...). A test must never start a real program of the machine,
so:

- every prefix the harness boots names a refusing stand-in there (`refuse_handoffs`), which
  only complains on standard error: a test that hands off without a stand-in of its own fails
  on the client's standard error instead of starting the machine's browser;
- a test that follows hand-offs installs an `Opener` in its prefix clone, whose stand-ins
  record each call, one line "xdg-open ADDRESS" or "xdg-email ADDRESS".

    opener = Opener()
    with cloned_prefix(warm_up, display, opener.prepare()) as prefix:
        ... run the client, click a link ...
        opener.opened(1) == ["xdg-open https://docs.example/"]
"""

from __future__ import annotations

import pathlib
import shutil
import subprocess
import tempfile
import time

KEY = "HKCU\\Software\\Wine\\WineBrowser"
REFUSING_NAME = "qiro-no-handoff"


def registry_commands(browser: pathlib.Path, mailer: pathlib.Path) -> list[list[str]]:
    """The `reg add` commands (Windows programs, for `wine`) that make `browser` and `mailer`
    the only programs winebrowser tries."""
    return [["reg", "add", KEY, "/v", value, "/t", "REG_SZ", "/d", str(program), "/f"]
            for value, program in (("Browsers", browser), ("Mailers", mailer))]


def _run_in(env: dict[str, str], commands: list[list[str]]) -> None:
    # Output to nothing, not a pipe: the prefix's service processes would hold a pipe open.
    for command in commands:
        subprocess.run(["wine", *command], env=env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120,
                       check=True)


def refuse_handoffs(prefix: pathlib.Path, env: dict[str, str]) -> None:
    """Names the refusing stand-in (kept inside `prefix`, so its clones share it) for every
    hand-off of the prefix. `env` runs Wine in that prefix."""
    refusing = prefix / REFUSING_NAME
    refusing.write_text('#!/bin/sh\nprintf "a hand-off reached no stand-in of the test: %s\\n" '
                        '"$*" >&2\nexit 1\n')
    refusing.chmod(0o755)
    _run_in(env, registry_commands(refusing, refusing))


class Opener:
    """Recording stand-ins for the browser and the mail program, in a folder of their own."""

    def __init__(self):
        self.folder = pathlib.Path(tempfile.mkdtemp(prefix="qiro-opener-"))
        self.record = self.folder / "opened.txt"
        self.programs = {}
        for name in ("xdg-open", "xdg-email"):
            script = self.folder / name
            script.write_text(f'#!/bin/sh\nprintf "{name} %s\\n" "$*" >> "{self.record}"\n')
            script.chmod(0o755)
            self.programs[name] = script

    def prepare(self) -> list[list[str]]:
        """The commands that install the stand-ins, for a prefix clone's `prepare`."""
        return registry_commands(self.programs["xdg-open"], self.programs["xdg-email"])

    def install(self, env: dict[str, str]) -> None:
        """Installs the stand-ins in the prefix that `env` runs Wine in."""
        _run_in(env, self.prepare())

    def opened(self, expected: int = 0, timeout: float = 30) -> list[str]:
        """The calls so far, once at least `expected` have come (the stand-in starts later)."""
        deadline = time.monotonic() + timeout
        while len(self.lines()) < expected and time.monotonic() < deadline:
            time.sleep(0.1)
        return self.lines()

    def lines(self) -> list[str]:
        return self.record.read_text().splitlines() if self.record.exists() else []

    def forget(self) -> None:
        """Forgets the calls so far (between two tests on one prefix)."""
        self.record.unlink(missing_ok=True)

    def close(self) -> None:
        shutil.rmtree(self.folder, ignore_errors=True)
