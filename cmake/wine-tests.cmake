# Tests that run programs of the cross build under Wine. One prefix serves the whole ctest
# run: the fixture test wine_prefix boots a fresh one (about 15 s) before any test that
# requires it, and every Wine test reuses it. Python tests import tests/wine/wine_harness.py
# (on PYTHONPATH) for the prefix, an Xvfb of their own and running a program.
include_guard(GLOBAL)

set(QIRO_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(QIRO_WINE_HARNESS_DIR ${CMAKE_SOURCE_DIR}/tests/wine)
# Debian's interpreter: it has pefile; another python3 earlier on PATH may not.
set(QIRO_PYTHON /usr/bin/python3)

add_test(NAME wine_prefix
  COMMAND ${QIRO_PYTHON} ${QIRO_WINE_HARNESS_DIR}/wine_harness.py prepare ${QIRO_WINE_PREFIX})
set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine_prefix TIMEOUT 600)
# The fixture leaves the prefix's server running for the whole run; this ends it.
add_test(NAME wine_prefix_stop
  COMMAND ${QIRO_PYTHON} ${QIRO_WINE_HARNESS_DIR}/wine_harness.py stop ${QIRO_WINE_PREFIX})
set_tests_properties(wine_prefix_stop PROPERTIES FIXTURES_CLEANUP wine_prefix TIMEOUT 120)

# qiro_wine_test(NAME name COMMAND cmd... [ENVIRONMENT VAR=value...] [TIMEOUT seconds])
# adds a test that needs the prefix; WINEPREFIX, WINEDEBUG and PYTHONPATH are set for it.
function(qiro_wine_test)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;TIMEOUT" "COMMAND;ENVIRONMENT")
  if(NOT arg_NAME OR NOT arg_COMMAND)
    message(FATAL_ERROR "qiro_wine_test needs NAME and COMMAND")
  endif()
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 300)
  endif()
  add_test(NAME ${arg_NAME} COMMAND ${arg_COMMAND})
  set_tests_properties(${arg_NAME} PROPERTIES
    FIXTURES_REQUIRED wine_prefix
    TIMEOUT ${arg_TIMEOUT}
    ENVIRONMENT "WINEPREFIX=${QIRO_WINE_PREFIX};WINEDEBUG=-all;WINEDLLOVERRIDES=mscoree,mshtml=;PYTHONPATH=${QIRO_WINE_HARNESS_DIR};${arg_ENVIRONMENT}")
endfunction()
