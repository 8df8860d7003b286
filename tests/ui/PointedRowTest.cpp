#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/modalhook.h>
#include <wx/uiaction.h>

#include "CatalogueUiAnswers.h"
#include "CellMenuInput.h"
#include "ContainerPageFixture.h"
#include "DetailsOpened.h"
#include "DialogDriver.h"
#include "GoodsPageFixture.h"
#include "UiHarness.h"
#include "catalogue/Database.h"
#include "catalogue/ui/ContainerDlg.h"
#include "catalogue/ui/ContainerGrid.h"
#include "catalogue/ui/GoodsDlg.h"
#include "catalogue/ui/GoodsGrid.h"
#include "controls/CommandId.h"
#include "controls/GridHelpers.h"
#include "support/CatalogueFixtures.h"

// The row a command acts on is the one the user pointed at last: a right click on a row chooses
// it before its menu opens, a click on a row's number cell chooses its line, and after a line is
// chosen by a command the highlighted row and the focus frame are one row. Real pointer and keys.

namespace
{
std::vector<std::string> NamesOf(const std::vector<CContainerData>& containers)
{
    std::vector<std::string> names;
    for (const CContainerData& container : containers)
        names.push_back(container.NAME);
    return names;
}

enum class LineCommand { unselect, modify, import };

const char* NameOf(LineCommand command)
{
    return command == LineCommand::unselect ? "取消选择" : command == LineCommand::modify ? "修改" : "导入数据库";
}
}  // namespace

class GoodsPagePointedRowTest : public GoodsPageFixture
{
protected:
    // The catalogue goods' names in the catalogue's order, the order AddLines takes them in.
    std::string Name(int record) { return page->GetGoodsGrid()->GetList()[record].NAME; }
};

// The first line clicked, the third right-clicked: the menu's command acts on the third.
TEST_F(GoodsPagePointedRowTest, TheMenuOfARightClickedLineActsOnIt)
{
    MakePage(PageKind::manyGoods);
    const struct
    {
        LineCommand command;
        int commandId;
    } cases[] = {{LineCommand::unselect, CGoodsPage::kUnselectCommand},
                 {LineCommand::modify, CGoodsPage::kModifyCommand},
                 {LineCommand::import, CGoodsPage::kImportCommand}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(NameOf(c.command));
        Lines().RemoveAll();
        AddLines({0, 1, 2});
        page->RefreshTaskGrid();
        CGridCtrl& grid = *page->GetTaskGrid();
        ASSERT_TRUE(ClickCellOf(grid, 1, 1));
        CScriptedMessageHook hook;
        CDetailsOpened opened;
        const CCellMenuOutcome menu = PickFromCellMenu(grid, 3, 1, *page, CommandId(c.commandId));
        ASSERT_TRUE(menu.opened);
        ASSERT_TRUE(menu.picked);
        switch (c.command)
        {
        case LineCommand::unselect:
            EXPECT_EQ(LineNames(), (std::vector<std::string>{Name(0), Name(1)}));
            EXPECT_TRUE(hook.GetRequests().empty()) << "removed without a question";
            break;
        case LineCommand::modify:
            EXPECT_EQ(opened.names, std::vector<std::string>{Name(2)});
            break;
        case LineCommand::import:
            // The catalogue holds the goods by that name already: the refusal names the line
            // pointed at.
            EXPECT_EQ(MessageIds(hook), std::vector<int>{63199});
            EXPECT_TRUE(Mentions(hook, Name(2)));
            break;
        }
    }
}

TEST_F(GoodsPagePointedRowTest, ANumberCellClickChoosesItsLine)
{
    MakePage(PageKind::manyGoods);
    AddLines({0, 1, 2});
    page->RefreshTaskGrid();
    CGridCtrl& grid = *page->GetTaskGrid();
    ASSERT_TRUE(ClickCellOf(grid, 2, 0));
    ASSERT_TRUE(WaitFor([&] { return GetSelectedRow(grid) == 2; }));
    // The focus frame is drawn on the line's first cell that takes typing (its quantity), not on
    // the number.
    EXPECT_EQ(grid.GetGridCursorCol(), 4);

    CScriptedMessageHook hook;
    ClickButton(*page, CGoodsPage::kImportId);
    EXPECT_EQ(MessageIds(hook), std::vector<int>{63199});
    EXPECT_TRUE(Mentions(hook, Name(1)));
    CDetailsOpened opened;
    ClickButton(*page, CGoodsPage::kModifyId);
    EXPECT_EQ(opened.names, std::vector<std::string>{Name(1)});
}

