/*
 * Drives the goods dialog modally through the shared record-dialog fixture. Each test builds a
 * record with NewGoods and hands it, together with a script, to Run. It then checks the dialog's
 * end code, the record written back and the message identifiers caught by a scripted hook. Scripts
 * act as a user would: they type into edits, click buttons, and fire spin, radio, grid and key
 * events. The checks cover the controls above the tabs as well as the size and rules pages below
 * them. Run's result is compared against wxID_OK, wxID_CANCEL or kScriptLeftOpen.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/spinbutt.h>
#include <wx/uiaction.h>

#include "DialogDriver.h"
#include "RecordDlgFixture.h"
#include "Element/BoxData.h"
#include "Element/Helpers.h"
#include "support/ScriptedMessageHook.h"
#include "UiHarness.h"
#include "catalogue/ui/GoodsDlg.h"
#include "catalogue/ui/GoodsRestrictPage.h"
#include "catalogue/ui/GoodsSizePage.h"
#include "catalogue/ui/RestrictGrid.h"
#include "controls/ColourPalettePopup.h"
#include "controls/ColourPicker.h"
#include "controls/PageTabCtrl.h"
#include "controls/TabStops.h"
#include "presentation/ui/BoxPreviewWnd.h"

namespace
{
using Dlg = CGoodsDlg;

// Builds the record every test starts from: InitNew's defaults, which the tests expect to show as
// 1000 g net weight, stack class 1 and one piece, plus a name and a colour on a palette cell, so
// the palette test has a known cell to move away from.
CBoxData NewGoods()
{
    CBoxData record;
    CBoxData::InitNew(record);
    record.NAME = "纸箱";
    record.COLOR = 0x0000FF;  // red: a cell of the palette
    return record;
}

class GoodsDlgTest : public CRecordDlgTest<CGoodsDlg, CBoxData>
{
protected:
    GoodsDlgTest() : CRecordDlgTest(wxRect(20, 20, 400, 300)) {}

    // The colour at the middle of the preview's picture.
    static wxColour PreviewCentre(CBoxPreviewWnd& preview)
    {
        // Converts the bitmap to an image so single pixels can be read; the tests compare only
        // this one pixel before and after a recolour.
        const wxImage image = preview.GetPicture().ConvertToImage();
        const int x = image.GetWidth() / 2;
        const int y = image.GetHeight() / 2;
        return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
    }
};

// The wait for a valid preview picture comes first because the picture is produced after the
// dialog shows, and the settle after SelectPage lets the second page lay out before it is
// captured.
TEST_F(GoodsDlgTest, ShowsTheRecordOnTheDialogAndBothPages)
{
    CBoxData record = NewGoods();
    record.DESCRIPTION = "样品";
    Run(record, [&](Dlg& dialog) {
        EXPECT_EQ(TextOf(dialog, Dlg::kNameId), "纸箱");
        EXPECT_EQ(TextOf(dialog, Dlg::kNetWeightId), "1");  // 1000 g in kg
        EXPECT_EQ(TextOf(dialog, Dlg::kStackClassId), "1");
        EXPECT_EQ(TextOf(dialog, Dlg::kPiecesId), "1");
        EXPECT_EQ(dialog.GetTabs()->GetPageCount(), 2u);
        EXPECT_EQ(dialog.GetTabs()->GetCurrentPage(), 0);
        EXPECT_TRUE(WaitFor([&] { return dialog.GetPreview()->GetPicture().IsOk(); }));
        EXPECT_TRUE(SaveWindowPng(dialog, ShotPath() + "goods-dialog-size.png"));
        dialog.GetTabs()->SelectPage(1);
        SettleAfterFirstShow();
        EXPECT_TRUE(SaveWindowPng(dialog, ShotPath() + "goods-dialog-restrict.png"));
        ClickButton(dialog, Dlg::kOkId);
    });
}

// One unit pairing for the round-trip test. The codes go straight into DIMENSION_UNIT and
// WEIGHT_UNIT. The many-digit weights and prices would differ afterwards if a conversion on show
// and save lost digits.
struct UnchangedCase
{
    const char* what;
    std::uint8_t lengthUnit;
    std::uint8_t weightUnit;
    double netWeight;
    double price;
};

// Confirming without a change leaves the record as it was, whatever its units cut off.
TEST_F(GoodsDlgTest, ConfirmingUnchangedLeavesTheRecordEqualToTheCopy)
{
    const UnchangedCase cases[] = {
        {"mm and kg", 1, 2, 1000, 1},
        {"inches and pounds", 5, 4, 1234.5678, 12.34567},
        {"feet and t", 6, 3, 1, 0.00001},
    };
    // Each case makes real and load lengths differ and sets a layer limit and a support value on
    // two orientations, so any field OK rewrites shows in the comparison with the copy; the empty
    // message list proves OK raised nothing.
    for (const UnchangedCase& c : cases)
    {
        CBoxData record = NewGoods();
        record.DIMENSION_UNIT = c.lengthUnit;
        record.WEIGHT_UNIT = c.weightUnit;
        record.REAL_LENGTH = 500;
        record.LOAD_LENGTH = 503.3;
        record.NET_WEIGHT = c.netWeight;
        record.PRICE = c.price;
        record.GetOrient(3).MAX_PLACE_VERT = 4;
        record.GetOrient(1).SUPPORT_STACK_CLASS = 100;
        const CBoxData copy = record;
        CScriptedMessageHook hook;
        EXPECT_EQ(Run(record, [&](Dlg& dialog) { ClickButton(dialog, Dlg::kOkId); }), wxID_OK) << c.what;
        EXPECT_TRUE(record == copy) << c.what;
        EXPECT_EQ(MessageIds(hook), std::vector<int>{}) << c.what;
    }
}

// For codes 0, 7 and 255 the dialog shows the raw gram and millimetre figures, 1000 and 300. On OK
// it writes unit code 1 to both fields while leaving the numbers unconverted.
TEST_F(GoodsDlgTest, UnknownUnitCodesAreShownAndSavedInMmAndGrams)
{
    for (int code : {0, 7, 255})
    {
        CBoxData record = NewGoods();
        record.DIMENSION_UNIT = static_cast<std::uint8_t>(code);
        record.WEIGHT_UNIT = static_cast<std::uint8_t>(code);
        std::string net, real;
        const int result = Run(record, [&](Dlg& dialog) {
            net = TextOf(dialog, Dlg::kNetWeightId);
            real = TextOf(dialog, 135);
            ClickButton(dialog, Dlg::kOkId);
        });
        EXPECT_EQ(result, wxID_OK) << code;
        EXPECT_EQ(net, "1000") << code;
        EXPECT_EQ(real, "300") << code;
        EXPECT_EQ(record.WEIGHT_UNIT, 1) << code;
        EXPECT_EQ(record.DIMENSION_UNIT, 1) << code;
        EXPECT_EQ(record.NET_WEIGHT, 1000) << code;
        EXPECT_EQ(record.REAL_LENGTH, 300) << code;
    }
}

// A stored number is shown rounded to the edit's two places, as the catalogue grid shows it,
// not cut; confirming unchanged keeps the exact stored number.
TEST_F(GoodsDlgTest, StoredNumbersShowRoundedToTheEditsPlaces)
{
    const struct
    {
        double netWeight;  // g, shown in kg
        double realLength;  // mm
        const char* net;
        const char* real;
    } cases[] = {
        {21716, 500, "21.72", "500"},
        {21714, 500.456, "21.71", "500.46"},
        {999.996, 9999.996, "1", "10000"},
        {21750, 1.005001, "21.75", "1.01"},
    };
    // Worked through the cases: 21716 g is 21.716 kg and shows 21.72. 999.996 g is 0.999996 kg,
    // which rounds to 1.00 and shows as 1 with its zeros dropped; 9999.996 mm shows as 10000 in
    // the same way. 1.005001 mm rounds up to 1.01.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.net);
        CBoxData record = NewGoods();
        record.WEIGHT_UNIT = 2;
        record.DIMENSION_UNIT = 1;
        record.NET_WEIGHT = c.netWeight;
        record.REAL_LENGTH = c.realLength;
        record.LOAD_LENGTH = c.realLength;
        const CBoxData copy = record;
        std::string net, real;
        const int result = Run(record, [&](Dlg& dialog) {
            net = TextOf(dialog, Dlg::kNetWeightId);
            real = TextOf(*dialog.GetSizePage(), CGoodsSizePage::kRealIds[0]);
            ClickButton(dialog, Dlg::kOkId);
        });
        EXPECT_EQ(net, c.net);
        EXPECT_EQ(real, c.real);
        // The shown text agrees with the catalogue grid's two places.
        EXPECT_EQ(TextToReal(net), TextToReal(FormatDouble(c.netWeight / 1000, 2)));
        EXPECT_EQ(result, wxID_OK);
        // OK without an edit must not write the rounded text back: the record still equals the
        // copy holding the unrounded numbers.
        EXPECT_TRUE(record == copy);
    }
}

// One control's text for the bad-input test, with the one message identifier expected when OK is
// pressed.
struct InputCase
{
    const char* what;
    int id;
    std::string text;
    int message;  // 0: accepted
};

TEST_F(GoodsDlgTest, BadInputIsRefusedWithItsMessageAndTheDialogStaysOpen)
{
    // Each case changes one control of a NewGoods record. A zero message means OK closes the
    // dialog and shows nothing; any other means exactly that message is shown and the dialog stays
    // open. Price 0 and stack class 99 are accepted cases beside refused neighbours.
    const InputCase cases[] = {
        {"blank name", Dlg::kNameId, " \t ", 63036},
        {"gross weight 0", Dlg::kGrossWeightId, "0", 61715},
        {"net weight empty", Dlg::kNetWeightId, "", 61713},
        {"net weight negative", Dlg::kNetWeightId, "-1", 61715},
        {"price 0", Dlg::kPriceId, "0", 0},
        {"price above 100000", Dlg::kPriceId, "100001", 61715},
        {"pieces 0", Dlg::kPiecesId, "0", 61715},
        {"pieces not a number", Dlg::kPiecesId, "x", 61719},
        {"stack class 0", Dlg::kStackClassId, "0", 61714},
        {"stack class 256", Dlg::kStackClassId, "256", 61718},
        {"stack class 99", Dlg::kStackClassId, "99", 0},
        {"real size 0 on the size page", 135, "0", 61715},
        {"support 101 on the size page", 151, "101", 61715},
    };
    for (const InputCase& c : cases)
    {
        CBoxData record = NewGoods();
        CScriptedMessageHook hook;
        const int result = Run(record, [&](Dlg& dialog) {
            TypeInto(dialog, c.id, c.text);
            ClickButton(dialog, Dlg::kOkId);
        });
        EXPECT_EQ(result, c.message == 0 ? wxID_OK : kScriptLeftOpen) << c.what;
        EXPECT_EQ(MessageIds(hook), c.message == 0 ? std::vector<int>{} : std::vector<int>{c.message}) << c.what;
    }
}

TEST_F(GoodsDlgTest, TheNameIsSavedTrimmedAndTheWeightsInTheUnitChosenWhenSaving)
{
    CBoxData record = NewGoods();  // 1000 g shown as 1 kg
    // Trimming drops only the outer blanks, and the %1 inside is kept as typed. Switching the
    // weight choice to index 0 while the edit shows 1 saves the shown 1 in the new unit: both
    // weights become 1 with WEIGHT_UNIT 1, not 1000.
    const int result = Run(record, [&](Dlg& dialog) {
        TypeInto(dialog, Dlg::kNameId, "  A%1 箱  ");
        PickChoice(*static_cast<wxChoice*>(dialog.FindWindow(Dlg::kWeightUnitId)), 0);  // 克
        ClickButton(dialog, Dlg::kOkId);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(record.NAME, "A%1 箱");
    EXPECT_EQ(record.WEIGHT_UNIT, 1);
    EXPECT_DOUBLE_EQ(record.NET_WEIGHT, 1);
    EXPECT_DOUBLE_EQ(record.GROSS_WEIGHT, 1);
}

// The stack class spin steps the edit's integer by one within 1 to 99.
TEST_F(GoodsDlgTest, TheStackClassSpinStepsWithinItsRange)
{
    struct SpinCase
    {
        std::string text;
        bool up;
        std::string after;
    };
    // The text typed before each event sets the start value. 98 up reaches 99, 99 up stays at 99,
    // and 1 down stays at 1. An empty edit stepped up gives 1, and 40 down gives 39.
    const SpinCase cases[] = {{"98", true, "99"}, {"99", true, "99"}, {"1", false, "1"}, {"", true, "1"}, {"40", false, "39"}};
    CBoxData record = NewGoods();
    std::vector<std::string> shown;
    Run(record, [&](Dlg& dialog) {
        wxWindow* spin = dialog.FindWindow(Dlg::kStackSpinId);
        for (const SpinCase& c : cases)
        {
            TypeInto(dialog, Dlg::kStackClassId, c.text);
            // The spin event is sent to the spin control with itself as the event object, so the
            // dialog's handler runs without a mouse click.
            wxSpinEvent event(c.up ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, Dlg::kStackSpinId);
            event.SetEventObject(spin);
            spin->ProcessWindowEvent(event);
            shown.push_back(TextOf(dialog, Dlg::kStackClassId));
        }
    });
    // The assert stops the check loop from indexing past shown if the script ended early.
    ASSERT_EQ(shown.size(), std::size(cases));
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], cases[i].after) << cases[i].text;
}

TEST_F(GoodsDlgTest, EnterLeavesTheDialogOpenAndEscCancels)
{
    CBoxData record = NewGoods();
    const CBoxData copy = record;
    bool openAfterEnter = false;
    const int result = Run(record, [&](Dlg& dialog) {
        wxUIActionSimulator sim;
        const wxRect rect = dialog.GetScreenRect();
        // Moving the pointer into the dialog and raising it lets the simulated keys reach this
        // window, and focus must be on the name edit before Enter is sent.
        sim.MouseMove(rect.GetLeft() + 10, rect.GetTop() + 10);
        dialog.Raise();
        wxWindow* name = dialog.FindWindow(Dlg::kNameId);
        name->SetFocus();
        ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == name; }));
        sim.Char(WXK_RETURN);
        // Enter is given time to act before IsModal is read; the dialog must still be modal, and
        // Escape then ends it as a cancel that leaves the record equal to its copy.
        Settle(200);
        openAfterEnter = dialog.IsModal();
        sim.Char(WXK_ESCAPE);
        WaitFor([&] { return !dialog.IsModal(); });
    });
    EXPECT_TRUE(openAfterEnter);
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_TRUE(record == copy);
}

// The tabs 尺寸 / 摆放限制 switch by Ctrl+PgDn and Ctrl+PgUp from every control of the dialog, the
// name and the description above the tabs as much as the controls of the page; Ctrl+Tab too,
// outside a grid.
TEST_F(GoodsDlgTest, TabStripSwitchesFromEveryControlOfTheDialog)
{
    CBoxData record = NewGoods();
    Run(record, [&](Dlg& dialog) {
        wxUIActionSimulator sim;
        const wxRect rect = dialog.GetScreenRect();
        sim.MouseMove(rect.GetLeft() + 10, rect.GetTop() + 10);
        dialog.Raise();
        CPageTabCtrl& tabs = *dialog.GetTabs();
        const std::vector<wxWindow*> stops = KeyboardStops(dialog);
        // Requiring more than eight stops keeps a near-empty stop list from passing the loop
        // vacuously.
        ASSERT_GT(stops.size(), 8u);
        struct Switch
        {
            const char* name;
            int key;
            int modifiers;
        };
        const Switch switches[] = {{"Ctrl+PgDn", WXK_PAGEDOWN, wxMOD_CONTROL}, {"Ctrl+Tab", WXK_TAB, wxMOD_CONTROL}};
        for (const Switch& keys : switches)
        {
            for (wxWindow* stop : stops)
            {
                SCOPED_TRACE(testing::Message() << keys.name << " from " << stop->GetClassInfo()->GetClassName() << " "
                                                << stop->GetLabel().utf8_string() << " id " << stop->GetId());
                // Each stop starts from page 0, so every key press must reach page 1, and
                // Ctrl+PgUp is then sent from wherever focus landed after the switch.
                tabs.SelectPage(0);
                stop->SetFocus();
                // Focus may settle on a child of the stop, so a descendant of it also counts as
                // focused.
                ASSERT_TRUE(WaitFor([&] { return stop == wxWindow::FindFocus() || stop->IsDescendant(wxWindow::FindFocus()); }));
                sim.Char(keys.key, keys.modifiers);
                EXPECT_TRUE(WaitFor([&] { return tabs.GetCurrentPage() == 1; }));
                // And back from where the switch left the keyboard.
                sim.Char(WXK_PAGEUP, wxMOD_CONTROL);
                EXPECT_TRUE(WaitFor([&] { return tabs.GetCurrentPage() == 0; }));
            }
        }
        ClickButton(dialog, wxID_CANCEL);
    });
}

TEST_F(GoodsDlgTest, ThePaletteRecoloursTheRecordAndThePreviewAndCancelRestoresIt)
{
    CBoxData record = NewGoods();
    const std::uint32_t initial = record.COLOR;
    std::uint32_t whileHovering = initial;
    std::uint32_t afterCancel = 0;
    wxColour previewBefore, previewHovering;
    Run(record, [&](Dlg& dialog) {
        CBoxPreviewWnd& preview = *dialog.GetPreview();
        ASSERT_TRUE(WaitFor([&] { return preview.GetPicture().IsOk(); }));
        previewBefore = PreviewCentre(preview);
        auto* button = static_cast<CColourPicker*>(dialog.FindWindow(Dlg::kColourId));
        // The palette opens on the record's red cell. Right arrows are pressed up to four times,
        // until the live colour differs from both the initial colour and CLR_DEFAULT. While the
        // selection hovers, the record itself already carries the new colour and the picker shows
        // it. Escape then restores the initial colour.
        button->OpenPalette();
        ASSERT_TRUE(button->IsPaletteOpen());
        // The arrows move from the box the palette starts on to the next colour cells.
        for (int step = 0; step < 4 && (record.COLOR == initial || record.COLOR == CLR_DEFAULT); ++step)
            button->GetPalette()->HandleKey(WXK_RIGHT);
        whileHovering = record.COLOR;
        EXPECT_EQ(button->GetColour(), record.COLOR);
        // The preview is polled until its centre pixel changes, since the redraw is not immediate.
        WaitFor([&] { return PreviewCentre(preview) != previewBefore; });
        previewHovering = PreviewCentre(preview);
        button->GetPalette()->HandleKey(WXK_ESCAPE);
        afterCancel = record.COLOR;
    });
    EXPECT_NE(whileHovering, initial);
    EXPECT_NE(previewHovering, previewBefore);
    EXPECT_EQ(afterCancel, initial);
}

TEST_F(GoodsDlgTest, ARowOfTheRulesGridTurnsThePreviewAndTheHeaderDoesNot)
{
    CBoxData record = NewGoods();
    std::vector<int> orientations;
    Run(record, [&](Dlg& dialog) {
        CRestrictGrid& grid = *dialog.GetRestrictPage()->GetGrid();
        // Row 0 is the grid's header, so selecting it leaves the orientation row 5 set, hence 4
        // twice before row 2 gives 1.
        for (int row : {5, 0, 2, 7})
        {
            wxGridEvent event(grid.GetId(), wxEVT_GRID_SELECT_CELL, &grid, row, 1);
            grid.ProcessWindowEvent(event);
            orientations.push_back(dialog.GetPreview()->GetScene().GetOrientation());
        }
    });
    EXPECT_EQ(orientations, (std::vector<int>{4, 4, 1, 1}));
}
struct TypedThenOkCase
{
    const char* what;
    std::uint8_t lengthUnit;
    int modeRadio;  // the deformation form chosen before typing
    int editId;     // the edit typed into; OK is pressed with the text still in it
    const char* text;
    double real;    // REAL_LENGTH saved, mm
    double load;    // LOAD_LENGTH saved, mm
};

// OK right after typing, without leaving the edit: the record gets the number typed and the load
// size that follows from it, as if the edit had been left first.
TEST_F(GoodsDlgTest, OkCountsTheEditBeingTypedAsLeftAndRecomputesTheLoadSize)
{
    // The record starts at 500 mm real and 510 mm load. In the percentage form, 510 is 2 % over
    // 500, so 600 gives 612. The tolerance form keeps the 10 mm gap, giving 610. The load-size
    // form keeps the load at 510. 60 cm is 600 mm, so that case also gives 612. Typing 10 % gives
    // 550, a tolerance of -20 gives 480, and a typed load of 505 is kept.
    const TypedThenOkCase cases[] = {
        {"real size, percentage form", 1, CGoodsSizePage::kPercentModeId, 135, "600", 600, 612},
        {"real size, tolerance form", 1, CGoodsSizePage::kToleranceModeId, 135, "600", 600, 610},
        {"real size, load-size form", 1, CGoodsSizePage::kLoadModeId, 135, "600", 600, 510},
        {"real size in cm", 2, CGoodsSizePage::kPercentModeId, 135, "60", 600, 612},
        {"percentage", 1, CGoodsSizePage::kPercentModeId, 137, "10", 500, 550},
        {"tolerance", 1, CGoodsSizePage::kToleranceModeId, 1036, "-20", 500, 480},
        {"load size", 1, CGoodsSizePage::kLoadModeId, 138, "505", 500, 505},
    };
    for (const TypedThenOkCase& c : cases)
    {
        CBoxData record = NewGoods();
        record.DIMENSION_UNIT = c.lengthUnit;
        record.REAL_LENGTH = 500;
        record.LOAD_LENGTH = 510;
        CScriptedMessageHook hook;
        const int result = Run(record, [&](Dlg& dialog) {
            CGoodsSizePage& page = *dialog.GetSizePage();
            auto* radio = static_cast<wxRadioButton*>(page.FindWindow(c.modeRadio));
            // SetValue on a radio button emits no event, so the event is sent by hand to switch
            // the page's form before typing.
            radio->SetValue(true);
            wxCommandEvent chosen(wxEVT_RADIOBUTTON, c.modeRadio);
            chosen.SetEventObject(radio);
            radio->ProcessWindowEvent(chosen);
            TypeInto(page, c.editId, c.text);
            ClickButton(dialog, Dlg::kOkId);
        });
        EXPECT_EQ(result, wxID_OK) << c.what;
        EXPECT_NEAR(record.REAL_LENGTH, c.real, 1e-9) << c.what;
        EXPECT_NEAR(record.LOAD_LENGTH, c.load, 1e-9) << c.what;
        EXPECT_EQ(MessageIds(hook), std::vector<int>{}) << c.what;
    }
}

TEST_F(GoodsDlgTest, ARefusedNumberBeingTypedKeepsTheDialogOpenWithItsMessage)
{
    CBoxData record = NewGoods();
    record.REAL_LENGTH = 500;
    record.LOAD_LENGTH = 500;
    CScriptedMessageHook hook;
    // Zero is typed and OK pressed while the edit still has it. The dialog stays open with the
    // single message, and both lengths keep their 500 mm, so nothing is half-written.
    const int result = Run(record, [&](Dlg& dialog) {
        TypeInto(*dialog.GetSizePage(), 135, "0");
        ClickButton(dialog, Dlg::kOkId);
    });
    EXPECT_EQ(result, kScriptLeftOpen);
    EXPECT_EQ(MessageIds(hook), std::vector<int>{61715});
    EXPECT_EQ(record.REAL_LENGTH, 500);
    EXPECT_EQ(record.LOAD_LENGTH, 500);
}

// A number typed into a cell of the rules grid is saved by OK without leaving the cell.
TEST_F(GoodsDlgTest, OkKeepsTheNumberBeingTypedInTheRulesGrid)
{
    CBoxData record = NewGoods();
    record.GetOrient(0).MAX_PLACE_VERT = 4;
    Run(record, [&](Dlg& dialog) {
        dialog.GetTabs()->SelectPage(1);
        SettleAfterFirstShow();
        CRestrictGrid& grid = *dialog.GetRestrictPage()->GetGrid();
        // The first row after the fixed rows is checked against GetOrient(0), which starts at 4.
        const int row = grid.GetFixedRowCount();
        grid.SetGridCursor(row, CRestrictGrid::kMaxLayersColumn);
        grid.EnableCellEditControl();
        ASSERT_TRUE(grid.IsCellEditControlShown());
        // GetCellEditor adds a reference to the editor, which DecRef releases once the control
        // pointer is taken.
        wxGridCellEditor* cellEditor = grid.GetCellEditor(row, CRestrictGrid::kMaxLayersColumn);
        auto* editor = dynamic_cast<wxTextCtrl*>(cellEditor->GetControl());
        cellEditor->DecRef();
        ASSERT_NE(editor, nullptr);
        // SetValue changes only the text control; the grid has not been told of an edit, so OK
        // itself must read the open editor for 7 to reach the record.
        editor->SetValue(wxString::FromUTF8("7"));
        ClickButton(dialog, Dlg::kOkId);
    });
    EXPECT_EQ(record.GetOrient(0).MAX_PLACE_VERT, 7);
}
}  // namespace
