#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>

#include "CatalogueUiAnswers.h"
#include "DialogDriver.h"
#include "Element/BoxData.h"
#include "Element/ContainerData.h"
#include "Element/GoodsSet.h"
#include "UiHarness.h"
#include "catalogue/ui/ContainerDlg.h"
#include "catalogue/ui/GoodsDlg.h"
#include "catalogue/ui/GoodsSetDlg.h"
#include "catalogue/ui/GoodsSizePage.h"
#include "controls/GridCtrl.h"
#include "controls/PageTabCtrl.h"
#include "presentation/ui/BoxPreviewWnd.h"
#include "presentation/ui/ExportPictureDlg.h"
#include "support/CatalogueFixtures.h"
#include "support/WaitScale.h"

namespace
{
bool IsInside(const wxWindow* window, const wxWindow* control)
{
    for (; window; window = window->GetParent())
        if (window == control)
            return true;
    return false;
}

std::string Describe(const wxWindow* window)
{
    if (!window)
        return "nothing";
    return wxString(window->GetClassInfo()->GetClassName()).utf8_string() + " " + std::to_string(window->GetId()) + " \"" +
           window->GetLabel().utf8_string() + "\"";
}

// The window of the program that holds the toolkit's focus widget: a drop-down list's button or
// a tab of the tab control count as their control, though the toolkit tells wx nothing of them.
wxWindow* FocusOwner(wxWindow& top, GtkWidget* focus)
{
    for (wxWindow* child : top.GetChildren())
    {
        GtkWidget* handle = child->GetHandle();
        if (child->IsTopLevel() || !handle || (handle != focus && !gtk_widget_is_ancestor(focus, handle)))
            continue;
        wxWindow* inner = FocusOwner(*child, focus);
        return inner ? inner : child;
    }
    return nullptr;
}

// Where the keyboard is: the control with the focus and, inside a grid, its focus cell.
struct KeyPlace
{
    wxWindow* focus = nullptr;
    int row = -1;
    int col = -1;
    bool operator==(const KeyPlace&) const = default;
};

KeyPlace CurrentPlace(wxWindow& dialog)
{
    KeyPlace place;
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(dialog.GetHandle()));
    place.focus = focus ? FocusOwner(dialog, focus) : nullptr;
    for (wxWindow* window = place.focus; window; window = window->GetParent())
        if (auto* grid = dynamic_cast<wxGrid*>(window))
        {
            place.row = grid->GetGridCursorRow();
            place.col = grid->GetGridCursorCol();
            break;
        }
    return place;
}

// Presses Tab (Shift+Tab backward) as the user does until the focus is back on the control it
// started on, and gives each window the focus stopped on, the start first. A press that moves
// nothing is a trap: the round ends there with a failure naming the window. Steps between the
// cells of a grid count as moves but not as stops.
std::vector<wxWindow*> TabRound(wxWindow& start, bool backward)
{
    std::vector<wxWindow*> stops{&start};
    wxWindow& dialog = *wxGetTopLevelParent(&start);
    wxUIActionSimulator keys;
    for (int press = 0; press < 80; ++press)
    {
        const KeyPlace before = CurrentPlace(dialog);
        keys.Char(WXK_TAB, backward ? wxMOD_SHIFT : wxMOD_NONE);
        if (!WaitFor([&] { return !(CurrentPlace(dialog) == before); }, 5000))
        {
            ADD_FAILURE() << (backward ? "Shift+Tab" : "Tab") << " stays in " << Describe(before.focus)
                          << " after " << press << " presses";
            return stops;
        }
        wxWindow* now = CurrentPlace(dialog).focus;
        if (IsInside(now, &start))
            return stops;
        if (now != stops.back())
            stops.push_back(now);
    }
    ADD_FAILURE() << "the focus never came back to " << Describe(&start);
    return stops;
}

// The position of the first stop on the control (or inside it); -1 when the round missed it.
int StopOf(const std::vector<wxWindow*>& stops, const wxWindow* control)
{
    for (std::size_t i = 0; i < stops.size(); ++i)
        if (IsInside(stops[i], control))
            return static_cast<int>(i);
    return -1;
}

