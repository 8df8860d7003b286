#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxGrid;
class wxNotebook;
class wxWindow;

// The shortest a scroll bar is drawn, as the theme has it: a window that may show one must be
// longer than this (and the bar's thickness) along it.
int ScrollBarLeastLength();

// The height that shows a grid's header row and one row below it, with its border and a
// horizontal scroll bar.
int GridLeastHeight(wxGrid& grid);

// The height of a tab control's strip of tabs with its frame, as the theme and font draw them
// now; the pages' own contents do not count.
int TabStripHeight(wxNotebook& tabs);

// The pixel size of a text in the font the control's widget draws with, and the frame the theme
// draws around it: a control smaller than the two together cuts its text.
wxSize TextWithFrame(wxWindow& control, const wxString& text);
// The room a control needs to show the text whole in the font the theme draws it with now: the
// text, the control's frame and a little air. The theme's own padding is left out: the rows the
// controls are laid out in give less at the usual font, and the text still shows whole there.
wxSize TextLeastSize(wxWindow& control, const wxString& text);
// Gives every edit and combo under the window at least the height its line of text needs (the
// usual font's size is kept where it is enough), so that no sizer gives one less.
void KeepTextLinesWhole(wxWindow& window);
