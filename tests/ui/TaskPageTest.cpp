/*
 * Places a CTaskPage subclass in a frame with a text control and OK and Cancel buttons, then
 * checks three things. Enter and Escape typed in the page close nothing and change nothing. OK and
 * Cancel button events stop at the page, while other button events still reach the frame. Each
 * queued activation event calls OnActivatePage once, after the event loop has run. The frame's
 * button handler counts whatever gets past the page.
 */
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "UiHarness.h"
#include "app/TaskPage.h"

namespace
{
// A page that counts its activations.
class CCountingPage : public CTaskPage
{
public:
    // Incremented by the OnActivatePage override once per activation the page handles.
    int activations = 0;

protected:
    void OnActivatePage() override { ++activations; }
};

class TaskPageTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxString::FromUTF8("任务"), wxPoint(80, 80), wxSize(360, 240));
        // What a window around the page would do with the buttons a dialog closes with.
        frame->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ++closingPresses; });
        page = new CCountingPage;
        ASSERT_TRUE(page->Create(frame));
        text = new wxTextCtrl(page, wxID_ANY, wxString::FromUTF8("货物"), wxPoint(10, 10), wxSize(200, -1));
        auto ok = new wxButton(page, wxID_OK, wxString::FromUTF8("确定"), wxPoint(10, 60));
        new wxButton(page, wxID_CANCEL, wxString::FromUTF8("取消"), wxPoint(120, 60));
        // OK becomes the default button, so an Enter that the page let through could press it and
        // reach the frame's counter.
        ok->SetDefault();
        frame->Show();
        SettleAfterFirstShow();
    }

    void TearDown() override
    {
        CloseTestFrame(frame);
    }

    wxFrame* frame = nullptr;
    CCountingPage* page = nullptr;
    wxTextCtrl* text = nullptr;
    int closingPresses = 0;
};

TEST_F(TaskPageTest, EnterAndEscInAPageDoNothing)
{
    for (int key : {WXK_RETURN, WXK_ESCAPE})
    {
        text->SetFocus();
        ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == text; }));
        wxUIActionSimulator sim;
        // The simulator sends a real key to the focused control. Settle gives it time to be
        // delivered before the checks.
        sim.Char(key);
        Settle(100);
        EXPECT_EQ(closingPresses, 0) << key;
        EXPECT_TRUE(page->IsShown()) << key;
        // The text is checked too, so a key that reached the control as input, rather than being
        // stopped, would also fail.
        EXPECT_EQ(text->GetValue(), wxString::FromUTF8("货物")) << key;
    }
}

TEST_F(TaskPageTest, ThePageButtonsADialogClosesWithStopAtThePage)
{
    for (int id : {wxID_OK, wxID_CANCEL})
    {
        wxCommandEvent press(wxEVT_BUTTON, id);
        press.SetEventObject(page->FindWindow(id));
        // The event starts at the button. As a command event, it would travel up to the page and
        // then to the frame if nothing stopped it.
        page->FindWindow(id)->ProcessWindowEvent(press);
        EXPECT_EQ(closingPresses, 0) << id;
    }
    // Other buttons still reach the windows around the page.
    wxCommandEvent other(wxEVT_BUTTON, wxID_APPLY);
    // wxID_APPLY is not a closing id, so the page lets it through and the frame counts exactly one
    // press.
    page->ProcessWindowEvent(other);
    EXPECT_EQ(closingPresses, 1);
}

TEST_F(TaskPageTest, EachQueuedActivationRefreshesThePageOnce)
{
    for (int queued = 1; queued <= 3; ++queued)
        wxQueueEvent(page, new wxCommandEvent(EVT_ACTIVATE_PAGE));
    // Queued events are not handled at once, so nothing has run until the event loop does.
    EXPECT_EQ(page->activations, 0);
    ASSERT_TRUE(WaitFor([&] { return page->activations == 3; }));
    // Waits a little longer to check that no extra activation follows the three.
    Settle(50);
    EXPECT_EQ(page->activations, 3);
}
}  // namespace
