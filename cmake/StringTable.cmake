# The string table lives in res/strings.tsv (id, tab, text; UTF-8) and is compiled in.
set(STRING_TABLE_INPUT ${CMAKE_SOURCE_DIR}/res/strings.tsv)
set(STRING_TABLE_SOURCE ${CMAKE_BINARY_DIR}/generated/StringTableData.cpp)
add_custom_command(
  OUTPUT ${STRING_TABLE_SOURCE}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${STRING_TABLE_INPUT} -DOUTPUT=${STRING_TABLE_SOURCE}
          -P ${CMAKE_SOURCE_DIR}/cmake/GenerateStringTable.cmake
  DEPENDS ${STRING_TABLE_INPUT} ${CMAKE_SOURCE_DIR}/cmake/GenerateStringTable.cmake
  COMMENT "Compiling the string table")
