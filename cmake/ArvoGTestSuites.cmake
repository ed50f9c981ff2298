# Registers one CTest test per GoogleTest suite of a test binary, found when ctest starts
# (the binary is asked for its tests with --gtest_list_tests). One process per suite keeps the
# start-up cost of a sanitized binary from being paid once per test, while a failing suite is
# still named on its own. Every test gets a timeout.
#
# Used at ctest time through the TEST_INCLUDE_FILES directory property; expects the variables
# ARVO_GTEST_BINARY, ARVO_GTEST_PREFIX, ARVO_GTEST_TIMEOUT and ARVO_GTEST_ENVIRONMENT.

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

string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # Suite lines start in column one and end with "." (a comment may follow for typed suites).
  if(line MATCHES "^([^ #][^ ]*)\\.( +#.*)?$")
    set(suite "${CMAKE_MATCH_1}")
    set(name "${ARVO_GTEST_PREFIX}.${suite}")
    add_test("${name}" "${ARVO_GTEST_BINARY}" "--gtest_filter=${suite}.*")
    set_tests_properties("${name}" PROPERTIES TIMEOUT "${ARVO_GTEST_TIMEOUT}"
      ENVIRONMENT "${ARVO_GTEST_ENVIRONMENT}")
  endif()
endforeach()
