#!/usr/bin/python3
"""The readers behind the WebView2 facts table: the SDK header's reader takes slots, bases and
enum values as MIDL writes them and refuses a header whose C++ classes and C vtable structs
disagree; our declarations' reader finds every interface and enum member and refuses what it
cannot read; the build's generator refuses a table that does not cover our declarations.
Usage: webview2_facts_test.py TOOL_DIR"""

import sys
import unittest

if __name__ == "__main__":
    sys.path.insert(0, sys.argv.pop(1))

import declared_names  # noqa: E402
import emit_checks  # noqa: E402
import sdk_header  # noqa: E402


def midl_interface(name, iid, base, methods):
    virtuals = "".join(f"        virtual HRESULT STDMETHODCALLTYPE {m}( \n"
                       f"            /* [in] */ int value) = 0;\n        \n" for m in methods)
    return (f'    MIDL_INTERFACE("{iid}")\n    {name} : public {base}\n    {{\n    public:\n'
            f"{virtuals}    }};\n")


def midl_vtbl(name, slots):
    entries = "".join(f"        HRESULT ( STDMETHODCALLTYPE *{slot} )( \n"
                      f"            {name} * This);\n        \n" for slot in slots)
    return (f"    typedef struct {name}Vtbl\n    {{\n        BEGIN_INTERFACE\n        \n"
            f"{entries}        END_INTERFACE\n    }} {name}Vtbl;\n")


UNKNOWN = ["QueryInterface", "AddRef", "Release"]
BASE_IID = "11111111-2222-3333-4444-555555555555"
DERIVED_IID = "aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee"
MIDL_ENUM = """typedef /* [v1_enum] */ 
enum KIND
    {
        KIND_A	= 0,
        KIND_B	= ( KIND_A + 1 ) ,
        KIND_C	= 0x10,
        KIND_D,
        KIND_E	= ( KIND_C | KIND_B ) 
    } 	KIND;
"""


def sdk_text(derived_vtbl):
    return (midl_interface("IBase", BASE_IID, "IUnknown", ["get_A", "put_A"])
            + midl_interface("IDerived", DERIVED_IID, "IBase", ["Go"])
            + midl_vtbl("IBase", UNKNOWN + ["get_A", "put_A"])
            + midl_vtbl("IDerived", derived_vtbl) + MIDL_ENUM)


SDK_SLOTS = UNKNOWN + ["get_A", "put_A", "Go"]


class SdkHeaderTest(unittest.TestCase):
    def test_slots_follow_the_chain_of_bases(self):
        facts = sdk_header.parse(sdk_text(SDK_SLOTS))
        self.assertEqual(facts.interfaces["IDerived"],
                         sdk_header.Interface("IDerived", DERIVED_IID, "IBase", ("Go",)))
        self.assertEqual(facts.first_slot("IBase"), 3)
        self.assertEqual(facts.first_slot("IDerived"), 5)

    def test_enum_values_as_midl_writes_them(self):
        facts = sdk_header.parse(sdk_text(SDK_SLOTS))
        self.assertEqual(facts.enums["KIND"],
                         {"KIND_A": 0, "KIND_B": 1, "KIND_C": 16, "KIND_D": 17, "KIND_E": 17})

    def test_a_header_whose_two_layouts_disagree_is_refused(self):
        for vtbl in (UNKNOWN + ["put_A", "get_A", "Go"], UNKNOWN + ["get_A", "put_A"],
                     SDK_SLOTS + ["Extra"]):
            with self.subTest(vtbl=vtbl), self.assertRaises(sdk_header.SdkHeaderError):
                sdk_header.parse(sdk_text(vtbl))


OURS = """
inline constexpr IID IID_IBase = {0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55}};
struct IBase : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE get_A(int* value) = 0;  // 3
};
inline constexpr IID IID_IDerived = {0xaaaaaaaa, 0xbbbb, 0xcccc, {0xdd, 0xdd, 0xee, 0xee}};
struct IDerived
    : public IBase {
  virtual HRESULT STDMETHODCALLTYPE Go() = 0;  // 5
};
// struct INotDeclared : public IUnknown {
enum KIND : int {
  KIND_A = 0,  // the first
  KIND_C = 16,
  KIND_D,
};
"""

TABLE = {
    "interfaces": {"IBase": {}, "IDerived": {}},
    "enums": {"KIND": {"KIND_A": 0, "KIND_B": 1, "KIND_C": 16, "KIND_D": 17}},
}


class DeclaredNamesTest(unittest.TestCase):
    def test_every_interface_and_member_is_found(self):
        ours = declared_names.parse(OURS)
        self.assertEqual(ours.interfaces, ("IBase", "IDerived"))
        self.assertEqual(ours.enums, {"KIND": ("KIND_A", "KIND_C", "KIND_D")})

    def test_an_interface_it_cannot_read_is_refused(self):
        unreadable = OURS.replace("struct IBase :", "struct __declspec(novtable) IBase :")
        with self.assertRaises(declared_names.DeclarationsError):
            declared_names.parse(unreadable)


class CoverageTest(unittest.TestCase):
    def test_a_table_that_covers_our_declarations_passes(self):
        emit_checks.check_coverage(TABLE, declared_names.parse(OURS))

    def test_whatever_the_table_lacks_or_no_longer_has_is_named(self):
        renamed = OURS.replace("IBase", "IOther")
        other_enum = OURS.replace("enum KIND", "enum SORT")
        cases = [
            (renamed, "IOther is declared but not in the table"),
            (renamed, "IBase is in the table but no longer declared"),
            (OURS.replace("KIND_D,", "KIND_D,\n  KIND_Z,"),
             "KIND_Z is not a member of the SDK's KIND"),
            (other_enum, "SORT is declared but not in the table"),
            (other_enum, "KIND is in the table but no longer declared"),
        ]
        for text, message in cases:
            with self.subTest(message=message):
                with self.assertRaises(emit_checks.Mismatch) as raised:
                    emit_checks.check_coverage(TABLE, declared_names.parse(text))
                self.assertIn(message, str(raised.exception).splitlines())


if __name__ == "__main__":
    unittest.main()