// A line clicked and removed leaves no line chosen; 选择 then adds its
// line at the end, and typing goes to that highlighted new line.
TEST_F(GoodsPagePointedRowTest, AfterSelectTypingGoesToTheHighlightedLine)
{
    MakePage(PageKind::manyGoods);
    AddLines({0, 1});
    page->RefreshTaskGrid();
    CGridCtrl& grid = *page->GetTaskGrid();
    constexpr int kQuantityColumn = 4;
    ASSERT_TRUE(ClickCellOf(grid, 1, kQuantityColumn));
    ClickButton(*page, CGoodsPage::kUnselectId);
    ChooseGoods(2);
    ASSERT_EQ(LineNames(), (std::vector<std::string>{Name(1), Name(2)}));
    EXPECT_EQ(GetSelectedRow(grid), 2);
    EXPECT_EQ(grid.GetGridCursorRow(), 2);

    grid.SetFocus();
    ASSERT_TRUE(WaitFor([&] { return grid.GetGridWindow()->HasFocus() || grid.HasFocus(); }));
    wxUIActionSimulator sim;
    sim.Char('7');
    ASSERT_TRUE(WaitFor([&] { return grid.IsCellEditControlShown(); }));
    sim.Char(WXK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return Lines()[1].quantity == 7; }));
    EXPECT_EQ(Lines()[0].quantity, 100);
}

// A right click on the header row, with no line chosen, offers none of the line commands.
TEST_F(GoodsPagePointedRowTest, WithNoLineChosenTheMenuOffersNoLineCommand)
{
    MakePage(PageKind::manyGoods);
    AddLines({0, 1});
    page->RefreshTaskGrid();
    SelectLine(-1);
    const CCellMenuOutcome menu =
        PickFromCellMenu(*page->GetTaskGrid(), 0, 1, *page, CommandId(CGoodsPage::kUnselectCommand));
    ASSERT_TRUE(menu.opened);
    EXPECT_FALSE(menu.picked);
    for (const int command : {CGoodsPage::kUnselectCommand, CGoodsPage::kModifyCommand, CGoodsPage::kImportCommand})
        EXPECT_FALSE(menu.enabled.at(CommandId(command))) << command;
    EXPECT_EQ(Lines().GetSize(), 2);
}

using ContainerPagePointedRowTest = ContainerPageFixture;

TEST_F(ContainerPagePointedRowTest, TheMenuOfARightClickedContainerActsOnIt)
{
    UseCatalogue();
    const struct
    {
        LineCommand command;
        int commandId;
    } cases[] = {{LineCommand::unselect, CContainerPage::kUnselectCommand},
                 {LineCommand::modify, CContainerPage::kModifyCommand},
                 {LineCommand::import, CContainerPage::kImportCommand}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(NameOf(c.command));
        MakePage(TaskKind::manyGoods);
        AddToTask(FullContainer(31, "甲柜"));
        AddToTask(FullContainer(32, "乙柜"));
        AddToTask(FullContainer(33, "丙柜"));
        CGridCtrl& grid = *page->GetTaskGrid();
        ASSERT_TRUE(ClickCellOf(grid, 1, 1));
        CScriptedMessageHook hook{IDYES};
        CDetailsOpened opened;
        const CCellMenuOutcome menu = PickFromCellMenu(grid, 3, 2, *page, CommandId(c.commandId));
        ASSERT_TRUE(menu.opened);
        ASSERT_TRUE(menu.picked);
        const std::vector<std::string> stored = NamesOf(StoredContainers());
        switch (c.command)
        {
        case LineCommand::unselect:
            EXPECT_EQ(NamesOf(TaskContainers()), (std::vector<std::string>{"甲柜", "乙柜"}));
            EXPECT_TRUE(hook.GetRequests().empty()) << "removed without a question";
            break;
        case LineCommand::modify:
            EXPECT_EQ(opened.names, std::vector<std::string>{"丙柜"});
            // The row pointed at stays the highlighted one, with the focus frame.
            EXPECT_EQ(grid.GetGridCursorRow(), 3);
            EXPECT_EQ(GetSelectedRow(grid), 3);
            break;
        case LineCommand::import:
            EXPECT_EQ(MessageIds(hook), std::vector<int>{63194});
            EXPECT_EQ(std::count(stored.begin(), stored.end(), "丙柜"), 1);
            EXPECT_EQ(std::count(stored.begin(), stored.end(), "甲柜"), 0);
            break;
        }
        for (const CContainerData& container : TaskContainers())
            theDatabase.ExecuteSQL("DELETE FROM CON WHERE ID = ?", {container.ID.ToDbString()});
    }
}

