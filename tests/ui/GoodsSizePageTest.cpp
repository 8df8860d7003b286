/*
 * Tests the goods size page, which edits a CBoxData's real, load and support sizes for length,
 * width and height. The load size is held in one of three forms chosen by radio button,
 * percentage, tolerance or load size itself, and only the chosen form's edits are enabled; leaving
 * an edit recomputes the other two forms and writes the record, which stays in mm while the edits
 * show the chosen unit. Open hosts the page in a tab control on a dialog and counts
 * EVT_GOODS_SIZE_CHANGED, which real-size edits raise and the other edits do not. Enter types and
 * then sends kill focus.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>

#include "DialogDriver.h"
#include "Element/BoxData.h"
#include "support/ScriptedMessageHook.h"
#include "UiHarness.h"
#include "catalogue/ui/GoodsSizePage.h"
#include "catalogue/ui/ShownNumber.h"
#include "controls/PageTabCtrl.h"
#include "controls/UnitCombo.h"
#include "platform/StringTable.h"

namespace
{
using Page = CGoodsSizePage;
// Index of the length in the per-dimension id arrays; index 1 is the width and 2 the height.
constexpr int kL = 0;

CBoxData NewGoods()
{
    CBoxData record;
    // InitNew supplies the defaults the traces below start from, such as load sizes equal to the
    // real ones and 70.00 support.
    CBoxData::InitNew(record);
    record.NAME = "纸箱";
    return record;
}

// The page as the goods dialog holds it: in a tab control on a dialog, which hears +3203.
class GoodsSizePageTest : public testing::Test
{
protected:
    void Open(CBoxData& goods)
    {
        // The page edits the caller's record through this pointer, so tests check the very goods
        // they passed in.
        record = &goods;
        dialog = new wxDialog(nullptr, wxID_ANY, wxString::FromUTF8("货物"), wxPoint(60, 60), wxSize(900, 300));
        auto* tabs = new CPageTabCtrl(dialog, 1003);
        page = new Page;
        page->SetRecord(record);
        ASSERT_TRUE(page->Create(tabs));
        tabs->AddPage(wxString::FromUTF8("尺寸"), 0, page);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(tabs, 1, wxEXPAND);
        dialog->SetSizerAndFit(sizer);
        // Counts every size notice reaching the dialog; tests compare the count before and after
        // an edit.
        dialog->Bind(EVT_GOODS_SIZE_CHANGED, [this](wxCommandEvent&) { ++sizeEvents; });
        dialog->Show();
        SettleAfterFirstShow();
    }

    void TearDown() override
    {
        // Tests that destroy the dialog themselves set it to null, so it is not destroyed twice.
        if (dialog)
            dialog->Destroy();
        Settle(30);
    }

    // Types into an edit and leaves it, as the user would.
    void Enter(int id, const std::string& text)
    {
        TypeInto(*page, id, text);
        // Sends kill focus and drains events so the page's handling of leaving the edit has run
        // before the checks.
        SendKillFocus(*page->FindWindow(id));
        DrainEvents();
    }

    void Choose(int radioId)
    {
        auto* radio = static_cast<wxRadioButton*>(page->FindWindow(radioId));
        // wxRadioButton::SetValue raises no event, so the radio event is built and sent by hand to
        // run the page's handler.
        radio->SetValue(true);
        wxCommandEvent event(wxEVT_RADIOBUTTON, radioId);
        event.SetEventObject(radio);
        radio->ProcessWindowEvent(event);
    }

    void PickUnit(std::uint8_t code)
    {
        // Unit codes start at 1, so code 1 is choice index 0.
        PickChoice(*static_cast<wxChoice*>(page->FindWindow(Page::kUnitId)), code - 1);
        DrainEvents();
    }

    std::string Text(int id) { return TextOf(*page, id); }

    CBoxData* record = nullptr;
    wxDialog* dialog = nullptr;
    Page* page = nullptr;
    int sizeEvents = 0;
};

// The three forms of the deformation kept in step, in mm and in cm (factor 10).
struct DeformCase
{
    const char* what;
    int radio;
    int typedId;
    double typedMm;  // the typed number, in mm
    double loadMm;
    double toleranceMm;
    double percent;
};

TEST_F(GoodsSizePageTest, EachFormOfTheDeformationGivesTheOtherTwo)
{
    // With real 500 mm: 2 percent gives load 510 and tolerance 10; tolerance -10 gives load 490
    // and -2 percent; load 525 gives tolerance 25 and 5 percent.
    const DeformCase cases[] = {
        {"percentage 2", Page::kPercentModeId, Page::kPercentIds[kL], 2, 510, 10, 2},
        {"tolerance -10 mm", Page::kToleranceModeId, Page::kToleranceIds[kL], -10, 490, -10, -2},
        {"load 525 mm", Page::kLoadModeId, Page::kLoadIds[kL], 525, 525, 25, 5},
    };
    for (std::uint8_t unit : {1, 2})
    {
        const double factor = unit == 1 ? 1 : 10;
        for (const DeformCase& c : cases)
        {
            CBoxData goods = NewGoods();
            goods.DIMENSION_UNIT = unit;
            Open(goods);
            Choose(c.radio);
            // The real length of 500 mm is typed as 500 in mm or as 50 in cm.
            Enter(Page::kRealIds[kL], FormatPlainNumber(500 / factor));
            // Percentages need no scaling; typed sizes are given in the page's unit, mm divided by
            // the factor.
            const double typed = c.typedId == Page::kPercentIds[kL] ? c.typedMm : c.typedMm / factor;
            Enter(c.typedId, FormatPlainNumber(typed));
            const std::string where = std::string(c.what) + " unit " + std::to_string(unit);
            EXPECT_DOUBLE_EQ(goods.REAL_LENGTH, 500) << where;
            EXPECT_DOUBLE_EQ(goods.LOAD_LENGTH, c.loadMm) << where;
            EXPECT_EQ(Text(Page::kLoadIds[kL]), FormatPlainNumber(c.loadMm / factor)) << where;
            EXPECT_EQ(Text(Page::kToleranceIds[kL]), FormatPlainNumber(c.toleranceMm / factor)) << where;
            EXPECT_EQ(Text(Page::kPercentIds[kL]), FormatPlainNumber(c.percent)) << where;
            // Each case gets a fresh record and dialog so one form's values never carry into the
            // next.
            dialog->Destroy();
            dialog = nullptr;
        }
    }
}

TEST_F(GoodsSizePageTest, ARealSizeChangeFollowsTheChosenFormAndTellsTheDialog)
{
    CBoxData goods = NewGoods();  // 300 x 400 x 500, load the same
    goods.LOAD_WIDTH = 420;       // 5 percent, 20 mm
    Open(goods);
    struct Step
    {
        int radio;
        double real;
        double load;  // the form chosen is kept
    };
    // Traced from width 400 and load 420: at 5 percent, real 800 gives 840; the tolerance is then
    // 40, so real 820 gives 860; in load form the load stays 860 when real becomes 840.
    const Step steps[] = {{Page::kPercentModeId, 800, 840}, {Page::kToleranceModeId, 820, 860},
                          {Page::kLoadModeId, 840, 860}};
    for (const Step& step : steps)
    {
        Choose(step.radio);
        const int before = sizeEvents;
        Enter(Page::kRealIds[1], FormatPlainNumber(step.real));
        // Each real-size change sends exactly one notice.
        EXPECT_EQ(sizeEvents, before + 1) << step.real;
        EXPECT_DOUBLE_EQ(goods.REAL_WIDTH, step.real);
        EXPECT_DOUBLE_EQ(goods.LOAD_WIDTH, step.load) << step.real;
    }
    // The other edits change the load size but send nothing.
    const int before = sizeEvents;
    // Still in load form here; then tolerance 30 on real 840 gives 870, and 10 percent of 840
    // added gives 924.
    Enter(Page::kLoadIds[1], "900");
    EXPECT_DOUBLE_EQ(goods.LOAD_WIDTH, 900);
    Choose(Page::kToleranceModeId);
    Enter(Page::kToleranceIds[1], "30");
    EXPECT_DOUBLE_EQ(goods.LOAD_WIDTH, 870);
    Choose(Page::kPercentModeId);
    Enter(Page::kPercentIds[1], "10");
    EXPECT_DOUBLE_EQ(goods.LOAD_WIDTH, 924);
    EXPECT_EQ(sizeEvents, before);
    // Leaving an edit untouched changes nothing and sends nothing.
    Enter(Page::kRealIds[1], Text(Page::kRealIds[1]));
    EXPECT_EQ(sizeEvents, before);
}

TEST_F(GoodsSizePageTest, EachRadioEnablesOnlyTheEditsOfItsForm)
{
    CBoxData goods = NewGoods();
    Open(goods);
    const int radios[] = {Page::kPercentModeId, Page::kToleranceModeId, Page::kLoadModeId};
    for (int radio : radios)
    {
        Choose(radio);
        for (int dim = 0; dim < Page::kDimCount; ++dim)
        {
            EXPECT_EQ(page->FindWindow(Page::kPercentIds[dim])->IsEnabled(), radio == Page::kPercentModeId) << radio;
            EXPECT_EQ(page->FindWindow(Page::kToleranceIds[dim])->IsEnabled(), radio == Page::kToleranceModeId) << radio;
            EXPECT_EQ(page->FindWindow(Page::kLoadIds[dim])->IsEnabled(), radio == Page::kLoadModeId) << radio;
            // Real and support edits are enabled whatever the form.
            EXPECT_TRUE(page->FindWindow(Page::kRealIds[dim])->IsEnabled());
            EXPECT_TRUE(page->FindWindow(Page::kSupportIds[dim])->IsEnabled());
        }
    }
    // Opening chooses the percentage; the first radio starts the group.
    EXPECT_TRUE(page->FindWindow(Page::kPercentModeId)->HasFlag(wxRB_GROUP));
}

TEST_F(GoodsSizePageTest, AUnitSwitchRelabelsAndKeepsTheNumbersWhichSaveInTheNewUnit)
{
    CBoxData goods = NewGoods();
    goods.LOAD_LENGTH = 310;
    Open(goods);
    // Every unit label, checked for mm before the switch and for cm after it.
    const int labelIds[] = {159, 160, 161, 1042, 1043, 1044, 1045, 1046, 1047};
    for (int id : labelIds)
        EXPECT_EQ(Text(id), "毫米") << id;
    const std::vector<std::string> before = {Text(Page::kRealIds[0]), Text(Page::kLoadIds[0]), Text(Page::kRealIds[2])};
    PickUnit(2);
    EXPECT_EQ(goods.DIMENSION_UNIT, 2);
    for (int id : labelIds)
        EXPECT_EQ(Text(id), "厘米") << id;
    // The shown numbers stay as typed, so saving reads them in the new unit: 300, 310 and 500
    // become 3000, 3100 and 5000 mm.
    EXPECT_EQ((std::vector<std::string>{Text(Page::kRealIds[0]), Text(Page::kLoadIds[0]), Text(Page::kRealIds[2])}), before);
    CScriptedMessageHook hook;
    ASSERT_TRUE(page->SaveData());
    EXPECT_DOUBLE_EQ(goods.REAL_LENGTH, 3000);
    EXPECT_DOUBLE_EQ(goods.LOAD_LENGTH, 3100);
    EXPECT_DOUBLE_EQ(goods.REAL_HEIGHT, 5000);
}

struct SupportCase
{
    std::string text;
    bool accepted;
    double stored;
};

TEST_F(GoodsSizePageTest, SupportIsSavedAsAFractionFrom1To100Percent)
{
    // Support is typed in percent and stored as a fraction: 100 gives 1.0 and 1 gives 0.01; 0, 101
    // and empty are refused with one message and the default 0.7 stays.
    const SupportCase cases[] = {{"0", false, 0.7}, {"101", false, 0.7}, {"100", true, 1.0}, {"1", true, 0.01},
                                 {"", false, 0.7}};
    for (const SupportCase& c : cases)
    {
        CBoxData goods = NewGoods();
        Open(goods);
        // The default fraction 0.7 shows as 70.00.
        EXPECT_EQ(Text(Page::kSupportIds[1]), "70.00");
        TypeInto(*page, Page::kSupportIds[1], c.text);
        CScriptedMessageHook hook;
        EXPECT_EQ(page->SaveData(), c.accepted) << c.text;
        EXPECT_DOUBLE_EQ(goods.SUPPORT_PCT_WIDTH, c.stored) << c.text;
        EXPECT_EQ(hook.GetRequests().size(), c.accepted ? 0u : 1u) << c.text;
        dialog->Destroy();
        dialog = nullptr;
    }
}

// Sizes that do not show exactly in two decimals stay exact while their text and unit stay.
TEST_F(GoodsSizePageTest, OpeningAndSavingUnchangedKeepTheExactSizes)
{
    // 503.33333 and 0.123456 are not exact at two decimals; opening and saving unchanged text must
    // not replace them with their rounded display.
    for (std::uint8_t unit : {1, 5, 6})
    {
        CBoxData goods = NewGoods();
        goods.DIMENSION_UNIT = unit;
        goods.REAL_LENGTH = 500;
        goods.LOAD_LENGTH = 503.33333;
        goods.SUPPORT_PCT_WIDTH = 0.123456;
        const CBoxData copy = goods;
        Open(goods);
        EXPECT_TRUE(goods == copy) << "opening stores nothing cut; unit " << int(unit);
        // Leaving an edit whose text did not change must not write the shown, rounded value back.
        SendKillFocus(*page->FindWindow(Page::kRealIds[kL]));
        DrainEvents();
        CScriptedMessageHook hook;
        EXPECT_TRUE(page->SaveData());
        EXPECT_TRUE(goods == copy) << "unit " << int(unit);
        dialog->Destroy();
        dialog = nullptr;
    }
}

TEST_F(GoodsSizePageTest, ARealSizeOfZeroShowsAPercentageOfZeroAndIsRefusedOnSaving)
{
    CBoxData goods = NewGoods();
    goods.REAL_HEIGHT = 0;
    Open(goods);
    // With real height 0 the percentage shows 0 instead of dividing by zero, and the tolerance is
    // the whole load height of 500.
    EXPECT_EQ(Text(Page::kPercentIds[2]), "0");
    EXPECT_EQ(Text(Page::kToleranceIds[2]), "500");
    CScriptedMessageHook hook;
    // Saving refuses the zero real size with one message, the same id as the out-of-range entries
    // in the next test.
    EXPECT_FALSE(page->SaveData());
    ASSERT_EQ(hook.GetRequests().size(), 1u);
    EXPECT_EQ(hook.GetRequests()[0].stringId, 61715);
}

struct BadNumberCase
{
    int radio;
    int id;
    std::string text;
    int message;
};

TEST_F(GoodsSizePageTest, ABadNumberStopsTheRecomputationWithItsMessage)
{
    // Text that is not a number, empty or a lone minus, gives 61713; a number out of range, 0 or
    // 10001, gives 61715.
    const BadNumberCase cases[] = {
        {Page::kPercentModeId, Page::kRealIds[kL], "", 61713},
        {Page::kPercentModeId, Page::kRealIds[kL], "0", 61715},
        {Page::kLoadModeId, Page::kRealIds[kL], "10001", 61715},
        {Page::kToleranceModeId, Page::kToleranceIds[kL], "10001", 61715},
        {Page::kLoadModeId, Page::kLoadIds[kL], "0", 61715},
        {Page::kPercentModeId, Page::kPercentIds[kL], "-", 61713},
    };
    for (const BadNumberCase& c : cases)
    {
        CBoxData goods = NewGoods();
        Open(goods);
        Choose(c.radio);
        const CBoxData copy = goods;
        CScriptedMessageHook hook;
        Enter(c.id, c.text);
        // A refused entry leaves the record as it was, raises one message and sends no notice.
        EXPECT_TRUE(goods == copy) << c.id << " " << c.text;
        ASSERT_EQ(hook.GetRequests().size(), 1u) << c.id << " " << c.text;
        EXPECT_EQ(hook.GetRequests()[0].stringId, c.message) << c.id << " " << c.text;
        EXPECT_EQ(sizeEvents, 0);
        dialog->Destroy();
        dialog = nullptr;
        // The fixture outlives the loop, so the counter is reset along with the dialog.
        sizeEvents = 0;
    }
}

// A spin steps the integer part of its edit by one within its range and recomputes at once.
struct SpinCase
{
    int spinId;
    int editId;
    std::string text;
    bool up;
    std::string after;
};

TEST_F(GoodsSizePageTest, SpinsStepTheirEditWithinTheirRange)
{
    // 300 steps up to 301; 1 cannot go down and 100 cannot go up, being range ends; 2.75 steps
    // down from its integer part 2 to 1.
    const SpinCase cases[] = {
        {1073, Page::kRealIds[kL], "300", true, "301"},
        {1075, Page::kRealIds[2], "1", false, "1"},
        {134, Page::kPercentIds[kL], "100", true, "100"},
        {148, Page::kPercentIds[1], "2.75", false, "1"},
        {163, Page::kSupportIds[2], "100", true, "100"},
    };
    for (const SpinCase& c : cases)
    {
        CBoxData goods = NewGoods();
        Open(goods);
        TypeInto(*page, c.editId, c.text);
        wxWindow* spin = page->FindWindow(c.spinId);
        ASSERT_NE(spin, nullptr) << c.spinId;
        // The spin event is built and sent to the spin window directly, as a click on it would
        // raise.
        wxSpinEvent event(c.up ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, c.spinId);
        event.SetEventObject(spin);
        spin->ProcessWindowEvent(event);
        DrainEvents();
        EXPECT_EQ(Text(c.editId), c.after) << c.spinId;
        dialog->Destroy();
        dialog = nullptr;
    }
    // The real length stepped to 301 went into the record.
    CBoxData goods = NewGoods();
    Open(goods);
    // With the load equal to the real length, the percentage form keeps them equal, so both become
    // 301.
    wxSpinEvent event(wxEVT_SPIN_UP, 1073);
    page->FindWindow(1073)->ProcessWindowEvent(event);
    DrainEvents();
    EXPECT_DOUBLE_EQ(goods.REAL_LENGTH, 301);
    EXPECT_DOUBLE_EQ(goods.LOAD_LENGTH, 301);
}

// A unit label, the spin buttons of its own field before it and the edit of the next field (0:
// the last field of its row).
struct UnitPlace
{
    int label;
    int ownSpin;
    int nextEdit;
};

TEST_F(GoodsSizePageTest, EachUnitStandsWithItsOwnFieldNotTheNext)
{
    CBoxData goods = NewGoods();
    Open(goods);
    SaveWindowPng(*dialog, ShotPath() + "goods-size-page.png");
    const UnitPlace places[] = {
        {159, 1073, 137}, {1042, 152, 138}, {1045, 157, 0},  // length: real, tolerance, load size
        {160, 1074, 141}, {1043, 154, 142}, {1046, 158, 0},  // width
        {161, 1075, 145}, {1044, 155, 144}, {1047, 162, 0},  // height
    };
    for (const UnitPlace& place : places)
    {
        const wxRect label = page->FindWindow(place.label)->GetRect();
        const wxRect spin = page->FindWindow(place.ownSpin)->GetRect();
        // A positive gap means the label starts right of its own spin.
        const int ownGap = label.GetLeft() - spin.GetRight();
        EXPECT_GT(ownGap, 0) << place.label;
        // On the row of its own spin.
        EXPECT_TRUE(label.GetTop() < spin.GetBottom() && spin.GetTop() < label.GetBottom()) << place.label;
        // The last field of a row has no next edit to compare with.
        if (place.nextEdit == 0)
            continue;
        const wxRect next = page->FindWindow(place.nextEdit)->GetRect();
        const int nextGap = next.GetLeft() - label.GetRight();
        // Read as the unit of the field it is several times nearer to.
        EXPECT_GE(nextGap, 4 * ownGap) << "unit " << place.label << " stands as near the next field's edit "
                                       << place.nextEdit << " (" << nextGap << " px) as its own spin (" << ownGap
                                       << " px)";
    }
}

// Numbers go into the edits as plain decimals: an exponent would lose its meaning in the edit.
TEST(FormatPlainNumber, WritesFifteenSignificantDigitsWithoutAnExponent)
{
    // Fifteen significant digits round away the binary error of 0.1 + 0.2 and cut the last digits
    // of the long quotient; 1e20 and 1e-05 are written out in full.
    const std::pair<double, const char*> cases[] = {
        {1e-05, "0.00001"}, {12000, "12000"}, {19.68503937007874, "19.6850393700787"}, {-2, "-2"},
        {1e20, "100000000000000000000"}, {0.1 + 0.2, "0.3"}, {0, "0"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FormatPlainNumber(value), text) << value;
}

}  // namespace
