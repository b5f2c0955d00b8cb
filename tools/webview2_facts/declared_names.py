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
_INTERFACE = re.compile(r"^struct\s+(\w+)\s*:\s*public\s+\w+\s*\{", re.M)
_ENUM = re.compile(r"^enum\s+(\w+)\s*:\s*\w+\s*\{(.*?)\};", re.M | re.S)
_MEMBER = re.compile(r"^\s*(\w+)\s*=", re.M)


def parse(text: str) -> Declarations:
    code = _COMMENT.sub("", text)
    interfaces = tuple(_INTERFACE.findall(code))
    enums = {name: tuple(_MEMBER.findall(body)) for name, body in _ENUM.findall(code)}
    return Declarations(interfaces, enums)
