#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CatalogueUiAnswers.h"
#include "ContainerPageFixture.h"
#include "DialogDriver.h"
#include "app/ManyGoodsContainerPage.h"
#include "app/TaskPage.h"
#include "controls/GridCellNumEdit.h"
#include "controls/GridHelpers.h"
#include "controls/InPlaceNumEdit.h"
#include "support/CatalogueFixtures.h"

namespace
{
using Page = CMBMCContainerPage;

// The count limits of a many-goods task: the "没有限制" tick and the limit typed beside it.
class ContainerPageLimitTest : public ContainerPageFixture
{
protected:
    void SetUp() override
    {
        ContainerPageFixture::SetUp();
        UseCatalogue();
        MakePage(TaskKind::manyGoods);
    }

    CGridCtrl& Grid() { return *page->GetTaskGrid(); }

    // A click on the tick of the row: the grid toggles it, then the page hears of the click.
    void ClickTick(int row) { SendGridEvent(Grid(), wxEVT_GRID_CELL_LEFT_CLICK, row, Page::kNoLimitColumn); }

    // The row as the user sees it: ticked or not, and the limit cell's text and whether it can be edited.
    struct Shown
    {
        int ticked;
        std::string limit;
        bool editable;
        bool operator==(const Shown&) const = default;
    };
    Shown RowShown(int row)
    {
        return {GetCheckCell(Grid(), row, Page::kNoLimitColumn), Grid().GetItemText(row, Page::kLimitColumn),
                IsCellReadOnly(Grid(), row, Page::kLimitColumn) == 0};
    }

