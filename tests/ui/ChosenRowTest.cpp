#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include "CatalogueUiAnswers.h"
#include "CellMenuInput.h"
#include "ContainerPageFixture.h"
#include "DetailsOpened.h"
#include "DialogDriver.h"
#include "Element/GoodsSet.h"
#include "GoodsPageFixture.h"
#include "UiHarness.h"
#include "catalogue/ui/CatalogueGrid.h"
#include "catalogue/ui/ContainerGrid.h"
#include "catalogue/ui/GoodsGrid.h"
#include "catalogue/ui/GoodsSetDlg.h"
#include "controls/CommandId.h"
#include "controls/GridHelpers.h"
#include "support/CatalogueFixtures.h"
#include "tasks/MBLFDoc.h"
#include "tasks/SBMCDoc.h"
#include "tasks/VLRTDoc.h"

// After every click, key and command the highlighted row, the focus frame and the row the
// commands act on are one; after a delete or 取消选择 none is chosen and the menu's commands that
// need a row are greyed. Real pointer and keys.

namespace
{
// Whether the grid shows row as its one choice (-1: none): the row highlighted alone and the focus
// frame on it, or nothing highlighted and the frame on a header (where none is drawn).
testing::AssertionResult ShowsChoice(const CGridCtrl& grid, int row)
{
    const CCellRange selected = grid.GetSelectedCellRange();
    const int frameRow = grid.GetGridCursorRow();
    const int frameCol = grid.GetGridCursorCol();
    const bool frame = row >= 0 ? frameRow == row && !grid.IsFixedCell(frameRow, frameCol)
                                : grid.IsFixedCell(frameRow, frameCol) || !grid.IsValidCell(frameRow, frameCol);
    const bool highlight = row >= 0 ? selected.minRow == row && selected.maxRow == row : selected.maxRow < 0;
    if (frame && highlight)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "wanted row " << row << "; the frame is on (" << frameRow << ", " << frameCol
                                       << "), the highlight on rows " << selected.minRow << " to " << selected.maxRow;
}

// The grid settles its choice once it has handled the input: waited for, then told as it is.
testing::AssertionResult SettlesOnChoice(const CGridCtrl& grid, int row)
{
    WaitFor([&] { return static_cast<bool>(ShowsChoice(grid, row)); });
    return ShowsChoice(grid, row);
}

// The commands the menu offers when it is opened on a header cell, where a right click chooses
// nothing (another cell than the pointer rests on, so the pointer moves there).
std::map<int, bool> OfferedFromTheHeader(CGridCtrl& grid, wxWindow& owner, int col = 1)
{
    const CCellMenuOutcome menu = PickFromCellMenu(grid, 0, col, owner, wxID_NONE);
    EXPECT_TRUE(menu.opened);
    return menu.enabled;
}

enum class CatalogueStep { deleteYes, deleteNo, ctrlClickChosen };

const char* NameOf(CatalogueStep step)
{
    return step == CatalogueStep::deleteYes ? "删除 是" : step == CatalogueStep::deleteNo ? "删除 否" : "Ctrl+click";
}

// The catalogue grid's 属性 and 删除, and the name of the record at an index.
struct CCatalogueUnderTest
{
    CCatalogueGrid& grid;
    int properties;
    int remove;
    std::function<int()> count;
    std::function<std::string(int)> name;
};

// Each step on the second of at least four records, chosen with a click; then what is chosen and
// what the menu's 属性 and 删除 act on.
void CheckCatalogueChoice(const CCatalogueUnderTest& catalogue)
{
    CCatalogueGrid& grid = catalogue.grid;
    const int properties = CommandId(catalogue.properties);
    const int remove = CommandId(catalogue.remove);
    for (const CatalogueStep step : {CatalogueStep::deleteNo, CatalogueStep::ctrlClickChosen, CatalogueStep::deleteYes})
    {
        SCOPED_TRACE(NameOf(step));
        ASSERT_GE(catalogue.count(), 4);
        const int records = catalogue.count();
        const std::string second = catalogue.name(1);
        const std::string third = catalogue.name(2);
        ASSERT_TRUE(ClickCellOf(grid, 2, 1));
        ASSERT_TRUE(SettlesOnChoice(grid, 2));
        switch (step)
        {
        case CatalogueStep::deleteYes:
        {
            CScriptedMessageHook hook{IDYES};
            ASSERT_TRUE(PickFromCellMenu(grid, 2, 1, grid, remove).picked);
            ASSERT_EQ(catalogue.count(), records - 1);
            EXPECT_EQ(catalogue.name(1), third);
            EXPECT_TRUE(SettlesOnChoice(grid, -1));
            const std::map<int, bool> offered = OfferedFromTheHeader(grid, grid);
            EXPECT_FALSE(offered.at(properties));
            EXPECT_FALSE(offered.at(remove));
            break;
        }
        case CatalogueStep::deleteNo:
        {
            {
                CScriptedMessageHook hook{IDNO};
                ASSERT_TRUE(PickFromCellMenu(grid, 2, 1, grid, remove).picked);
            }
            ASSERT_EQ(catalogue.count(), records);
            EXPECT_TRUE(SettlesOnChoice(grid, 2));
            // The menu opened on the header acts on the record kept chosen.
            CScriptedMessageHook hook{IDNO};
            ASSERT_TRUE(PickFromCellMenu(grid, 0, 1, grid, remove).picked);
            EXPECT_TRUE(Mentions(hook, second));
            break;
        }
        case CatalogueStep::ctrlClickChosen:
        {
            ASSERT_TRUE(CtrlClickCellOf(grid, 2, 2));
            EXPECT_TRUE(SettlesOnChoice(grid, -1));
            const std::map<int, bool> offered = OfferedFromTheHeader(grid, grid);
            EXPECT_FALSE(offered.at(properties));
            EXPECT_FALSE(offered.at(remove));
            // Ctrl on another row chooses it alone, and 属性 opens its record.
            ASSERT_TRUE(CtrlClickCellOf(grid, 3, 1));
            EXPECT_TRUE(SettlesOnChoice(grid, 3));
            CDetailsOpened opened;
            ASSERT_TRUE(PickFromCellMenu(grid, 0, 2, grid, properties).picked);
            EXPECT_EQ(opened.names, std::vector<std::string>{third});
            break;
        }
        }
    }
}

// 取消选择 from the menu of the first, a middle and the last of three lines: none is chosen after
// it, and the menu offers no command on a line.
void CheckUnselectChoosesNone(CGridCtrl& grid, wxWindow& page, const std::vector<int>& lineCommands,
                              const std::function<void()>& makeThreeLines, const std::function<int()>& lineCount)
{
    for (const int row : {1, 2, 3})
    {
        SCOPED_TRACE("line " + std::to_string(row));
        makeThreeLines();
        ASSERT_TRUE(ClickCellOf(grid, row, 1));
        ASSERT_TRUE(SettlesOnChoice(grid, row));
        ASSERT_TRUE(PickFromCellMenu(grid, row, 1, page, CommandId(lineCommands.front())).picked);
        ASSERT_EQ(lineCount(), 2);
        EXPECT_TRUE(SettlesOnChoice(grid, -1));
        const std::map<int, bool> offered = OfferedFromTheHeader(grid, page);
        for (const int command : lineCommands)
            EXPECT_FALSE(offered.at(CommandId(command))) << command;
    }
}

class GoodsPageChosenRowTest : public GoodsPageFixture, public testing::WithParamInterface<PageKind>
{
protected:
    // Lines of the first three catalogue goods, the kind's values beside them reset too.
    void MakeThreeLines()
    {
        Lines().RemoveAll();
        if (auto* vr = dynamic_cast<CVolRatioDoc*>(task.get()))
            vr->ratios.RemoveAll();
        if (auto* oq = dynamic_cast<CMBLFDoc*>(task.get()))
            oq->openFlags.RemoveAll();
        AddLines({0, 1, 2});
    }
    // The first value of the line the user types into: its quantity, or its ratio.
    double TypedValue(int line)
    {
        if (auto* vr = dynamic_cast<CVolRatioDoc*>(task.get()))
            return vr->ratios[line];
        return Lines()[line].quantity;
    }
};
}  // namespace

