#include "controls/LeastSize.h"

#include <algorithm>

#include <wx/grid.h>
#include <wx/notebook.h>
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

int TabStripHeight(wxNotebook& tabs)
{
    // The notebook's own height follows the layout it was given; its tab labels' do not. A
    // notebook of the same kind holding one empty page under a label that tall is measured.
    GtkNotebook* notebook = GTK_NOTEBOOK(tabs.GetHandle());
    int labelHeight = 0;
    for (int i = 0; i < gtk_notebook_get_n_pages(notebook); ++i)
    {
        GtkWidget* label = gtk_notebook_get_tab_label(notebook, gtk_notebook_get_nth_page(notebook, i));
        int height = 0;
        if (label != nullptr)
            gtk_widget_get_preferred_height(label, nullptr, &height);
        labelHeight = std::max(labelHeight, height);
    }
    GtkWidget* probe = gtk_notebook_new();
    g_object_ref_sink(probe);
    gtk_notebook_set_scrollable(GTK_NOTEBOOK(probe), gtk_notebook_get_scrollable(notebook));
    gtk_notebook_set_show_border(GTK_NOTEBOOK(probe), gtk_notebook_get_show_border(notebook));
    gtk_notebook_set_tab_pos(GTK_NOTEBOOK(probe), gtk_notebook_get_tab_pos(notebook));
    GtkWidget* page = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    GtkWidget* label = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
    gtk_widget_set_size_request(label, -1, labelHeight);
    // A hidden widget asks for no room.
    gtk_widget_show(page);
    gtk_widget_show(label);
    gtk_widget_show(probe);
    gtk_notebook_append_page(GTK_NOTEBOOK(probe), page, label);
    int height = 0;
    gtk_widget_get_preferred_height(probe, nullptr, &height);
    gtk_widget_destroy(probe);
    g_object_unref(probe);
    return height;
}