// Every control is reached, in the order given (the order the dialog reads in).
void ExpectVisitedInOrder(const std::vector<wxWindow*>& stops, const std::vector<wxWindow*>& controls)
{
    int last = -1;
    for (const wxWindow* control : controls)
    {
        ASSERT_NE(control, nullptr);
        const int stop = StopOf(stops, control);
        EXPECT_GT(stop, last) << Describe(control) << " is not reached after the control before it";
        if (stop > last)
            last = stop;
    }
    if (testing::Test::HasFailure())
    {
        std::string round;
        for (const wxWindow* stop : stops)
            round += "\n  " + Describe(stop);
        ADD_FAILURE() << "the round went:" << round;
    }
}

class DialogTabOrderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Large enough that a dialog centred on it lies wholly on the screen.
        frame = ShowTestFrame("主窗口", wxPoint(10, 10), wxSize(1200, 900));
        wxTheApp->SetTopWindow(frame);
    }

    void TearDown() override
    {
        wxTheApp->SetTopWindow(nullptr);
        CloseTestFrame(frame);
    }

    // The dialog opens on its first field, centred on the main window.
    void ExpectOpenedOnFieldCentred(wxDialog& dialog, int firstFieldId)
    {
        wxWindow* first = dialog.FindWindow(firstFieldId);
        EXPECT_TRUE(WaitFor([&] { return IsInside(CurrentPlace(dialog).focus, first); }, 5000))
            << "the focus is on " << Describe(CurrentPlace(dialog).focus);
        const wxPoint centre = dialog.GetScreenRect().GetPosition() + dialog.GetSize() / 2;
        const wxPoint frameCentre = frame->GetScreenRect().GetPosition() + frame->GetSize() / 2;
        EXPECT_NEAR(centre.x, frameCentre.x, 2);
        EXPECT_NEAR(centre.y, frameCentre.y, 30);
    }

    wxFrame* frame = nullptr;
};
}  // namespace

TEST_F(DialogTabOrderTest, GoodsDialogTabOrderStartsOnTheNameAndGoesRound)
{
    CBoxData record;
    CBoxData::InitNew(record);
    record.NAME = "纸箱";
    std::vector<wxPoint> openedAt;
    for (int opening = 0; opening < 2; ++opening)
    {
        CGoodsDlg dialog(frame);
        dialog.SetRecord(&record);
        RunModal(dialog, [&] {
            using Dlg = CGoodsDlg;
            ExpectOpenedOnFieldCentred(dialog, Dlg::kNameId);
            openedAt.push_back(dialog.GetScreenPosition());
            if (opening > 0)
                return;
            wxWindow& name = *dialog.FindWindow(Dlg::kNameId);
            CGoodsSizePage& sizes = *dialog.GetSizePage();
            const std::vector<wxWindow*> forward = TabRound(name, false);
            // The preview only shows; it takes no keys.
            EXPECT_EQ(StopOf(forward, dialog.GetPreview()), -1);
            ExpectVisitedInOrder(forward,
                                 {dialog.FindWindow(Dlg::kDescriptionId), dialog.FindWindow(Dlg::kColourId),
                                  dialog.FindWindow(Dlg::kStackClassId), dialog.FindWindow(Dlg::kNetWeightId),
                                  dialog.FindWindow(Dlg::kWeightUnitId), dialog.FindWindow(Dlg::kGrossWeightId),
                                  dialog.FindWindow(Dlg::kPriceId), dialog.FindWindow(Dlg::kPiecesId),
                                  dialog.GetTabs(), sizes.FindWindow(CGoodsSizePage::kRealIds[0]),
                                  sizes.FindWindow(CGoodsSizePage::kSupportIds[2]),
                                  sizes.FindWindow(CGoodsSizePage::kUnitId), dialog.FindWindow(Dlg::kOkId),
                                  dialog.FindWindow(wxID_CANCEL)});
            // Backward the round starts with the last button.
            const std::vector<wxWindow*> backward = TabRound(name, true);
            ASSERT_GE(backward.size(), 2u);
            EXPECT_EQ(backward[1], dialog.FindWindow(wxID_CANCEL)) << Describe(backward[1]);
            // Backward reaches every control forward does.
            for (const wxWindow* stop : forward)
                EXPECT_NE(StopOf(backward, stop), -1) << Describe(stop) << " is not reached backward";
        });
    }
    ASSERT_EQ(openedAt.size(), 2u);
    EXPECT_EQ(openedAt[0], openedAt[1]);
}