    // Types into the limit cell's editor and leaves the cell, as the user does.
    void TypeLimit(int row, const std::string& text)
    {
        Grid().SetGridCursor(row, Page::kLimitColumn);
        Grid().EnableCellEditControl();
        ASSERT_TRUE(Grid().IsCellEditControlShown());
        CInPlaceNumEdit* editor = FindNumEditCell(Grid(), row, Page::kLimitColumn)->GetEditor();
        editor->SetText(text);
        Grid().DisableCellEditControl();
    }
};

TEST_F(ContainerPageLimitTest, TheTickTogglesBetweenNoLimitAndALimitOfOne)
{
    SelectCatalogueRow(1);
    page->Select();
    DrainEvents();
    EXPECT_EQ(Grid().GetItemText(0, Page::kNoLimitColumn), "没有限制");
    EXPECT_EQ(Grid().GetItemText(0, Page::kLimitColumn), "最多数量");
    EXPECT_EQ(RowShown(1), (Shown{1, "", false}));
    EXPECT_EQ(Grid().GetCellBackgroundColour(1, Page::kLimitColumn), wxColour(248, 248, 248));
    task->SetModifiedFlag(false);

    ClickTick(1);
    EXPECT_EQ(Limits(), std::vector<int>{1});
    EXPECT_EQ(RowShown(1), (Shown{0, "1", true}));
    EXPECT_TRUE(task->IsModified());

    TypeLimit(1, "20");
    EXPECT_EQ(Limits(), std::vector<int>{20});
    EXPECT_EQ(RowShown(1), (Shown{0, "20", true}));

    ClickTick(1);
    EXPECT_EQ(Limits(), std::vector<int>{-1});
    EXPECT_EQ(RowShown(1), (Shown{1, "", false}));

    ClickTick(1);
    EXPECT_EQ(Limits(), std::vector<int>{1});
    // Ticks and limits tell the view nothing: only the selection did.
    DrainEvents();
    EXPECT_EQ(view.containerRefills, 1);
}

TEST_F(ContainerPageLimitTest, AClickThatLeavesTheTickAsItWasChangesNothing)
{
    AddToTask(FullContainer(1, "有限"), 20);
    AddToTask(FullContainer(2, "无限"), -1);
    task->SetModifiedFlag(false);
    // The tick already shows the other state, so the click brings it back to the stored one.
    SetCheckCell(Grid(), 1, Page::kNoLimitColumn, 1);
    SetCheckCell(Grid(), 2, Page::kNoLimitColumn, 0);
    ClickTick(1);
    ClickTick(2);
    // Clicks elsewhere in the row leave the limit alone too.
    for (int col : {0, 1, 2, 4})
        SendGridEvent(Grid(), wxEVT_GRID_CELL_LEFT_CLICK, 1, col);
    EXPECT_EQ(Limits(), (std::vector<int>{20, -1}));
    EXPECT_EQ(RowShown(1), (Shown{0, "20", true}));
    EXPECT_EQ(RowShown(2), (Shown{1, "", false}));
    EXPECT_FALSE(task->IsModified());
}

TEST_F(ContainerPageLimitTest, ARefillShowsEachRowAsTheLastToggleLeftIt)
{
    AddToTask(FullContainer(1, "甲"), -1);
    AddToTask(FullContainer(2, "乙"), 5);
    AddToTask(FullContainer(3, "丙"), -1);
    ClickTick(1);  // 甲 gets a limit of 1
    ClickTick(2);  // 乙 loses its limit
    // The page refills as the view makes it current.
    wxCommandEvent activate(EVT_ACTIVATE_PAGE);
    page->ProcessWindowEventLocally(activate);
    EXPECT_EQ(Limits(), (std::vector<int>{1, -1, -1}));
    EXPECT_EQ(RowShown(1), (Shown{0, "1", true}));
    EXPECT_EQ(RowShown(2), (Shown{1, "", false}));
    EXPECT_EQ(RowShown(3), (Shown{1, "", false}));

    // Rows move up under their lines: each takes the look of the line it shows now.
    SelectTaskRow(1);
    page->Unselect();
    ClickTick(2);  // 丙 gets a limit of 1
    TypeLimit(2, "300");
    SelectTaskRow(1);
    page->Unselect();
    EXPECT_EQ(Limits(), std::vector<int>{300});
    EXPECT_EQ(RowShown(1), (Shown{0, "300", true}));
    EXPECT_EQ(Grid().GetCellBackgroundColour(1, Page::kLimitColumn), Grid().GetDefaultCellBackgroundColour());
}

TEST_F(ContainerPageLimitTest, TheLimitCellTakesOnlyCountsFromOneTo10000)
{
    AddToTask(FullContainer(1, "柜"), 20);
    struct Case
    {
        std::string typed;
        int stored;
    };
    // The cell drops characters a count cannot hold and refuses a number outside its range;
    // what it refuses leaves the limit as it was.
    const std::vector<Case> cases{
        {"7", 7},         {"10000", 10000}, {"0", 10000},      {"10001", 10000}, {"99999999999", 10000},
        {"１２", 10000},  {"", 10000},      {"-1", 1},         {"1e3", 13},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        TypeLimit(1, c.typed);
        EXPECT_EQ(Limits(), std::vector<int>{c.stored});
        EXPECT_EQ(Grid().GetItemText(1, Page::kLimitColumn), std::to_string(c.stored));
    }
}

TEST_F(ContainerPageLimitTest, ModifyKeepsTheLimitAndAnOpenQuantityTaskNeverShowsOne)
{
    AddToTask(FullContainer(1, "柜"), 42);
    SelectTaskRow(1);
    wxTEST_DIALOG(page->Modify(), CAnswerContainerDlg("新柜", wxID_OK));
    EXPECT_EQ(Limits(), std::vector<int>{42});
    EXPECT_EQ(RowShown(1), (Shown{0, "42", true}));

    MakePage(TaskKind::openQuantity);
    SelectCatalogueRow(1);
    page->Select();
    EXPECT_EQ(Limits(), std::vector<int>{1});
    EXPECT_EQ(Grid().GetColumnCount(), 3);
}
}  // namespace
