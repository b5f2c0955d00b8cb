"""The WebView2 test double (fake_webview2.dll) as a runtime the client finds under Wine.

A runtime folder holds `msedgewebview2.exe` (a copy of a program with a version resource, whose
version the loader reads for a folder given by setting) and the double as
`EBWebView\\x64\\EmbeddedBrowserWebView.dll`. The client is pointed at it either through
WEBVIEW2_BROWSER_EXECUTABLE_FOLDER (`fixed_folder`) or by installing it as the stable release
channel of the machine, an EdgeUpdate `pv` value and its version folder (`install_channel`).

The double reads its play file from QIRO_FAKE_WEBVIEW2_PLAY and appends its records, one JSON
object per line, to QIRO_FAKE_WEBVIEW2_LOG:

    runtime = FakeRuntime(dll, noexport_dll, version_exe)
    env = runtime.fixed_folder(prefix)
    env.update(runtime.files(work_dir, steps=[{"close": True}]))
    ... run the client with env ...
    log = read_log(work_dir / LOG_NAME)
    log.first("create_environment")["Language"]
"""

from __future__ import annotations

import json
import os
import pathlib
import shutil
import subprocess

import wine_harness as wh

LOG_VARIABLE = "QIRO_FAKE_WEBVIEW2_LOG"
PLAY_VARIABLE = "QIRO_FAKE_WEBVIEW2_PLAY"
LOG_NAME = "fake_webview2.jsonl"
PLAY_NAME = "play.json"
LIBRARY = pathlib.PurePosixPath("EBWebView", "x64", "EmbeddedBrowserWebView.dll")

STABLE_CHANNEL = "{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}"
STABLE_VERSION = "120.0.2210.91"


def windows_path(path: str | os.PathLike) -> str:
    """The Windows name of a Unix path outside any prefix (drive Z:)."""
    return "Z:" + str(path).replace("/", "\\")


def prefix_windows_path(prefix: pathlib.Path, path: pathlib.Path) -> str:
    """The Windows name (drive C:) of a path inside the prefix's drive_c."""
    return "C:\\" + str(path.relative_to(wh.drive_c(prefix))).replace("/", "\\")


class FakeRuntime:
    """The built double, its build without the export, and the program whose copy serves as the
    runtime's executable."""

    def __init__(self, dll: pathlib.Path, noexport_dll: pathlib.Path, version_exe: pathlib.Path):
        self.dll = dll
        self.noexport_dll = noexport_dll
        self.version_exe = version_exe

    def lay_out(self, folder: pathlib.Path, export: bool = True) -> pathlib.Path:
        """Makes `folder` a runtime folder (again, if it was one) and returns it."""
        (folder / LIBRARY).parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(self.version_exe, folder / "msedgewebview2.exe")
        shutil.copyfile(self.dll if export else self.noexport_dll, folder / LIBRARY)
        return folder

    def fixed_folder(self, prefix: pathlib.Path, name: str = "fixed",
                     export: bool = True) -> dict[str, str]:
        """A runtime folder inside the prefix, named by WEBVIEW2_BROWSER_EXECUTABLE_FOLDER in
        the environment this returns."""
        folder = self.lay_out(wh.drive_c(prefix) / "qiro-fake-webview2" / name, export)
        return {"WEBVIEW2_BROWSER_EXECUTABLE_FOLDER": prefix_windows_path(prefix, folder)}

    def install_channel(self, prefix: pathlib.Path, version: str = STABLE_VERSION,
                        export: bool = True) -> str:
        """Installs the double as the machine's stable channel: its version folder below
        Program Files (x86) and the EdgeUpdate `pv` value (in the registry's 32-bit view, where
        the updater keeps it). Returns the version folder's Windows path."""
        folder = self.lay_out(self.version_folder(prefix, version), export)
        key = f"HKLM\\Software\\Wow6432Node\\Microsoft\\EdgeUpdate\\Clients\\{STABLE_CHANNEL}"
        wine_reg(prefix, "add", key, "/v", "pv", "/t", "REG_SZ", "/d", version, "/f")
        return prefix_windows_path(prefix, folder)

    @staticmethod
    def version_folder(prefix: pathlib.Path, version: str) -> pathlib.Path:
        """Where install_channel puts the files of `version`."""
        return (wh.drive_c(prefix) / "Program Files (x86)" / "Microsoft" / "EdgeWebView" /
                "Application" / version)

    @staticmethod
    def files(folder: pathlib.Path, environment: str = "ok", controller: str = "ok",
              steps: list[dict] | None = None,
              web_view_version: int | None = None,
              page_unload: str | None = None,
              failing_calls: list[str] | None = None,
              more: dict | None = None) -> dict[str, str]:
        """Writes the play file into `folder` and returns the variables that name it and the
        log beside it (which is emptied)."""
        write_play(folder / PLAY_NAME, environment, controller, steps, web_view_version,
                   page_unload, failing_calls, more)
        (folder / LOG_NAME).write_bytes(b"")
        return {PLAY_VARIABLE: windows_path(folder / PLAY_NAME),
                LOG_VARIABLE: windows_path(folder / LOG_NAME)}