TEST_P(GoodsPageChosenRowTest, UnselectOfAFirstMiddleOrLastLineLeavesNoneChosen)
{
    MakePage(GetParam());
    CheckUnselectChoosesNone(
        *page->GetTaskGrid(), *page,
        {CGoodsPage::kUnselectCommand, CGoodsPage::kModifyCommand, CGoodsPage::kImportCommand},
        [this] { MakeThreeLines(); }, [this] { return Lines().GetSize(); });
}

// A click on a line's number cell chooses the line, and what is typed then goes into its first
// cell that takes typing.
TEST_P(GoodsPageChosenRowTest, TypingAfterANumberCellClickGoesIntoTheLine)
{
    MakePage(GetParam());
    MakeThreeLines();
    CGridCtrl& grid = *page->GetTaskGrid();
    ASSERT_TRUE(ClickCellOf(grid, 2, 0));
    ASSERT_TRUE(SettlesOnChoice(grid, 2));
    ASSERT_TRUE(WaitFor([&] { return grid.GetGridWindow()->HasFocus() || grid.HasFocus(); }));
    const double before = TypedValue(0);
    wxUIActionSimulator sim;
    sim.Char('7');
    ASSERT_TRUE(WaitFor([&] { return grid.IsCellEditControlShown(); })) << "the key went nowhere";
    sim.Char(WXK_RETURN);
    EXPECT_TRUE(WaitFor([&] { return TypedValue(1) == 7; })) << TypedValue(1);
    EXPECT_EQ(TypedValue(0), before);
}

