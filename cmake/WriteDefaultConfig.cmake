# Writes config.ini with the program's defaults when none is there: a user's settings stay.
# Lines end in CR LF, as the program writes them.
if(NOT EXISTS "${OUTPUT}")
  string(CONCAT defaults
    "[Main]\r\n" "DBPath=Palvoriant.MDB\r\n" "\r\n"
    "[Algorithm]\r\n" "MaxBlockSingleBox=-1\r\n" "ComputeLevel=1\r\n" "\r\n")
  file(WRITE "${OUTPUT}" "${defaults}")
endif()
