/*
 * Tests the orientation-restriction grid that the goods restrict page builds for a goods record.
 * The grid has one header row and one row for each of six orientations. Its check columns toggle
 * on simulated clicks, greyed cells stay read-only, and Save writes the shown values back into the
 * record. Each test opens a fresh frame through Open. TearDown destroys that frame if the test has
 * not already done so.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "DialogDriver.h"
#include "Element/BoxData.h"
#include "UiHarness.h"
#include "catalogue/ui/GoodsRestrictPage.h"
#include "catalogue/ui/RestrictGrid.h"
#include "controls/GridHelpers.h"
#include "platform/StringTable.h"

namespace
{
using Grid = CRestrictGrid;

class RestrictGridTest : public testing::Test
{
protected:
    void Open(CBoxData& goods)
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxString::FromUTF8("摆放限制"), wxPoint(80, 80), wxSize(640, 280));
        page = new CGoodsRestrictPage;
        // The page keeps a pointer to the goods, so the record must outlive the page; Save writes
        // into it.
        page->SetRecord(&goods);
        ASSERT_TRUE(page->Create(frame));
        grid = page->GetGrid();
        frame->Show();
        SettleAfterFirstShow();
    }

    void TearDown() override
    {
        // The frame is null when a test has already destroyed it itself.
        if (frame)
            frame->Destroy();
        Settle(30);
    }

    // A click as the grid hears it: a check cell toggles unless it is read-only.
    void Click(int row, int col)
    {
        // Builds the grid event for the given cell and processes it on the grid. DrainEvents then
        // lets the refresh that follows the click finish.
        wxGridEvent event(grid->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, grid, row, col);
        grid->ProcessWindowEvent(event);
        DrainEvents();
    }

    bool IsGrey(int row, int col) const
    {
        // A cell counts as grey only when it is read-only and has both the grey background and the
        // dark text colour.
        return IsCellReadOnly(*grid, row, col) != 0 && grid->GetCellBackgroundColour(row, col) == wxColour(248, 248, 248) &&
               grid->GetCellTextColour(row, col) == wxColour(16, 16, 16);
    }

    wxFrame* frame = nullptr;
    CGoodsRestrictPage* page = nullptr;
    Grid* grid = nullptr;
};

CBoxData Goods()
{
    CBoxData goods;
    // A new record from InitNew allows every orientation, as the header test checks.
    CBoxData::InitNew(goods);
    return goods;
}

TEST_F(RestrictGridTest, ShowsAHeaderAndOneRowPerOrientation)
{
    CBoxData goods = Goods();
    Open(goods);
    // 7 rows = 1 header row + 6 orientations. The header is fixed and no column is.
    ASSERT_EQ(grid->GetRowCount(), 7);
    ASSERT_EQ(grid->GetColumnCount(), 5);
    EXPECT_EQ(grid->GetFixedRowCount(), 1);
    EXPECT_EQ(grid->GetFixedColumnCount(), 0);
    const int headers[] = {63019, 63021, 63221, 63022, 63023};
    for (int col = 0; col < 5; ++col)
        EXPECT_EQ(grid->GetItemText(0, col), LoadResString(headers[col]));
    for (int o = 0; o < 6; ++o)
    {
        // Orientation o sits on row 1 + o, and its name comes from string id 63013 + o, so 63013
        // through 63018.
        EXPECT_EQ(grid->GetItemText(1 + o, Grid::kAllowColumn), LoadResString(63013 + o));
        EXPECT_EQ(GetCheckCell(*grid, 1 + o, Grid::kAllowColumn), 1);
        EXPECT_GT(grid->GetRowSize(1 + o), 0);
    }
    EXPECT_TRUE(SaveWindowPng(*frame, ShotPath() + "restrict-grid.png"));
}

TEST_F(RestrictGridTest, TheGridKeepsFillingItsPageAfterClicks)
{
    CBoxData goods = Goods();
    Open(goods);
    // The grid must match the page's client size exactly.
    const auto fillsThePage = [&] { return grid->GetSize() == page->GetClientSize(); };
    ASSERT_TRUE(WaitFor(fillsThePage));
    for (int col : {Grid::kLayerLimitColumn, Grid::kLoadBearingColumn, Grid::kAllowColumn})
    {
        // The refresh after a click (run as the click's events drain) sizes the cells, never the
        // grid itself.
        Click(2, col);
        EXPECT_TRUE(WaitFor(fillsThePage)) << "after a click in column " << col << " the grid is "
                                           << grid->GetSize().x << " x " << grid->GetSize().y << " in a page of "
                                           << page->GetClientSize().x << " x " << page->GetClientSize().y;
    }
    // The last column still reaches the grid's right edge.
    int columnsWidth = 0;
    for (int col = 0; col < grid->GetColumnCount(); ++col)
        columnsWidth += grid->GetColSize(col);
    // The one-pixel allowance covers rounding when column widths are spread over the client width.
    EXPECT_GE(columnsWidth, grid->GetClientSize().x - 1);
    SaveWindowPng(*frame, ShotPath() + "restrict-grid-after-clicks.png");
}

// What a stored rule shows, and what saving after the clicks stores.
struct RuleCase
{
    // Labels the case in failure messages.
    const char* what;
    // A support class of 100 shows as not load-bearing, with a blank class cell.
    std::uint8_t supportClass;  // stored
    // 999999 layers shows as no layer limit, with a blank layers cell.
    std::int32_t maxLayers;     // stored
    std::vector<int> clicks;    // columns clicked on the row
    bool loadBearingShown;
    std::string supportText;
    bool layerLimitShown;
    std::string layersText;
    std::uint8_t supportSaved;
    std::int32_t layersSaved;
};

TEST_F(RestrictGridTest, StoredRulesShowAndSaveBack)
{
    // Worked cases: switching load-bearing off saves 100, and switching the layer limit off saves
    // 999999. Switching the limit on shows and saves 1. Switching load-bearing off and on again
    // shows and saves 1, not the old 7.
    const RuleCase cases[] = {
        {"carries nothing", 100, 999999, {}, false, "", false, "", 100, 999999},
        {"layer limit 5", 7, 5, {}, true, "7", true, "5", 7, 5},
        {"layer limit switched off", 7, 5, {Grid::kLayerLimitColumn}, true, "7", false, "", 7, 999999},
        {"load-bearing switched off", 7, 5, {Grid::kLoadBearingColumn}, false, "", true, "5", 100, 5},
        {"layer limit switched on", 7, 999999, {Grid::kLayerLimitColumn}, true, "7", true, "1", 7, 1},
        {"load-bearing off and on again", 7, 5, {Grid::kLoadBearingColumn, Grid::kLoadBearingColumn}, true, "1", true, "5", 1, 5},
    };
    // Row 3 is orientation 2 because row 0 is the header.
    constexpr std::uint8_t o = 2;  // the third orientation, row 3
    for (const RuleCase& c : cases)
    {
        CBoxData goods = Goods();
        // The stored values are set before Open, so the grid starts from them.
        goods.GetOrient(o).SUPPORT_STACK_CLASS = c.supportClass;
        goods.GetOrient(o).MAX_PLACE_VERT = c.maxLayers;
        Open(goods);
        for (int col : c.clicks)
            Click(3, col);
        EXPECT_EQ(GetCheckCell(*grid, 3, Grid::kLoadBearingColumn) != 0, c.loadBearingShown) << c.what;
        EXPECT_EQ(grid->GetItemText(3, Grid::kSupportClassColumn), c.supportText) << c.what;
        EXPECT_EQ(IsGrey(3, Grid::kSupportClassColumn), !c.loadBearingShown) << c.what;
        EXPECT_EQ(GetCheckCell(*grid, 3, Grid::kLayerLimitColumn) != 0, c.layerLimitShown) << c.what;
        EXPECT_EQ(grid->GetItemText(3, Grid::kMaxLayersColumn), c.layersText) << c.what;
        EXPECT_EQ(IsGrey(3, Grid::kMaxLayersColumn), !c.layerLimitShown) << c.what;
        EXPECT_TRUE(grid->Save());
        EXPECT_EQ(goods.GetOrient(o).SUPPORT_STACK_CLASS, c.supportSaved) << c.what;
        EXPECT_EQ(goods.GetOrient(o).MAX_PLACE_VERT, c.layersSaved) << c.what;
        // The other rows are saved as they were.
        EXPECT_EQ(goods.GetOrient(0), Goods().GetOrient(0)) << c.what;
        // Each case destroys its own frame and clears the pointer, so the next Open builds a new
        // one and TearDown does not destroy it twice.
        frame->Destroy();
        frame = nullptr;
    }
}

TEST_F(RestrictGridTest, AnOrientationNotAllowedGreysItsRowAndKeepsItsValues)
{
    CBoxData goods = Goods();
    // Orientation 4 is shown on row 5.
    goods.GetOrient(4).SUPPORT_STACK_CLASS = 9;
    goods.GetOrient(4).MAX_PLACE_VERT = 3;
    Open(goods);
    Click(5, Grid::kAllowColumn);
    EXPECT_EQ(GetCheckCell(*grid, 5, Grid::kAllowColumn), 0);
    // Every cell after the allow column greys once the orientation is disallowed.
    for (int col = Grid::kLoadBearingColumn; col < Grid::kColumnCount; ++col)
        EXPECT_TRUE(IsGrey(5, col)) << col;
    // The orientation itself stays editable, in grey.
    EXPECT_EQ(IsCellReadOnly(*grid, 5, Grid::kAllowColumn), 0u);
    EXPECT_EQ(grid->GetCellBackgroundColour(5, Grid::kAllowColumn), wxColour(248, 248, 248));
    // Grey check cells do not toggle.
    Click(5, Grid::kLayerLimitColumn);
    EXPECT_EQ(GetCheckCell(*grid, 5, Grid::kLayerLimitColumn), 1);
    EXPECT_EQ(grid->GetItemText(5, Grid::kSupportClassColumn), "9");
    // Saving a disallowed row keeps its support class and layer count and stores only ALLOW as 0.
    EXPECT_TRUE(grid->Save());
    EXPECT_EQ(goods.GetOrient(4).ALLOW, 0);
    EXPECT_EQ(goods.GetOrient(4).SUPPORT_STACK_CLASS, 9);
    EXPECT_EQ(goods.GetOrient(4).MAX_PLACE_VERT, 3);

    // Allowed again, the row takes the grid's colours back.
    Click(5, Grid::kAllowColumn);
    // Once allowed again, no cell of the row is grey, the allow cell included.
    for (int col = Grid::kAllowColumn; col < Grid::kColumnCount; ++col)
        EXPECT_FALSE(IsGrey(5, col)) << col;
    EXPECT_NE(grid->GetCellBackgroundColour(5, Grid::kAllowColumn), wxColour(248, 248, 248));
}
}  // namespace
