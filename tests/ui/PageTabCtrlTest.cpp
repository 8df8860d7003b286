/*
 * Exercises CPageTabCtrl in a shown dialog: selecting and deleting pages, titles, data and images
 * by index, focus remembered per page, Enter pressed inside pages, and controls on pages reaching
 * the dialog. CRecordingTabs logs each call to the three page hooks. This lets a test tell
 * SelectPage, which fires no hooks, from SetSelection, which fires hiding then shown. The fixture
 * builds three pages with data 10, 11 and 12 and image i, selects the first one and clears the
 * log. Tests that click or type use wxUIActionSimulator, so they rely on the pointer being parked
 * over the dialog during SetUp.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include "UiHarness.h"
#include "controls/BitmapImageList.h"
#include "controls/PageTabCtrl.h"
#include "controls/TabPageDlg.h"

namespace
{
// Records the hooks so a test can tell a user's tab change from the program's.
class CRecordingTabs : public CPageTabCtrl
{
public:
    using CPageTabCtrl::CPageTabCtrl;
    // Appended in hook order; the tests compare the whole vector, so both order and count matter.
    std::vector<std::string> calls;

protected:
    void OnPageShown(int index, long data) override { Record("shown", index, data); }
    void OnPageHiding(int index, long data) override { Record("hiding", index, data); }
    void OnPageRemoving(int index, long data) override { Record("removing", index, data); }

private:
    // Builds entries such as "shown 1/11" for page index 1 holding data 11, the form in which the
    // tests' expected lists are written.
    void Record(const char* what, int index, long data)
    {
        calls.push_back(std::string(what) + " " + std::to_string(index) + "/" + std::to_string(data));
    }
};

// Edit ids are kFirstEditId + 10 * page + slot, so the second edit of page 1 is 2012.
constexpr int kFirstEditId = 2001;
constexpr int kButtonId = 2100;
constexpr int kGridId = 2200;
constexpr int kPageCount = 3;

// A dialog with a default OK button, a text of its own and a tab control of three pages: each
// page holds two edits; the first page also a button, the second a grid.
class PageTabCtrlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        dialog = new wxDialog(nullptr, wxID_ANY, wxString::FromUTF8("选项卡"), wxPoint(80, 80), wxSize(460, 360));
        tabs = new CRecordingTabs(dialog, 3000);
        // Bitmaps are added in order, so image index i is the i-th one added; SetTabImage below
        // gives page i image i.
        images.AddBitmap(151);
        images.AddBitmap(152);
        images.AddBitmap(153);
        tabs->SetImageList(&images);
        const char* titles[kPageCount] = {"尺寸", "摆放限制", "货物"};
        for (int i = 0; i < kPageCount; ++i)
        {
            auto* page = new CTabPageDlg(tabs);
            auto* sizer = new wxBoxSizer(wxVERTICAL);
            for (int e = 0; e < 2; ++e)
            {
                edits[i][e] = new wxTextCtrl(page, kFirstEditId + 10 * i + e, wxString());
                sizer->Add(edits[i][e], 0, wxALL, 4);
            }
            if (i == 0)
                sizer->Add(new wxButton(page, kButtonId, wxString::FromUTF8("计算")), 0, wxALL, 4);
            if (i == 1)
            {
                grid = new wxGrid(page, kGridId);
                grid->CreateGrid(3, 3);
                sizer->Add(grid, 1, wxEXPAND | wxALL, 4);
            }
            page->SetSizer(sizer);
            pages[i] = page;
            // AddPage returns the new page's index, which must be i because pages are added in
            // order. The data 10 + i is what the hooks and FindPage report later.
            EXPECT_EQ(tabs->AddPage(wxString::FromUTF8(titles[i]), 10 + i, page), i);
            EXPECT_TRUE(SetTabImage(*tabs, i, i));
        }
        EXPECT_TRUE(tabs->SelectPage(0));
        ownText = new wxTextCtrl(dialog, wxID_ANY, wxString());
        auto* ok = new wxButton(dialog, wxID_OK);
        // The default button is what an Enter outside the pages presses, which gives the Enter
        // test something to watch.
        ok->SetDefault();
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(tabs, 1, wxEXPAND | wxALL, 6);
        sizer->Add(ownText, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
        sizer->Add(ok, 0, wxALIGN_RIGHT | wxALL, 6);
        dialog->SetSizer(sizer);
        dialog->Layout();
        // Records the id of every button event that reaches the dialog; Skip lets its normal
        // handling go on.
        dialog->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
            ownerIds.push_back(event.GetId());
            event.Skip();
        });
        // Grid cell clicks are recorded by the grid's id the same way, for the routing test.
        dialog->Bind(wxEVT_GRID_CELL_LEFT_CLICK, [this](wxGridEvent& event) {
            ownerIds.push_back(event.GetId());
            event.Skip();
        });
        dialog->Show();
        SettleAfterFirstShow();
        // Keys and focus follow the pointer on a display without a window manager.
        const wxRect rect = dialog->GetScreenRect();
        sim.MouseMove(rect.GetRight() - 10, rect.GetTop() + 10);
        dialog->Raise();
        Settle(100);
        // Clears the calls caused by the setup's selecting and showing, so each test's expected
        // list starts empty.
        tabs->calls.clear();
    }

    void TearDown() override
    {
        dialog->Destroy();
        // The settle lets the dialog's destruction finish before the next test builds its windows.
        Settle(50);
    }

    bool FocusIs(const wxWindow* window)
    {
        // Focus changes arrive through events, so this polls up to the wait limit instead of
        // checking once.
        return WaitFor([window] { return wxWindow::FindFocus() == window; });
    }

    // Moves the real pointer to the window's centre, or to an offset from its top-left, and
    // clicks. The settles let the motion be handled before the click, and the click before the
    // caller checks anything.
    void ClickOn(wxWindow& window, wxPoint offset = wxPoint(-1, -1))
    {
        const wxRect rect = window.GetScreenRect();
        if (offset == wxPoint(-1, -1))
            offset = wxPoint(rect.width / 2, rect.height / 2);
        sim.MouseMove(rect.GetTopLeft() + offset);
        Settle(50);
        sim.MouseClick();
        Settle(100);
    }

    wxUIActionSimulator sim;
    wxDialog* dialog = nullptr;
    CRecordingTabs* tabs = nullptr;
    CBitmapImageList images;
    wxWindow* pages[kPageCount] = {};
    wxTextCtrl* edits[kPageCount][2] = {};
    wxTextCtrl* ownText = nullptr;
    wxGrid* grid = nullptr;
    std::vector<int> ownerIds;
};

// Valid indices, including the page that is already current, return true and make that page the
// current and shown one. Indices 3 and -1 return false and leave page 0 current. No case fires a
// hook.
TEST_F(PageTabCtrlTest, SelectPageAnswersAndCallsNoHook)
{
    struct Case
    {
        int index;
        bool result;
        int currentAfter;
    };
    const Case cases[] = {
        {0, true, 0},            // the current tab
        {kPageCount, false, 0},  // one past the last
        {-1, false, 0},
        {2, true, 2},
        {1, true, 1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(tabs->SelectPage(c.index), c.result) << c.index;
        EXPECT_EQ(tabs->GetCurrentPage(), c.currentAfter) << c.index;
        EXPECT_TRUE(pages[c.currentAfter]->IsShown()) << c.index;
    }
    EXPECT_TRUE(tabs->calls.empty());
    EXPECT_EQ(tabs->GetPageCount(), static_cast<size_t>(kPageCount));
}

// AddPage with a null page returns -1 and adds no tab, so data 99 cannot be found and the count
// stays at three.
TEST_F(PageTabCtrlTest, AMissingPageLeavesNoTab)
{
    EXPECT_EQ(tabs->AddPage(wxString::FromUTF8("空"), 99, nullptr), -1);
    EXPECT_EQ(tabs->GetPageCount(), static_cast<size_t>(kPageCount));
    long data = 99;
    EXPECT_EQ(tabs->FindPage(data), -1);
    EXPECT_EQ(tabs->GetPage(kPageCount), nullptr);
    EXPECT_EQ(tabs->GetPage(1), pages[1]);
}

// Only the current page is shown, and it lies inside the tab control's screen rectangle; the PNG
// is written to the test temp directory.
TEST_F(PageTabCtrlTest, TheFirstPageShowsWithItsTabsAndPictures)
{
    EXPECT_EQ(tabs->GetCurrentPage(), 0);
    EXPECT_TRUE(pages[0]->IsShown());
    EXPECT_FALSE(pages[1]->IsShown());
    EXPECT_FALSE(pages[2]->IsShown());
    EXPECT_TRUE(tabs->GetScreenRect().Contains(pages[0]->GetScreenRect()));
    EXPECT_TRUE(SaveWindowPng(*dialog, testing::TempDir() + "tab-control.png"));
}

// SetPageData returns the previous data, 12 for page 2, and returns -1 for a bad index, just as
// GetPageData does. FindPage then finds page 2 by its new data, 40. Changing a page's image leaves
// its title unchanged.
TEST_F(PageTabCtrlTest, TitlesDataAndImagesByIndex)
{
    std::string title;
    EXPECT_TRUE(tabs->GetPageTitle(1, title));
    EXPECT_EQ(title, "摆放限制");
    EXPECT_TRUE(tabs->SetPageTitle(1, "限制"));
    EXPECT_TRUE(tabs->GetPageTitle(1, title));
    EXPECT_EQ(title, "限制");
    EXPECT_FALSE(tabs->GetPageTitle(kPageCount, title));
    EXPECT_FALSE(tabs->SetPageTitle(-1, "x"));

    EXPECT_EQ(tabs->GetPageData(2), 12);
    EXPECT_EQ(tabs->GetPageData(kPageCount), -1);
    EXPECT_EQ(tabs->SetPageData(2, 40), 12);
    EXPECT_EQ(tabs->SetPageData(kPageCount, 40), -1);
    long wanted = 40;
    EXPECT_EQ(tabs->FindPage(wanted), 2);

    EXPECT_EQ(tabs->GetPageImage(2), 2);
    EXPECT_TRUE(SetTabImage(*tabs, 2, 0));
    EXPECT_EQ(tabs->GetPageImage(2), 0);
    EXPECT_FALSE(SetTabImage(*tabs, kPageCount, 0));
    EXPECT_TRUE(tabs->GetPageTitle(2, title));
    EXPECT_EQ(title, "货物");
}

// Runs the same 0→1→0 switch both ways. The focus comes back either way, but only SetSelection
// fires hooks: hiding for the old page, then shown for the new one.
TEST_F(PageTabCtrlTest, TheFocusComesBackWhereTheUserLeftThePage)
{
    struct Case
    {
        const char* how;
        std::function<void(CPageTabCtrl&, int)> select;
        std::vector<std::string> hooks;
    };
    const Case cases[] = {
        {"by the program", [](CPageTabCtrl& t, int i) { t.SelectPage(i); }, {}},
        {"by the user", [](CPageTabCtrl& t, int i) { t.SetSelection(i); },
         {"hiding 0/10", "shown 1/11", "hiding 1/11", "shown 0/10"}},
    };
    for (const Case& c : cases)
    {
        tabs->SelectPage(0);
        tabs->calls.clear();
        // The focus goes to the second edit so that its return can be told apart from the default
        // of the first control.
        edits[0][1]->SetFocus();
        ASSERT_TRUE(FocusIs(edits[0][1])) << c.how;
        c.select(*tabs, 1);
        // A page shown for the first time gives the focus to its first control.
        EXPECT_TRUE(FocusIs(edits[1][0])) << c.how;
        c.select(*tabs, 0);
        EXPECT_TRUE(FocusIs(edits[0][1])) << c.how;
        EXPECT_EQ(tabs->calls, c.hooks) << c.how;
    }
}

// A mouse click into a control also updates that page's remembered focus. Page 2's first visit
// starts at its first edit; later visits return to the edit that was clicked.
TEST_F(PageTabCtrlTest, AClickOnAControlIsRememberedForItsPage)
{
    ClickOn(*edits[0][1]);
    ASSERT_TRUE(FocusIs(edits[0][1]));
    tabs->SetSelection(2);
    ASSERT_TRUE(FocusIs(edits[2][0]));
    ClickOn(*edits[2][1]);
    ASSERT_TRUE(FocusIs(edits[2][1]));
    tabs->SetSelection(0);
    EXPECT_TRUE(FocusIs(edits[0][1]));
    tabs->SetSelection(2);
    EXPECT_TRUE(FocusIs(edits[2][1]));
}

// Each case builds a fresh frame because deleting changes the pages. Removing the current last
// page makes the page before it current (2 → 1). Removing the current first page makes the next
// page current, now at index 0. Removing another page keeps the current page, though its index may
// shift (current 1, remove 0 → current 0). Index 3 removes nothing and returns false.
TEST(PageTabCtrlRemove, TheNextTabOrTheOneBeforeTheLastBecomesCurrent)
{
    struct Case
    {
        int current;
        int removed;
        int currentAfter;
        std::vector<long> dataAfter;
    };
    const Case cases[] = {
        {2, 2, 1, {10, 11}},  // the current last of three
        {0, 0, 0, {11, 12}},  // the next one moves into its place
        {1, 0, 0, {11, 12}},  // another tab stays current
        {0, 2, 0, {10, 11}},
        {0, 3, 0, {10, 11, 12}},  // out of range: nothing removed
    };
    for (const Case& c : cases)
    {
        wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxString(), wxPoint(60, 60), wxSize(300, 200));
        auto* tabs = new CRecordingTabs(frame, wxID_ANY);
        // A weak reference becomes null once its page window is destroyed, which is how the test
        // sees DeletePage destroy the page.
        std::vector<wxWeakRef<wxWindow>> pages;
        for (int i = 0; i < 3; ++i)
        {
            pages.emplace_back(new CTabPageDlg(tabs));
            tabs->AddPage(wxString::FromUTF8("页"), 10 + i, pages.back().get());
        }
        frame->Show();
        tabs->SelectPage(c.current);
        const bool inRange = c.removed < 3;
        EXPECT_EQ(tabs->DeletePage(c.removed), inRange) << c.removed;
        EXPECT_EQ(tabs->GetCurrentPage(), c.currentAfter) << c.current << " " << c.removed;
        std::vector<long> data;
        for (size_t i = 0; i < tabs->GetPageCount(); ++i)
            data.push_back(tabs->GetPageData(static_cast<int>(i)));
        EXPECT_EQ(data, c.dataAfter) << c.current << " " << c.removed;
        if (inRange)
        {
            EXPECT_FALSE(pages[c.removed]) << "the removed page is destroyed";
            // DeletePage fires only the removing hook, with the page's old index and data; no
            // hiding or shown call comes with the change of current page.
            EXPECT_EQ(tabs->calls, std::vector<std::string>{"removing " + std::to_string(c.removed) + "/" +
                                                            std::to_string(10 + c.removed)});
        }
        EXPECT_TRUE(tabs->GetPage(c.currentAfter)->IsShown());
        frame->Destroy();
        Settle(20);
    }
}

// Enter in a plain edit, in an edit with wxTE_PROCESS_ENTER or in the grid must not press the
// dialog's OK or close the dialog. The last part presses Enter in the dialog's own text to show
// that the OK binding does see a press.
TEST_F(PageTabCtrlTest, EnterInAPageLeavesTheDialogOpen)
{
    auto* enterEdit = new wxTextCtrl(pages[0], wxID_ANY, wxString(), wxPoint(200, 10), wxSize(100, -1),
                                     wxTE_PROCESS_ENTER);
    int textEnters = 0;
    enterEdit->Bind(wxEVT_TEXT_ENTER, [&](wxCommandEvent&) { ++textEnters; });
    bool okPressed = false;
    dialog->Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) {
        okPressed = okPressed || event.GetId() == wxID_OK;
        event.Skip();
    });
    Settle(50);

    // Each control, and whether it took the key itself.
    struct Case
    {
        const char* where;
        int page;
        wxWindow* focus;
        std::function<bool()> tookEnter;  // null: no control takes it
    };
    const Case cases[] = {
        {"a plain edit", 0, edits[0][0], nullptr},
        {"an edit that handles Enter itself", 0, enterEdit, [&] { return textEnters == 1; }},
        // The grid ends the edit and moves down.
        {"a grid", 1, grid, [&] { return grid->GetGridCursorRow() == 1; }},
    };
    for (const Case& c : cases)
    {
        tabs->SelectPage(c.page);
        // The grid cursor is reset to row 0 before every case, so the grid case can see its move
        // down to row 1.
        grid->SetGridCursor(0, 0);
        c.focus->SetFocus();
        ASSERT_TRUE(FocusIs(c.focus)) << c.where;
        sim.Char(WXK_RETURN);
        if (c.tookEnter)
        {
            EXPECT_TRUE(WaitFor(c.tookEnter)) << c.where;
        }
        // A fixed wait follows the key, since a WaitFor cannot wait for something that must not
        // happen; it gives a leaked Enter time to press OK.
        Settle(200);
        EXPECT_FALSE(okPressed) << c.where;
        EXPECT_TRUE(dialog->IsShown()) << c.where;
    }
    // Only the edit that handles Enter itself counted a text-enter, and only once, in its own
    // case.
    EXPECT_EQ(textEnters, 1);

    // The same key outside the pages is the dialog's: the checks above can see a press.
    ownText->SetFocus();
    ASSERT_TRUE(FocusIs(ownText));
    sim.Char(WXK_RETURN);
    EXPECT_TRUE(WaitFor([&] { return okPressed; }));
}

// A click on the page's button and a click on grid cell (1,1) must both reach the dialog's
// handlers, in click order and with the controls' own ids, even though each control's parent is a
// page.
TEST_F(PageTabCtrlTest, ControlsOnPagesReachTheOwnerByTheirIds)
{
    ClickOn(*tabs->GetPage(0)->FindWindow(kButtonId));
    tabs->SelectPage(1);
    Settle(100);
    const wxRect cell = grid->CellToRect(1, 1);
    // The offset is the centre of cell (1,1) in the grid window, because ClickOn adds the offset
    // to that window's top-left.
    ClickOn(*grid->GetGridWindow(), cell.GetTopLeft() + wxPoint(cell.width / 2, cell.height / 2));
    EXPECT_TRUE(WaitFor([&] { return ownerIds.size() >= 2; }));
    EXPECT_EQ(ownerIds, (std::vector<int>{kButtonId, kGridId}));
}
}  // namespace