TEST_F(ContainerPagePointedRowTest, ANumberCellClickChoosesItsContainer)
{
    UseCatalogue();
    MakePage(TaskKind::volumeRatio);
    AddToTask(FullContainer(31, "甲柜"));
    AddToTask(FullContainer(32, "乙柜"));
    CGridCtrl& grid = *page->GetTaskGrid();
    grid.ClearSelection();
    ASSERT_TRUE(ClickCellOf(grid, 2, 0));
    ASSERT_TRUE(WaitFor([&] { return GetSelectedRow(grid) == 2; }));
    EXPECT_EQ(grid.GetGridCursorCol(), 1);

    CScriptedMessageHook hook{IDYES};
    ClickButton(*page, CContainerPage::kImportId);
    EXPECT_EQ(MessageIds(hook), std::vector<int>{63194});
    const std::vector<std::string> stored = NamesOf(StoredContainers());
    EXPECT_EQ(std::count(stored.begin(), stored.end(), "乙柜"), 1);
    EXPECT_EQ(std::count(stored.begin(), stored.end(), "甲柜"), 0);
}

// The container page's catalogue grid: 属性 and 删除 of its menu act on the row right-clicked.
TEST_F(ContainerPagePointedRowTest, TheCatalogueGridMenuActsOnTheRightClickedRecord)
{
    UseCatalogue();
    MakePage(TaskKind::volumeRatio);
    CContainerGrid& grid = *page->GetCatalogueGrid();
    ASSERT_GE(CatalogueList().GetSize(), 3);
    const std::string third = CatalogueList()[2].NAME;
    ASSERT_TRUE(ClickCellOf(grid, 1, 1));
    {
        CDetailsOpened opened;
        const CCellMenuOutcome menu =
            PickFromCellMenu(grid, 3, 1, grid, CommandId(CContainerGrid::kPropertiesCommand));
        ASSERT_TRUE(menu.picked);
        EXPECT_EQ(opened.names, std::vector<std::string>{third});
    }
    ASSERT_TRUE(ClickCellOf(grid, 1, 1));
    {
        CScriptedMessageHook hook{IDNO};
        const CCellMenuOutcome menu = PickFromCellMenu(grid, 3, 2, grid, CommandId(CContainerGrid::kDeleteCommand));
        ASSERT_TRUE(menu.picked);
        EXPECT_EQ(MessageIds(hook), std::vector<int>{63045});
        EXPECT_TRUE(Mentions(hook, third));
    }
    // A click on a number cell chooses the record for the page's 属性 too.
    ASSERT_TRUE(ClickCellOf(grid, 2, 0));
    EXPECT_EQ(GetSelectedRow(grid), 2);
    CDetailsOpened opened;
    ClickButton(*page, CContainerPage::kPropertiesId);
    ASSERT_TRUE(WaitFor([&] { return !opened.names.empty(); }));
    EXPECT_EQ(opened.names, std::vector<std::string>{CatalogueList()[1].NAME});
}

// With no record chosen, 属性 and 删除 are not offered; 新建 and 刷新 are.
TEST_F(ContainerPagePointedRowTest, WithNoRecordChosenTheCatalogueMenuOffersOnlyNewAndReload)
{
    UseCatalogue();
    MakePage(TaskKind::volumeRatio);
    CContainerGrid& grid = *page->GetCatalogueGrid();
    const CCellMenuOutcome menu = PickFromCellMenu(grid, 0, 1, grid, wxID_NONE);
    ASSERT_TRUE(menu.opened);
    EXPECT_FALSE(menu.enabled.at(CommandId(CContainerGrid::kPropertiesCommand)));
    EXPECT_FALSE(menu.enabled.at(CommandId(CContainerGrid::kDeleteCommand)));
    EXPECT_TRUE(menu.enabled.at(CommandId(CContainerGrid::kNewCommand)));
    EXPECT_TRUE(menu.enabled.at(CommandId(CContainerGrid::kReloadCommand)));
}
