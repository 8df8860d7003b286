/*
 * Drives the list-picking dialog modally against a shared test frame and checks what ShowModal
 * returns and which row the dialog records in its selected field. Each parameterised case fills
 * the dialog with rows, selects one or none once the dialog is on screen, then ends it by pressing
 * OK or Cancel or by sending a double-click on the list. A second test checks the title, the rows,
 * the first-row selection and the row height the dialog opens with. Run's queued callback is what
 * lets a test act while ShowModal is blocking; every act must end the dialog, or ShowModal never
 * returns.
 */
#include <filesystem>
#include <functional>
#include <ostream>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/vlbox.h>

#include "UiHarness.h"
#include "controls/ListSelectDlg.h"

namespace
{
// How the user ends the dialog once it is up, after picking a row (-1 picks none).
enum class Ending { ok, cancel, doubleClick };

// One row of the table: itemCount rows, with data 100 plus the row index; pick is the row selected
// before ending (-1 clears the selection); result is the expected ShowModal return and selected
// the expected value of the dialog's selected field afterwards.
struct PickCase
{
    const char* name;
    int itemCount;
    int pick;
    Ending ending;
    int result;
    int selected;
};

// Lets gtest name a case by its name in output and failure messages instead of dumping its bytes.
void PrintTo(const PickCase& c, std::ostream* out)
{
    *out << c.name;
}

class ListSelectDlgTest : public ::testing::TestWithParam<PickCase>
{
protected:
    // The frame is made once for the suite and is the parent of every dialog in it;
    // TearDownTestSuite closes it after the last case.
    static void SetUpTestSuite()
    {
        frame = ShowTestFrame("选择", wxPoint(60, 60), wxSize(300, 200));
    }
    static void TearDownTestSuite() { CloseTestFrame(frame); }

    // Runs the dialog modally; act runs inside its loop once it is shown.
    static int Run(CListSelectDlg& dialog, std::function<void()> act)
    {
        // CallAfter queues the lambda so it runs inside the loop ShowModal starts. Capturing the
        // dialog by reference holds because ShowModal cannot return before act has ended it.
        dialog.CallAfter([&dialog, act] {
            // A failed wait is recorded but act still runs, so the dialog is still ended and the
            // test does not hang.
            if (!WaitFor([&] { return dialog.IsShownOnScreen(); }))
                ADD_FAILURE() << "the dialog did not show";
            act();
        });
        return dialog.ShowModal();
    }

    static void Press(CListSelectDlg& dialog, int id)
    {
        // The button event is built by hand and sent straight to the button's own handler, so no
        // pointer or real click is needed.
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(dialog.FindWindow(id));
        dialog.FindWindow(id)->GetEventHandler()->ProcessEvent(click);
    }

    static inline wxFrame* frame = nullptr;
};

TEST_P(ListSelectDlgTest, OkTakesTheRowAndAnythingElseLeavesMinusOne)
{
    const PickCase& c = GetParam();
    CListSelectDlg dialog(frame);
    dialog.title = "长度单位";
    for (int i = 0; i < c.itemCount; ++i)
        dialog.items.push_back({"单位 " + std::to_string(i), 100 + i});
    const int result = Run(dialog, [&] {
        wxVListBox* list = dialog.GetList();
        // wxNOT_FOUND clears the first-row selection the dialog opens with, so the "nothing
        // selected" cases really start with no row.
        if (c.pick >= 0)
            list->SetSelection(c.pick);
        else
            list->SetSelection(wxNOT_FOUND);
        if (c.ending == Ending::doubleClick)
        {
            // Built as the list would send it, with the picked row as its int; the table expects
            // this alone to end the dialog with OK and that row recorded.
            wxCommandEvent click(wxEVT_LISTBOX_DCLICK, CListSelectDlg::kListId);
            click.SetEventObject(list);
            click.SetInt(c.pick);
            list->GetEventHandler()->ProcessEvent(click);
        }
        else
        {
            Press(dialog, c.ending == Ending::ok ? wxID_OK : wxID_CANCEL);
        }
    });
    // Cancel leaves -1 in selected even with a row picked (CancelOnTheSecondRow), and OK with no
    // row picked gives -1 as well.
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(dialog.selected, c.selected);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, ListSelectDlgTest,
    ::testing::Values(PickCase{"OkOnAnEmptyList", 0, -1, Ending::ok, wxID_OK, -1},
                      PickCase{"OkWithNothingSelected", 3, -1, Ending::ok, wxID_OK, -1},
                      PickCase{"OkOnTheSecondRow", 3, 1, Ending::ok, wxID_OK, 1},
                      PickCase{"CancelOnTheSecondRow", 3, 1, Ending::cancel, wxID_CANCEL, -1},
                      PickCase{"CancelOnAnEmptyList", 0, -1, Ending::cancel, wxID_CANCEL, -1},
                      PickCase{"DoubleClickOnTheLastRow", 3, 2, Ending::doubleClick, wxID_OK, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListSelectDlgTest, OpensWithTheTitleTheItemsAndTheFirstRowSelected)
{
    CListSelectDlg dialog(frame);
    // The dialog's window id is fixed; selected must read -1 before the dialog has ever run.
    EXPECT_EQ(dialog.GetId(), 196);
    EXPECT_EQ(dialog.selected, -1);
    dialog.title = "重量单位";
    dialog.items = {{"千克", 1}, {"吨", 2}, {"磅", 3}};
    wxString title;
    // Starts at -2, neither a row nor wxNOT_FOUND, so a lambda that never ran cannot pass as a
    // valid selection.
    int selection = -2;
    size_t count = 0;
    int rowHeight = 0;
    Run(dialog, [&] {
        title = dialog.GetTitle();
        selection = dialog.GetList()->GetSelection();
        count = dialog.GetList()->GetItemCount();
        rowHeight = dialog.GetList()->GetItemRect(0).height;
        ShotPath();
        Settle(100);
        SaveWindowPng(dialog, ShotPath() + "list-pick.png");
        Press(dialog, wxID_CANCEL);
    });
    EXPECT_EQ(title.utf8_string(), "重量单位");
    EXPECT_EQ(selection, 0);
    EXPECT_EQ(count, 3u);
    // Each row is as tall as the dialog's row height constant, measured on the first row's
    // rectangle.
    EXPECT_EQ(rowHeight, CListSelectDlg::kRowHeight);
    EXPECT_EQ(dialog.GetList()->GetId(), CListSelectDlg::kListId);
}
}  // namespace
