#include "controls/LeastSize.h"

#include <algorithm>

#include <wx/grid.h>
#include <wx/settings.h>

#include <gtk/gtk.h>

int ScrollBarLeastLength()
{
    static const int least = [] {
        GtkWidget* bar = gtk_scrollbar_new(GTK_ORIENTATION_VERTICAL, nullptr);
        g_object_ref_sink(bar);
        int height = 0;
        gtk_widget_get_preferred_height(bar, &height, nullptr);
        g_object_unref(bar);
        return height;
    }();
    return least;
}

int GridLeastHeight(wxGrid& grid)
{
    // Row 0 is the header row; the first row below it, or a row of the default height.
    const int header = grid.GetNumberRows() > 0 ? grid.GetRowSize(0) : grid.GetDefaultRowSize();
    const int row = grid.GetNumberRows() > 1 ? grid.GetRowSize(1) : grid.GetDefaultRowSize();
    constexpr int kBorder = 2;  // a line on either side
    const int scrollBar = wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, &grid);
    // A grid too short for its rows shows a vertical scroll bar, which must get its least length.
    const int rows = std::max(header + row + grid.GetColLabelSize(), ScrollBarLeastLength());
    const int shown = rows + kBorder + std::max(scrollBar, 0);
    return shown;
}
