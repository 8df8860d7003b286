#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/docview.h>
#include <wx/grid.h>
#include <wx/slider.h>

#include "Browser/BrowserCtrl.h"
#include "ShellFixture.h"
#include "UiHarness.h"
#include "app/ContainerPage.h"
#include "app/GoodsPage.h"
#include "app/MainFrame.h"
#include "app/ModeView.h"
#include "app/PlanPage.h"
#include "app/TaskDocManager.h"
#include "app/TaskTreeCtrl.h"
#include "app/TaskTreeNode.h"
#include "catalogue/ui/ContainerGrid.h"
#include "catalogue/ui/GoodsGrid.h"
#include "controls/PageTabCtrl.h"
#include "controls/SplitBar.h"
#include "presentation/ui/Plan3DWnd.h"
#include "support/TaskFixtures.h"
#include "tasks/MBMCDoc.h"
#include "tasks/TaskKinds.h"

// At the smallest main window, every page of every kind of task still shows its grids and
// buttons, and the plan page its picture, slider and figures.
namespace
{
const wxSize kSmallest(640, 480);
constexpr const char* kPageNames[] = {"", "goods", "containers", "report", "plan"};

// A solved many-goods task, so the plan page has a container to show.
std::string WriteSolvedTask(const std::string& path)
{
    const CBoxData goods = MakeGoods("纸箱", 600, 400, 300, MakeColour(40, 90, 200));
    const CContainerData container = MakeContainer("20GP", 5898, 2352, 2393);
    CMBMCDoc doc;
    doc.goodsLines.Add(GoodsLine(goods, 100));
    doc.containerTypes.Add(Limit(container, -1));
    doc.results.Add(MakeResult(container, {Block(goods, 9, 5, 7, 0, 0, 0)}));
    doc.SaveFile(path);
    return path;
}

// The windows of a page the user works with: its buttons, grids, tabs, slider, figures and
// picture (a page's own parts, not those inside a grid or the tabs).
bool IsWorkedWith(wxWindow* window)
{
    return dynamic_cast<wxButton*>(window) != nullptr || dynamic_cast<wxGrid*>(window) != nullptr ||
           dynamic_cast<wxSlider*>(window) != nullptr || dynamic_cast<CPageTabCtrl*>(window) != nullptr ||
           dynamic_cast<CSplitBar*>(window) != nullptr || window->GetId() == CPlanPage::kHostId ||
           window->GetId() == CPlan3DWnd::kWindowId;
}

class SmallFrameTest : public ShellFixture
{
protected:
    // The view of the current task once its window, laid out at the small frame, is shown.
    CModeView* ShowTaskAtSmallFrame(wxDocument* document)
    {
        if (document == nullptr)
            return nullptr;
        auto view = dynamic_cast<CModeView*>(document->GetFirstView());
        CMainFrame& frame = *shell->GetMainFrame();
        frame.Maximize(false);
        frame.SetSize(kSmallest);
        const bool small = WaitFor([&] {
            return view != nullptr && frame.GetSize() == kSmallest && view->GetFrame()->IsShownOnScreen() &&
                   frame.GetClientSize().y > 0 &&
                   view->GetPanel()->GetScreenRect().GetBottom() <= frame.GetScreenRect().GetBottom();
        });
        return small ? view : nullptr;
    }

