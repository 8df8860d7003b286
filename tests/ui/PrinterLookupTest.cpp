// The printer glue: margins turned with the page as the printing system turns it, and questions
// to a printing system with no printer that end at once.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/cmndata.h>

#include "controls/Printing.h"
#include "controls/PrintSetup.h"
#include "controls/printing/PrinterLookup.h"

namespace
{
TEST(PrinterLookupTest, PaperMarginsTurnWithThePage)
{
    // Four different edges, so that each lands where the turn puts it.
    const CPaperEdges paper{.top = 1, .bottom = 2, .left = 3, .right = 4};
    struct Case
    {
        GtkPageOrientation turn;
        CPaperEdges page;
    };
    const Case cases[] = {
        {GTK_PAGE_ORIENTATION_PORTRAIT, {.top = 1, .bottom = 2, .left = 3, .right = 4}},
        // The page's left edge lies on the paper's bottom, its top on the paper's left.
        {GTK_PAGE_ORIENTATION_LANDSCAPE, {.top = 3, .bottom = 4, .left = 2, .right = 1}},
        {GTK_PAGE_ORIENTATION_REVERSE_PORTRAIT, {.top = 2, .bottom = 1, .left = 4, .right = 3}},
        {GTK_PAGE_ORIENTATION_REVERSE_LANDSCAPE, {.top = 4, .bottom = 3, .left = 1, .right = 2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.turn);
        const CPaperEdges page = TurnWithPage(paper, c.turn);
        EXPECT_EQ(page.top, c.page.top);
        EXPECT_EQ(page.bottom, c.page.bottom);
        EXPECT_EQ(page.left, c.page.left);
        EXPECT_EQ(page.right, c.page.right);
    }
}

// With only the file printer, there is no printer to ask: no printer, no answer, no margins.
TEST(PrinterLookupTest, WithoutAPrinterThereIsNoneAndNoMargins)
{
    gchar* backends = nullptr;
    g_object_get(gtk_settings_get_default(), "gtk-print-backends", &backends, nullptr);
    g_object_set(gtk_settings_get_default(), "gtk-print-backends", "file", nullptr);
    EXPECT_FALSE(HasRealPrinter());
    EXPECT_FALSE(IsPrinterAvailable());
    EXPECT_FALSE(FindPrintDestination("").has_value());
    EXPECT_FALSE(FindPrintDestination("Nowhere").has_value());
    GtkPaperSize* a4 = gtk_paper_size_new(GTK_PAPER_NAME_A4);
    EXPECT_FALSE(LookUpPaperEdges("", a4).has_value());
    EXPECT_FALSE(LookUpPaperEdges("Nowhere", a4).has_value());
    gtk_paper_size_free(a4);
    wxPrintData data;
    data.SetPaperId(wxPAPER_A4);
    data.SetOrientation(wxLANDSCAPE);
    const CPageMargins margins = GetPrinterHardMargins(data);
    EXPECT_EQ(margins.left, 0);
    EXPECT_EQ(margins.top, 0);
    EXPECT_EQ(margins.right, 0);
    EXPECT_EQ(margins.bottom, 0);
    g_object_set(gtk_settings_get_default(), "gtk-print-backends", backends, nullptr);
    g_free(backends);
}
}  // namespace
