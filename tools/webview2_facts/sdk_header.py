"""Reads the facts of the COM interfaces and enums out of the WebView2 SDK's WebView2.h, the
header that MIDL generates from WebView2.idl.

MIDL writes every interface twice: as a C++ class (MIDL_INTERFACE("iid") Name : public Base
{ public: virtual ... = 0; }) with only the interface's own methods, and as a C struct NameVtbl
with every slot from QueryInterface on. The slots are taken from the C++ classes, following
the chain of bases, and then compared with the C struct, so that a misread of either shows up
as a disagreement instead of a wrong table.
"""

from __future__ import annotations

import ast
import dataclasses
import re

IUNKNOWN_SLOTS = ("QueryInterface", "AddRef", "Release")


@dataclasses.dataclass(frozen=True)
class Interface:
    name: str
    iid: str
    base: str
    methods: tuple[str, ...]  # the interface's own methods, in slot order


@dataclasses.dataclass(frozen=True)
class SdkFacts:
    interfaces: dict[str, Interface]
    enums: dict[str, dict[str, int]]  # enum name -> member name -> value, in declared order

    def first_slot(self, name: str) -> int:
        """The vtable index of the interface's first own method."""
        base = self.interfaces[name].base
        if base == "IUnknown":
            return len(IUNKNOWN_SLOTS)
        return self.first_slot(base) + len(self.interfaces[base].methods)

    def all_slots(self, name: str) -> tuple[str, ...]:
        """Every slot of the interface's vtable, from QueryInterface on."""
        base = self.interfaces[name].base
        inherited = IUNKNOWN_SLOTS if base == "IUnknown" else self.all_slots(base)
        return inherited + self.interfaces[name].methods


class SdkHeaderError(ValueError):
    pass


_CLASS = re.compile(
    r'MIDL_INTERFACE\("(?P<iid>[0-9a-fA-F-]{36})"\)\s*\n\s*(?P<name>\w+)\s*:\s*public\s+'
    r"(?P<base>\w+)\s*\{\s*public:(?P<body>.*?)\n\s*\};", re.S)
_CPP_METHOD = re.compile(r"\bvirtual\b[^;(]*?\bSTDMETHODCALLTYPE\s+(\w+)\s*\(")
_VTBL = re.compile(r"typedef struct (?P<name>\w+)Vtbl\s*\{\s*BEGIN_INTERFACE(?P<body>.*?)"
                   r"END_INTERFACE\s*\}\s*(?P=name)Vtbl;", re.S)
_VTBL_SLOT = re.compile(r"\(\s*STDMETHODCALLTYPE\s*\*\s*(\w+)\s*\)")
_ENUM = re.compile(r"^enum\s+(?P<name>\w+)\s*\{(?P<body>.*?)\}\s*(?P=name)\s*;", re.S | re.M)
_COMMENT = re.compile(r"/\*.*?\*/|//[^\n]*", re.S)
_INT_SUFFIX = re.compile(r"\b(0[xX][0-9a-fA-F]+|\d+)[uUlL]+\b")


def parse(text: str) -> SdkFacts:
    interfaces: dict[str, Interface] = {}
    for match in _CLASS.finditer(text):
        name = match["name"]
        if name in interfaces:
            raise SdkHeaderError(f"{name} is declared twice")
        methods = tuple(_CPP_METHOD.findall(match["body"]))
        interfaces[name] = Interface(name, match["iid"].lower(), match["base"], methods)
    if not interfaces:
        raise SdkHeaderError("no MIDL_INTERFACE class found: is this the SDK's WebView2.h?")
    facts = SdkFacts(interfaces, _parse_enums(text))
    _check_against_vtbl_structs(facts, text)
    return facts


def _check_against_vtbl_structs(facts: SdkFacts, text: str) -> None:
    vtbls = {m["name"]: tuple(_VTBL_SLOT.findall(m["body"])) for m in _VTBL.finditer(text)}
    for name, interface in facts.interfaces.items():
        if interface.base != "IUnknown" and interface.base not in facts.interfaces:
            raise SdkHeaderError(f"{name}'s base {interface.base} is not in the header")
        if name not in vtbls:
            raise SdkHeaderError(f"{name} has no C vtable struct")
        if facts.all_slots(name) != vtbls[name]:
            raise SdkHeaderError(f"{name}: the C++ classes and the C vtable struct disagree")


def _parse_enums(text: str) -> dict[str, dict[str, int]]:
    enums: dict[str, dict[str, int]] = {}
    for match in _ENUM.finditer(text):
        members: dict[str, int] = {}
        next_value = 0
        for entry in _COMMENT.sub("", match["body"]).split(","):
            entry = entry.strip()
            if not entry:
                continue
            member, _, expression = (part.strip() for part in entry.partition("="))
            value = _evaluate(expression, members) if expression else next_value
            members[member] = value
            next_value = value + 1
        enums[match["name"]] = members
    return enums


def _evaluate(expression: str, known: dict[str, int]) -> int:
    """The value of an enumerator's initializer: integers, earlier members and + - | & << >>."""
    tree = ast.parse(_INT_SUFFIX.sub(r"\1", expression), mode="eval")

    def value(node: ast.AST) -> int:
        if isinstance(node, ast.Constant) and isinstance(node.value, int):
            return node.value
        if isinstance(node, ast.Name) and node.id in known:
            return known[node.id]
        if isinstance(node, ast.UnaryOp) and isinstance(node.op, (ast.USub, ast.Invert)):
            operand = value(node.operand)
            return -operand if isinstance(node.op, ast.USub) else ~operand
        if isinstance(node, ast.BinOp):
            left, right = value(node.left), value(node.right)
            operations = {ast.Add: lambda: left + right, ast.Sub: lambda: left - right,
                          ast.BitOr: lambda: left | right, ast.BitAnd: lambda: left & right,
                          ast.LShift: lambda: left << right, ast.RShift: lambda: left >> right}
            if type(node.op) in operations:
                return operations[type(node.op)]()
        raise SdkHeaderError(f"cannot evaluate the enumerator value {expression!r}")

    return value(tree.body)
