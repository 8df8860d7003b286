# Libraries found on the system (installed by scripts/setup).
find_package(PkgConfig REQUIRED)

pkg_check_modules(UUID REQUIRED IMPORTED_TARGET uuid)
add_library(merovane::uuid ALIAS PkgConfig::UUID)

# Debian ships lp_solve 5.5 as a static library only.
find_path(LPSOLVE_INCLUDE_DIR lp_lib.h PATH_SUFFIXES lpsolve REQUIRED)
find_library(LPSOLVE_LIBRARY NAMES liblpsolve55_pic.a lpsolve55_pic REQUIRED)
find_library(COLAMD_LIBRARY NAMES colamd REQUIRED)
add_library(merovane_lpsolve INTERFACE)
target_include_directories(merovane_lpsolve SYSTEM INTERFACE ${LPSOLVE_INCLUDE_DIR})
target_link_libraries(merovane_lpsolve INTERFACE ${LPSOLVE_LIBRARY} ${COLAMD_LIBRARY} dl m)
add_library(merovane::lpsolve ALIAS merovane_lpsolve)

find_package(GTest REQUIRED)