    // Checks that every window worked with of the page lies inside the page, with room, and the
    // page inside the main window; a picture of the window at this size.
    void CheckPage(CModeView& view, int pageId, const std::string& shotName)
    {
        SCOPED_TRACE(std::string(kPageNames[pageId]) + " page");
        view.ShowPage(pageId);
        wxWindow* page = view.GetPageWnd(pageId);
        ASSERT_NE(page, nullptr);
        CMainFrame& frame = *shell->GetMainFrame();
        // Laid out once the page has the size of the page area.
        ASSERT_TRUE(WaitFor([&] {
            return page->IsShownOnScreen() && page->GetSize() == view.GetPageArea()->GetClientSize();
        }));
        // Checked once the children's places hold.
        ASSERT_TRUE(WaitForSteady([&] {
            std::string layout;
            for (wxWindow* child : page->GetChildren())
            {
                const wxRect rect = child->GetRect();
                layout += std::to_string(child->IsShown()) + ":" + std::to_string(rect.x) + "," + std::to_string(rect.y) +
                          "," + std::to_string(rect.width) + "," + std::to_string(rect.height) + ";";
            }
            return layout;
        }));
        const wxRect client(page->GetClientSize());
        ASSERT_GT(client.height, 100);
        EXPECT_TRUE(frame.GetScreenRect().Contains(page->GetScreenRect())) << "the page leaves the main window";
        std::vector<std::pair<std::string, wxRect>> placed;
        for (wxWindow* child : page->GetChildren())
        {
            if (!child->IsShown() || !IsWorkedWith(child))
                continue;
            const wxRect rect = child->GetRect();
            const std::string name = child->GetLabel().utf8_string() + " (" + std::to_string(child->GetId()) + ")";
            for (const auto& [otherName, other] : placed)
                EXPECT_FALSE(rect.Intersects(other)) << name << " overlaps " << otherName;
            placed.emplace_back(name, rect);
            EXPECT_TRUE(client.Contains(rect)) << name << " at " << rect.x << "," << rect.y << " " << rect.width
                                               << "x" << rect.height << " outside the page's " << client.width
                                               << "x" << client.height;
            EXPECT_GT(rect.height, dynamic_cast<CSplitBar*>(child) != nullptr ? 0 : 10) << name << " has no room";
            EXPECT_GT(rect.width, 10) << name << " has no room";
        }
        EXPECT_GT(placed.size(), 3u);
        SaveWindowPng(frame, ShotPath() + shotName);
    }
};
}  // namespace

TEST_F(SmallFrameTest, SmallFrameEveryPageOfEveryKindShowsItsGridsAndButtons)
{
    ASSERT_EQ(StartShell(), CAppShell::StartResult::running);
    SettleAfterFirstShow();
    for (int kind = 0; kind < static_cast<int>(GetTaskKinds().size()); ++kind)
    {
        SCOPED_TRACE("kind " + std::to_string(kind));
        CModeView* view = ShowTaskAtSmallFrame(Manager().NewTask(kind));
        ASSERT_NE(view, nullptr);
        for (int pageId : {CLoadTaskView::kGoodsPage, CLoadTaskView::kContainersPage, CLoadTaskView::kPlanPage})
            CheckPage(*view, pageId, "small-frame-kind" + std::to_string(kind) + "-" + kPageNames[pageId] + ".png");
    }
}

TEST_F(SmallFrameTest, SmallFrameThePlanPageKeepsItsSliderAndFiguresAfterTheWindowShrinks)
{
    ASSERT_EQ(StartShell({WriteSolvedTask(user.File("solved.pvf"))}), CAppShell::StartResult::running);
    SettleAfterFirstShow();
    ASSERT_FALSE(Documents().empty());
    auto view = dynamic_cast<CModeView*>(Documents().front()->GetFirstView());
    ASSERT_NE(view, nullptr);
    // The loaded container from the tree, in the large window first.
    CTaskTreeCtrl& tree = *view->GetTree();
    const wxTreeItemId plans = tree.FindRoot(kPlanRootNode);
    ASSERT_TRUE(plans.IsOk());
    wxTreeItemIdValue cookie;
    tree.SelectItem(tree.GetFirstChild(plans, cookie));
    CPlanPage& page = *view->GetPlanPage();
    ASSERT_TRUE(WaitFor([&] { return view->GetCurrentPage() == CLoadTaskView::kPlanPage && page.GetShownResult(); }));
    // The baseline is the figures' height once the page's layout holds.
    ASSERT_TRUE(WaitForSteady([&] { return std::to_string(page.GetHost()->GetSize().y); }));
    const int figuresHeight = page.GetHost()->GetSize().y;

    ASSERT_EQ(ShowTaskAtSmallFrame(Documents().front()), view);
    CheckPage(*view, CLoadTaskView::kPlanPage, "small-frame-plan-shown.png");
    // The picture gave first, down to the height of the figures: both keep a useful part.
    const int pictureHeight = page.GetPlanWnd()->GetSize().y;
    const int figuresNow = page.GetHost()->GetSize().y;
    EXPECT_LE(figuresNow, figuresHeight);
    EXPECT_GT(figuresNow, 80);
    EXPECT_NEAR(pictureHeight, figuresNow, 2);
    EXPECT_LT(page.GetSlider()->GetRect().GetBottom(), page.GetSplitBar()->GetRect().y);
    EXPECT_LT(page.GetPlanWnd()->GetRect().GetBottom(), page.GetSlider()->GetRect().y);
}

