# Headers nearly every file of a target includes, parsed once per target instead of once per file.
# Only headers of the standard library, wxWidgets and GoogleTest: never our own, so a change to
# our headers rebuilds no precompiled header. The window-free code gets the standard library only.
set(MEROVANE_PCH_STD
  <algorithm> <array> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem>
  <fstream> <functional> <limits> <map> <memory> <optional> <set> <sstream> <string>
  <string_view> <utility> <vector>)
set(MEROVANE_PCH_WX <wx/wx.h> <wx/docview.h> <wx/grid.h>)
set(MEROVANE_PCH_GTEST <gtest/gtest.h>)
# GCC 12 reports its false -Warray-bounds positive on some std::string concatenations (inside
# <string>, where it stays silent without a precompiled header) when the header comes
# precompiled: the files where it does build without one (SKIP_PRECOMPILE_HEADERS).
