#include <algorithm>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "CatalogueUiAnswers.h"
#include "ContainerPageFixture.h"
#include "catalogue/ui/ContainerGrid.h"
#include "controls/SplitBar.h"
#include "support/CatalogueFixtures.h"

namespace
{
class ContainerPageLayoutTest : public ContainerPageFixture
{
protected:
    wxRect RectOf(int id) { return page->FindWindow(id)->GetRect(); }
};

struct LayoutCase
{
    wxSize page;
    int barTop;
    wxRect catalogue, select, properties, create, remove;
    wxRect task, unselect, modify, import;
};

void PrintTo(const LayoutCase& c, std::ostream* out)
{
    *out << c.page.x << " x " << c.page.y << ", bar at " << c.barTop;
}

TEST_F(ContainerPageLayoutTest, TheGridsAndButtonsFollowThePageSizeAndTheBar)
{
    UseCatalogue();
    MakePage(TaskKind::volumeRatio);
    // The upper buttons stand in the 31 pixels above the bar (Tu = max(0, bar top - 31)), the
    // lower ones in the 30 pixels at the bottom; both rows 2 pixels inside.
    const LayoutCase cases[] = {
        {{760, 680}, 508, {0, 0, 760, 476}, {680, 479, 80, 26}, {0, 479, 80, 26}, {100, 479, 80, 26},
         {200, 479, 80, 26}, {0, 517, 760, 133}, {680, 653, 80, 25}, {580, 653, 80, 25}, {480, 653, 80, 25}},
        {{500, 300}, 130, {0, 0, 500, 98}, {420, 101, 80, 26}, {0, 101, 80, 26}, {100, 101, 80, 26},
         {200, 101, 80, 26}, {0, 139, 500, 131}, {420, 273, 80, 25}, {320, 273, 80, 25}, {220, 273, 80, 25}},
    };
    for (const LayoutCase& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c));
        frame->SetClientSize(c.page);
        page->SetSize(c.page);
        page->GetSplitBar()->SetSize(0, c.barTop, 10, 8);
        // The bar asks the page to lay out again; the page stretches it across.
        ASSERT_TRUE(WaitFor([&] { return page->GetSplitBar()->GetRect() == wxRect(0, c.barTop, c.page.x, 8); }));
        EXPECT_EQ(RectOf(CContainerPage::kSelectId), c.select);
        // The import button ends where the table says; its long text keeps the usual padding.
        const wxRect import = RectOf(CContainerPage::kImportId);
        EXPECT_EQ(import.GetRight(), c.import.GetRight());
        EXPECT_EQ(import.y, c.import.y);
        EXPECT_EQ(import.height, c.import.height);
        EXPECT_GE(import.width, std::max(c.import.width, page->FindWindow(CContainerPage::kImportId)->GetBestSize().x));
        // The shares of the height, moved in where a part would get less than it shows whole.
        EXPECT_GE(page->GetSplitBar()->GetMinimum(), static_cast<int>(0.2 * c.page.y));
        EXPECT_LE(page->GetSplitBar()->GetMaximum(), static_cast<int>(0.8 * c.page.y));
        EXPECT_EQ(RectOf(CContainerPage::kCatalogueGridId), c.catalogue);
        EXPECT_EQ(RectOf(CContainerPage::kPropertiesId), c.properties);
        EXPECT_EQ(RectOf(CContainerPage::kNewId), c.create);
        EXPECT_EQ(RectOf(CContainerPage::kDeleteId), c.remove);
        EXPECT_EQ(RectOf(CContainerPage::kTaskGridId), c.task);
        EXPECT_EQ(RectOf(CContainerPage::kUnselectId), c.unselect);
        EXPECT_EQ(RectOf(CContainerPage::kModifyId), c.modify);
    }
}

TEST_F(ContainerPageLayoutTest, TheBarStartsHalfWayDownTheScreen)
{
    UseCatalogue();
    // Made at its size: a page made lower first keeps the bar within its limits, and then in
    // proportion as it grows.
    frame->SetClientSize(760, 680);
    ASSERT_TRUE(WaitFor([&] { return frame->GetClientSize() == wxSize(760, 680); }));
    MakePage(TaskKind::manyGoods);
    EXPECT_EQ(page->GetSplitBar()->GetRect().y, wxGetDisplaySize().y / 2 - 4);
    EXPECT_EQ(page->GetSplitBar()->GetRect().height, 8);
    EXPECT_TRUE(page->GetSplitBar()->IsHorizontal());
}

TEST_F(ContainerPageLayoutTest, EachKindsPageWithAFewContainers)
{
    UseCatalogue();
    for (TaskKind each : kAllKinds)
    {
        SCOPED_TRACE(NameOf(each));
        MakePage(each);
        for (int row = 1; row <= 3; ++row)
        {
            SelectCatalogueRow(row);
            page->Select();
        }
        AddToTask(FullContainer(1, "自定义柜"), 12);
        if (each == TaskKind::manyGoods)
            SendGridEvent(*page->GetTaskGrid(), wxEVT_GRID_CELL_LEFT_CLICK, 2, 3);  // 40' GP: a limit of 1
        SelectCatalogueRow(2);
        SelectTaskRow(2);
        Settle(150);
        std::string name = NameOf(each);
        std::replace(name.begin(), name.end(), ' ', '-');
        EXPECT_TRUE(SaveWindowPng(*frame, ShotPath() + "container-page-" + name + ".png"));
        EXPECT_EQ(page->GetTaskGrid()->GetRowCount(), 5);
    }
}
}  // namespace