namespace
{
// The grid shows its header row and a row below it (a row of the default height when it has none).
void ExpectHeaderAndARow(wxGrid& grid, const std::string& name)
{
    const int header = grid.GetNumberRows() > 0 ? grid.GetRowSize(0) : grid.GetDefaultRowSize();
    const int row = grid.GetNumberRows() > 1 ? grid.GetRowSize(1) : grid.GetDefaultRowSize();
    EXPECT_TRUE(grid.IsShownOnScreen()) << name;
    EXPECT_GE(grid.GetClientSize().y, header + row) << name << " shows less than its header and a row";
}

// Puts the bar as a drag that ends there does, and waits for the parent to lay out around it.
void PutBar(CSplitBar& bar, int along)
{
    wxRect rect = bar.GetRect();
    (bar.IsHorizontal() ? rect.y : rect.x) = along;
    bar.SetSize(rect);
    const wxRect before = bar.GetRect();
    // The parent lays out on a posted size event and keeps the bar within its limits.
    WaitFor([&] { return bar.GetRect() != before; }, 2000);
    Settle(200);
}
}  // namespace

// At the smallest main window every split bar, put at either end, stops where the grids on both
// sides still show their header and a row, and every button and the page stay whole.
TEST_F(SmallFrameTest, SplitLimitEveryBarAtEitherEndLeavesARowOfEachGridAndTheButtons)
{
    ASSERT_EQ(StartShell({WriteSolvedTask(user.File("solved.pvf"))}), CAppShell::StartResult::running);
    SettleAfterFirstShow();
    ASSERT_FALSE(Documents().empty());
    CModeView* view = ShowTaskAtSmallFrame(Documents().front());
    ASSERT_NE(view, nullptr);
    const int far = 5000;
    for (int end : {0, far})
    {
        SCOPED_TRACE(end == 0 ? "bars at their first limit" : "bars at their last limit");
        CGoodsPage& goods = *view->GetGoodsPage();
        view->ShowPage(CLoadTaskView::kGoodsPage);
        PutBar(*goods.GetSplitBar(), end);
        CheckPage(*view, CLoadTaskView::kGoodsPage, "split-limit-goods-" + std::to_string(end) + ".png");
        ExpectHeaderAndARow(*goods.GetGoodsGrid(), "the catalogue's goods");
        ExpectHeaderAndARow(*goods.GetTaskGrid(), "the task's goods");

        CContainerPage& containers = *view->GetContainerPage();
        view->ShowPage(CLoadTaskView::kContainersPage);
        PutBar(*containers.GetSplitBar(), end);
        CheckPage(*view, CLoadTaskView::kContainersPage, "split-limit-containers-" + std::to_string(end) + ".png");
        ExpectHeaderAndARow(*containers.GetCatalogueGrid(), "the catalogue's containers");
        ExpectHeaderAndARow(*containers.GetTaskGrid(), "the task's containers");

        // The tree's bar: the page area keeps every page's least width, so each page is whole.
        PutBar(*view->GetSplitBar(), end);
        EXPECT_GT(view->GetTree()->GetSize().x, 0) << "the tree";
        for (int pageId : {CLoadTaskView::kGoodsPage, CLoadTaskView::kContainersPage, CLoadTaskView::kReportPage,
                           CLoadTaskView::kPlanPage})
            EXPECT_GE(view->GetPageArea()->GetClientSize().x, view->GetPageWnd(pageId)->GetMinSize().x)
                << "the page area is narrower than the " << kPageNames[pageId] << " page";
        // The goods page last, for its grid below.
        for (int pageId : {CLoadTaskView::kPlanPage, CLoadTaskView::kContainersPage, CLoadTaskView::kGoodsPage})
            CheckPage(*view, pageId, "split-limit-tree-" + std::to_string(end) + "-" + kPageNames[pageId] + ".png");
        ExpectHeaderAndARow(*goods.GetTaskGrid(), "the task's goods beside the tree");
        PutBar(*view->GetSplitBar(), 150);
    }
}
