"""A private copy of the shared Wine prefix for one test.

Wine processes of one prefix share one wineserver and one desktop. The desktop takes the
display of the process that happened to start it, so a test without a display (any unit test
run under Wine) that starts it first leaves every window of a concurrent test on no display at
all. Tests that show windows, or that change the prefix's registry, therefore run on a clone:
the prefix's files hard-linked (instant, no space) except the registry files, which Wine
rewrites and which are copied, so nothing the clone does reaches the shared prefix.
"""

from __future__ import annotations

import contextlib
import os
import pathlib
import shutil
import subprocess
import uuid

import wine_harness as wh


@contextlib.contextmanager
def cloned_prefix(warm_up: list[str], display: str | None = None,
                  prepare: list[list[str]] | None = None):
    """Yields the clone's path. `warm_up` is a Windows program (with arguments) that connects
    to the desktop; it runs first, with the test's display, so that the clone's service and
    desktop processes start without the test's output pipes (they would hold them open) and
    on the right display. `prepare` are Windows programs run before it, such as registry
    changes the desktop must see when it starts."""
    shared = wh.prefix_from_env()
    clone = shared.parent / "wine-clones" / uuid.uuid4().hex
    clone.parent.mkdir(parents=True, exist_ok=True)
    subprocess.run(["cp", "-al", str(shared), str(clone)], check=True)
    for registry in clone.glob("*.reg"):
        data = registry.read_bytes()
        registry.unlink()
        registry.write_bytes(data)
    # The clone's own server stays up for the whole test: otherwise it ends a few seconds after
    # each program and the next program waits for a fresh server and desktop to start.
    # Its standard streams go nowhere: a server that outlived a failed test would otherwise keep
    # the test's output pipe open and the test runner waiting for it.
    subprocess.run(["wineserver", "-p"], env=wh._wine_env(clone), check=True,
                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    env = wh._wine_env(clone, {"DISPLAY": display} if display else None)
    for command in prepare or []:
        subprocess.run(["wine", *command], env=env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300,
                       check=True)
    subprocess.run(["wine", *warm_up], env=env, stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300, check=False)
    try:
        yield clone
    finally:
        subprocess.run(["wineserver", "-k"], env=wh._wine_env(clone), check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        shutil.rmtree(clone, ignore_errors=True)
