/*
 * Caps every grid column at a share of the visible width, never below least pixels.
 */
#include "controls/ColumnShare.h"

#include <algorithm>

#include <wx/grid.h>

void HoldColumnsToShare(wxGrid& grid, double share, int least)
{
    const int width = grid.GetClientSize().x;
    if (width <= 0)
        return;
    // Example: width 600, share 0.4 gives 240; width 100 gives 40, raised to least 50.
    const int most = std::max(least, static_cast<int>(share * width));
    for (int col = 0; col < grid.GetNumberCols(); ++col)
        if (grid.GetColSize(col) > most)
            grid.SetColSize(col, most);
}
