#pragma once

#include <map>

#include <wx/window.h>

class CGridCtrl;

// What became of a context menu opened by a right click on a grid cell.
struct CCellMenuOutcome
{
    bool opened = false;
    // Each item's command id (wx id) and whether it was offered (enabled) when the menu came up.
    std::map<int, bool> enabled;
    // The item asked for was picked.
    bool picked = false;
};

// A right click with the real pointer on the middle of the cell (the X server's input, as a user
// clicks). The menu that opens for owner (the window its commands go to) is read once it is up;
// then the item with the command id pick is chosen with the keyboard (Down until it is
// highlighted, then Return), or the menu is closed with Escape when pick is wxID_NONE or the item
// is not offered. Returns once the menu has closed; a menu that never takes the keys is closed
// after a generous limit, so the run cannot hang.
CCellMenuOutcome PickFromCellMenu(CGridCtrl& grid, int row, int col, wxWindow& owner, int pick);

// A left click with the real pointer on the middle of the cell; returns once the grid's focus cell
// has moved into the cell's row (false when it did not within the limit).
bool ClickCellOf(CGridCtrl& grid, int row, int col);

// A left click with Ctrl held, both from the X server as a user gives them; returns once the grid
// has heard of the click and handled what it queued (false when it did not hear of it within the
// limit).
bool CtrlClickCellOf(CGridCtrl& grid, int row, int col);
