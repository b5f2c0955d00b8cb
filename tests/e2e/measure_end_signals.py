"""Measures what a page's writes keep when the session ends by a signal.

Each run loads a page that writes without pause (localStorage, a script cookie and an HTTP
cookie, both with an expiry), stops the client after a random 0.2-2 s, then restarts it on the
same data folder and counts what is there. The ways to stop: SIGTERM, SIGINT and SIGHUP, each to
the client alone and to its whole process group, and SIGKILL to the client alone and to it with
every process it started. A run holds when every write the page had finished before the stop is
there (and, for the signals the client can catch, it ended with 0). Prints one line per way,
with what the runs that did not hold lost, in rounds and in milliseconds of writing.

    /usr/bin/python3 tests/e2e/measure_end_signals.py [--runs N] [WAY...]

A way is SIGTERM, SIGINT, SIGHUP (both targets) or SIGKILL.
"""

import argparse
import pathlib
import random
import signal
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from harness import Display, Server  # noqa: E402
import test_web_view_environment as env  # noqa: E402


def ways(names):
    for name in names:
        if name == "SIGKILL":
            yield "SIGKILL to the client alone", lambda pid: env.hard_stop(pid, False), None
            yield "SIGKILL to the client and engine", lambda pid: env.hard_stop(pid, True), None
            continue
        sent = signal.Signals[name]
        yield f"{name} to the client alone", env.end_by_signal(sent, False), 0
        yield f"{name} to the process group", env.end_by_signal(sent, True), 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("ways", nargs="*", default=["SIGTERM", "SIGINT", "SIGHUP", "SIGKILL"])
    args = parser.parse_args()
    with Display() as display:
        for label, stop, expected_code in ways(args.ways):
            held, exits, lost = 0, {}, []
            for _ in range(args.runs):
                with env.Home() as home, Server(env.writer_pages()) as server:
                    code, finished, rate, rounds, script, http = env.stop_writer(
                        display, server, home, stop, random.uniform(0.2, 2))
                exits[code] = exits.get(code, 0) + 1
                kept = rounds >= finished + 1 and script >= finished and http >= finished - 1
                held += kept and (expected_code is None or code == expected_code)
                if not kept:
                    missing = finished + 1 - rounds
                    lost.append(f"{missing} of {finished + 1} rounds (~{1000 * missing / rate:.0f}"
                                f" ms), script cookie {script}/{finished}, HTTP cookie "
                                f"{http}/{finished - 1}")
            print(f"{label:33}: {held}/{args.runs} held; exit codes {exits}"
                  + ("; lost " + "; ".join(lost) if lost else ""), flush=True)


if __name__ == "__main__":
    main()
