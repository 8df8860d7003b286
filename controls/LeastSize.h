#pragma once

class wxGrid;
class wxNotebook;

// The shortest a scroll bar is drawn, as the theme has it: a window that may show one must be
// longer than this (and the bar's thickness) along it.
int ScrollBarLeastLength();

// The height that shows a grid's header row and one row below it, with its border and a
// horizontal scroll bar.
int GridLeastHeight(wxGrid& grid);

// The height of a tab control's strip of tabs with its frame, as the theme and font draw them
// now; the pages' own contents do not count.
int TabStripHeight(wxNotebook& tabs);
