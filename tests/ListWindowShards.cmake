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
# (A parameter's text after "#" may hold what CMake's lists read as separators or brackets.)
string(REGEX REPLACE "[][;]" "_" listing_lines "${listing}")
string(REPLACE "\n" ";" listing_lines "${listing_lines}")
set(suites "")
foreach(line IN LISTS listing_lines)
  if(line MATCHES "^([^ ]+)\\.")
    set(suite ${CMAKE_MATCH_1})
    list(APPEND suites ${suite})
    set(tests_${suite} 0)
  elseif(line MATCHES "^  [^ ]" AND DEFINED suite)
    math(EXPR tests_${suite} "${tests_${suite}} + 1")
  endif()
endforeach()

# The limits only matter when a test hangs: far above what a loaded machine takes. Each test
# may run ten minutes, above two page loads' bounds of four minutes each and the waits around
# them; the shard as a whole ten times its quiet time, two minutes a test, at least ten minutes.
# Both times the build's wait factor.
math(EXPR test_timeout "600 * ${SCALE}")
set(script "")
foreach(suite IN LISTS suites)
  set(timeout 600)
  math(EXPR per_test "120 * ${tests_${suite}}")
  if(per_test GREATER timeout)
    set(timeout ${per_test})
  endif()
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
    "add_test([==[${name}]==] \"${RUNNER}\" ${timeout} [==[${name}]==] \"${EXECUTABLE}\" [==[${suite}.*]==] ${test_timeout})\n"
    "set_tests_properties([==[${name}]==] PROPERTIES TIMEOUT ${backstop} LABELS window)\n")
endforeach()
if(script STREQUAL "")
  message(FATAL_ERROR "${EXECUTABLE} lists no test suite")
endif()
file(WRITE ${OUTPUT} "${script}")