// The spins beside the edits of the two forms not chosen are greyed with their edits and are no
// Tab stops; the chosen form's spins are.
TEST_F(DialogTabOrderTest, GoodsDialogTabSkipsTheSpinsOfTheGreyedForms)
{
    const struct
    {
        int radioId;
        int form;  // 1 percentage, 2 tolerance, 3 load size
    } modes[] = {{CGoodsSizePage::kPercentModeId, 1},
                 {CGoodsSizePage::kToleranceModeId, 2},
                 {CGoodsSizePage::kLoadModeId, 3}};
    for (const auto& mode : modes)
    {
        SCOPED_TRACE(mode.form);
        CBoxData record;
        CBoxData::InitNew(record);
        record.NAME = "纸箱";
        CGoodsDlg dialog(frame);
        dialog.SetRecord(&record);
        RunModal(dialog, [&] {
            CGoodsSizePage& sizes = *dialog.GetSizePage();
            // The spins of a form, found among the page's children (an id may also be a page's).
            const auto spinsOf = [&](int form) {
                std::vector<wxWindow*> spins;
                for (int dim = 0; dim < CGoodsSizePage::kDimCount; ++dim)
                    for (wxWindow* child : sizes.GetChildren())
                        if (dynamic_cast<wxSpinButton*>(child) && child->GetId() == CGoodsSizePage::kSpinIds[dim][form])
                            spins.push_back(child);
                return spins;
            };
            auto* radio = dynamic_cast<wxRadioButton*>(sizes.FindWindow(mode.radioId));
            ASSERT_NE(radio, nullptr);
            radio->SetValue(true);
            wxCommandEvent chosen(wxEVT_RADIOBUTTON, mode.radioId);
            chosen.SetEventObject(radio);
            chosen.SetInt(1);
            radio->ProcessWindowEvent(chosen);
            wxWindow& name = *dialog.FindWindow(CGoodsDlg::kNameId);
            ASSERT_TRUE(WaitFor([&] { return IsInside(CurrentPlace(dialog).focus, &name); }, 5000));
            const std::vector<wxWindow*> stops = TabRound(name, false);
            for (int form = 1; form <= 3; ++form)
            {
                const std::vector<wxWindow*> spins = spinsOf(form);
                ASSERT_EQ(spins.size(), 3u);
                for (wxWindow* spin : spins)
                {
                    EXPECT_EQ(spin->IsEnabled(), form == mode.form) << Describe(spin);
                    if (form == mode.form)
                        EXPECT_NE(StopOf(stops, spin), -1) << Describe(spin) << " is not reached";
                    else
                        EXPECT_EQ(StopOf(stops, spin), -1) << Describe(spin) << " is a stop beside a greyed edit";
                }
            }
            ClickButton(dialog, wxID_CANCEL);
        });
    }
}

TEST_F(DialogTabOrderTest, ContainerDialogTabOrderFollowsTheRows)
{
    CContainerData record;
    CContainerData::InitNew(record);
    record.NAME = "20GP";
    CContainerDlg dialog(frame);
    dialog.SetRecord(&record);
    RunModal(dialog, [&] {
        using Dlg = CContainerDlg;
        ExpectOpenedOnFieldCentred(dialog, Dlg::kNameId);
        wxWindow& name = *dialog.FindWindow(Dlg::kNameId);
        const std::vector<wxWindow*> forward = TabRound(name, false);
        std::vector<wxWindow*> order;
        for (int id : std::initializer_list<int>{Dlg::kColourId, Dlg::kDescriptionId, Dlg::kLengthUnitId, Dlg::kRealLengthId, Dlg::kRealWidthId,
                       Dlg::kRealHeightId, Dlg::kCornerLengthId, Dlg::kCornerWidthId, Dlg::kCornerHeightId, Dlg::kTareId,
                       Dlg::kWeightUnitId, Dlg::kCostId, Dlg::kOkId, static_cast<int>(wxID_CANCEL)})
            order.push_back(dialog.FindWindow(id));
        ExpectVisitedInOrder(forward, order);
        // The hidden capacity is never a stop.
        EXPECT_EQ(StopOf(forward, dialog.FindWindow(Dlg::kCapacityId)), -1);
        const std::vector<wxWindow*> backward = TabRound(name, true);
        ASSERT_GE(backward.size(), 2u);
        EXPECT_EQ(backward[1], dialog.FindWindow(wxID_CANCEL)) << Describe(backward[1]);
    });
}

