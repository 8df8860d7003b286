/*
 * Drives the container record dialog through the record-dialog fixture: each test fills a
 * CContainerData, runs the dialog with a script that types, picks units and clicks buttons, then
 * checks the result code, the record written back and the message ids captured by the scripted
 * message hook. The cases pin the unit mapping between stored codes and combo selections, the
 * exact round trip of unchanged values, the ranges that 确定 refuses and how a unit change
 * reinterprets the numbers already shown. Run returns kScriptLeftOpen when the script ends with
 * the dialog still open.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/frame.h>

#include "DialogDriver.h"
#include "RecordDlgFixture.h"
#include "Element/ContainerData.h"
#include "support/ScriptedMessageHook.h"
#include "UiHarness.h"
#include "catalogue/ui/ContainerDlg.h"
#include "controls/UnitCombo.h"

namespace
{
using Dlg = CContainerDlg;

// Builds a fresh record through InitNew, which the tests rely on for the starter sizes (12000 mm
// inner length) and tare (5000000 g), and sets only the name.
CContainerData NewContainer(const std::string& name = "20GP")
{
    CContainerData record;
    CContainerData::InitNew(record);
    record.NAME = name;
    return record;
}

class ContainerDlgTest : public CRecordDlgTest<CContainerDlg, CContainerData>
{
protected:
    ContainerDlgTest() : CRecordDlgTest(wxRect(40, 40, 500, 400)) {}
};

TEST_F(ContainerDlgTest, ANewContainerShowsItsSizesInMmAndItsTareInTonnes)
{
    CContainerData record = NewContainer();
    std::vector<std::string> shown;
    int weightSelection = -1;
    Run(record, [&](Dlg& dialog) {
        // The sizes come out in mm and the tare in tonnes, so the stored 5000000 g shows as "5".
        for (int id : {Dlg::kRealLengthId, Dlg::kRealWidthId, Dlg::kRealHeightId, Dlg::kTareId})
            shown.push_back(TextOf(dialog, id));
        // Weight combo entries map to unit codes as selection + 1, so selection 2 is code 3, as
        // the case table below uses for a new container.
        weightSelection = static_cast<wxChoice*>(dialog.FindWindow(Dlg::kWeightUnitId))->GetSelection();
        EXPECT_FALSE(dialog.FindWindow(Dlg::kCapacityId)->IsShown());
        EXPECT_TRUE(SaveWindowPng(dialog, ShotPath() + "container-dialog.png"));
    });
    EXPECT_EQ(shown, (std::vector<std::string>{"12000", "2350", "2380", "5"}));
    EXPECT_EQ(weightSelection, 2);  // 吨
}

// Confirming without a change stores exactly what the record held, whatever units it shows.
struct UnchangedCase
{
    const char* what;
    std::uint8_t lengthUnit;
    std::uint8_t weightUnit;
    double length;
    double tare;
    double capacity;
    double cost;
};

TEST_F(ContainerDlgTest, ConfirmingUnchangedKeepsEveryValueExactly)
{
    // Each row mixes a length and weight unit code with values that the shown text could round
    // (inches to two decimals, a cost of 1e-05), so equality proves the dialog writes back the
    // stored numbers rather than re-reading the displayed ones.
    const UnchangedCase cases[] = {
        {"new container", 1, 3, 12000, 5000000, 20000000, 100},
        {"inches cut to two decimals", 5, 4, 500, 1234.5, 98765.4321, 12.345},
        {"capacity outside the range in g", 1, 1, 12000, 5000, 20000000, 0},
        {"feet and pounds", 6, 4, 5899.99, 2222222, 27000000, 1e-05},
    };
    for (const UnchangedCase& c : cases)
    {
        CContainerData record = NewContainer();
        record.DIM_UNIT = c.lengthUnit;
        record.WEIGHT_UNIT = c.weightUnit;
        record.REAL_L = c.length;
        // A corner length with five decimals checks that a field the table does not vary is also
        // kept exactly.
        record.CONNER_L = 1.23456;
        record.NET_WEIGHT = c.tare;
        record.WEIGHT_CAPACITY = c.capacity;
        record.COST = c.cost;
        const CContainerData copy = record;
        CScriptedMessageHook hook;
        const int result = Run(record, [&](Dlg& dialog) { ClickButton(dialog, Dlg::kOkId); });
        EXPECT_EQ(result, wxID_OK) << c.what;
        EXPECT_TRUE(record == copy) << c.what;
        // An empty message list shows that confirming raised no warning as well as keeping the
        // values.
        EXPECT_EQ(MessageIds(hook), std::vector<int>{}) << c.what;
    }
}

// A unit code that names no unit shows the record in mm and g and saves it so.
TEST_F(ContainerDlgTest, UnknownUnitCodesAreShownAndSavedInMmAndGrams)
{
    // Code 0 and codes past the last unit (7, 255) all fall back to selection 0 in both combos.
    for (int code : {0, 7, 255})
    {
        CContainerData record = NewContainer();
        record.DIM_UNIT = static_cast<std::uint8_t>(code);
        record.WEIGHT_UNIT = static_cast<std::uint8_t>(code);
        std::string length, tare;
        int lengthSelection = -1, weightSelection = -1;
        const int result = Run(record, [&](Dlg& dialog) {
            length = TextOf(dialog, Dlg::kRealLengthId);
            tare = TextOf(dialog, Dlg::kTareId);
            lengthSelection = static_cast<wxChoice*>(dialog.FindWindow(Dlg::kLengthUnitId))->GetSelection();
            weightSelection = static_cast<wxChoice*>(dialog.FindWindow(Dlg::kWeightUnitId))->GetSelection();
            ClickButton(dialog, Dlg::kOkId);
        });
        EXPECT_EQ(result, wxID_OK) << code;
        EXPECT_EQ(length, "12000") << code;
        EXPECT_EQ(tare, "5000000") << code;
        EXPECT_EQ(lengthSelection, 0) << code;
        EXPECT_EQ(weightSelection, 0) << code;
        // Saving writes code 1 back, so the unknown code does not survive a confirm.
        EXPECT_EQ(record.DIM_UNIT, 1) << code;
        EXPECT_EQ(record.WEIGHT_UNIT, 1) << code;
        EXPECT_EQ(record.REAL_L, 12000) << code;
        EXPECT_EQ(record.NET_WEIGHT, 5000000) << code;
        EXPECT_EQ(record.WEIGHT_CAPACITY, 20000000) << code;
    }
}

// What typed (or stored) values 确定 refuses, and with which message; the dialog stays open.
struct InputCase
{
    const char* what;
    int id;
    std::string text;
    int message;  // 0: accepted
};

TEST_F(ContainerDlgTest, BadInputIsRefusedWithItsMessageAndTheDialogStaysOpen)
{
    // The rows mark the range edges: inner sizes accept 100000 but refuse 0 and 100001, corner
    // sizes accept 0 but refuse -1 and 1001; empty or non-numeric text gets a different message
    // from an out-of-range number.
    const InputCase cases[] = {
        {"inner length 0", Dlg::kRealLengthId, "0", 61715},
        {"inner length 100001", Dlg::kRealLengthId, "100001", 61715},
        {"inner length 100000", Dlg::kRealLengthId, "100000", 0},
        {"inner height empty", Dlg::kRealHeightId, "", 61713},
        {"corner size 0", Dlg::kCornerWidthId, "0", 0},
        {"corner size 1001", Dlg::kCornerHeightId, "1001", 61715},
        {"corner size negative", Dlg::kCornerLengthId, "-1", 61715},
        {"tare 0", Dlg::kTareId, "0", 61715},
        {"cost not a number", Dlg::kCostId, "-", 61713},
        {"blank name", Dlg::kNameId, "   ", 63042},
        {"name with percent", Dlg::kNameId, " 40%HC ", 0},
    };
    for (const InputCase& c : cases)
    {
        CContainerData record = NewContainer();
        CScriptedMessageHook hook;
        bool openAfterOk = false;
        const int result = Run(record, [&](Dlg& dialog) {
            TypeInto(dialog, c.id, c.text);
            ClickButton(dialog, Dlg::kOkId);
            openAfterOk = dialog.IsModal();
        });
        // A message of 0 means the confirm must end the dialog with wxID_OK and show nothing;
        // otherwise the dialog must stay modal and raise exactly that one message.
        if (c.message == 0)
        {
            EXPECT_EQ(result, wxID_OK) << c.what;
            EXPECT_EQ(MessageIds(hook), std::vector<int>{}) << c.what;
        }
        else
        {
            EXPECT_TRUE(openAfterOk) << c.what;
            EXPECT_EQ(result, kScriptLeftOpen) << c.what;
            EXPECT_EQ(MessageIds(hook), std::vector<int>{c.message}) << c.what;
        }
    }
    // The name is stored trimmed, '%' and all.
    CContainerData record = NewContainer();
    Run(record, [&](Dlg& dialog) {
        TypeInto(dialog, Dlg::kNameId, " 40%HC ");
        ClickButton(dialog, Dlg::kOkId);
    });
    EXPECT_EQ(record.NAME, "40%HC");
}

TEST_F(ContainerDlgTest, AnInnerSizeStoredOutOfRangeIsRefusedOnConfirming)
{
    CContainerData record = NewContainer();
    // 200000 is past the 100000 inner-size limit but is still shown unchanged; only confirming
    // checks it.
    record.REAL_W = 200000;
    CScriptedMessageHook hook;
    std::string shown;
    const int result = Run(record, [&](Dlg& dialog) {
        shown = TextOf(dialog, Dlg::kRealWidthId);
        ClickButton(dialog, Dlg::kOkId);
    });
    EXPECT_EQ(shown, "200000");
    EXPECT_EQ(result, kScriptLeftOpen);
    ASSERT_EQ(hook.GetRequests().size(), 1u);
    // The message text names the allowed range for the inner size, 1 to 100000.
    EXPECT_EQ(hook.GetRequests()[0].text, "“请填入一个在1和100000之间的数字。”");
}

// Numbers are read in the units chosen when 确定 is pressed; the record takes a unit at once.
TEST_F(ContainerDlgTest, ChangingAUnitReinterpretsTheNumbersShown)
{
    struct UnitCase
    {
        bool lengthCombo;
        int entry;
        double length;
        double tare;
        double capacity;
    };
    // Weight case: picking kg leaves "5" and "20" on screen, now read as 5 kg and 20 kg, so the
    // record stores 5000 g and 20000 g. Length case: picking cm makes the typed 12000 mean 12000
    // cm, stored as 120000 mm, while the weights keep their tonne values.
    const UnitCase cases[] = {
        {false, 1, 12000, 5000, 20000},        // t -> kg: 5 kg and 20 kg
        {true, 1, 120000, 5000000, 20000000},  // mm -> cm: 12000 cm
    };
    for (const UnitCase& c : cases)
    {
        CContainerData record = NewContainer();
        record.REAL_L = 1200;
        std::uint8_t unitAfterPick = 0;
        const int result = Run(record, [&](Dlg& dialog) {
            const int id = c.lengthCombo ? Dlg::kLengthUnitId : Dlg::kWeightUnitId;
            PickChoice(*static_cast<wxChoice*>(dialog.FindWindow(id)), c.entry);
            // Read right after the pick, before 确定, to show the unit code is written to the record
            // at once.
            unitAfterPick = c.lengthCombo ? record.DIM_UNIT : record.WEIGHT_UNIT;
            TypeInto(dialog, Dlg::kRealLengthId, "12000");
            ClickButton(dialog, Dlg::kOkId);
        });
        EXPECT_EQ(result, wxID_OK);
        EXPECT_EQ(unitAfterPick, c.entry + 1);
        EXPECT_DOUBLE_EQ(record.REAL_L, c.length);
        EXPECT_DOUBLE_EQ(record.NET_WEIGHT, c.tare);
        EXPECT_DOUBLE_EQ(record.WEIGHT_CAPACITY, c.capacity);
    }
}

TEST_F(ContainerDlgTest, CancelAfterAFailedConfirmEndsWithCancel)
{
    // An empty name makes the first confirm fail with the blank-name message; cancel must still
    // end the dialog with wxID_CANCEL.
    CContainerData record = NewContainer("");
    CScriptedMessageHook hook;
    const int result = Run(record, [&](Dlg& dialog) {
        ClickButton(dialog, Dlg::kOkId);
        ClickButton(dialog, wxID_CANCEL);
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(MessageIds(hook), std::vector<int>{63042});
}

TEST_F(ContainerDlgTest, WithoutAParentTheDialogBelongsToTheMainWindow)
{
    // With no parent given, the dialog takes the fixture's main window as its parent.
    Dlg orphan;
    EXPECT_EQ(orphan.GetParent(), frame);
    wxFrame* other = new wxFrame(nullptr, wxID_ANY, wxString(), wxPoint(60, 60), wxSize(200, 100));
    {
        Dlg owned(other);
        EXPECT_EQ(owned.GetParent(), other);
    }
    other->Destroy();
}
}  // namespace
