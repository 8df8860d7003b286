# Links with mold, else lld, when the compiler can use one (scripts/setup installs mold): they link
# the same objects into the same program in a fraction of the default linker's time.
include(CheckLinkerFlag)
foreach(linker IN ITEMS mold lld)
  check_linker_flag(CXX "-fuse-ld=${linker}" MEROVANE_LINKER_${linker})
  if(MEROVANE_LINKER_${linker})
    add_link_options("-fuse-ld=${linker}")
    message(STATUS "Linker: ${linker}")
    break()
  endif()
endforeach()
