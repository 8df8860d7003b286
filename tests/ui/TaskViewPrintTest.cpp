/*
 * Drives the print, direct-print and preview commands of CLoadTaskView through menu and update-UI
 * events, then checks which dialogs open, whether a preview frame appears, and which pages are
 * drawn. CTwoPageView reports two pages, records each page drawn, and can run a callback while it
 * prepares, which lets one test send commands while another is under way. Dialogs are answered by
 * wxTEST_DIALOG or kept closed by a modal hook, and CScriptedMessageHook collects message
 * requests. The fixture owns the views and deletes them in TearDown after detaching them from
 * their frame.
 */
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dc.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/print.h>
#include <wx/testing.h>

#include "UiHarness.h"
#include "app/LoadTaskView.h"
#include "support/ScriptedMessageHook.h"

namespace
{
// A view with two pages to print; it notes every page it is asked to draw.
class CTwoPageView : public CLoadTaskView
{
public:
    bool OnPreparePrinting(CPrintInfo& info) override
    {
        // Counts calls, so a test can tell how many commands got as far as preparing pages.
        ++prepared;
        if (whilePreparing)
            whilePreparing();
        // The preview test reads this range back as 1 to 2.
        info.minPage = 1;
        info.maxPage = 2;
        return true;
    }
    void OnPrint(wxDC& dc, const CPrintInfo& info) override
    {
        drawnPages.push_back(info.currentPage);
        EXPECT_TRUE(dc.IsOk());
        EXPECT_FALSE(CRect(info.drawRect).IsEmpty());
    }
    // Its pages, fixed as a job starts, are drawn by the view itself, which outlives them here.
    std::unique_ptr<CPrintCopy> CopyForPrinting() override
    {
        class CNotedPages : public CPrintCopy
        {
        public:
            explicit CNotedPages(CTwoPageView& view) : m_view(view) {}
            // Forwards to the view's OnPrint, so each page drawn through a copy lands in
            // drawnPages.
            void PrintPage(wxDC& dc, const CPrintInfo& info) const override { m_view.OnPrint(dc, info); }
            bool FitsPage(const CPrintInfo&) const override { return true; }

        private:
            CTwoPageView& m_view;
        };
        // The copy holds a reference to the view, so the view must still exist whenever a page is
        // drawn.
        return std::make_unique<CNotedPages>(*this);
    }
    int prepared = 0;
    std::vector<int> drawnPages;
    // Done as each print command prepares its pages.
    std::function<void()> whilePreparing;
};

// Counts the modal dialogs that try to open and keeps them closed.
class CCountingDialogHook : public wxModalDialogHook
{
public:
    CCountingDialogHook() { Register(); }
    ~CCountingDialogHook() override { Unregister(); }
    int opened = 0;

protected:
    // Returning wxID_CANCEL instead of wxID_NONE makes ShowModal return that value at once,
    // without showing the dialog.
    int Enter(wxDialog*) override
    {
        ++opened;
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

wxPreviewFrame* FindPreview()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto preview = dynamic_cast<wxPreviewFrame*>(window); preview && !preview->IsBeingDeleted())
            return preview;
    return nullptr;
}

bool SendCommand(wxView& view, int id)
{
    wxCommandEvent command(wxEVT_MENU, id);
    // Handled by the view itself. The result says whether a handler took the command.
    return view.ProcessEvent(command);
}

bool IsOffered(wxView& view, int id)
{
    wxUpdateUIEvent update(id);
    // A command counts as offered only if an update-UI handler ran and left it enabled.
    return view.ProcessEvent(update) && update.GetEnabled();
}

class TaskViewPrintTest : public testing::Test
{
protected:
    template <class View> View* MakeView()
    {
        auto view = new View;
        // Kept in views so that TearDown deletes it.
        views.push_back(view);
        EXPECT_TRUE(view->CreateWindows(frame));
        return view;
    }
    void SetUp() override { frame = ShowTestFrame("打印", wxPoint(40, 40), wxSize(400, 300)); }
    void TearDown() override
    {
        for (CLoadTaskView* view : views)
        {
            // Each view is detached from the frame before it is deleted. Settle then lets deferred
            // window deletion run before the frame is closed.
            view->SetFrame(nullptr);
            delete view;
        }
        Settle(50);
        CloseTestFrame(frame);
    }

