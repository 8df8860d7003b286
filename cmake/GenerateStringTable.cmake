# Turns res/strings.tsv into a sorted C++ table. Lines: <id><TAB><text>; '#' starts a comment line.
# In the text, \n, \t and \\ stand for a line break, a tab and a backslash.
file(STRINGS ${INPUT} lines ENCODING UTF-8)
set(body "")
foreach(line IN LISTS lines)
  if(line MATCHES "^#" OR line STREQUAL "")
    continue()
  endif()
  if(NOT line MATCHES "^([0-9]+)\t(.*)$")
    message(FATAL_ERROR "string table: bad line: ${line}")
  endif()
  set(id ${CMAKE_MATCH_1})
  set(text "${CMAKE_MATCH_2}")
  # The text goes into a raw string literal; the escapes are resolved at run time.
  string(APPEND body "    {${id}, R\"mvstr(${text})mvstr\"},\n")
endforeach()
file(WRITE ${OUTPUT}.tmp "// Generated from res/strings.tsv; do not edit.\n#include \"platform/StringTableData.h\"\n\nconst StringTableEntry kStringTableEntries[] = {\n${body}};\nconst int kStringTableEntryCount = sizeof(kStringTableEntries) / sizeof(kStringTableEntries[0]);\n")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
