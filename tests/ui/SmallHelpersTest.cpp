/*
 * Drives small controls and helpers of the user interface the way a user would, then checks what
 * they did. Modal dialogs are answered by a wxExpectModal handler or by simulated keys, and links
 * and beeps go to a recording hook rather than to the desktop. Moves, paints and closes arrive
 * through the event queue, so results are read only after Settle or WaitFor. Simulated input goes
 * to whichever window is under the mouse or has the focus, so the tests place the mouse and raise
 * their own window first. A dialog or menu that did not take the keys is closed, so the run cannot
 * hang.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include "UiHarness.h"
#include "controls/BitmapImageList.h"
#include "controls/InputDlg.h"
#include "controls/PopupMenu.h"
#include "controls/SplashWnd.h"
#include "controls/StaticLink.h"
#include "controls/TriStateCombo.h"
#include "controls/UiResources.h"
#include "controls/WindowRects.h"

namespace
{
// What InputText's dialog showed when it opened.
struct ShownInput
{
    // Both stay at -1 unless the handler reads a selection from the edit.
    std::string title, prompt, value;
    long selectedFrom = -1, selectedTo = -1;
};

// Answers InputText's dialog: notes what it shows, puts a text of its own into the edit and
// ends with the given button.
class CExpectInput : public wxExpectModalBase<CInputDlg, CExpectInput>
{
public:
    // Keeps a pointer to shown, so the ShownInput must outlive the dialog's run.
    CExpectInput(int button, std::string typed, ShownInput& shown)
        : m_button(button), m_typed(std::move(typed)), m_shown(&shown)
    {
    }

protected:
    // The returned button becomes the result of the dialog's ShowModal. The dialog is read before
    // the edit is changed, so that value holds the text the dialog opened with.
    int OnInvoked(CInputDlg* dialog) const override
    {
        m_shown->title = dialog->GetTitle().utf8_string();
        m_shown->prompt = dialog->FindWindow(CInputDlg::kPromptId)->GetLabel().utf8_string();
        auto* edit = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(CInputDlg::kEditId));
        m_shown->value = edit->GetValue().utf8_string();
        edit->GetSelection(&m_shown->selectedFrom, &m_shown->selectedTo);
        // ChangeValue sends no text event. Whether the typed text reaches the caller then depends
        // only on how the dialog ends.
        edit->ChangeValue(wxString::FromUTF8(m_typed));
        return m_button;
    }

private:
    int m_button;
    std::string m_typed;
    ShownInput* m_shown;
};

TEST(InputText, OkWritesTheEditBackAndCancelKeepsTheText)
{
    struct Case
    {
        int button;
        std::string typed;
        int result;
        std::string valueAfter;
    };
    // Cancel gives 0 and leaves the caller's text as it was. Ok gives 1 and writes the edit back
    // even when the edit is empty, so the second case ends with "".
    const Case cases[] = {
        {wxID_CANCEL, "新名称", 0, "长度(mm)"},
        {wxID_OK, "", 1, ""},
        {wxID_OK, "宽度", 1, "宽度"},
    };
    for (const Case& c : cases)
    {
        std::string value = "长度(mm)";
        int result = -1;
        ShownInput shown;
        wxTEST_DIALOG(result = InputText(value, "更名为", "更名"), CExpectInput(c.button, c.typed, shown));
        EXPECT_EQ(result, c.result) << c.typed;
        EXPECT_EQ(value, c.valueAfter) << c.typed;
        EXPECT_EQ(shown.title, "更名");
        EXPECT_EQ(shown.prompt, "更名为");
        EXPECT_EQ(shown.value, "长度(mm)");
        // All of the text is selected, ready to be typed over.
        EXPECT_EQ(shown.selectedFrom, 0);
        // The end is counted in characters, not UTF-8 bytes: "长度(mm)" is 6 characters but 10
        // bytes.
        EXPECT_EQ(shown.selectedTo, static_cast<long>(wxString::FromUTF8("长度(mm)").length()));
    }
}

TEST(InputText, TypingReplacesTheSelectedTextAndEnterConfirms)
{
    // The dialog needs a parent that is on screen to be raised above.
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxString(), wxPoint(60, 60), wxSize(300, 200));
    frame->Show();
    {
        CInputDlg dialog(frame, "old", "更名为", "更名");
        // ShowModal blocks in its own loop, so the typing is queued to run inside that loop.
        dialog.CallAfter([&] {
            SettleAfterFirstShow();
            const wxRect rect = dialog.GetScreenRect();
            wxUIActionSimulator sim;
            sim.MouseMove(rect.GetLeft() + 10, rect.GetTop() + 10);
            // Keys are sent only once the edit has the focus; otherwise they would go to another
            // window.
            dialog.Raise();
            EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == dialog.GetEdit(); }));
            EXPECT_TRUE(SaveWindowPng(dialog, testing::TempDir() + "input-text.png"));
            // Since "old" is all selected on opening, typing replaces it, and the value is "new"
            // rather than "oldnew".
            sim.Text("new");
            Settle(100);
            sim.Char(WXK_RETURN);
            // Closes the box should a key go astray, so the run cannot hang.
            if (!WaitFor([&] { return !dialog.IsModal(); }))
                dialog.EndModal(wxID_ABORT);
        });
        // If the box had to be aborted, this gives wxID_ABORT and the test fails instead of
        // hanging.
        EXPECT_EQ(dialog.ShowModal(), wxID_OK);
        EXPECT_EQ(dialog.GetValue(), "new");
    }
    CloseTestFrame(frame);
}

// Indices are handed out in order from 0. Only a picture that loads and is 16 x 16 takes one.
TEST(BitmapImageList, PicturesAreAddedWithWhiteTransparent)
{
    CBitmapImageList list;
    EXPECT_EQ(list.GetSize(), wxSize(16, 16));
    EXPECT_EQ(list.AddBitmap(151), 0);
    EXPECT_EQ(list.AddBitmap(152), 1);
    EXPECT_EQ(list.AddBitmap(153), 2);
    // A missing picture or one of another size is refused and takes no index.
    EXPECT_EQ(list.AddBitmap(9999), -1);
    EXPECT_EQ(list.AddBitmap(143), -1);  // 48 x 48
    EXPECT_EQ(list.GetImageCount(), 3);
    // Adding a picture already in the list succeeds again. This helper reports 1 for success and 0
    // for failure rather than an index.
    EXPECT_EQ(AddBitmapToImageList(list, 153), 1);
    EXPECT_EQ(AddBitmapToImageList(list, 9999), 0);

    // Together, the two checks below say that a pixel is transparent in the list exactly when it
    // is white in the source picture.
    for (int i = 0; i < 3; ++i)
    {
        const wxBitmap picture = LoadResBitmap(151 + i);
        const wxImage image = list.GetBitmap(i).ConvertToImage();
        ASSERT_TRUE(image.HasMask() || image.HasAlpha()) << i;
        const wxImage source = picture.ConvertToImage();
        int white = 0, clear = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
            {
                const bool isWhite =
                    source.GetRed(x, y) == 255 && source.GetGreen(x, y) == 255 && source.GetBlue(x, y) == 255;
                // The list may keep transparency as alpha or as a mask, so either is read.
                const bool transparent = image.HasAlpha() ? image.GetAlpha(x, y) == 0 : image.IsTransparent(x, y);
                white += isWhite;
                clear += isWhite && transparent;
                EXPECT_TRUE(isWhite || !transparent) << i << " " << x << "," << y;
            }
        EXPECT_GT(white, 0) << "each picture stands on white";
        EXPECT_EQ(clear, white) << i;
    }
}

TEST(PopupMenu, AChosenCommandReachesTheOwner)
{
    constexpr int kMenuId = 64001, kFirstCommand = 3101;
    RegisterMenu(kMenuId, [] {
        auto menu = std::make_unique<wxMenu>();
        menu->Append(kFirstCommand, wxString::FromUTF8("编辑"));
        menu->Append(kFirstCommand + 1, wxString::FromUTF8("删除"));
        return menu;
    });
    // An id whose factory gives a menu with no items, for the empty case below.
    RegisterMenu(kMenuId + 1, [] { return std::make_unique<wxMenu>(); });

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxString(), wxPoint(60, 60), wxSize(300, 200));
    auto* owner = new wxPanel(frame);
    std::vector<int> commands;
    // Notes each menu command that reaches the owner, in order.
    owner->Bind(wxEVT_MENU, [&](wxCommandEvent& event) { commands.push_back(event.GetId()); });
    frame->Show();
    SettleAfterFirstShow();
    wxUIActionSimulator sim;
    const wxRect rect = owner->GetScreenRect();
    // The menu opens at the cursor, so the cursor is put over the owner.
    sim.MouseMove(rect.GetLeft() + 40, rect.GetTop() + 40);
    Settle(100);

    // Missing menus, an empty menu and no owner open nothing.
    EXPECT_FALSE(TrackPopupMenuAtCursor(9999, owner));
    EXPECT_FALSE(TrackPopupMenuAtCursor(kMenuId + 1, owner));
    EXPECT_FALSE(TrackPopupMenuAtCursor(kMenuId, nullptr));
    EXPECT_EQ(LoadMenu(9999), nullptr);

    // Picks the second item with the keyboard once the menu is up; Escape after that closes a
    // menu that did not take the keys, so the run cannot hang.
    owner->CallAfter([&] {
        Settle(300);
        sim.Char(WXK_DOWN);
        sim.Char(WXK_DOWN);
        sim.Char(WXK_RETURN);
        Settle(200);
        sim.Char(WXK_ESCAPE);
    });
    EXPECT_TRUE(TrackPopupMenuAtCursor(kMenuId, owner));
    // The command may arrive after tracking returns, so it is waited for.
    EXPECT_TRUE(WaitFor([&] { return !commands.empty(); }));
    EXPECT_EQ(commands, std::vector<int>{kFirstCommand + 1});
    CloseTestFrame(frame);
}

// Puts itself in as the link and beep hook while it lives and puts back the previous hooks when it
// goes. Open notes each address and answers with the result it was given.
class CRecordingLinks : public CLinkHook, public CBeepHook
{
public:
    explicit CRecordingLinks(bool opens) : m_opens(opens)
    {
        m_previousLink = SetLinkHook(this);
        m_previousBeep = SetBeepHook(this);
    }
    ~CRecordingLinks() override
    {
        SetLinkHook(m_previousLink);
        SetBeepHook(m_previousBeep);
    }
    bool Open(const std::string& address) override
    {
        opened.push_back(address);
        return m_opens;
    }
    void Beep() override { ++beeps; }

    std::vector<std::string> opened;
    int beeps = 0;

private:
    bool m_opens;
    CLinkHook* m_previousLink = nullptr;
    CBeepHook* m_previousBeep = nullptr;
};

// Only http, https (in any case) and mailto addresses reach Open. Anything else beeps without
// opening, and a link with no text does neither. The link turns purple only after an open
// succeeds. An empty link opens the label's own text.
TEST(StaticLink, OpensOnlyWebAndMailAddressesAndBeepsOtherwise)
{
    const wxColour blue(0, 0, 255), purple(128, 0, 128);
    struct Case
    {
        std::string label;
        std::string link;
        bool desktopOpens;
        std::vector<std::string> opened;
        int beeps;
        wxColour colourAfter;
    };
    const Case cases[] = {
        {"http://www.example.com", "", true, {"http://www.example.com"}, 0, purple},  // its own text
        {"联系我们", "mailto:sales@example.com", true, {"mailto:sales@example.com"}, 0, purple},
        {"主页", "HTTPS://example.com/a?b=1", true, {"HTTPS://example.com/a?b=1"}, 0, purple},
        {"主页", "https://example.com", false, {"https://example.com"}, 1, blue},  // a failed open
        {"/usr/bin/xterm", "", true, {}, 1, blue},  // never a program or file
        {"主页", "file:///etc/passwd", true, {}, 1, blue},
        {"主页", "javascript:alert(1)", true, {}, 1, blue},
        {"主页", "http://", true, {}, 1, blue},
        {"", "", true, {}, 0, blue},  // nothing to open
    };
    for (const Case& c : cases)
    {
        // A fresh frame and link for each case, so every case starts unvisited and blue.
        wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxString(), wxPoint(60, 60), wxSize(300, 120));
        auto* link = new CStaticLink(frame, wxID_ANY, wxString::FromUTF8(c.label), c.link, wxPoint(10, 10));
        CRecordingLinks links(c.desktopOpens);
        frame->Show();
        Settle(50);
        // Follows the link directly, without a click.
        link->Follow();
        EXPECT_EQ(links.opened, c.opened) << c.label << " " << c.link;
        EXPECT_EQ(links.beeps, c.beeps) << c.label << " " << c.link;
        EXPECT_EQ(link->GetLinkColour(), c.colourAfter) << c.label << " " << c.link;
        EXPECT_EQ(link->GetForegroundColour(), c.colourAfter) << c.label << " " << c.link;
        frame->Destroy();
        Settle(20);
    }
}

TEST(StaticLink, AClickOpensTheLinkAndTheLabelTurnsPurple)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxString(), wxPoint(60, 60), wxSize(320, 120));
    auto* panel = new wxPanel(frame);
    auto* link = new CStaticLink(panel, wxID_ANY, wxString::FromUTF8("http://www.example.com"), "", wxPoint(20, 20));
    CRecordingLinks links(true);
    frame->Show();
    SettleAfterFirstShow();
    EXPECT_EQ(link->GetCursor().IsOk(), true);
    EXPECT_TRUE(link->GetFont().GetUnderlined());

    // The text is drawn in blue before the click and in purple after it.
    auto hasTextIn = [&](const wxColour& colour) {
        const wxImage shot = GrabWindow(*link);
        for (int y = 0; y < shot.GetHeight(); ++y)
            for (int x = 0; x < shot.GetWidth(); ++x)
                if (std::abs(shot.GetRed(x, y) - colour.Red()) < 40 && std::abs(shot.GetGreen(x, y) - colour.Green()) < 40 &&
                    std::abs(shot.GetBlue(x, y) - colour.Blue()) < 40)
                    return true;
        return false;
    };
    EXPECT_TRUE(hasTextIn(wxColour(0, 0, 255)));
    EXPECT_TRUE(SaveWindowPng(*frame, testing::TempDir() + "static-link.png"));
    wxUIActionSimulator sim;
    const wxRect rect = link->GetScreenRect();
    sim.MouseMove(rect.GetLeft() + rect.width / 2, rect.GetTop() + rect.height / 2);
    Settle(50);
    sim.MouseClick();
    EXPECT_TRUE(WaitFor([&] { return !links.opened.empty(); }));
    EXPECT_EQ(links.opened, std::vector<std::string>{"http://www.example.com"});
    // Repaints now, so the grab shows the new colour.
    link->Update();
    EXPECT_TRUE(WaitFor([&] { return hasTextIn(wxColour(128, 0, 128)); }));
    EXPECT_FALSE(hasTextIn(wxColour(0, 0, 255)));
    CloseTestFrame(frame);
}

// Creation by name goes through wxWidgets' class info, so this needs the class registered there.
TEST(StaticLink, IsCreatableByItsClassName)
{
    std::unique_ptr<wxObject> object(wxCreateDynamicObject(wxString::FromUTF8("CStaticLink")));
    EXPECT_NE(dynamic_cast<CStaticLink*>(object.get()), nullptr);
}

TEST(WindowRects, MissingWindowsGiveEmptyRectanglesAndNoMove)
{
    // A null window gives an empty rectangle and refuses any move.
    EXPECT_EQ(GetClientRectOf(nullptr), wxRect(0, 0, 0, 0));
    EXPECT_EQ(GetRectInParent(nullptr, nullptr), wxRect(0, 0, 0, 0));
    EXPECT_FALSE(MoveWindowToRect(nullptr, wxRect(1, 2, 3, 4)));
    EXPECT_FALSE(MoveDlgItemToRect(nullptr, 5, wxRect(1, 2, 3, 4)));

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxString(), wxPoint(60, 60), wxSize(300, 200));
    auto* panel = new wxPanel(frame);
    auto* inner = new wxPanel(panel, 7, wxPoint(30, 40), wxSize(100, 50));
    auto* child = new wxTextCtrl(inner, 8, wxString(), wxPoint(5, 6), wxSize(60, 30));
    frame->Show();
    Settle(50);
    // Fails when the parent has no child with the id.
    EXPECT_FALSE(MoveDlgItemToRect(panel, 99, wxRect(1, 2, 3, 4)));
    // The child sits at (5, 6) in inner, so after inner moves to (20, 25) it is at (25, 31) in the
    // panel.
    EXPECT_TRUE(MoveDlgItemToRect(panel, 7, wxRect(20, 25, 120, 70)));
    EXPECT_TRUE(WaitFor([&] { return child->GetScreenPosition() == panel->ClientToScreen(wxPoint(25, 31)); }));
    EXPECT_EQ(inner->GetRect(), wxRect(20, 25, 120, 70));
    EXPECT_EQ(GetClientRectOf(inner), wxRect(0, 0, 120, 70));
    // The rectangle takes the child's client size, not its outer size.
    const wxRect inPanel = GetRectInParent(child, panel);
    EXPECT_EQ(inPanel.GetTopLeft(), wxPoint(25, 31));
    EXPECT_EQ(inPanel.GetSize(), child->GetClientSize());
    // The rectangle is in the child's parent, inner, so (0, 0) puts the child at inner's origin:
    // (20, 25) in the panel.
    EXPECT_TRUE(MoveWindowToRect(child, wxRect(0, 0, 40, 20)));
    EXPECT_TRUE(WaitFor([&] { return child->GetScreenPosition() == panel->ClientToScreen(wxPoint(20, 25)); }));
    EXPECT_EQ(GetRectInParent(child, panel).GetTopLeft(), wxPoint(20, 25));
    EXPECT_EQ(ScreenToClientOf(panel, panel->ClientToScreen(wxPoint(3, 4))), wxPoint(3, 4));
    // Without a window the point is returned as given.
    EXPECT_EQ(ScreenToClientOf(nullptr, wxPoint(3, 4)), wxPoint(3, 4));
    frame->Destroy();
    Settle(20);
}

TEST(TriStateCombo, ThreeAnswersAndOnlyTheirValuesSelect)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxString());
    auto* combo = new CTriStateCombo(frame, wxID_ANY);
    ASSERT_EQ(combo->GetCount(), 3u);
    EXPECT_EQ(combo->GetString(0).utf8_string(), "从不");
    EXPECT_EQ(combo->GetString(1).utf8_string(), "可以");
    EXPECT_EQ(combo->GetString(2).utf8_string(), "必须");
    struct Case
    {
        int value;
        int selection;
    };
    // 0, 1 and 2 select themselves. Of the other values, 3 and -1 select the last item and 255 the
    // first.
    for (const Case& c : {Case{2, 2}, Case{3, 2}, Case{-1, 2}, Case{0, 0}, Case{255, 0}, Case{1, 1}})
    {
        combo->SetValue(c.value);
        EXPECT_EQ(combo->GetSelection(), c.selection) << c.value;
    }
    // Filling again replaces the items rather than adding three more.
    combo->FillItems();
    EXPECT_EQ(combo->GetCount(), 3u);
    frame->Destroy();
}

TEST(SplashWnd, ShowsOnceWhenEnabledAndAPressElsewhereClosesIt)
{
    // While disabled, or without its picture, no window is made.
    CSplashWnd::EnableSplashScreen(false);
    EXPECT_EQ(CSplashWnd::ShowSplashScreen(nullptr), nullptr);
    CSplashWnd::EnableSplashScreen(true);
    EXPECT_EQ(CSplashWnd::ShowSplashScreen(nullptr, 9999), nullptr);  // no picture, no window

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxString(), wxPoint(20, 20), wxSize(200, 120));
    auto* panel = new wxPanel(frame);
    int panelPresses = 0;
    panel->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent& event) {
        ++panelPresses;
        event.Skip();
    });
    frame->Show();
    SettleAfterFirstShow();

    // A long timer, so the press below, not the timer, is what closes it.
    CSplashWnd* splash = CSplashWnd::ShowSplashScreen(nullptr, 153, 60000);
    ASSERT_NE(splash, nullptr);
    wxWeakRef<wxWindow> splashWindow(splash);
    // A second request while it is up gives back the same window.
    EXPECT_EQ(CSplashWnd::ShowSplashScreen(nullptr, 153, 60000), splash);
    EXPECT_EQ(CSplashWnd::GetInstance(), splash);
    EXPECT_TRUE(WaitFor([&] { return splash->IsShown(); }));
    // The splash must not cover the frame, so the click lands on the panel and not on the splash.
    EXPECT_FALSE(splash->GetScreenRect().Intersects(frame->GetScreenRect()));

    // A press anywhere in the program closes it and is used up.
    wxUIActionSimulator sim;
    const wxRect rect = panel->GetScreenRect();
    sim.MouseMove(rect.GetLeft() + 50, rect.GetTop() + 50);
    Settle(50);
    sim.MouseClick();
    EXPECT_TRUE(WaitFor([] { return CSplashWnd::GetInstance() == nullptr; }));
    // The press that closed the splash never reached the panel.
    EXPECT_EQ(panelPresses, 0);
    // The weak reference empties only when the window is destroyed, not merely hidden.
    EXPECT_TRUE(WaitFor([&] { return !splashWindow; }));
    // Away from the first press, so the second is no double click.
    sim.MouseMove(rect.GetLeft() + 90, rect.GetTop() + 70);
    Settle(50);
    sim.MouseClick();
    // This press reaches the panel, so nothing is left catching presses once the splash is gone.
    EXPECT_TRUE(WaitFor([&] { return panelPresses == 1; }));

    // The timer closes it too.
    ASSERT_NE(CSplashWnd::ShowSplashScreen(nullptr, 153, 100), nullptr);
    EXPECT_TRUE(WaitFor([] { return CSplashWnd::GetInstance() == nullptr; }));
    // Enabling is a setting of the class, so it is turned off again for the tests that follow.
    CSplashWnd::EnableSplashScreen(false);
    CloseTestFrame(frame);
}
}  // namespace
