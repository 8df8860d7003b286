#pragma once

class wxGrid;

// Narrows every column wider than `share` (0 to 1) of the grid's visible width to that width, so
// one long text sized into its column cannot push the others out of sight. The narrowest a column
// is held to is `least` pixels; a grid not yet given a width is left as it is.
void HoldColumnsToShare(wxGrid& grid, double share, int least);