INSTANTIATE_TEST_SUITE_P(Kinds, GoodsPageChosenRowTest,
                         testing::Values(PageKind::manyGoods, PageKind::openQuantity, PageKind::volumeRatio), KindName);

using GoodsCatalogueChosenRowTest = GoodsPageFixture;

// The goods catalogue grid on the goods page.
TEST_F(GoodsCatalogueChosenRowTest, DeleteAndCtrlClickKeepOneChoice)
{
    MakePage(PageKind::manyGoods);
    CGoodsGrid& grid = *page->GetGoodsGrid();
    CBoxList& list = grid.GetList();
    {
        CScriptedMessageHook hook;
        wxTEST_DIALOG(grid.CreateRecord(), CAnswerGoodsDlg("丁", wxID_OK));
    }
    ASSERT_EQ(list.GetSize(), 4);
    CheckCatalogueChoice({grid, CGoodsGrid::kPropertiesCommand, CGoodsGrid::kDeleteCommand,
                          [&list] { return list.GetSize(); }, [&list](int index) { return list[index].NAME; }});
}

using ContainerPageChosenRowTest = ContainerPageFixture;

TEST_F(ContainerPageChosenRowTest, UnselectOfAFirstMiddleOrLastContainerLeavesNoneChosen)
{
    UseCatalogue();
    MakePage(TaskKind::volumeRatio);
    // Three containers again: the one removed comes back at the end.
    const auto makeThree = [this] {
        const std::vector<CContainerData> held = TaskContainers();
        for (int seed : {31, 32, 33})
        {
            const std::string name = "柜" + std::to_string(seed);
            if (std::none_of(held.begin(), held.end(), [&](const CContainerData& c) { return c.NAME == name; }))
                AddToTask(FullContainer(seed, name));
        }
    };
    CheckUnselectChoosesNone(
        *page->GetTaskGrid(), *page,
        {CContainerPage::kUnselectCommand, CContainerPage::kModifyCommand, CContainerPage::kImportCommand}, makeThree,
        [this] { return static_cast<int>(TaskContainers().size()); });
}

