/*
 * Parameterised tests, run on the volume-ratio, many-goods and open-quantity pages, check how page
 * operations edit the task's goods lines. Select inserts a chosen catalogue record before the
 * selected line or appends it, and refuses a repeat with a message. Unselect, MoveUp and MoveDown
 * keep each line's ratio or flag with it. The tests also check when the task is marked modified,
 * and that goods notices reach both probe views only after the event loop has run. Menu commands,
 * double clicks and mouse clicks are checked to reach the same operations, each test starting from
 * a fresh page with no lines.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CatalogueUiAnswers.h"
#include "GoodsPageFixture.h"
#include "catalogue/ui/GoodsGrid.h"
#include "catalogue/ui/GoodsSetGrid.h"
#include "controls/CommandId.h"
#include "controls/GridCtrl.h"
#include "controls/GridHelpers.h"
#include "controls/PageTabCtrl.h"
#include "support/ScriptedMessageHook.h"

// The goods lines of the volume-ratio, many-goods and open-quantity pages, run once per kind.
namespace
{
class GoodsPageLinesTest : public GoodsPageFixture, public testing::WithParamInterface<PageKind>
{
protected:
    void SetUp() override
    {
        GoodsPageFixture::SetUp();
        // The base SetUp must run first, because MakePage needs the catalogue it opens.
        MakePage(GetParam());
        // Names come from the grid's list, so expectations follow the catalogue's order rather
        // than the order of insertion.
        names = {Catalogue(0), Catalogue(1), Catalogue(2)};
    }

    std::string Catalogue(int record) { return page->GetGoodsGrid()->GetList()[record].NAME; }
    // The value a new line gets: ratio 1.0, flag 0; the many-goods task keeps none.
    std::vector<double> Defaults(int count)
    {
        if (GetParam() == PageKind::manyGoods)
            return {};
        return std::vector<double>(count, GetParam() == PageKind::volumeRatio ? 1.0 : 0.0);
    }
    // A grid row, so line n reads as n + 1.
    int SelectedRow() { return GetSelectedRow(*page->GetTaskGrid()); }

    std::vector<std::string> names;
};
}  // namespace

// Single goods is left out because Lines has no goods-line array for its document.
INSTANTIATE_TEST_SUITE_P(Kinds, GoodsPageLinesTest,
                         testing::Values(PageKind::volumeRatio, PageKind::manyGoods, PageKind::openQuantity), KindName);

TEST_P(GoodsPageLinesTest, SelectInsertsBeforeTheSelectedLineAndSelectsTheNewRow)
{
    CScriptedMessageHook hook;
    ChooseGoods(0);
    ASSERT_EQ(LineNames(), (std::vector<std::string>{names[0]}));
    EXPECT_EQ(SelectedRow(), 1);
    // The new row is selected, so the next record lands before it.
    ChooseGoods(1);
    EXPECT_EQ(LineNames(), (std::vector<std::string>{names[1], names[0]}));
    EXPECT_EQ(SelectedRow(), 1);
    // Without a selected line the record is appended.
    SelectLine(-1);
    ChooseGoods(2);
    EXPECT_EQ(LineNames(), (std::vector<std::string>{names[1], names[0], names[2]}));
    EXPECT_EQ(SelectedRow(), 3);
    for (const CTaskGoods& line : Lines())
    {
        EXPECT_EQ(line.kind, CTaskGoods::kGoodsLine);
        EXPECT_EQ(line.quantity, 100);
        EXPECT_EQ(line.spaceOrder, 0u);
    }
    EXPECT_EQ(LineValues(), Defaults(3));
    EXPECT_TRUE(hook.GetRequests().empty());
    // Three lines plus the header row.
    EXPECT_EQ(page->GetTaskGrid()->GetRowCount(), 4);
    EXPECT_EQ(page->GetTaskGrid()->GetItemText(2, 1), names[0]);
    // Column 0 of row 3 shows the line's ordinal, 3.
    EXPECT_EQ(page->GetTaskGrid()->GetItemText(3, 0), "3");
}

TEST_P(GoodsPageLinesTest, TheSameRecordAgainIsRefusedOnceWithItsMessage)
{
    CScriptedMessageHook hook;
    ChooseGoods(1);
    // Cleared so the next check proves a refused repeat leaves the task unmarked.
    task->SetModifiedFlag(false);
    ChooseGoods(1);
    EXPECT_EQ(MessageIds(hook), std::vector<int>{63142});
    EXPECT_EQ(LineNames(), (std::vector<std::string>{names[1]}));
    EXPECT_FALSE(task->IsModified());
    if (GetParam() != PageKind::openQuantity)
        return;
    ChooseSet(0);
    ChooseSet(0);
    EXPECT_EQ(MessageIds(hook), (std::vector<int>{63142, 63143}));
    ASSERT_EQ(Lines().GetSize(), 2);
    EXPECT_EQ(Lines()[0].kind, CTaskGoods::kSetLine);
    EXPECT_EQ(Lines()[0].quantity, 100);
}

TEST_P(GoodsPageLinesTest, OnlyTheOpenQuantityPageOffersTheSetTab)
{
    const bool sets = GetParam() == PageKind::openQuantity;
    EXPECT_EQ(page->GetTabs()->GetPageCount(), sets ? 2u : 1u);
    // Without a set tab the set grid is never where Select looks.
    page->GetTabs()->SelectPage(1);
    SelectRow(*page->GetSetGrid(), 1);
    SelectRow(*page->GetGoodsGrid(), 1);
    page->Select();
    ASSERT_EQ(Lines().GetSize(), 1);
    EXPECT_EQ(Lines()[0].kind, sets ? CTaskGoods::kSetLine : CTaskGoods::kGoodsLine);
}

TEST_P(GoodsPageLinesTest, UnselectAndMovesKeepEachValueWithItsLine)
{
    AddLines({0, 1, 2});
    const bool valued = GetParam() != PageKind::manyGoods;
    // Volume ratios take distinct values; open flags are 1, 0 and 1, so a move that lost a value
    // would show.
    const std::vector<double> values = GetParam() == PageKind::volumeRatio ? std::vector<double>{1.5, 2.5, 3.5}
                                                                            : std::vector<double>{1, 0, 1};
    if (valued)
        SetLineValues(values);
    const auto expectLines = [&](std::vector<int> order, int selectedRow) {
        std::vector<std::string> expectedNames;
        std::vector<double> expectedValues;
        for (int i : order)
        {
            expectedNames.push_back(names[i]);
            if (valued)
                expectedValues.push_back(values[i]);
        }
        EXPECT_EQ(LineNames(), expectedNames);
        EXPECT_EQ(LineValues(), expectedValues);
        EXPECT_EQ(SelectedRow(), selectedRow);
    };

    // The first line cannot go up, the last cannot go down: nothing changes, nothing is marked.
    task->SetModifiedFlag(false);
    SelectLine(0);
    page->MoveUp();
    expectLines({0, 1, 2}, 1);
    SelectLine(2);
    page->MoveDown();
    expectLines({0, 1, 2}, 3);
    EXPECT_FALSE(task->IsModified());

    SelectLine(2);
    page->MoveUp();
    expectLines({0, 2, 1}, 2);
    EXPECT_TRUE(task->IsModified());
    page->MoveDown();
    expectLines({0, 1, 2}, 3);
    SelectLine(0);
    page->MoveDown();
    expectLines({1, 0, 2}, 2);

    task->SetModifiedFlag(false);
    SelectLine(1);
    page->Unselect();
    expectLines({1, 2}, 3);
    EXPECT_TRUE(task->IsModified());
    EXPECT_EQ(page->GetTaskGrid()->GetRowCount(), 3);
}

TEST_P(GoodsPageLinesTest, OperationsWithoutASelectedLineOrRecordDoNothing)
{
    CScriptedMessageHook hook;
    CCountDialogs dialogs;
    AddLines({0, 1});
    task->SetModifiedFlag(false);
    SelectLine(-1);
    page->Unselect();
    page->Modify();
    page->ImportToDatabase();
    page->MoveUp();
    page->MoveDown();
    // No catalogue row selected, or a row past the end of the list.
    page->GetGoodsGrid()->ClearSelection();
    page->Select();
    // Shrinks the catalogue list to one record, so row 2, record 1, lies past its end.
    page->GetGoodsGrid()->GetList().SetSize(1);
    SelectRow(*page->GetGoodsGrid(), 2);
    page->Select();
    EXPECT_EQ(Lines().GetSize(), 2);
    EXPECT_FALSE(task->IsModified());
    EXPECT_TRUE(hook.GetRequests().empty());
    EXPECT_EQ(dialogs.count, 0);
    // Notices are queued, so the loop must run before the count can prove none was sent.
    DrainQueue();
    EXPECT_EQ(views[0].goodsNotices, 0);
}

TEST_P(GoodsPageLinesTest, GoodsChangesReachEveryViewOnceTheLoopRan)
{
    ChooseGoods(0);
    // Queued: nothing has arrived while the operation runs.
    EXPECT_EQ(views[0].goodsNotices, 0);
    EXPECT_TRUE(task->IsModified());
    ASSERT_TRUE(WaitFor([&] { return views[0].goodsNotices == 1 && views[1].goodsNotices == 1; }));
    ChooseGoods(1);
    SelectLine(0);
    page->Unselect();
    // ChooseGoods and Unselect each send one notice, taking each view from 1 to 3.
    ASSERT_TRUE(WaitFor([&] { return views[1].goodsNotices == 3; }));

    // Moves and cell edits tell no view.
    AddLines({2});
    SelectLine(0);
    page->MoveDown();
    EditCell(1, 5, "7");
    DrainQueue();
    EXPECT_EQ(views[0].goodsNotices, 3);
    EXPECT_EQ(views[1].goodsNotices, 3);
}

TEST_P(GoodsPageLinesTest, TheContextMenuAndADoubleClickReachTheOperations)
{
    CScriptedMessageHook hook;
    // A double click on a catalogue record chooses it once the loop has run.
    SelectRow(*page->GetGoodsGrid(), 2);
    // Row 2 is record 1, so names[1] becomes the only line.
    SendGridEvent(*page->GetGoodsGrid(), wxEVT_GRID_CELL_LEFT_DCLICK, 2, 1);
    ASSERT_TRUE(WaitFor([&] { return Lines().GetSize() == 1; }));
    EXPECT_EQ(LineNames(), (std::vector<std::string>{names[1]}));

    // The task grid's menu: 取消选择, 修改, 导入数据库.
    SelectLine(0);
    const auto choose = [&](int command) {
        wxCommandEvent event(wxEVT_MENU, CommandId(command));
        page->ProcessWindowEvent(event);
    };
    choose(CGoodsPage::kImportCommand);
    // Importing the selected line only brings up a message here.
    EXPECT_EQ(MessageIds(hook), std::vector<int>{63199});
    CCountDialogs dialogs;
    choose(CGoodsPage::kModifyCommand);
    EXPECT_EQ(dialogs.count, 1);
    // Removes the only line, which the double click added.
    choose(CGoodsPage::kUnselectCommand);
    EXPECT_EQ(Lines().GetSize(), 0);
}

TEST_P(GoodsPageLinesTest, AClickedLineIsTheSelectedOne)
{
    AddLines({0, 1, 2});
    SelectLine(-1);
    ClickGridCell(*page->GetTaskGrid(), 2, 1);
    page->Unselect();
    EXPECT_EQ(LineNames(), (std::vector<std::string>{names[0], names[2]}));
}

TEST_P(GoodsPageLinesTest, AClickedCatalogueRecordIsTheOneSelectChooses)
{
    page->GetGoodsGrid()->ClearSelection();
    // Row 3 is record 2, so Select chooses names[2].
    ClickGridCell(*page->GetGoodsGrid(), 3, 2);
    page->Select();
    EXPECT_EQ(LineNames(), (std::vector<std::string>{names[2]}));
}
