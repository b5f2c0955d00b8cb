"""Which interfaces, enums and enum members shell/webview2/webview2.com.hpp declares.

Only the names are read here, never the facts: what each declaration says (its IID, its base,
its slots, its values) is judged by the compiler against the facts table.
"""

from __future__ import annotations

import dataclasses
import re


@dataclasses.dataclass(frozen=True)
class Declarations:
    interfaces: tuple[str, ...]  # every struct that derives from another: a COM interface
    enums: dict[str, tuple[str, ...]]  # enum name -> the members we declare


_COMMENT = re.compile(r"/\*.*?\*/|//[^\n]*", re.S)
_INTERFACE = re.compile(r"^struct\s+(\w+)\s*(?:final\s*)?:\s*(?:public\s+)?\w+\s*\{", re.M)
_IID = re.compile(r"^inline\s+constexpr\s+IID\s+IID_(\w+)\s*=", re.M)
_ENUM = re.compile(r"^enum\s+(\w+)\s*(?::\s*\w+\s*)?\{(.*?)\};", re.M | re.S)


class DeclarationsError(ValueError):
    pass


def parse(text: str) -> Declarations:
    code = _COMMENT.sub("", text)
    interfaces = tuple(_INTERFACE.findall(code))
    # Every interface has its IID constant next to it, so an IID without an interface read here
    # is a declaration written in a form this reader does not know, which would go unchecked.
    unread = [name for name in _IID.findall(code) if name not in interfaces]
    if unread:
        raise DeclarationsError(f"IID constants without an interface read: {', '.join(unread)}")
    enums = {name: _members(body) for name, body in _ENUM.findall(code)}
    return Declarations(interfaces, enums)


def _members(body: str) -> tuple[str, ...]:
    entries = (entry.partition("=")[0].strip() for entry in body.split(","))
    return tuple(entry for entry in entries if entry)
