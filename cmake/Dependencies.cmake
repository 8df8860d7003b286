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

# Offscreen 3-D rendering (no display needed).
pkg_check_modules(OSMESA REQUIRED IMPORTED_TARGET osmesa)
add_library(merovane::osmesa ALIAS PkgConfig::OSMESA)
pkg_check_modules(GLU REQUIRED IMPORTED_TARGET glu)
add_library(merovane::glu ALIAS PkgConfig::GLU)

# Picture file writers.
pkg_check_modules(IMAGES REQUIRED IMPORTED_TARGET libpng16 libjpeg libtiff-4 zlib)
add_library(merovane::images ALIAS PkgConfig::IMAGES)
# giflib only decodes GIF files in the tests; the program writes GIF with its own coder.
pkg_check_modules(GIFLIB REQUIRED IMPORTED_TARGET libgif)
add_library(merovane::giflib ALIAS PkgConfig::GIFLIB)

# The catalogue: unixODBC with the SQLite ODBC driver.
pkg_check_modules(ODBC REQUIRED IMPORTED_TARGET odbc)
add_library(merovane::odbc ALIAS PkgConfig::ODBC)

# Workbooks: libxlsxwriter writes .xlsx files, minizip and expat read them.
pkg_check_modules(XLSX REQUIRED IMPORTED_TARGET xlsxwriter minizip expat)
add_library(merovane::xlsx ALIAS PkgConfig::XLSX)

find_package(GTest REQUIRED)

# Windows: wxWidgets 3.2 on GTK 3, linked by named components only.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS core base html webview)
add_library(merovane_wx INTERFACE)
target_include_directories(merovane_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(merovane_wx INTERFACE ${wxWidgets_DEFINITIONS} wxNO_IMPLICIT_WXSTRING_ENCODING)
target_compile_options(merovane_wx INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(merovane_wx INTERFACE ${wxWidgets_LIBRARIES})
add_library(merovane::wx ALIAS merovane_wx)

# The edits reach their GTK widget's signals through GObject.
pkg_check_modules(GOBJECT REQUIRED IMPORTED_TARGET gobject-2.0)
add_library(merovane::gobject ALIAS PkgConfig::GOBJECT)
# The browser host tells WebKit where to look for web extensions (nowhere wx's is).
pkg_check_modules(WEBKIT REQUIRED IMPORTED_TARGET webkit2gtk-4.0)
add_library(merovane::webkit ALIAS PkgConfig::WEBKIT)
# Printing reaches GTK's printers and print settings (the printer list, the running job).
pkg_check_modules(GTKPRINT REQUIRED IMPORTED_TARGET gtk+-unix-print-3.0)
add_library(merovane::gtkprint ALIAS PkgConfig::GTKPRINT)
# The print switch follows its job in the printer's queue, which GTK leaves as soon as it has
# handed the job over (Debian's libcups ships no pkg-config file).
find_package(Cups REQUIRED)
add_library(merovane::cups ALIAS Cups::Cups)
# A few windows reach GTK itself (the palette's window group, the main frame's first show); the
# window tests ask GDK whether the X server has mapped a window they showed.
pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)
add_library(merovane::gtk ALIAS PkgConfig::GTK3)
# The window tests read the screen through wx's cairo context.
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
add_library(merovane::cairo ALIAS PkgConfig::CAIRO)
# The window tests ask fontconfig which face draws the face the reports and pages name.
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
add_library(merovane::fontconfig ALIAS PkgConfig::FONTCONFIG)
# The scenario tests read the screen (and its cursor) and find the program's controls on the accessibility bus.
pkg_check_modules(SCENARIO REQUIRED IMPORTED_TARGET x11 xfixes xcursor atspi-2 gobject-2.0)
add_library(merovane::scenario ALIAS PkgConfig::SCENARIO)
