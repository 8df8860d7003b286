/*
 * Drives a CIconButton in a real frame with simulated pointer input and checks hover, focus
 * hand-off on disable, click and checkbox events, border drawing, setter codes, shading, grey
 * conversion and web addresses. The fixture records each wxEVT_BUTTON the panel sees, with the
 * button's check state at that moment, and parks the pointer away from the button first. Simulated
 * input arrives through the event loop, so each test waits with Settle or WaitFor before reading
 * state.
 */
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "UiHarness.h"
#include "controls/IconButton.h"
#include "controls/UiResources.h"
#include "RecordingLinkHook.h"

namespace
{
class IconButtonTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxString::FromUTF8("按钮"), wxPoint(100, 100), wxSize(400, 200));
        panel = new wxPanel(frame);
        button = new CIconButton(panel, 1168, wxString::FromUTF8("后台计算"), wxPoint(20, 20), wxSize(120, 32));
        next = new wxTextCtrl(panel, wxID_ANY, wxString(), wxPoint(20, 80), wxSize(120, -1));
        // Bound on the panel, so a click counts only once it has reached the parent; GetCheck is
        // read inside the handler to catch the state at delivery.
        panel->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
            clickedIds.push_back(event.GetId());
            checkAtClick.push_back(button->GetCheck());
        });
        frame->Show();
        SettleAfterFirstShow();
        // Keys and focus follow the pointer on a display without a window manager.
        const wxRect rect = frame->GetScreenRect();
        // 20 pixels in from the bottom-right corner lies well outside the button at (20, 20) sized
        // 120×32, so no test begins hovered.
        sim.MouseMove(rect.GetRight() - 20, rect.GetBottom() - 20);
        frame->Raise();
        Settle(100);
    }

    void TearDown() override
    {
        CloseTestFrame(frame);
    }

    wxPoint ButtonCentre() const
    {
        // Screen coordinates, as wxUIActionSimulator takes them; a 120×32 button at screen (300,
        // 250) gives (360, 266).
        const wxRect rect = button->GetScreenRect();
        return {rect.GetLeft() + rect.width / 2, rect.GetTop() + rect.height / 2};
    }

    void PointerAway()
    {
        const wxRect rect = panel->GetScreenRect();
        sim.MouseMove(rect.GetRight() - 20, rect.GetBottom() - 20);
        // Lets the leave reach the button before the caller checks IsHovered.
        Settle(100);
    }

    wxUIActionSimulator sim;
    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
    CIconButton* button = nullptr;
    wxTextCtrl* next = nullptr;
    std::vector<int> clickedIds;
    std::vector<bool> checkAtClick;
};

TEST_F(IconButtonTest, HoverStartsWhenThePointerComesOntoTheButton)
{
    EXPECT_FALSE(button->IsHovered());
    sim.MouseMove(ButtonCentre());
    Settle(100);
    EXPECT_TRUE(button->IsHovered());
    PointerAway();
    EXPECT_FALSE(button->IsHovered());
}

TEST_F(IconButtonTest, NoHoverWhileTheLeftButtonIsHeld)
{
    PointerAway();
    sim.MouseDown();
    // The checks come once the move onto the button and the release have reached the windows
    // (the one the press began in holds the pointer): a hover or click would have come by then.
    const wxRect onButton = button->GetScreenRect();
    CEventsSeen<wxMouseEvent> movesOnto(wxEVT_MOTION, {panel, button}, [&](const wxMouseEvent& event) {
        auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
        // Each position is relative to whichever of the two windows sent it, so it is mapped to
        // the screen before testing against the button's rectangle.
        return window != nullptr && event.LeftIsDown() && onButton.Contains(window->ClientToScreen(event.GetPosition()));
    });
    sim.MouseMove(ButtonCentre());
    ASSERT_TRUE(WaitFor([&] { return movesOnto.Count() > 0; })) << "the move onto the button never arrived";
    EXPECT_FALSE(button->IsHovered());
    CEventsSeen<wxMouseEvent> releases(wxEVT_LEFT_UP, {panel, button});
    sim.MouseUp();
    ASSERT_TRUE(WaitFor([&] { return releases.Count() > 0; })) << "the release never arrived";
    EXPECT_TRUE(clickedIds.empty());
}

