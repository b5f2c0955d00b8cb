"""The client program exports no C++ symbol of its own.

A shared library the client loads binds its own calls to any symbol of the same name that the
program exports. The engine's libraries carry weak copies of C++ standard library templates
(std::string members, shared_ptr's control block); a copy the client exports serves the engine
instead of the engine's own, so in a sanitizer build instrumented code runs on the engine's
objects. The only symbols the program may define in its dynamic symbol table are copies of
another library's data, which keep that library's symbol version.

Usage: exported_symbols_test.py NM PROGRAM...
"""

import subprocess
import sys


def own_cxx_symbols(nm, program):
    """The program's defined dynamic C++ symbols that others can bind to and that carry no
    version: its own exported definitions. A local symbol (a lower-case type letter other than
    the global kinds u, v and w) binds nothing outside the program."""
    def listing(*options):
        return subprocess.run([nm, "-D", "--defined-only", *options, program], check=True,
                              capture_output=True, text=True).stdout.splitlines()
    mangled, readable = listing(), listing("--demangle")
    found = []
    for line, shown in zip(mangled, readable):
        kind, name = line.split()[-2:]
        exported = kind.isupper() or kind in "uvw"
        if exported and name.startswith("_Z") and "@" not in name:
            found.append(shown.split(maxsplit=2)[-1])
    return found


def main():
    nm, programs = sys.argv[1], sys.argv[2:]
    failed = False
    for program in programs:
        found = own_cxx_symbols(nm, program)
        if found:
            failed = True
            print(f"{program} exports {len(found)} C++ symbols of its own, among them:")
            names = sorted(set(found), key=lambda n: (not n.startswith("std::"), n))
            for name in names[:15]:
                print("  " + name)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