TEST_F(DialogTabOrderTest, PictureExportDialogOpensOnTheWidthAndReadsInOrder)
{
    CExportPictureDlg dialog(frame);
    RunModal(dialog, [&] {
        using Dlg = CExportPictureDlg;
        ExpectOpenedOnFieldCentred(dialog, Dlg::kWidthId);
        const std::vector<wxWindow*> forward = TabRound(*dialog.FindWindow(Dlg::kWidthId), false);
        const std::vector<wxWindow*> order = {dialog.FindWindow(Dlg::kWidthId), dialog.FindWindow(Dlg::kHeightId),
                                              dialog.FindWindow(Dlg::kColourId), dialog.FindWindow(wxID_OK),
                                              dialog.FindWindow(wxID_CANCEL)};
        // Nothing else is a stop, so nothing comes between them.
        EXPECT_EQ(forward.size(), order.size());
        ExpectVisitedInOrder(forward, order);
    });
}

TEST_F(DialogTabOrderTest, GoodsSetDialogTabOrderGoesIntoAndOutOfTheMemberGrid)
{
    CGoodsSet set;
    set.SET_NAME = "套";
    set.AddBox(FullGoods(0, "甲"), 2);
    set.AddBox(FullGoods(1, "乙"), 3);
    CGoodsSetDlg dialog(set, frame);
    RunModal(dialog, [&] {
        using Dlg = CGoodsSetDlg;
        ExpectOpenedOnFieldCentred(dialog, Dlg::kNameId);
        wxWindow& name = *dialog.FindWindow(Dlg::kNameId);
        CGridCtrl& grid = *dialog.GetGrid();
        const std::vector<wxWindow*> forward = TabRound(name, false);
        ExpectVisitedInOrder(forward, {dialog.FindWindow(Dlg::kDescriptionId), &grid, dialog.FindWindow(Dlg::kPropertiesId),
                                       dialog.FindWindow(Dlg::kNewId), dialog.FindWindow(Dlg::kDeleteId),
                                       dialog.FindWindow(Dlg::kOkId), dialog.FindWindow(wxID_CANCEL)});
        // The grid was entered on a member, not on its header row.
        EXPECT_GE(grid.GetGridCursorRow(), grid.GetFixedRowCount());

        const std::vector<wxWindow*> backward = TabRound(name, true);
        ExpectVisitedInOrder(backward, {dialog.FindWindow(wxID_CANCEL), dialog.FindWindow(Dlg::kOkId),
                                        dialog.FindWindow(Dlg::kPropertiesId), &grid,
                                        dialog.FindWindow(Dlg::kDescriptionId)});

        // Tab out of an amount being typed keeps the amount and goes on to the buttons (the first
        // press may only end the edit).
        grid.SetFocus();
        grid.SetGridCursor(2, Dlg::kAmountColumn);
        grid.EnableCellEditControl();
        ASSERT_TRUE(grid.IsCellEditControlShown());
        wxGridCellEditor* editor = grid.GetCellEditor(2, Dlg::kAmountColumn);
        auto* edit = dynamic_cast<wxTextCtrl*>(editor->GetControl());
        editor->DecRef();
        ASSERT_NE(edit, nullptr);
        edit->SetFocus();
        edit->SetValue(wxString::FromUTF8("7"));
        ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == edit; }));
        for (int press = 0; press < 2 && IsInside(CurrentPlace(dialog).focus, &grid); ++press)
        {
            wxUIActionSimulator().Char(WXK_TAB);
            WaitFor([&] { return !IsInside(CurrentPlace(dialog).focus, &grid); }, 3000);
        }
        EXPECT_FALSE(IsInside(CurrentPlace(dialog).focus, &grid)) << "Tab stays in the grid";
        EXPECT_EQ(set.GetAmount(1), 7u);
        EXPECT_EQ(CurrentPlace(dialog).focus, dialog.FindWindow(Dlg::kPropertiesId));
    });
}