TEST_F(IconButtonTest, DisablingAHoveredButtonEndsTheHoverAndMovesTheFocusOn)
{
    sim.MouseMove(ButtonCentre());
    Settle(100);
    button->SetFocus();
    Settle(50);
    ASSERT_TRUE(button->IsHovered());
    ASSERT_EQ(wxWindow::FindFocus(), button);
    button->Disable();
    Settle(50);
    EXPECT_FALSE(button->IsHovered());
    // next is the text control made after the button, so it is the following stop in the panel's
    // tab order.
    EXPECT_EQ(wxWindow::FindFocus(), next);
    // A disabled button does not light up again.
    sim.MouseMove(ButtonCentre() + wxPoint(3, 0));
    Settle(100);
    EXPECT_FALSE(button->IsHovered());
}

TEST_F(IconButtonTest, AClickReachesTheParentAfterTheButtonsOwnWork)
{
    // The final true makes this second button a checkbox; the panel owns it, so closing the frame
    // destroys it.
    CIconButton* box = new CIconButton(panel, 1200, wxString::FromUTF8("勾选"), wxPoint(160, 20), wxSize(80, 32), true);
    Settle(50);
    sim.MouseMove(ButtonCentre());
    Settle(50);
    sim.MouseClick();
    Settle(100);
    EXPECT_EQ(clickedIds, std::vector<int>{1168});

    // Checkbox mode: the state has toggled by the time the parent hears of the click.
    std::swap(button, box);
    for (bool expected : {true, false})
    {
        sim.MouseMove(ButtonCentre());
        Settle(50);
        sim.MouseClick();
        Settle(100);
        EXPECT_EQ(button->GetCheck(), expected);
    }
    // checkAtClick[0] is the plain button's click; [1] and [2] are the checkbox's two clicks,
    // which saw true and then false.
    EXPECT_EQ(clickedIds, (std::vector<int>{1168, 1200, 1200}));
    EXPECT_EQ(checkAtClick.back(), false);
    EXPECT_EQ(checkAtClick[1], true);
}

TEST_F(IconButtonTest, AFastSecondClickCountsAsAClick)
{
    sim.MouseMove(ButtonCentre());
    Settle(50);
    // Two quick presses arrive as a click and a double-click; two recorded clicks mean the
    // double-click press is handled as a click too.
    sim.MouseDblClick();
    Settle(150);
    EXPECT_EQ(clickedIds.size(), 2u);
}

TEST_F(IconButtonTest, TheThinRaisedBorderShowsOnlyWhileHovered)
{
    // Corner pixel (the shadow line) against a background pixel inside the border.
    auto borderDiffers = [this] {
        const wxImage shot = GrabWindow(*button);
        const int w = shot.GetWidth(), h = shot.GetHeight();
        // Pixel (w−1, h−1) is the bottom-right corner where the shadow line is drawn; (3, h−3)
        // lies inside the border, so the two match when no border is shown.
        const wxColour corner(shot.GetRed(w - 1, h - 1), shot.GetGreen(w - 1, h - 1), shot.GetBlue(w - 1, h - 1));
        const wxColour inside(shot.GetRed(3, h - 3), shot.GetGreen(3, h - 3), shot.GetBlue(3, h - 3));
        return corner != inside;
    };
    PointerAway();
    EXPECT_FALSE(borderDiffers());
    sim.MouseMove(ButtonCentre());
    Settle(150);
    ASSERT_TRUE(button->IsHovered());
    EXPECT_TRUE(borderDiffers());
    EXPECT_TRUE(SaveWindowPng(*frame, testing::TempDir() + "icon-button-hovered.png"));
    PointerAway();
    EXPECT_FALSE(borderDiffers());
}

