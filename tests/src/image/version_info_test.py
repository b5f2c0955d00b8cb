#!/usr/bin/python3
"""Reads an executable's version information under Wine through GetFileVersionInfoW and
VerQueryValueW (tests/src/image/version_probe.cpp) and compares what Windows reports with the
values the file's properties must show. The probe carries the same manifest as the client, so
it also shows that Windows accepts the manifest: its process gets Common Controls 6.
Usage: version_info_test.py PROBE_EXE TARGET_EXE
"""

import sys

import wine_harness as wh

EXPECTED = {
    "fixed.signature": "feef04bd",
    "fixed.struc_version": "00010000",
    "fixed.file_version": "0.1.0.0",
    "fixed.product_version": "0.1.0.0",
    "fixed.flags_mask": "3f",
    "fixed.flags": "0",
    "fixed.os": "00040004",
    "fixed.type": "1",
    "fixed.subtype": "0",
    "fixed.date": "0.0",
    "translations": "1",
    "translation": "0000 04b0",
    "string.CompanyName": "QIRO ops GmbH",
    "string.FileDescription": "QIRO ops",
    "string.FileVersion": "0.1.0",
    "string.ProductName": "QIRO ops",
    "string.ProductVersion": "0.1.0",
}
# Strings Windows would show if present; the image carries none besides the five above.
ABSENT = ["string.LegalCopyright", "string.OriginalFilename"]


def main(argv: list[str]) -> int:
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    probe, target = argv[1], argv[2]
    prefix = wh.prefix_from_env()
    with wh.Xvfb() as display:
        result = wh.run(prefix, probe, args=[target], display=display)
    if result.returncode != 0:
        print(f"probe failed with {result.returncode}: {result.stderr_text()}")
        return 1
    reported: dict[str, str] = {}
    absent: list[str] = []
    for line in result.stdout_text().splitlines():
        if line.endswith(" absent"):
            absent.append(line[: -len(" absent")])
        elif "=" in line:
            key, value = line.split("=", 1)
            if key in reported:
                print(f"{key} reported twice: {reported[key]!r} and {value!r}")
                return 1
            reported[key] = value
    failures = [f"{key}: {reported.get(key)!r}, expected {value!r}"
                for key, value in EXPECTED.items() if reported.get(key) != value]
    failures += [f"{key} is present" for key in ABSENT if key not in absent]
    comctl32 = reported.get("comctl32.path", "").lower()
    if "microsoft.windows.common-controls" not in comctl32 or "_6.0." not in comctl32:
        failures.append(f"the manifest did not give Common Controls 6: comctl32 is {comctl32!r}")
    for failure in failures:
        print(failure)
    if not failures:
        print(f"version information of {target} as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
