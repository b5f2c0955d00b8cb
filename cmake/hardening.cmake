# QIRO_HARDEN builds every program with the hardening Debian's dpkg-buildflags gives a package
# build (with "hardening=+all"): fortified libc calls, stack protector and stack clash checks,
# control-flow protection, position-independent executables and a read-only GOT resolved at
# start-up. The preset whose executable goes into the Linux packages sets it, so the executable
# the tests test is the one that ships. The sanitizer and fuzz presets leave it off: the
# sanitizers replace the libc calls _FORTIFY_SOURCE fortifies, and their Debug builds have no
# optimisation, which _FORTIFY_SOURCE needs.
option(QIRO_HARDEN "Build with the distribution's hardening flags" OFF)
if(QIRO_HARDEN)
  if(CMAKE_CROSSCOMPILING OR QIRO_SANITIZE OR QIRO_FUZZ)
    message(FATAL_ERROR "QIRO_HARDEN is for the native package build, not for "
                        "cross, sanitizer or fuzz builds")
  endif()
  if(CMAKE_BUILD_TYPE MATCHES "^(Debug)?$")
    message(FATAL_ERROR "QIRO_HARDEN needs an optimised build type for _FORTIFY_SOURCE")
  endif()
  add_compile_definitions(_FORTIFY_SOURCE=2)
  add_compile_options(-fstack-protector-strong -fstack-clash-protection -fcf-protection
                      -Wformat -Werror=format-security)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES C CXX)
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
