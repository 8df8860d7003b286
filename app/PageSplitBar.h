#pragma once

#include <wx/gdicmn.h>

class CSplitBar;

// The split bar of a page with a grid above it and one below, laid out at the page's size: its
// limits keep the least heights of both parts (a fifth of the page at least either side, where
// there is room), and on a change of height it keeps its share of the height, so both grids keep
// rows to show. Gives the bar's rectangle within its limits (the bar itself is not moved);
// `laidOutHeight` is the page's height at the last layout, and is updated.
wxRect FitSplitBar(CSplitBar& bar, wxSize page, int leastAbove, int leastBelow, int thickness, int& laidOutHeight);
