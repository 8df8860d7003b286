# The window tests run as one ctest test per GoogleTest suite ("ui.AppShellTest"), side by side,
# each through tests/run-window-shard: its own display, HOME, temporary folder and timeout. The
# suites are listed from the built executable after each build, so a new suite needs no change
# here. Its limits catch a hang, not a slow machine (see ListWindowShards.cmake): ten minutes a
# test, and for the shard ten times its measured time in tests/<folder>/suite-seconds.tsv, two
# minutes a test, at least ten minutes; all times MEROVANE_WAIT_SCALE.
function(add_window_shards target folder)
  set(shards_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_shards.cmake)
  set(seconds_file ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/suite-seconds.tsv)
  set(list_script ${CMAKE_CURRENT_SOURCE_DIR}/ListWindowShards.cmake)
  set(depends ${target} ${list_script})
  if(EXISTS ${seconds_file})
    list(APPEND depends ${seconds_file})
  endif()
  add_custom_command(OUTPUT ${shards_file}
    COMMAND ${CMAKE_COMMAND}
            -DEXECUTABLE=$<TARGET_FILE:${target}>
            -DPREFIX=${folder}
            -DRUNNER=${CMAKE_CURRENT_SOURCE_DIR}/run-window-shard
            -DSECONDS_FILE=${seconds_file}
            -DSCALE=${MEROVANE_WAIT_SCALE}
            -DOUTPUT=${shards_file}
            -P ${list_script}
    DEPENDS ${depends}
    COMMENT "Listing the suites of ${target}"
    VERBATIM)
  add_custom_target(${target}_shards ALL DEPENDS ${shards_file})
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
  file(WRITE ${include_file}
    "if(EXISTS \"${shards_file}\")\n"
    "  include(\"${shards_file}\")\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
