# The libraries a configuration needs, looked up in one place: a build folder that lacks some stops
# once, naming each missing one with its Debian package, the scripts/install-deps part that installs
# it and the option that leaves it out (after `scripts/demo` only the library's packages are there).
# The imported targets (PkgConfig::Gtk, GTest::gtest, ...) are then seen by every folder below.

find_package(PkgConfig QUIET)
if(NOT PKG_CONFIG_FOUND)
  message(FATAL_ERROR "pkg-config is not installed (Debian package pkg-config): `scripts/install-deps library` installs it")
endif()

# The parts of scripts/install-deps, and the benchmarks (whose packages come with its tests part).
set(arvo_requirement_parts library view tests bench)
foreach(part IN LISTS arvo_requirement_parts)
  set(arvo_missing_${part} "")
endforeach()

# arvo_require_modules(<prefix> <part> "<Debian packages>" <pkg-config modules>...): PkgConfig::<prefix>.
macro(arvo_require_modules prefix part packages)
  pkg_check_modules(${prefix} QUIET IMPORTED_TARGET ${ARGN})
  if(NOT ${prefix}_FOUND)
    string(JOIN " " arvo_modules ${ARGN})
    list(APPEND arvo_missing_${part} "${arvo_modules} (${packages})")
  endif()
endmacro()

# arvo_require_package(<name> <part> "<Debian packages>" [find_package arguments]...).
macro(arvo_require_package name part packages)
  find_package(${name} QUIET ${ARGN})
  if(NOT ${name}_FOUND)
    list(APPEND arvo_missing_${part} "${name} (${packages})")
  endif()
endmacro()

arvo_require_package(OpenSSL library libssl-dev COMPONENTS Crypto)
arvo_require_modules(Gsf library libgsf-1-dev libgsf-1)  # compound files: firmware packages
arvo_require_modules(Cairo library libcairo2-dev cairo)  # the recorder's plot, drawn off screen
arvo_require_modules(Xslt library libxslt1-dev libxslt)  # the parameter report's HTML form
if(ARVO_BUILD_UI)
  arvo_require_modules(Gtk view libgtk-3-dev gtk+-3.0)
  arvo_require_modules(WebKit view libwebkit2gtk-4.1-dev webkit2gtk-4.1)  # the HTML viewer
  arvo_require_modules(X11 view libx11-dev x11)  # a host's own windows as the window manager knows them
endif()
if(ARVO_BUILD_TESTS)
  arvo_require_package(GTest tests "libgtest-dev libgmock-dev")
  # The display tests look at what the X server shows and type through its XTest extension.
  arvo_require_modules(X11Test tests "libx11-dev libxtst-dev" x11 xtst)
  arvo_require_package(Python3 tests python3 COMPONENTS Interpreter)  # the dictionary tool's checks
  # The dialog tests build a Qt host against the installed library, as they build a GTK one.
  arvo_require_modules(Qt5Widgets tests qtbase5-dev Qt5Widgets)
endif()
# The benchmarks are built where their library is installed and left out quietly elsewhere.
if(ARVO_BUILD_BENCH)
  find_package(benchmark QUIET)
  if(benchmark_FOUND)
    arvo_require_package(ZLIB bench zlib1g-dev)  # zlib's crc32 is a benchmark's baseline
  else()
    message(STATUS "Benchmarks left out: libbenchmark-dev is not installed (`scripts/install-deps tests`)")
  endif()
endif()

set(arvo_remedy_library "`scripts/install-deps library` installs them")
set(arvo_remedy_view "`scripts/install-deps view` installs them; or configure with -DARVO_BUILD_UI=OFF -DARVO_BUILD_TESTS=OFF\n    to build without the views (every dialog then answers headless) and without the tests, which show them")
set(arvo_remedy_tests "`scripts/install-deps tests` installs them; or configure with -DARVO_BUILD_TESTS=OFF")
set(arvo_remedy_bench "`scripts/install-deps tests` installs them; or configure with -DARVO_BUILD_BENCH=OFF")
set(arvo_what_library "the library")
set(arvo_what_view "the view library libArvoCmdUi.so (ARVO_BUILD_UI)")
set(arvo_what_tests "the tests (ARVO_BUILD_TESTS)")
set(arvo_what_bench "the benchmarks (ARVO_BUILD_BENCH)")
set(arvo_missing_report "")
foreach(part IN LISTS arvo_requirement_parts)
  if(arvo_missing_${part})
    list(JOIN arvo_missing_${part} ", " arvo_names)
    # Lines that start with blanks are printed as they stand, not rewrapped.
    string(APPEND arvo_missing_report "\n  ${arvo_what_${part}}: ${arvo_names}\n    ${arvo_remedy_${part}}")
  endif()
endforeach()
if(arvo_missing_report)
  message(FATAL_ERROR "Not installed (the module or package CMake looks for, and its Debian package), by what needs it:${arvo_missing_report}\n")
endif()
