/*
 * Checks that two grids built from catalogue data keep the size their window gave them and keep
 * their columns reaching the right edge after rows are added or removed. The first test opens the
 * goods set dialog modally, adds two goods through its New button, each answered by a scripted
 * goods dialog, then deletes one after a scripted yes, checking the grid after every change. The
 * second places the container limit grid in a sizer on the fixture's frame and refills it from a
 * changed array. Both compare against the size recorded once the grid has first stretched its
 * columns.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "CatalogueUiAnswers.h"
#include "DialogDriver.h"
#include "Element/ContainerLimit.h"
#include "Element/GoodsSet.h"
#include "TopFrameTest.h"
#include "UiHarness.h"
#include "catalogue/ui/ContainerLimitGrid.h"
#include "catalogue/ui/GoodsSetDlg.h"
#include "controls/GridCtrl.h"
#include "platform/MessageHook.h"
#include "support/CatalogueFixtures.h"

namespace
{
// Sum of the widths of all columns; once the last column is stretched it meets or passes the
// client width, e.g. 120 + 300 against a client width of 420.
int ColumnsWidth(const wxGrid& grid)
{
    int width = 0;
    for (int col = 0; col < grid.GetNumberCols(); ++col)
        width += grid.GetColSize(col);
    return width;
}

// The grid keeps the room its window was given and its columns reach its right edge.
// Once the grid has laid itself out again (or the wait gave up): its room kept, its columns to its edge.
void ExpectGridFillsItsRoom(const wxGrid& grid, const wxSize& room, const char* after)
{
    // The two checks below repeat the wait's two conditions apart, so a timeout reports which one
    // failed and, through after, at which step.
    WaitFor([&] { return grid.GetSize() == room && ColumnsWidth(grid) >= grid.GetClientSize().x; });
    EXPECT_EQ(grid.GetSize(), room) << after;
    EXPECT_GE(ColumnsWidth(grid), grid.GetClientSize().x) << after;
}

class MemberGridWidthTest : public TopFrameTest
{
};
}  // namespace

TEST_F(MemberGridWidthTest, TheSetDialogsLastColumnReachesTheGridsEdgeAfterNewAndDelete)
{
    CGoodsSet set;
    set.SET_NAME = "套";
    set.AddBox(FullGoods(0, "甲"), 2);
    CScriptedMessageHook hook;
    CGoodsSetDlg dialog(set);
    RunModal(dialog, [&] {
        CGridCtrl& grid = *dialog.GetGrid();
        // The room is taken only after the first layout has stretched the columns, so every later
        // check compares against the dialog's settled size.
        ASSERT_TRUE(WaitFor([&] { return ColumnsWidth(grid) >= grid.GetClientSize().x; }));
        const wxSize room = grid.GetSize();
        ExpectGridFillsItsRoom(grid, room, "opening");

        for (const char* name : {"乙", "丙"})
        {
            // wxTEST_DIALOG clicks New and answers the goods dialog it opens with the name and OK;
            // the grid must then show one row more than the set has boxes.
            wxTEST_DIALOG(ClickButton(dialog, CGoodsSetDlg::kNewId), CAnswerGoodsDlg(name, wxID_OK));
            ASSERT_EQ(grid.GetNumberRows(), set.GetBoxCount() + 1);
            ExpectGridFillsItsRoom(grid, room, name);
        }

        // The yes is queued before the click so the confirmation the delete asks finds its answer
        // waiting.
        hook.QueueAnswer(IDYES);
        // The grid cursor picks the row Delete acts on; the set then falls from three boxes to
        // two.
        grid.SetGridCursor(2, CGoodsSetDlg::kNameColumn);
        ClickButton(dialog, CGoodsSetDlg::kDeleteId);
        ASSERT_TRUE(WaitFor([&] { return set.GetBoxCount() == 2; })) << set.GetBoxCount();
        ExpectGridFillsItsRoom(grid, room, "删除");
        EXPECT_TRUE(SaveWindowPng(dialog, ShotPath() + "goods-set-dialog-after-delete.png"));
    });
}

TEST_F(MemberGridWidthTest, TheContainerLimitGridKeepsItsRoomWhenFilledAgain)
{
    CContainerLimitArray lines;
    CContainerLimit line;
    CContainerData::InitNew(line.container);
    line.container.NAME = "20GP";
    line.countLimit = 2;
    lines.Add(line);
    auto* panel = new wxPanel(frame);
    auto* grid = new CContainerLimitGrid(panel, wxID_ANY, lines);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 1, wxEXPAND | wxALL, 10);
    panel->SetSizer(sizer);
    // The panel is sized and laid out by hand so the grid has its final room before
    // ExpandLastColumn stretches the columns; the test requires that room to be over 500 px wide.
    panel->SetSize(frame->GetClientSize());
    panel->Layout();
    grid->ExpandLastColumn();
    const wxSize room = grid->GetSize();
    ASSERT_GT(room.x, 500);

    for (const char* name : {"40HQ", "45HC"})
    {
        line.container.NAME = name;
        lines.Add(line);
        // Fill reloads the rows from the changed array: the grid must keep its room with two
        // lines, with three, and with two again after the first is removed.
        grid->Fill();
        ExpectGridFillsItsRoom(*grid, room, name);
    }
    lines.RemoveAt(0);
    grid->Fill();
    ExpectGridFillsItsRoom(*grid, room, "a line removed");
}
