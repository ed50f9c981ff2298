# One static library per source folder: every .cpp below src/<folder> belongs to arvo_<name>.
# Folders are listed in src/CMakeLists.txt from the bottom layer up; each links the ones below it.
set(ARVO_LAYER_LIBS "" CACHE INTERNAL "")
set(ARVO_LAYER_FOLDERS "" CACHE INTERNAL "")

# Headers nearly every translation unit parses, precompiled once per kind of target.
set(ARVO_PCH_STANDARD_HEADERS <algorithm> <array> <atomic> <chrono> <cstdint> <cstring> <functional>
  <list> <map> <memory> <mutex> <optional> <span> <string> <string_view> <thread> <utility> <vector>)
set(ARVO_PCH_TEST_HEADERS <gtest/gtest.h> <gmock/gmock.h> <filesystem> <fstream>)
if(ARVO_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # Lets a compiler cache in preprocessor mode hash the precompiled header instead of giving up on it.
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fpch-preprocess>)
endif()

# The own code of the test and benchmark programs and of the tests' stand-in libraries leaves out
# two of UndefinedBehaviorSanitizer's checks, which take a third of the time to build a sanitized
# test (they instrument every access through a pointer or reference): the alignment check (what
# matters is that the library's code reads no misaligned data, and the library keeps the check) and
# the null check (a test that dereferences a null pointer still stops with AddressSanitizer's report
# of the access). The folder libraries and the simulator keep every check.
# The same code also checks each of its memory accesses through a call into AddressSanitizer's
# run time instead of the check's code written out in line: the same check, a little slower to run,
# and a fifth less to build, as a test body's thousands of accesses no longer each bring their own
# branches for the register allocator. The folder libraries and the simulator, which the readers'
# processor-time bounds measure, keep their checks in line.
# The benchmarks ("program") are measured in an optimised build without sanitizers (scripts/bench);
# the sanitized test build only compiles them, so that they keep building, and leaves their own
# code uninstrumented (the library they link keeps every check).
function(arvo_sanitize_as_program target kind)
  if(NOT ARVO_SANITIZE OR kind STREQUAL "library")
    return()
  endif()
  if(kind STREQUAL "program")
    target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-fno-sanitize=all>)
  else()
    target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-fno-sanitize=alignment,null
      --param=asan-instrumentation-with-call-threshold=0>)
  endif()
endfunction()

# The precompiled header of one kind of target ("library", "program" or "test") is built once, in a
# small host target of that kind (position-independent code differs between libraries and programs,
# and a header built with other flags would be ignored), and every target of the kind reuses it.
function(arvo_pch_host kind out)
  set(host arvo_pch_${kind})
  if(NOT TARGET ${host})
    set(source "${PROJECT_BINARY_DIR}/pch/${kind}.cpp")
    if(kind STREQUAL "library")
      file(WRITE "${source}" "// hosts the precompiled header of the folder libraries\n")
      add_library(${host} STATIC "${source}")
    else()
      file(WRITE "${source}" "// hosts the precompiled header of the ${kind}s\nint main() { return 0; }\n")
      add_executable(${host} "${source}")
    endif()
    set(headers ${ARVO_PCH_STANDARD_HEADERS})
    if(kind STREQUAL "test")
      list(APPEND headers ${ARVO_PCH_TEST_HEADERS})
      target_link_libraries(${host} PRIVATE GTest::gmock GTest::gtest)
    endif()
    target_precompile_headers(${host} PRIVATE ${headers})
    arvo_sanitize_as_program(${host} ${kind})
  endif()
  set(${out} ${host} PARENT_SCOPE)
endfunction()

# The batch size of a test program's unity build: as few units as ARVO_TEST_UNITY_BATCH_SIZE allows,
# their files shared out evenly (51 files at most 40 to a unit make two of 26 and 25, not 40 and 11).
# Each unit compiles again what every test file pulls in (GoogleTest's and the standard library's
# templates, the shared fixtures), so one unit fewer saves a quarter of a minute of processor time.
function(arvo_test_unity_batch target out)
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH sources count)
  math(EXPR units "(${count} + ${ARVO_TEST_UNITY_BATCH_SIZE} - 1) / ${ARVO_TEST_UNITY_BATCH_SIZE}")
  if(units LESS 1)
    set(units 1)
  endif()
  math(EXPR batch "(${count} + ${units} - 1) / ${units}")
  set(${out} ${batch} PARENT_SCOPE)
endfunction()

