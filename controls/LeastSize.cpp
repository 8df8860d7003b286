#include "controls/LeastSize.h"

#include <algorithm>

#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/settings.h>
#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/window.h>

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

wxSize TextWithFrame(wxWindow& control, const wxString& text)
{
    // wx's own sizes follow the font it read at start and its compact edits; the toolkit's text
    // layout follows the font the control is drawn with.
    GtkWidget* widget = control.GetHandle();
    PangoLayout* layout = gtk_widget_create_pango_layout(widget, text.utf8_str());
    int width = 0;
    int height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    g_object_unref(layout);
    GtkStyleContext* style = gtk_widget_get_style_context(widget);
    GtkBorder frame{};
    gtk_style_context_get_border(style, gtk_style_context_get_state(style), &frame);
    return {width + frame.left + frame.right, height + frame.top + frame.bottom};
}

wxSize TextLeastSize(wxWindow& control, const wxString& text)
{
    constexpr int kAirAcross = 4;  // on either side of the text
    constexpr int kAirAbove = 1;   // above and below it
    return TextWithFrame(control, text) + wxSize(2 * kAirAcross, 2 * kAirAbove);
}

void KeepTextLinesWhole(wxWindow& window)
{
    for (wxWindow* child : window.GetChildren())
    {
        if (dynamic_cast<wxTextCtrl*>(child) != nullptr || dynamic_cast<wxChoice*>(child) != nullptr)
        {
            // The tallest glyphs of the texts the dialogs show: CJK, an accent, a descender.
            int least = TextLeastSize(*child, wxString::FromUTF8("名Ág")).y;
            // A combo draws its text inside a button: the theme's own least height holds it.
            if (dynamic_cast<wxChoice*>(child) != nullptr)
            {
                int themeLeast = 0;
                gtk_widget_get_preferred_height(child->GetHandle(), &themeLeast, nullptr);
                least = std::max(least, themeLeast);
            }
            const wxSize best = child->GetBestSize();
            wxSize min = child->GetMinSize();
            min.y = std::max({min.y, best.y, least});
            child->SetMinSize(min);
            // The windows around it measure again.
            child->InvalidateBestSize();
        }
        KeepTextLinesWhole(*child);
    }
}