def wine_reg(prefix: pathlib.Path, *args: str, check: bool = True) -> None:
    """Runs Wine's `reg` in the prefix."""
    # Output to a file, not a pipe: the prefix's service processes would hold a pipe open.
    with open(os.devnull, "wb") as quiet:
        subprocess.run(["wine", "reg", *args], env=wh._wine_env(prefix),
                       stdin=subprocess.DEVNULL, stdout=quiet, stderr=quiet, timeout=120,
                       check=check)


def policy_key(name: str) -> str:
    """The key of the loader's policy `name` in the machine's hive."""
    return f"HKLM\\Software\\Policies\\Microsoft\\Edge\\WebView2\\{name}"


def write_play(path: pathlib.Path, environment: str = "ok", controller: str = "ok",
               steps: list[dict] | None = None, web_view_version: int | None = None,
               page_unload: str | None = None,
               failing_calls: list[str] | None = None,
               more: dict | None = None) -> None:
    """`environment` and `controller`: "ok", "never", "fail:0x80004005", failing only the
    N-th call "fail:0x80004005@N", or "fail_once:0x80004005" (the same as "...@1"); `steps` as
    the double's play loop reads them (fake_webview2/play_loop.cpp); `web_view_version`, if
    given, the newest ICoreWebView2_N the double answers, and `failing_calls` the client's calls
    that fail (fake_webview2/play_file.hpp); `page_unload`, if given, what the page's
    beforeunload does when the client sends it away (fake_webview2/page_unload.hpp); `more`:
    further fields of the play file (fake_webview2/play_file.hpp)."""
    play = {"environment": environment, "controller": controller, "steps": steps or [],
            **(more or {})}
    if web_view_version is not None:
        play["web_view_version"] = web_view_version
    if page_unload is not None:
        play["page_unload"] = page_unload
    if failing_calls:
        play["failing_calls"] = failing_calls
    path.write_text(json.dumps(play, ensure_ascii=False), encoding="utf-8")


class Log:
    """The double's records in the order written."""

    def __init__(self, records: list[dict]):
        self.records = records

    def all(self, event: str) -> list[dict]:
        return [record for record in self.records if record["event"] == event]

    def first(self, event: str) -> dict | None:
        found = self.all(event)
        return found[0] if found else None

    def exit(self) -> dict | None:
        """The final record, written when the DLL goes at the end of the process."""
        return self.first("exit")

    def index(self, event: str, **fields) -> int:
        """Position of the first record of `event` with these fields; -1 if none."""
        for at, record in enumerate(self.records):
            if record["event"] == event and all(record.get(k) == v for k, v in fields.items()):
                return at
        return -1

    def during_step(self, number: int) -> list[dict]:
        """The records from step `number` of the play file up to the next step (or the end)."""
        start = self.index("step", index=number)
        if start < 0:
            return []
        end = self.index("step", index=number + 1)
        return self.records[start + 1:end if end >= 0 else len(self.records)]

    def before_steps(self) -> list[dict]:
        start = self.index("step", index=0)
        return self.records[:start if start >= 0 else len(self.records)]

    def replies(self) -> list[dict]:
        """The client's web messages to pages, each with its JSON read back."""
        return [dict(record, message=json.loads(record["json"]))
                for record in self.all("post_web_message")]


def read_log(path: pathlib.Path) -> Log:
    text = path.read_text(encoding="utf-8") if path.exists() else ""
    return Log([json.loads(line) for line in text.splitlines() if line.strip()])


def parse_headers(block: str) -> list[tuple[str, str]]:
    """The header block given to CreateWebResourceResponse, as (name, value) pairs."""
    pairs = []
    for line in block.replace("\r\n", "\n").split("\n"):
        if line:
            name, _, value = line.partition(":")
            pairs.append((name.strip(), value.strip()))
    return pairs
