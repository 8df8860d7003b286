/*
 * Drives a length and a weight unit combo on a shown frame and checks three things: their lists,
 * how SetUnit maps a unit code to a selection, and what a user pick changes and reports. The
 * fixture binds recorders on the parent panel, so each test reads the unit-changed events and
 * plain choice events that reach it. Picks go through PickChoice, and queued events are seen only
 * after WaitFor or Settle runs the loop.
 */
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include "DialogDriver.h"
#include "UiHarness.h"
#include "controls/ControlEvents.h"
#include "controls/UnitCombo.h"
#include "platform/StringTable.h"

namespace
{
class UnitComboTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxString::FromUTF8("单位"), wxPoint(100, 100), wxSize(320, 160));
        panel = new wxPanel(frame);
        length = new CLengthUnitCombo(panel, 1181, wxPoint(20, 20), wxSize(120, -1));
        weight = new CWeightUnitCombo(panel, 1182, wxPoint(20, 70), wxSize(120, -1));
        // Bound on the panel rather than the combos, so these record only events that travel up to
        // the parent; the stored id tells which combo sent it.
        panel->Bind(EVT_LENGTH_UNIT_CHANGED, [this](wxCommandEvent& e) { lengthEvents.push_back(e.GetId()); });
        panel->Bind(EVT_WEIGHT_UNIT_CHANGED, [this](wxCommandEvent& e) { weightEvents.push_back(e.GetId()); });
        panel->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { ++choiceEvents; });
        frame->Show();
        SettleAfterFirstShow();
    }

    void TearDown() override
    {
        CloseTestFrame(frame);
    }

    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
    CLengthUnitCombo* length = nullptr;
    CWeightUnitCombo* weight = nullptr;
    std::vector<int> lengthEvents;
    std::vector<int> weightEvents;
    int choiceEvents = 0;
};

// A combo's expected list: count entries read from consecutive string ids starting at
// firstStringId.
struct ListCase
{
    int firstStringId;
    int count;
};

TEST_F(UnitComboTest, ListsTheUnitNamesInCodeOrderAndFillingAgainAddsNoDuplicates)
{
    const std::pair<CUnitCombo*, ListCase> combos[] = {{length, {63007, 6}}, {weight, {63003, 4}}};
    for (const auto& [combo, list] : combos)
    {
        // Filling twice must still leave count entries, not twice as many.
        combo->Fill();
        combo->Fill();
        ASSERT_EQ(static_cast<int>(combo->GetCount()), list.count);
        for (int i = 0; i < list.count; ++i)
            EXPECT_EQ(combo->GetString(i).utf8_string(), LoadResString(list.firstStringId + i)) << i;
    }
    EXPECT_EQ(length->GetString(3), wxString::FromUTF8("米"));
    EXPECT_EQ(weight->GetString(1), wxString::FromUTF8("千克"));
}

// A code outside the table is stored but leaves the selection; a code of the table selects it.
struct SetUnitCase
{
    bool lengthCombo;
    int code;
    int expectedSelection;  // after SetUnit(2) first
};

TEST_F(UnitComboTest, SetUnitSelectsOnlyCodesOfTheTable)
{
    // Within the table the selection is code minus one (length code 6 gives index 5). Length codes
    // 7, 0 and 255 and weight codes 5, 0 and 255 leave index 1 from the SetUnit(2) before, while
    // GetUnit still returns them.
    const SetUnitCase cases[] = {
        {true, 1, 0},   {true, 6, 5},  {true, 7, 1},  {true, 0, 1},  {true, 255, 1},
        {false, 4, 3},  {false, 5, 1}, {false, 0, 1}, {false, 255, 1},
    };
    for (const SetUnitCase& c : cases)
    {
        CUnitCombo& combo = c.lengthCombo ? static_cast<CUnitCombo&>(*length) : *weight;
        combo.SetUnit(2);
        combo.SetUnit(static_cast<std::uint8_t>(c.code));
        EXPECT_EQ(combo.GetSelection(), c.expectedSelection) << c.code;
        EXPECT_EQ(combo.GetUnit(), c.code);
    }
    // Runs the loop so any queued event would have arrived before the checks below.
    Settle(50);
    // Setting a unit is no pick: nobody is told.
    EXPECT_TRUE(lengthEvents.empty());
    EXPECT_TRUE(weightEvents.empty());
}

TEST_F(UnitComboTest, PickingAUnitSetsTheCodeAndQueuesOneEventToTheParent)
{
    length->SetUnit(1);
    PickChoice(*length, 3);  // "米"
    // Picking index 3 gives code 4, the reverse of the code-minus-one rule SetUnit follows.
    EXPECT_EQ(length->GetUnit(), 4);
    // Queued, not sent: the parent hears of it after the pick has finished.
    EXPECT_TRUE(lengthEvents.empty());
    ASSERT_TRUE(WaitFor([&] { return !lengthEvents.empty(); }));
    Settle(50);
    EXPECT_EQ(lengthEvents, std::vector<int>{1181});
    EXPECT_TRUE(weightEvents.empty());
    EXPECT_EQ(choiceEvents, 1);  // the choice event goes on to the parent too

    weight->SetUnit(2);
    PickChoice(*weight, 0);  // "克"
    EXPECT_EQ(weight->GetUnit(), 1);
    ASSERT_TRUE(WaitFor([&] { return !weightEvents.empty(); }));
    Settle(50);
    EXPECT_EQ(weightEvents, std::vector<int>{1182});
    EXPECT_EQ(lengthEvents.size(), 1u);
}

TEST_F(UnitComboTest, Screenshot)
{
    // By that rule, code 4 shows "米" and code 2 shows "千克".
    length->SetUnit(4);
    weight->SetUnit(2);
    Settle(50);
    EXPECT_TRUE(SaveWindowPng(*frame, ShotPath() + "unit-combos.png"));
}
}  // namespace