    wxFrame* frame = nullptr;
    std::vector<CLoadTaskView*> views;
};

TEST_F(TaskViewPrintTest, TheBaseViewHasNothingToPrintAndOpensNoDialog)
{
    CLoadTaskView* view = MakeView<CLoadTaskView>();
    CScriptedMessageHook messages;
    CCountingDialogHook dialogs;
    for (int id : {CLoadTaskView::kPrintCommand, CLoadTaskView::kPrintDirectCommand, CLoadTaskView::kPrintPreviewCommand})
    {
        // The base view offers and handles all three commands, yet the checks below find no
        // dialog, no preview and no message.
        EXPECT_TRUE(IsOffered(*view, id)) << id;
        EXPECT_TRUE(SendCommand(*view, id)) << id;
    }
    Settle(50);
    EXPECT_EQ(dialogs.opened, 0);
    EXPECT_EQ(FindPreview(), nullptr);
    EXPECT_TRUE(messages.GetRequests().empty());
}

// A print command that comes while another runs (its questions to the printing system and its
// dialog run the main loop, which hands on a second Ctrl+P or a click) does nothing: it never
// starts under the first one's frame. Once the first has ended, the next one runs.
TEST_F(TaskViewPrintTest, APrintCommandInsideAnotherDoesNothing)
{
    CTwoPageView* view = MakeView<CTwoPageView>();
    CScriptedMessageHook messages;
    bool inside = false;
    // The guard stops the nested sends from recursing if one of them does reach OnPreparePrinting
    // again.
    view->whilePreparing = [&] {
        if (inside)
            return;
        inside = true;
        for (int id : {CLoadTaskView::kPrintCommand, CLoadTaskView::kPrintDirectCommand,
                       CLoadTaskView::kPrintPreviewCommand})
            SendCommand(*view, id);
        inside = false;
    };
    // wxTEST_DIALOG answers the print dialog with cancel. A prepared count of 1 shows that none of
    // the nested commands prepared pages.
    wxTEST_DIALOG(SendCommand(*view, CLoadTaskView::kPrintCommand), wxExpectAny(wxID_CANCEL));
    EXPECT_EQ(view->prepared, 1);
    EXPECT_EQ(FindPreview(), nullptr);
    EXPECT_TRUE(messages.GetRequests().empty());

    view->whilePreparing = nullptr;
    // With the callback cleared, a second print command prepares again, which shows the first one
    // had fully ended.
    wxTEST_DIALOG(SendCommand(*view, CLoadTaskView::kPrintCommand), wxExpectAny(wxID_CANCEL));
    EXPECT_EQ(view->prepared, 2);
}

TEST_F(TaskViewPrintTest, ACancelledPrintDialogPrintsNothing)
{
    CTwoPageView* view = MakeView<CTwoPageView>();
    CScriptedMessageHook messages;
    // Cancelling the dialog must stop the job before any page is drawn.
    wxTEST_DIALOG(SendCommand(*view, CLoadTaskView::kPrintCommand), wxExpectAny(wxID_CANCEL));
    EXPECT_EQ(view->prepared, 1);
    EXPECT_TRUE(view->drawnPages.empty());
    EXPECT_EQ(FindPreview(), nullptr);
    EXPECT_TRUE(messages.GetRequests().empty());
}

TEST_F(TaskViewPrintTest, ThePreviewShowsTheTwoPreparedPages)
{
    CTwoPageView* view = MakeView<CTwoPageView>();
    ASSERT_EQ(FindPreview(), nullptr);
    SendCommand(*view, CLoadTaskView::kPrintPreviewCommand);
    wxPreviewFrame* preview = FindPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->IsShown());
    wxPreviewControlBar* bar = nullptr;
    for (wxWindow* child : preview->GetChildren())
        if (auto found = dynamic_cast<wxPreviewControlBar*>(child))
            bar = found;
    ASSERT_NE(bar, nullptr);
    wxPrintPreviewBase* pages = bar->GetPrintPreview();
    // The preview reads the page range as it renders its first page.
    ASSERT_TRUE(WaitFor([&] { return !view->drawnPages.empty(); }));
    EXPECT_EQ(pages->GetMinPage(), 1);
    EXPECT_EQ(pages->GetMaxPage(), 2);
    // Page 1 is the first one drawn.
    EXPECT_EQ(view->drawnPages.front(), 1);
    // Moving to page 2 makes the preview draw it through the view's copy.
    pages->SetCurrentPage(2);
    EXPECT_TRUE(WaitFor([&] { return view->drawnPages.back() == 2; }));
    // Close(true) cannot be vetoed. The frame's deletion is deferred, hence the wait.
    preview->Close(true);
    EXPECT_TRUE(WaitFor([] { return FindPreview() == nullptr; }));
}

TEST_F(TaskViewPrintTest, ClosingTheViewClosesItsPreview)
{
    CTwoPageView* view = MakeView<CTwoPageView>();
    SendCommand(*view, CLoadTaskView::kPrintPreviewCommand);
    ASSERT_NE(FindPreview(), nullptr);
    // Cleared so that TearDown does not delete this view a second time.
    views.clear();
    view->SetFrame(nullptr);
    delete view;
    // Deleting the view alone must be enough for its preview frame to go away.
    EXPECT_TRUE(WaitFor([] { return FindPreview() == nullptr; }));
}
}  // namespace
