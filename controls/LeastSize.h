#pragma once

class wxGrid;

// The height that shows a grid's header row and one row below it, with its border and a
// horizontal scroll bar.
int GridLeastHeight(wxGrid& grid);
