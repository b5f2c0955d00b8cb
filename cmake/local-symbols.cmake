# Every program keeps its symbols to itself: linked with a version script that makes all of its
# own definitions local, its dynamic symbol table holds only what the dynamic linker needs (the
# copies of other libraries' data it was linked with). Without it the program would export
# them: WebKitGTK's pkg-config flags bring in GModule's --export-dynamic (for programs whose
# GtkBuilder files name signal handlers, which ours have none of), and ld exports every
# definition a linked shared library also defines. A shared library binds its own calls to a
# symbol the program exports, so the engine would run the program's copies of C++ standard
# library templates (std::string members, shared_ptr's control block) instead of its own; in a
# sanitizer build those copies are instrumented and fault on the engine's objects.
#
# Not with clang's sanitizers: their runtime is linked statically and must stay exported, for
# the shared libraries' calls of malloc and the like to reach it. Not for Windows images, which
# export only what they name.
if(NOT CMAKE_CROSSCOMPILING AND NOT (QIRO_SANITIZE AND CMAKE_CXX_COMPILER_ID MATCHES "Clang"))
  set(QIRO_LOCAL_SYMBOLS ON)
  set(_qiro_local_symbols_map ${CMAKE_CURRENT_LIST_DIR}/local-symbols.map)
  add_link_options("$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:LINKER:--version-script=${_qiro_local_symbols_map}>")
else()
  set(QIRO_LOCAL_SYMBOLS OFF)
endif()
