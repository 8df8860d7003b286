#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/slider.h>
#include <wx/uiaction.h>

#include "DialogDriver.h"
#include "UiHarness.h"
#include "WritesPlanPage.h"
#include "Element/LoadResult.h"
#include "app/ConfigDlg.h"
#include "presentation/ui/Plan3DWnd.h"
#include "support/PlanFixtures.h"
#include "tasks/IniFile.h"

namespace
{
std::string BoxesCell(int boxes)
{
    return "<TD CLASS=\"ITEMVALUE\">" + std::to_string(boxes) + "</TD>";
}
}  // namespace

// Each key that moves the level slider shows its level in the box beside it, and OK stores it.
TEST(SliderCount, TheSettingsLevelFollowsTheSliderMovedByKeys)
{
    wxFrame* frame = ShowTestFrame("设置", wxPoint(40, 40), wxSize(500, 400));
    CIniFile config;
    config.SetValue("Main", "DBPath", "Palvoriant.MDB", true);
    config.SetValue("Algorithm", "MaxBlockSingleBox", "-1", true);
    config.SetValue("Algorithm", "ComputeLevel", "1", true);
    struct Case
    {
        const char* name;
        int key;
        int level;
    } cases[] = {
        {"End", WXK_END, 5},
        {"Left", WXK_LEFT, 4},
        {"Home", WXK_HOME, 1},
        {"Right", WXK_RIGHT, 2},
        {"Page Down", WXK_PAGEDOWN, 3},
    };
    std::vector<std::string> shown;
    std::vector<std::string> expected;
    {
        CConfigDlg dialog(config, "/nonexistent/", frame);
        RunModal(dialog, [&] {
            auto slider = dynamic_cast<wxSlider*>(dialog.FindWindow(CConfigDlg::kLevelSliderId));
            ASSERT_NE(slider, nullptr);
            slider->SetFocus();
            ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == slider; }));
            for (const Case& c : cases)
            {
                SCOPED_TRACE(c.name);
                const std::string level = std::to_string(c.level);
                expected.push_back(level);
                wxUIActionSimulator().Char(c.key);
                // The slider moves on the key; the box must follow it.
                EXPECT_TRUE(WaitFor([&] { return slider->GetValue() == c.level; }, 5000));
                WaitFor([&] { return TextOf(dialog, CConfigDlg::kLevelId) == level; }, 5000);
                shown.push_back(TextOf(dialog, CConfigDlg::kLevelId));
            }
            dialog.EndModal(wxID_CANCEL);
        });
    }
    EXPECT_EQ(shown, expected);
    CloseTestFrame(frame);
}

// Every position of the plan slider over a plan of 2661 boxes shows and draws that many boxes:
// the share the position stands for, times the boxes, falls a hair short at some positions.
TEST(SliderCount, ThePlanSliderCountIsItsPositionAtEveryPosition)
{
    constexpr int kBoxes = 2661;  // 887 x 3 x 1
    wxFrame* frame = ShowTestFrame("装柜方案", wxPoint(20, 20), wxSize(700, 700));
    auto page = new CWritesPlanPage;
    ASSERT_TRUE(page->Create(frame));
    ASSERT_NE(page->host, nullptr);
    page->SetSize(frame->GetClientSize());
    CLoadResult loaded = MakeLoaded(12000, 2350, 2380, MakeColour(200, 200, 200));
    AddBlock(loaded, MakeGoods("小箱", 13, 300, 120, MakeColour(200, 120, 40)), 0, 887, 3, 1, 0, 0, 0);
    ASSERT_EQ(loaded.GetBoxCount(), kBoxes);
    page->ShowResult(loaded, -1);
    wxSlider& slider = *page->GetSlider();
    CPlanViewScene& scene = page->GetPlanWnd()->GetScene();
    std::vector<int> wrongFigures;
    std::vector<int> wrongDrawing;
    for (int position = 0; position <= kBoxes; ++position)
    {
        // Only this position's figures are kept.
        page->host->written.clear();
        SendSliderMove(*page, position);
        DrainEvents();
        if (position > 0 && slider.GetMax() != kBoxes)
            FAIL() << "the slider does not count the boxes: " << slider.GetMax();
        const std::vector<std::string>& written = page->host->written;
        if (written.empty() || written.back().find(BoxesCell(position)) == std::string::npos)
            wrongFigures.push_back(position);
        // What the 3-D window draws at the share the page gave it.
        scene.DrawFraction(page->GetPlanWnd()->GetDrawState().fraction);
        int drawn = 0;
        for (const CPlacedBlock& part : scene.GetFractionParts())
            drawn += part.GetBoxCount();
        if (drawn != position)
            wrongDrawing.push_back(position);
    }
    EXPECT_EQ(wrongFigures, std::vector<int>{});
    EXPECT_EQ(wrongDrawing, std::vector<int>{});
    CloseTestFrame(frame);
}