# Unity build and precompiled headers for one target of the given kind (see arvo_pch_host), and the
# sanitizer checks of its kind, which its precompiled header shares (arvo_sanitize_as_program). The
# code stays valid without them (ARVO_UNITY=OFF ARVO_PCH=OFF): names local to a file are unique
# across its folder, so that files can share one translation unit (scripts/check-unity-names
# checks it for the test folders).
function(arvo_fast_build target kind)
  arvo_sanitize_as_program(${target} ${kind})
  if(ARVO_UNITY)
    set(batch ${ARVO_UNITY_BATCH_SIZE})
    if(kind STREQUAL "test")
      arvo_test_unity_batch(${target} batch)
      set_target_properties(${target} PROPERTIES JOB_POOL_COMPILE arvo_test_compile)
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
    # GCC takes a source file that a unity file includes for a header, and so warns of every class
    # that derives from a type of the file's anonymous namespace (each test fixture); in a source
    # file of its own, which each of them still is, that is no fault.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
    endif()
  endif()
  if(ARVO_PCH)
    arvo_pch_host(${kind} host)
    target_precompile_headers(${target} REUSE_FROM ${host})
  endif()
endfunction()

# Further folders given after the first join the same library (for folders whose code uses each other).
function(arvo_folder_library name folder)
  # Each library globs its whole folder trees, so no folder may lie inside another's: its sources
  # would be built into both.
  set(sources "")
  foreach(part IN ITEMS ${folder} ${ARGN})
    foreach(other IN LISTS ARVO_LAYER_FOLDERS)
      string(FIND "${part}/" "${other}/" inOther)
      string(FIND "${other}/" "${part}/" holdsOther)
      if(inOther EQUAL 0 OR holdsOther EQUAL 0)
        message(FATAL_ERROR "Folder library ${name} (${part}) overlaps the folder library of ${other}")
      endif()
    endforeach()
    set(ARVO_LAYER_FOLDERS ${ARVO_LAYER_FOLDERS} ${part} CACHE INTERNAL "")
    file(GLOB_RECURSE part_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${part}/*.cpp")
    list(APPEND sources ${part_sources})
  endforeach()
  if(NOT sources)
    # A folder that has no code yet still gives a target, so the layering stays fixed.
    set(stub "${CMAKE_CURRENT_BINARY_DIR}/empty_${name}.cpp")
    file(WRITE "${stub}" "// placeholder for an empty folder\n")
    set(sources "${stub}")
  endif()
  add_library(arvo_${name} STATIC ${sources})
  target_include_directories(arvo_${name} PUBLIC "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/include"
    "${PROJECT_BINARY_DIR}/generated")
  target_link_libraries(arvo_${name} PUBLIC ${ARVO_LAYER_LIBS} Threads::Threads ${CMAKE_DL_LIBS})
  arvo_fast_build(arvo_${name} library)
  set(ARVO_LAYER_LIBS arvo_${name} ${ARVO_LAYER_LIBS} CACHE INTERNAL "")
endfunction()

# One GoogleTest binary per test folder: every .cpp below tests/<folder>.
function(arvo_test_folder folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" name "${folder}")
  add_executable(test_${name} ${sources})
  target_include_directories(test_${name} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
  # Where tests find source files (__FILE__ turns relative when ccache rewrites paths) and this
  # build's programs: support/BuildPaths.h, answered by the one generated arvo_build_paths.
  target_link_libraries(test_${name} PRIVATE arvo_all arvo_build_paths GTest::gmock_main GTest::gmock GTest::gtest)
  arvo_fast_build(test_${name} test)
  # CTest tests of a few suites each, discovered when ctest starts (see ArvoGTestSuites.cmake). The
  # suites of the folders that start GTK in the test process or fork it for a display leave state
  # behind that a later suite of the same process does not expect: there each runs on its own.
  set(per_process ${ARVO_GTEST_SUITES_PER_PROCESS})
  if(folder IN_LIST ARVO_GTEST_OWN_PROCESS_FOLDERS)
    set(per_process 1)
  endif()
  # The fuzz driver reads a fixed count of inputs per reader, a minute's work in a sanitized build
  # that a loaded machine may stretch: the time-out there only catches a hang, which its own watch
  # reports first.
  set(timeout 120)
  if(folder STREQUAL "fuzz")
    set(timeout 300)
  endif()
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/test_${name}_suites.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"set(ARVO_GTEST_BINARY \"$<TARGET_FILE:test_${name}>\")
set(ARVO_GTEST_PREFIX \"${name}\")
set(ARVO_GTEST_TIMEOUT ${timeout})
set(ARVO_GTEST_SUITES_PER_PROCESS ${per_process})
set(ARVO_GTEST_ENVIRONMENT \"ARVO_TEST_TMP=${CMAKE_CURRENT_BINARY_DIR}/tmp;ARVO_DRIVER_PATH=${PROJECT_BINARY_DIR}/tests/fakes\")
include(\"${PROJECT_SOURCE_DIR}/cmake/ArvoGTestSuites.cmake\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
