# One static library per source folder: every .cpp below src/<folder> belongs to arvo_<name>.
# Folders are listed in src/CMakeLists.txt from the bottom layer up; each links the ones below it.
set(ARVO_LAYER_LIBS "" CACHE INTERNAL "")
set(ARVO_LAYER_FOLDERS "" CACHE INTERNAL "")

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
  # Where tests find source files (__FILE__ turns relative when ccache rewrites paths): the generated
  # ArvoSourceDir.h, which only the tests that need it include.
  target_link_libraries(test_${name} PRIVATE arvo_all GTest::gmock_main GTest::gmock GTest::gtest)
  # One CTest test per suite, discovered when ctest starts (see ArvoGTestSuites.cmake).
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/test_${name}_suites.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"set(ARVO_GTEST_BINARY \"$<TARGET_FILE:test_${name}>\")
set(ARVO_GTEST_PREFIX \"${name}\")
set(ARVO_GTEST_TIMEOUT 120)
set(ARVO_GTEST_ENVIRONMENT \"ARVO_TEST_TMP=${CMAKE_CURRENT_BINARY_DIR}/tmp;ARVO_DRIVER_PATH=${PROJECT_BINARY_DIR}/tests/fakes\")
include(\"${PROJECT_SOURCE_DIR}/cmake/ArvoGTestSuites.cmake\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
