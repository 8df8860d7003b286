#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/slider.h>
#include <wx/uiaction.h>

#include "DialogDriver.h"
#include "Element/LoadResult.h"
#include "ResultPagesView.h"
#include "UiHarness.h"
#include "presentation/ReportSource.h"
#include "presentation/ui/Plan3DWnd.h"
#include "support/PlanFixtures.h"

namespace
{
// 2660 cartons: one block of 20 x 7 x 19.
constexpr int kBoxes = 2660;
constexpr int kPage = kBoxes / 10;

CLoadResult FullContainer()
{
    CLoadResult loaded = MakeLoaded(12000, 2350, 2380, MakeColour(200, 200, 200));
    loaded.container.NAME = "四十尺柜";
    const CBoxData goods = MakeGoods("小箱", 500, 300, 120, MakeColour(200, 120, 40));
    AddBlock(loaded, goods, 0, 20, 7, 19, 0, 0, 0);
    return loaded;
}

class PlanSliderPageSizeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = ShowTestFrame("装柜方案", wxPoint(20, 20), wxSize(900, 760));
        view = std::make_unique<CResultPagesView>();
        ASSERT_TRUE(view->BuildShowing(frame, &source, CLoadTaskView::kPlanPage));
        page = view->planPage;
        ASSERT_TRUE(WaitFor([&] { return page->GetSlider()->GetSize().x > 100; }));
    }
    void TearDown() override
    {
        view->SetFrame(nullptr);
        CloseTestFrame(frame);
        view.reset();
    }

    // The boxes the 3-D window draws now (the share of the whole, in boxes).
    int BoxesShown() const
    {
        const CPlanDrawState& state = page->GetPlanWnd()->GetDrawState();
        if (state.mode != CPlanDrawState::kFraction)
            return -1;
        return static_cast<int>(std::lround(state.fraction * kBoxes));
    }

    // Presses the key on the focused slider and waits for the page to show another share.
    int Press(int key)
    {
        const int before = BoxesShown();
        wxUIActionSimulator().Char(key);
        EXPECT_TRUE(WaitFor([&] { return BoxesShown() != before; }, 5000)) << "the key moved nothing";
        DrainEvents();
        return BoxesShown();
    }

    CReportSource source;
    wxFrame* frame = nullptr;
    std::unique_ptr<CResultPagesView> view;
    CPlanPage* page = nullptr;
};
}  // namespace

// Page Up and Page Down move a tenth of the boxes each time, from the first press on.
TEST_F(PlanSliderPageSizeTest, SliderPageSizeIsATenthOfTheBoxesFromTheFirstPress)
{
    const CLoadResult loaded = FullContainer();
    ASSERT_EQ(loaded.GetBoxCount(), kBoxes);
    page->ShowResult(loaded, -1);
    wxSlider& slider = *page->GetSlider();
    slider.SetFocus();
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == &slider; }));

    // On a horizontal slider Page Down moves right, to more boxes.
    std::vector<int> shown;
    for (int press = 0; press < 3; ++press)
        shown.push_back(Press(WXK_PAGEDOWN));
    shown.push_back(Press(WXK_PAGEUP));
    EXPECT_EQ(shown, (std::vector<int>{kPage, 2 * kPage, 3 * kPage, 2 * kPage}));
    EXPECT_EQ(slider.GetPageSize(), kPage);
    // The thumb stands at the boxes shown.
    EXPECT_EQ(slider.GetValue(), 2 * kPage);
    EXPECT_TRUE(SaveWindowPng(*frame, ShotPath() + "plan-slider-page-size.png"));
}