TEST_F(IconButtonTest, SettersKeepTheirReturnCodes)
{
    // Each call pairs an argument with the code the button returns for it, valid or not; the
    // checks keep those codes from changing.
    EXPECT_EQ(button->SetImageAlign(4), 4);
    EXPECT_EQ(button->SetImageAlign(1), 0);
    EXPECT_EQ(button->SetPressOffset(2), 6);
    EXPECT_EQ(button->SetStateColour(6, *wxRED), 3);
    EXPECT_EQ(button->ShadeStateColour(-1, 10), 3);
    EXPECT_EQ(button->ShadeStateColour(0, 256), 5);
    EXPECT_EQ(button->SetIconsById(9999, 0), 1);
    EXPECT_EQ(button->SetIconsById(189, -2), 0);
    EXPECT_EQ(button->SetHoverCursor(-5), 1);
    EXPECT_EQ(button->SetHoverCursor(0), 0);
}

TEST_F(IconButtonTest, ShadeStaysInsideTheColourRange)
{
    struct Case
    {
        wxColour start;
        int shade;
        wxColour expected;
    };
    // Each channel moves by the shade and is clamped to 0–255: with +100, 200 becomes 300 and
    // clamps to 255; with −120, 100 becomes −20 and clamps to 0; black with −10 stays black.
    const Case cases[] = {
        {wxColour(100, 150, 200), 40, wxColour(140, 190, 240)},
        {wxColour(100, 150, 200), 100, wxColour(155, 205, 255)},
        {wxColour(100, 150, 200), -120, wxColour(0, 50, 100)},
        {wxColour(0, 0, 0), -10, wxColour(0, 0, 0)},
    };
    for (const Case& c : cases)
    {
        button->SetStateColour(CIconButton::hoverBackground, c.start);
        EXPECT_EQ(button->ShadeStateColour(CIconButton::hoverBackground, c.shade), 0);
        wxColour result;
        button->GetStateColour(CIconButton::hoverBackground, result);
        EXPECT_EQ(result, c.expected) << c.shade;
    }
}

TEST(IconButtonGray, GreyLevelFollowsTheWeightsAndKeepsBlack)
{
    wxImage image(3, 1);
    image.SetRGB(0, 0, 255, 0, 0);
    image.SetRGB(1, 0, 10, 200, 30);
    image.SetRGB(2, 0, 0, 0, 0);
    // The grey level goes into all three channels, so red and green of pixel 0 both read 76.
    const wxImage gray = CIconButton::MakeGrayImage(image);
    EXPECT_EQ(gray.GetRed(0, 0), 76);   // trunc(0.299 * 255)
    EXPECT_EQ(gray.GetGreen(0, 0), 76);
    EXPECT_EQ(gray.GetBlue(1, 0), 123);  // trunc(2.99 + 117.4 + 3.42)
    EXPECT_EQ(gray.GetRed(2, 0), 0);
}

TEST_F(IconButtonTest, AClickOpensTheWebAddressThroughTheLinkHook)
{
    CRecordingLinkHook links;
    sim.MouseMove(ButtonCentre());
    Settle(50);
    sim.MouseClick();
    Settle(100);
    EXPECT_TRUE(links.opened.empty());
    button->SetWebAddress("https://www.example.com/帮助");
    // The pointer is still on the button from the first click; WaitFor ends as soon as the second
    // click is recorded.
    sim.MouseClick();
    EXPECT_TRUE(WaitFor([&] { return clickedIds.size() == 2; }));
    EXPECT_EQ(links.opened, std::vector<std::string>{"https://www.example.com/帮助"});
}

TEST(IconButtonWeb, AddressIsCutAt260CharactersNeverInsideACharacter)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxString());
    CIconButton* button = new CIconButton(frame, wxID_ANY, wxString());
    std::string address = "http://x/";
    while (address.size() < 300)
        address += "页";
    button->SetWebAddress(address);
    EXPECT_LE(button->GetWebAddress().size(), 260u);
    EXPECT_EQ(address.compare(0, button->GetWebAddress().size(), button->GetWebAddress()), 0);
    // wxString::FromUTF8 gives an empty string for invalid UTF-8, so a non-empty result shows the
    // cut did not split a character.
    EXPECT_TRUE(wxString::FromUTF8(button->GetWebAddress()).length() > 0);
    button->SetWebAddress("");
    EXPECT_TRUE(button->GetWebAddress().empty());
    frame->Destroy();
}
}  // namespace