TEST_F(ContainerPageChosenRowTest, CatalogueDeleteAndCtrlClickKeepOneChoice)
{
    UseCatalogue();
    MakePage(TaskKind::volumeRatio);
    CContainerGrid& grid = *page->GetCatalogueGrid();
    {
        CScriptedMessageHook hook;
        wxTEST_DIALOG(grid.CreateRecord(), CAnswerContainerDlg("末柜", wxID_OK));
    }
    CheckCatalogueChoice({grid, CContainerGrid::kPropertiesCommand, CContainerGrid::kDeleteCommand,
                          [this] { return CatalogueList().GetSize(); },
                          [this](int index) { return CatalogueList()[index].NAME; }});
}

using GoodsSetDlgChosenRowTest = TopFrameTest;

// The dialog opens with member 1 chosen, the one 属性 opens; after a member is deleted none is
// chosen and the menu offers neither 属性 nor 删除.
TEST_F(GoodsSetDlgChosenRowTest, OpensOnMemberOneAndChoosesNoneAfterADelete)
{
    CGoodsSet set;
    set.SET_NAME = "套";
    for (int i = 0; i < 3; ++i)
        set.AddBox(FullGoods(i, i == 0 ? "甲" : i == 1 ? "乙" : "丙"), 2);
    CGoodsSetDlg dialog(set, frame);
    RunModal(dialog, [&] {
        CGridCtrl& grid = *dialog.GetGrid();
        EXPECT_TRUE(SettlesOnChoice(grid, 1));
        {
            CDetailsOpened opened;
            ClickButton(dialog, CGoodsSetDlg::kPropertiesId);
            EXPECT_EQ(opened.names, std::vector<std::string>{"甲"});
        }
        CScriptedMessageHook hook{IDYES};
        ASSERT_TRUE(PickFromCellMenu(grid, 2, 2, dialog, CommandId(CGoodsSetDlg::kDeleteCommand)).picked);
        ASSERT_EQ(set.GetBoxCount(), 2);
        EXPECT_TRUE(SettlesOnChoice(grid, -1));
        const std::map<int, bool> offered = OfferedFromTheHeader(grid, dialog);
        EXPECT_FALSE(offered.at(CommandId(CGoodsSetDlg::kPropertiesCommand)));
        EXPECT_FALSE(offered.at(CommandId(CGoodsSetDlg::kDeleteCommand)));
        dialog.EndModal(wxID_CANCEL);
    });
}

using GoodsPageSingleGoodsMenuTest = GoodsPageFixture;

// The single-goods page's 修改 and 导入数据库 act on the task's goods, chosen row or not: its menu
// offers them whenever the task holds one, and 取消选择 only with the row chosen.
TEST_F(GoodsPageSingleGoodsMenuTest, ModifyAndImportNeedNoChosenRow)
{
    MakePage(PageKind::singleGoods);
    CGridCtrl& grid = *page->GetTaskGrid();
    const int unselect = CommandId(CGoodsPage::kUnselectCommand);
    const int modify = CommandId(CGoodsPage::kModifyCommand);
    const int import = CommandId(CGoodsPage::kImportCommand);
    {
        const std::map<int, bool> offered = OfferedFromTheHeader(grid, *page);
        EXPECT_FALSE(offered.at(modify)) << "no goods in the task";
        EXPECT_FALSE(offered.at(import));
    }
    ChooseGoods(1);
    ASSERT_EQ(dynamic_cast<CSBMCDoc&>(*task).mode, CSBMCDoc::kModeGoods);
    ASSERT_TRUE(SettlesOnChoice(grid, -1));
    const std::map<int, bool> offered = OfferedFromTheHeader(grid, *page, 2);
    EXPECT_FALSE(offered.at(unselect));
    EXPECT_TRUE(offered.at(modify));
    EXPECT_TRUE(offered.at(import));
    CDetailsOpened opened;
    ASSERT_TRUE(PickFromCellMenu(grid, 0, 3, *page, modify).picked);
    EXPECT_EQ(opened.names, std::vector<std::string>{page->GetGoodsGrid()->GetList()[1].NAME});
}
