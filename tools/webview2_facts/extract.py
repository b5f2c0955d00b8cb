#!/usr/bin/python3
"""Writes shell/webview2/webview2.facts.json: the public WebView2 SDK's facts (IID, base,
method names in slot order, enum values) for every interface and enum that
shell/webview2/webview2.com.hpp declares. The build turns the table into checks of our
declarations (emit_checks.py); this script is run by hand when the declarations grow.

The facts are read from the SDK's own MIDL-generated header, in the unpacked NuGet package
Microsoft.Web.WebView2 1.0.3351.48:
    repository  https://github.com/pparaxan/WebView2
    commit      422c3a25bcd9738f768408801647282c6e6d459b
    path        build/native/include/WebView2.h  (git blob 5eb94b7fc92e9178b7db77703c5c8e7d4faf6f91)
A published interface never changes, so any SDK that has every interface we declare gives the
same facts; this one has all of them. The header is only read, never kept in this repository.

    git clone https://github.com/pparaxan/WebView2 /tmp/webview2-sdk
    git -C /tmp/webview2-sdk checkout 422c3a25bcd9738f768408801647282c6e6d459b
    tools/webview2_facts/extract.py /tmp/webview2-sdk/build/native/include/WebView2.h

The script refuses any other file: to take the facts from another SDK, name it in SOURCE.
"""

from __future__ import annotations

import hashlib
import json
import pathlib
import sys

import declared_names
import sdk_header

SOURCE = {
    "package": "Microsoft.Web.WebView2 1.0.3351.48",
    "repository": "https://github.com/pparaxan/WebView2",
    "commit": "422c3a25bcd9738f768408801647282c6e6d459b",
    "path": "build/native/include/WebView2.h",
    "blob": "5eb94b7fc92e9178b7db77703c5c8e7d4faf6f91",
}

ROOT = pathlib.Path(__file__).resolve().parents[2]
DECLARATIONS = ROOT / "shell/webview2/webview2.com.hpp"
TABLE = ROOT / "shell/webview2/webview2.facts.json"


def git_blob_id(data: bytes) -> str:
    return hashlib.sha1(b"blob %d\0" % len(data) + data).hexdigest()


def facts_table(sdk: sdk_header.SdkFacts, ours: declared_names.Declarations) -> dict:
    missing = [name for name in ours.interfaces if name not in sdk.interfaces]
    missing += [name for name in ours.enums if name not in sdk.enums]
    if missing:
        raise SystemExit(f"not in the SDK header: {', '.join(missing)}")
    interfaces = {
        name: {
            "iid": sdk.interfaces[name].iid,
            "base": sdk.interfaces[name].base,
            "first_slot": sdk.first_slot(name),
            "methods": list(sdk.interfaces[name].methods),
        }
        for name in sorted(ours.interfaces)
    }
    enums = {name: sdk.enums[name] for name in sorted(ours.enums)}
    return {"source": SOURCE, "interfaces": interfaces, "enums": enums}


def main(argv: list[str]) -> int:
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    data = pathlib.Path(argv[1]).read_bytes()
    if git_blob_id(data) != SOURCE["blob"]:
        print(f"{argv[1]} is not {SOURCE['path']} of {SOURCE['repository']} at commit "
              f"{SOURCE['commit']} (git blob {SOURCE['blob']})", file=sys.stderr)
        return 1
    sdk = sdk_header.parse(data.decode("utf-8"))
    ours = declared_names.parse(DECLARATIONS.read_text(encoding="utf-8"))
    TABLE.write_text(json.dumps(facts_table(sdk, ours), indent=2) + "\n", encoding="utf-8")
    print(f"{TABLE.relative_to(ROOT)}: {len(ours.interfaces)} interfaces, "
          f"{len(ours.enums)} enums")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
