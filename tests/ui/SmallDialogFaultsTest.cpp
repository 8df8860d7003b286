/*
 * Two checks on small dialogs. In the volume-ratio page, a ratio typed into the grid must show
 * with two decimal places as soon as its edit ends. In the settings dialog, ticking the step limit
 * must set the edit and the spin button to the same value, strictly inside the spin's range.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include "DialogDriver.h"
#include "GoodsPageFixture.h"
#include "TopFrameTest.h"
#include "UiHarness.h"
#include "app/ConfigDlg.h"
#include "controls/GridCtrl.h"
#include "tasks/IniFile.h"
#include "tasks/VLRTDoc.h"

namespace
{
class RatioShownTest : public GoodsPageFixture
{
};

class SettingsStepSpinTest : public TopFrameTest
{
};

void ClickCheckBox(wxCheckBox& box, bool value)
{
    // SetValue alone sends no wx event, so the checkbox event is sent by hand with the new value.
    box.SetValue(value);
    wxCommandEvent event(wxEVT_CHECKBOX, box.GetId());
    event.SetInt(value ? 1 : 0);
    event.SetEventObject(&box);
    box.ProcessWindowEvent(event);
}
}  // namespace

// A typed ratio is shown as every other ratio is as soon as its edit ends, not at the next refill.
TEST_F(RatioShownTest, ATypedRatioIsShownWithTwoPlacesOnceItsEditEnds)
{
    MakePage(PageKind::volumeRatio);
    // With two lines, grid row 2 is the second line, whose ratio is ratios[1], and row 1, the
    // first line, must keep showing 1.00.
    AddLines({0, 1});
    CGridCtrl& grid = *page->GetTaskGrid();
    struct Case
    {
        const char* typed;
        const char* shown;
        double stored;
    };
    // For example, "3" shows as "3.00" and is stored as 3, while "7.25" already has two places.
    const Case cases[] = {{"2.5", "2.50", 2.5}, {"3", "3.00", 3}, {"7.25", "7.25", 7.25}};
    for (const Case& c : cases)
    {
        EditCell(2, 4, c.typed);
        EXPECT_EQ(grid.GetItemText(2, 4), c.shown) << c.typed;
        EXPECT_EQ(dynamic_cast<CVolRatioDoc&>(*task).ratios[1], c.stored) << c.typed;
        EXPECT_EQ(grid.GetItemText(1, 4), "1.00") << c.typed;
    }
}

// Ticking the step limit proposes 10, and the spin steps from there both ways.
TEST_F(SettingsStepSpinTest, TheProposedStepLimitCanBeSteppedBothWays)
{
    // A stored -1 means no limit, so ticking proposes 10; a stored 37 is proposed as 37.
    for (const char* stored : {"-1", "37"})
    {
        CIniFile config;
        config.SetValue("Main", "DBPath", "Palvoriant.MDB", true);
        config.SetValue("Algorithm", "MaxBlockSingleBox", stored, true);
        config.SetValue("Algorithm", "ComputeLevel", "1", true);
        CConfigDlg dialog(config, "/tmp/", frame);
        auto& check = *dynamic_cast<wxCheckBox*>(dialog.FindWindow(CConfigDlg::kStepLimitCheckId));
        auto& spin = *dynamic_cast<wxSpinButton*>(dialog.FindWindow(CConfigDlg::kStepSpinId));
        const std::string proposed = std::string(stored) == "-1" ? "10" : stored;
        // Unticking first makes the tick a change in both cases, since a stored 37 opens already
        // ticked.
        ClickCheckBox(check, false);
        ClickCheckBox(check, true);
        EXPECT_EQ(TextOf(dialog, CConfigDlg::kStepLimitId), proposed) << stored;
        // The spin stands where the edit does: neither end is greyed.
        EXPECT_EQ(spin.GetValue(), std::stoi(proposed)) << stored;
        // The spin must sit strictly between its ends, so that both arrows stay active.
        EXPECT_GT(spin.GetValue(), spin.GetMin()) << stored;
        EXPECT_LT(spin.GetValue(), spin.GetMax()) << stored;
    }
}
