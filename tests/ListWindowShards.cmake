# Writes the ctest file of the window shards (see WindowShards.cmake): one test per suite that
# EXECUTABLE lists, named PREFIX.Suite, run by RUNNER with the suite's limit (SCALE: the build's
# wait factor).
execute_process(COMMAND ${EXECUTABLE} --gtest_list_tests
  OUTPUT_VARIABLE listing RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${EXECUTABLE} --gtest_list_tests failed (${result}):\n${listing}")
endif()

# Measured seconds per suite: "Suite<TAB>seconds" lines, '#' starts a comment.
if(EXISTS ${SECONDS_FILE})
  file(STRINGS ${SECONDS_FILE} lines REGEX "^[^#]")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^\t]+)\t([0-9]+)$")
      set(seconds_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
    endif()
  endforeach()
endif()

# Suite lines start in the first column and end the suite's name with a dot; test lines are indented.
string(REGEX MATCHALL "(^|\n)[^ \n][^ \n]*\\." suites "${listing}")
set(script "")
foreach(suite IN LISTS suites)
  string(STRIP "${suite}" suite)
  string(REGEX REPLACE "\\.$" "" suite "${suite}")
  # A limit only matters when a suite hangs: far above what a loaded machine takes.
  set(timeout 300)
  if(DEFINED seconds_${suite})
    math(EXPR measured "10 * ${seconds_${suite}}")
    if(measured GREATER timeout)
      set(timeout ${measured})
    endif()
  endif()
  math(EXPR timeout "${timeout} * ${SCALE}")
  # ctest's own limit is a backstop behind the runner's, which names the test it ends.
  math(EXPR backstop "${timeout} + 30")
  set(name "${PREFIX}.${suite}")
  string(APPEND script
    "add_test([==[${name}]==] \"${RUNNER}\" ${timeout} [==[${name}]==] \"${EXECUTABLE}\" [==[${suite}.*]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES TIMEOUT ${backstop} LABELS window)\n")
endforeach()
if(script STREQUAL "")
  message(FATAL_ERROR "${EXECUTABLE} lists no test suite")
endif()
file(WRITE ${OUTPUT} "${script}")
