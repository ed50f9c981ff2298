# Registers the GoogleTest suites of a test binary as CTest tests, found when ctest starts (the
# binary is asked for its tests with --gtest_list_tests). A sanitized binary costs about half a
# second of processor time to start and end (globals registered, leak check), more than most
# suites take to run, so up to ARVO_GTEST_SUITES_PER_PROCESS suites that follow each other in the
# listing share one process: the test is named after them all ("core.ParameterSet+ErrorInfo"), so
# `ctest -R` still finds a suite by its name, and the output of a failing one names the failing
# cases. Every test gets a timeout: ARVO_GTEST_TIMEOUT for one suite, half of it more for each
# further suite.
#
# Used at ctest time through the TEST_INCLUDE_FILES directory property; expects the variables
# ARVO_GTEST_BINARY, ARVO_GTEST_PREFIX, ARVO_GTEST_TIMEOUT, ARVO_GTEST_SUITES_PER_PROCESS and
# ARVO_GTEST_ENVIRONMENT.

if(NOT EXISTS "${ARVO_GTEST_BINARY}")
  add_test("${ARVO_GTEST_PREFIX}_NOT_BUILT" "${ARVO_GTEST_BINARY}")
  return()
endif()

execute_process(COMMAND "${ARVO_GTEST_BINARY}" --gtest_list_tests
  OUTPUT_VARIABLE listing RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
  add_test("${ARVO_GTEST_PREFIX}_LISTING_FAILED" "${ARVO_GTEST_BINARY}" --gtest_list_tests)
  return()
endif()

function(arvo_add_suite_group suites)
  list(LENGTH suites count)
  if(count EQUAL 0)
    return()
  endif()
  list(JOIN suites "+" names)
  list(TRANSFORM suites APPEND ".*" OUTPUT_VARIABLE patterns)
  list(JOIN patterns ":" filter)
  math(EXPR timeout "${ARVO_GTEST_TIMEOUT} + (${count} - 1) * ${ARVO_GTEST_TIMEOUT} / 2")
  set(name "${ARVO_GTEST_PREFIX}.${names}")
  add_test("${name}" "${ARVO_GTEST_BINARY}" "--gtest_filter=${filter}")
  set_tests_properties("${name}" PROPERTIES TIMEOUT "${timeout}" ENVIRONMENT "${ARVO_GTEST_ENVIRONMENT}")
endfunction()

set(per_process "${ARVO_GTEST_SUITES_PER_PROCESS}")
if(NOT per_process GREATER 0)
  set(per_process 1)
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(group "")
foreach(line IN LISTS lines)
  # Suite lines start in column one and end with "." (a comment may follow for typed suites).
  if(line MATCHES "^([^ #][^ ]*)\\.( +#.*)?$")
    list(APPEND group "${CMAKE_MATCH_1}")
    list(LENGTH group count)
    if(count EQUAL per_process)
      arvo_add_suite_group("${group}")
      set(group "")
    endif()
  endif()
endforeach()
arvo_add_suite_group("${group}")
