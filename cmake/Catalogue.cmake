# The catalogue layer reaches its SQLite file through ODBC.
target_link_libraries(merovane_core PUBLIC merovane::odbc)

# The starter catalogue beside the program, made from the schema and starter scripts only when no
# file is there: a user's catalogue is never overwritten.
add_executable(merovane-catalogue ${CMAKE_SOURCE_DIR}/cmake/MakeCatalogue.cpp)
target_link_libraries(merovane-catalogue PRIVATE merovane_core)
add_custom_target(catalogue ALL
  COMMAND merovane-catalogue create ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Palvoriant.MDB
          ${CMAKE_SOURCE_DIR}/res/catalogue.sql ${CMAKE_SOURCE_DIR}/res/catalogue-starter.sql
  VERBATIM)
