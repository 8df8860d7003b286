/*
 * Tests the single-goods page, where one goods or one set is the task's whole content and fills
 * row 1 of the task grid. A first choice sets the task's mode and notifies both views, a second
 * choice is refused with a warning, and Unselect clears the mode while the record stays in the
 * task. Other tests check that moves are hidden and cells are read-only, and that importing stores
 * copies under new identifiers while the task keeps its own.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CatalogueUiAnswers.h"
#include "GoodsPageFixture.h"
#include "catalogue/BoxTable.h"
#include "catalogue/GoodsSetTable.h"
#include "catalogue/ui/GoodsGrid.h"
#include "catalogue/ui/GoodsSetGrid.h"
#include "controls/GridCtrl.h"
#include "controls/GridHelpers.h"
#include "tasks/SBMCDoc.h"

// The single-goods page: one goods or one set, no lines.
namespace
{
class GoodsPageSingleTest : public GoodsPageFixture
{
protected:
    void SetUp() override
    {
        GoodsPageFixture::SetUp();
        MakePage(PageKind::singleGoods);
    }
    // A reference dynamic_cast throws std::bad_cast if the fixture's task is not a CSBMCDoc, so a
    // wrong setup fails at once.
    CSBMCDoc& Task() { return dynamic_cast<CSBMCDoc&>(*task); }
    CGridCtrl& Grid() { return *page->GetTaskGrid(); }
};
}  // namespace

TEST_F(GoodsPageSingleTest, OneGoodsOrSetIsChosenAndASecondSelectIsRefused)
{
    CScriptedMessageHook hook;
    EXPECT_EQ(Grid().GetRowCount(), 1);
    EXPECT_EQ(Grid().GetColumnCount(), 4);
    ChooseGoods(2);
    const std::string name = page->GetGoodsGrid()->GetList()[2].NAME;
    ASSERT_EQ(Task().mode, CSBMCDoc::kModeGoods);
    EXPECT_EQ(Task().goods.NAME, name);
    EXPECT_EQ(Grid().GetRowCount(), 2);
    EXPECT_EQ(Grid().GetItemText(1, 1), name);
    // Image 0 in column 0 marks a goods; a chosen set shows image 1, as checked later.
    EXPECT_EQ(Grid().GetItemImage(1, 0), 0);
    // Notices are polled with WaitFor rather than checked at once; each view must see exactly one.
    ASSERT_TRUE(WaitFor([&] { return views[0].goodsNotices == 1 && views[1].goodsNotices == 1; }));

    // Cleared so the refused choice below can be shown to leave the task unmodified.
    task->SetModifiedFlag(false);
    ChooseSet(0);
    EXPECT_EQ(MessageIds(hook), std::vector<int>{63139});
    EXPECT_EQ(hook.GetRequests()[0].icon, MessageIcon::warning);
    EXPECT_EQ(Task().mode, CSBMCDoc::kModeGoods);
    EXPECT_FALSE(task->IsModified());

    // Unselect needs the row selected; the record stays in the task, uncounted.
    SelectLine(-1);
    page->Unselect();
    EXPECT_EQ(Task().mode, CSBMCDoc::kModeGoods);
    SelectLine(0);
    page->Unselect();
    EXPECT_EQ(Task().mode, CSBMCDoc::kModeNone);
    EXPECT_EQ(Task().goods.NAME, name);
    // Unselect leaves only row 0 in the grid, yet it marks the task modified.
    EXPECT_EQ(Grid().GetRowCount(), 1);
    EXPECT_TRUE(task->IsModified());

    ChooseSet(0);
    EXPECT_EQ(Task().mode, CSBMCDoc::kModeSet);
    EXPECT_EQ(Grid().GetItemText(1, 1), "套装");
    EXPECT_EQ(Grid().GetItemImage(1, 0), 1);
    // The set was accepted without a new message; only the earlier warning is counted.
    EXPECT_EQ(MessageIds(hook).size(), 1u);
}

TEST_F(GoodsPageSingleTest, NoMovesAndNoEditableCell)
{
    EXPECT_FALSE(page->FindWindow(CGoodsPage::kMoveUpId)->IsShown());
    EXPECT_FALSE(page->FindWindow(CGoodsPage::kMoveDownId)->IsShown());
    EXPECT_TRUE(page->FindWindow(CGoodsPage::kSelectId)->IsShown());
    ChooseGoods(0);
    // Starts at column 1 because column 0 holds the image; the streamed col names any failing
    // column.
    for (int col = 1; col < Grid().GetColumnCount(); ++col)
        EXPECT_TRUE(IsCellReadOnly(Grid(), 1, col)) << col;
    EXPECT_EQ(Grid().GetCellTextColour(1, 2), *wxWHITE);
}

TEST_F(GoodsPageSingleTest, AnImportedGoodsGetsANewIdentifierSoLaterEditsLeaveIt)
{
    ChooseGoods(0);
    const CGuid taskId = Task().goods.ID;
    {
        CScriptedMessageHook hook({IDNO});
        wxTEST_DIALOG(page->Modify(), CAnswerGoodsDlg("进口货", wxID_OK));
        EXPECT_EQ(MessageIds(hook), std::vector<int>{63239});
        page->ImportToDatabase();
        EXPECT_EQ(MessageIds(hook), (std::vector<int>{63239, 63197}));
    }
    // A fresh table with an empty query reads the stored goods, so the copy is found by its new
    // name.
    CBoxList goods;
    CBoxTable table(goods);
    table.SetQuery("");
    ASSERT_GE(table.FindByName("进口货"), 0);
    const CBoxData imported = goods[table.FindByName("进口货")];
    EXPECT_FALSE(imported.ID == taskId);
    EXPECT_TRUE(Task().goods.ID == taskId);
    // Polled until the page's goods list grows to four, the imported goods included.
    ASSERT_TRUE(WaitFor([&] { return page->GetGoodsGrid()->GetList().GetSize() == 4; }));

    // A later edit updates the record the goods came from, never the imported one.
    CScriptedMessageHook hook({IDYES});
    wxTEST_DIALOG(page->Modify(), CAnswerGoodsDlg("再改", wxID_OK));
    table.SetQuery("");
    EXPECT_GE(table.FindByName("进口货"), 0);
    EXPECT_GE(table.FindByName("再改"), 0);
    // Still four records: the second edit renamed an existing record rather than adding one.
    EXPECT_EQ(goods.GetSize(), 4);
}

TEST_F(GoodsPageSingleTest, AnImportedSetCopiesItsMembersUnderNewIdentifiersKeepingTheBase)
{
    ChooseSet(0);
    Task().set.SET_NAME = "导入套";
    const CGoodsSet original = Task().set;
    ASSERT_EQ(original.GetBaseIndex(), 1);
    CScriptedMessageHook hook;
    page->ImportToDatabase();
    EXPECT_EQ(MessageIds(hook), std::vector<int>{63197});
    CGoodsSetList sets;
    CGoodsSetTable table(sets);
    table.SetQuery("");
    ASSERT_GE(table.FindByName("导入套"), 0);
    const CGoodsSet& added = sets[table.FindByName("导入套")];
    EXPECT_FALSE(added.SET_ID == original.SET_ID);
    ASSERT_EQ(added.GetBoxCount(), 2);
    // Members come back by name; each is the original member under a new identifier.
    for (int i = 0; i < 2; ++i)
    {
        const CBoxData& member = added.GetBoxAt(i);
        // Members may come back in either order, so each is matched to its original index by name.
        const int from = member.NAME == original.GetBoxAt(0).NAME ? 0 : 1;
        EXPECT_EQ(member.NAME, original.GetBoxAt(from).NAME);
        EXPECT_FALSE(member.ID == original.GetBoxAt(from).ID);
        // BASE_ID matches only the copy of member 1, so the base moves with its member into the
        // copy.
        EXPECT_EQ(added.BASE_ID == member.ID, from == 1);
    }
    // The task keeps its own set.
    EXPECT_TRUE(Task().set.SET_ID == original.SET_ID);
    EXPECT_TRUE(Task().set.GetBoxAt(0).ID == original.GetBoxAt(0).ID);
}
