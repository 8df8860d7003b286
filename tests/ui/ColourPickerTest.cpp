/*
 * Drives a live CColourPicker in a wxWidgets frame and records every colour event it sends. The
 * fixture builds a frame, panel and picker and binds the five colour events on the panel, so the
 * notices arrive in order. Keys are injected synchronously through Press. Mouse input goes through
 * wxUIActionSimulator and is polled with WaitFor. Modal colour dialogs are answered through
 * wx/testing.h expectations, and rendering is checked by grabbing window images and comparing
 * pixels against the system button face.
 */
#include <algorithm>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/testing.h>
#include <wx/uiaction.h>

#include "DialogDriver.h"
#include "UiHarness.h"
#include "controls/ColourPalettePopup.h"
#include "controls/ColourPicker.h"
#include "controls/ControlEvents.h"

namespace
{
// Every notice's id is compared with this, which shows the events carry the picker's own id.
constexpr int kButtonId = 1100;
constexpr COLORREF kRed = MakeColour(255, 0, 0);          // cell 16
constexpr COLORREF kNotInTable = MakeColour(1, 2, 3);
constexpr COLORREF kOtherColour = MakeColour(10, 200, 30);

// One recorded colour event: its type, the colour GetEventColour reads from it, and the sender's
// id.
struct Notice
{
    wxEventType type;
    COLORREF colour;
    int id;
};

// Answers the colour dialog with OK, noting what it was opened with.
struct DialogSeen
{
    COLORREF colour = 0;
    bool full = false;
    bool paletteShown = false;
};

// When installed with wxTEST_DIALOG, OnInvoked runs in place of the dialog's modal loop. Its
// return value becomes the dialog's result.
class AcceptColourDialog : public wxExpectModalBase<wxColourDialog, AcceptColourDialog>
{
public:
    AcceptColourDialog(DialogSeen& seen, const wxWindow& palette) : m_seen(&seen), m_palette(&palette) {}

protected:
    // The colour data is read back unchanged, so an OK accepts exactly the colour the picker gave
    // the dialog.
    int OnInvoked(wxColourDialog* dialog) const override
    {
        const wxColour colour = dialog->GetColourData().GetColour();
        m_seen->colour = MakeColour(colour.Red(), colour.Green(), colour.Blue());
        m_seen->full = dialog->GetColourData().GetChooseFull();
        // This is sampled while the dialog is "shown", so it records whether the palette was
        // hidden before the dialog came up.
        m_seen->paletteShown = m_palette->IsShown();
        return wxID_OK;
    }

private:
    DialogSeen* m_seen;
    const wxWindow* m_palette;
};

COLORREF ToRef(const wxColour& colour)
{
    return MakeColour(colour.Red(), colour.Green(), colour.Blue());
}

COLORREF PixelOf(const wxImage& image, int x, int y)
{
    return MakeColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

class ColourPickerTest : public testing::Test
{
protected:
    void SetUp() override { MakeFrame(wxPoint(100, 100)); }

    void MakeFrame(const wxPoint& where)
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxString::FromUTF8("颜色"), where, wxSize(360, 260));
        panel = new wxPanel(frame);
        button = new CColourPicker(panel, kButtonId, wxPoint(20, 20), wxSize(100, -1));
        // The handlers sit on the panel, not the picker, so they only see events that propagate up
        // from the button.
        for (const auto& type : {EVT_COLOUR_HIGHLIGHT, EVT_COLOUR_DROPDOWN, EVT_COLOUR_CLOSEUP, EVT_COLOUR_ACCEPT,
                                 EVT_COLOUR_CANCEL})
        {
            panel->Bind(type, [this](wxCommandEvent& event) {
                notices.push_back({event.GetEventType(), GetEventColour(event), event.GetId()});
            });
        }
        frame->Show();
        SettleAfterFirstShow();
    }

    void TearDown() override
    {
        CloseTestFrame(frame);
    }

    // Setting the colour first decides which cell the palette opens with as chosen. Settle gives
    // the popup time to appear before it is read.
    CColourPalettePopup* Open(COLORREF colour)
    {
        button->SetColour(colour);
        button->OpenPalette();
        Settle(50);
        return button->GetPalette();
    }

    // A key as the button receives it while it has the focus (or as the palette does, when the
    // toolkit sends keys to the window holding the capture).
    void Press(int keyCode, wxWindow* target = nullptr)
    {
        wxWindow* window = target != nullptr ? target : button;
        // A char-hook event is processed directly on the handler, so the key takes effect before
        // Press returns. This is why tests can assert right after it without waiting.
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = keyCode;
        key.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(key);
    }

    // Returns the matching notices in the order they were recorded, so back() is the latest one.
    std::vector<Notice> Of(wxEventType type) const
    {
        std::vector<Notice> found;
        for (const Notice& n : notices)
        {
            if (n.type == type)
                found.push_back(n);
        }
        return found;
    }

    wxUIActionSimulator sim;
    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
    CColourPicker* button = nullptr;
    std::vector<Notice> notices;
};

TEST_F(ColourPickerTest, ButtonTakesTheArrowsHeightAndKeepsItsWidth)
{
    EXPECT_EQ(button->GetSize().x, 100);
    // Wide enough for the edges and two arrows, however narrow it was asked to be; as high as
    // every colour button.
    CColourPicker narrow(panel, wxID_ANY, wxPoint(20, 80), wxSize(5, 5));
    // A requested size smaller than the minimum is raised to the minimum in both directions.
    EXPECT_EQ(narrow.GetSize(), narrow.GetMinSize());
    // Two arrow squares side by side need more width than one square's height.
    EXPECT_GT(narrow.GetSize().x, narrow.GetSize().y);
    EXPECT_EQ(narrow.GetSize().y, button->GetSize().y);
    // A button asked to be higher (a dialog's template does) is as high too.
    CColourPicker tall(panel, wxID_ANY, wxPoint(20, 110), wxSize(118, 38));
    // The requested width of 118 is kept, but the height is forced to the common button height
    // rather than the requested 38.
    EXPECT_EQ(tall.GetSize(), wxSize(118, button->GetSize().y));
}

struct ChosenCase
{
    COLORREF colour;
    int chosen;
};

TEST_F(ColourPickerTest, OpeningChoosesTheCellOfTheColourAndTellsTheParent)
{
    for (const ChosenCase& c : {ChosenCase{kRed, 16}, ChosenCase{kNotInTable, kPaletteCustomBox},
                                ChosenCase{CLR_DEFAULT, kPaletteDefaultBox}})
    {
        notices.clear();
        CColourPalettePopup* popup = Open(c.colour);
        ASSERT_NE(popup, nullptr);
        // Matches the layout rules: a table colour chooses its cell, an unknown colour the custom
        // box, and CLR_DEFAULT the default box.
        EXPECT_EQ(popup->GetChosen(), c.chosen) << std::hex << c.colour;
        EXPECT_EQ(popup->GetHighlighted(), kPaletteNone);
        // Opening sends exactly one notice, the dropdown, which carries the colour the picker
        // holds at that moment.
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].type, EVT_COLOUR_DROPDOWN);
        EXPECT_EQ(notices[0].colour, c.colour);
        EXPECT_EQ(notices[0].id, kButtonId);
        Press(WXK_ESCAPE);
        EXPECT_FALSE(button->IsPaletteOpen());
        Settle(50);
    }
}

TEST_F(ColourPickerTest, KeysHighlightCellsAndEnterAcceptsTheHighlightedColour)
{
    CColourPalettePopup* popup = Open(kNotInTable);
    ASSERT_NE(popup, nullptr);
    // These steps follow the layout's Down cycle from "nothing": custom box, then default box,
    // then cell 0. Right then moves to cell 1.
    Press(WXK_DOWN);  // nothing highlighted: the custom box
    EXPECT_EQ(popup->GetHighlighted(), kPaletteCustomBox);
    Press(WXK_DOWN);  // then the default box
    Press(WXK_DOWN);  // then the first cell
    Press(WXK_RIGHT);
    EXPECT_EQ(popup->GetHighlighted(), 1);
    const COLORREF brown = GetPaletteColours()[1].colour;
    const std::vector<Notice> highlights = Of(EVT_COLOUR_HIGHLIGHT);
    ASSERT_EQ(highlights.size(), 4u);
    EXPECT_EQ(highlights[0].colour, kNotInTable);  // the custom box stands for the initial colour
    EXPECT_EQ(highlights[1].colour, CLR_DEFAULT);
    EXPECT_EQ(highlights[2].colour, GetPaletteColours()[0].colour);
    EXPECT_EQ(highlights[3].colour, brown);
    // Without track selection the button keeps its colour while the palette is open.
    EXPECT_EQ(button->GetColour(), kNotInTable);

    notices.clear();
    Press(WXK_RETURN);
    EXPECT_FALSE(button->IsPaletteOpen());
    // Closing comes first and acceptance second, and the button has taken the new colour by the
    // time the test reads it.
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].type, EVT_COLOUR_CLOSEUP);
    EXPECT_EQ(notices[1].type, EVT_COLOUR_ACCEPT);
    EXPECT_EQ(notices[1].colour, brown);
    EXPECT_EQ(notices[1].id, kButtonId);
    EXPECT_EQ(button->GetColour(), brown);
}

TEST_F(ColourPickerTest, TrackSelectionColoursTheButtonAtEachHighlightAndCancelRestoresIt)
{
    // With tracking on, each highlight recolours the button, and cancelling must put back the
    // colour it had when the palette opened.
    button->SetTrackSelection(true);
    CColourPalettePopup* popup = Open(kRed);
    ASSERT_NE(popup, nullptr);
    Press(WXK_LEFT);  // nothing highlighted: the default box
    EXPECT_EQ(button->GetColour(), CLR_DEFAULT);
    Press(WXK_RIGHT);  // the first cell
    EXPECT_EQ(button->GetColour(), GetPaletteColours()[0].colour);
    notices.clear();
    Press(WXK_ESCAPE);
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].type, EVT_COLOUR_CLOSEUP);
    EXPECT_EQ(notices[1].type, EVT_COLOUR_CANCEL);
    // The cancel notice carries the colour from before opening, not the last one highlighted.
    EXPECT_EQ(notices[1].colour, kRed);
    EXPECT_EQ(button->GetColour(), kRed);
}

TEST_F(ColourPickerTest, HoveringTheDefaultBoxSendsDefaultAndAcceptingGivesARandomColour)
{
    // Different seeds feed std::rand differently, so the checks cannot pass by luck with a single
    // sequence.
    for (unsigned seed : {1u, 7u, 12345u})
    {
        std::srand(seed);
        notices.clear();
        CColourPalettePopup* popup = Open(kRed);
        ASSERT_NE(popup, nullptr);
        const wxRect box = popup->GetItemScreenRect(kPaletteDefaultBox);
        sim.MouseMove(box.GetLeft() + box.width / 2, box.GetTop() + box.height / 2);
        // Simulated mouse moves arrive asynchronously, so the test polls until a highlight notice
        // shows up.
        ASSERT_TRUE(WaitFor([&] { return !Of(EVT_COLOUR_HIGHLIGHT).empty(); }));
        EXPECT_EQ(Of(EVT_COLOUR_HIGHLIGHT).back().colour, CLR_DEFAULT);
        EXPECT_EQ(popup->GetHighlighted(), kPaletteDefaultBox);
        sim.MouseClick();
        ASSERT_TRUE(WaitFor([&] { return !Of(EVT_COLOUR_ACCEPT).empty(); }));
        const COLORREF accepted = Of(EVT_COLOUR_ACCEPT).back().colour;
        EXPECT_NE(accepted, CLR_DEFAULT);
        // The accepted colour must have a zero top byte and differ from CLR_DEFAULT, so accepting
        // the default box yields a concrete colour.
        EXPECT_EQ(accepted & 0xFF000000u, 0u) << std::hex << accepted;
        EXPECT_EQ(button->GetColour(), accepted);
        Settle(50);
    }
}

TEST_F(ColourPickerTest, ReleasingOutsideThePaletteCancels)
{
    CColourPalettePopup* popup = Open(kRed);
    ASSERT_NE(popup, nullptr);
    const wxRect cell = popup->GetItemScreenRect(20);
    sim.MouseMove(cell.GetLeft() + cell.width / 2, cell.GetTop() + cell.height / 2);
    // The tooltip is checked after hovering settles, and it must show the hovered cell's name from
    // the palette table.
    ASSERT_TRUE(WaitFor([&] { return popup->GetHighlighted() == 20; }));
    EXPECT_EQ(popup->GetToolTipText(), wxString::FromUTF8(GetPaletteColours()[20].name));
    // Outside every cell nothing changes: checked once the palette, which holds the pointer, has
    // had the move out.
    const wxRect palette = popup->GetScreenRect();
    // Counts motion events that reach the popup from outside its own rectangle. Receiving them
    // shows the popup holds the mouse capture, so the later check is not just reading a stale
    // state.
    CEventsSeen<wxMouseEvent> movesOut(wxEVT_MOTION, {popup}, [&](const wxMouseEvent& event) {
        return !palette.Contains(popup->ClientToScreen(event.GetPosition()));
    });
    sim.MouseMove(palette.GetRight() + 30, palette.GetBottom() + 10);
    ASSERT_TRUE(WaitFor([&] { return movesOut.Count() > 0; })) << "the palette never had the move out";
    // Moving out leaves the last highlight in place. Only the click outside ends the session, and
    // it ends it as a cancel.
    EXPECT_EQ(popup->GetHighlighted(), 20);
    sim.MouseClick();
    ASSERT_TRUE(WaitFor([&] { return !Of(EVT_COLOUR_CANCEL).empty(); }));
    EXPECT_EQ(Of(EVT_COLOUR_CANCEL).back().colour, kRed);
    EXPECT_TRUE(Of(EVT_COLOUR_ACCEPT).empty());
}

TEST_F(ColourPickerTest, ALostCaptureCancels)
{
    CColourPalettePopup* popup = Open(kRed);
    ASSERT_NE(popup, nullptr);
    Press(WXK_DOWN);
    // The event is built and processed by hand, so the palette handles the loss synchronously
    // without any real capture change.
    wxMouseCaptureLostEvent lost(popup->GetId());
    lost.SetEventObject(popup);
    popup->GetEventHandler()->ProcessEvent(lost);
    EXPECT_FALSE(button->IsPaletteOpen());
    ASSERT_EQ(Of(EVT_COLOUR_CANCEL).size(), 1u);
    EXPECT_EQ(Of(EVT_COLOUR_CANCEL)[0].colour, kRed);
}

TEST_F(ColourPickerTest, CustomBoxThenCancelInTheColourDialogCancelsTheChoice)
{
    CColourPalettePopup* popup = Open(kRed);
    ASSERT_NE(popup, nullptr);
    // The keys are sent to the popup itself, as the toolkit would when the capture window receives
    // them. Up from "nothing" reaches the default box, and Up again reaches the custom box.
    Press(WXK_UP, popup);  // the default box
    Press(WXK_UP, popup);  // the custom box
    ASSERT_EQ(popup->GetHighlighted(), kPaletteCustomBox);
    notices.clear();
    // wxTEST_DIALOG runs the Press and requires a colour dialog to be shown modally during it,
    // which is dismissed with Cancel.
    wxTEST_DIALOG(Press(WXK_RETURN), wxExpectDismissableModal<wxColourDialog>(wxID_CANCEL));
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].type, EVT_COLOUR_CLOSEUP);
    EXPECT_EQ(notices[1].type, EVT_COLOUR_CANCEL);
    EXPECT_EQ(notices[1].colour, kRed);
    EXPECT_EQ(notices[1].id, kButtonId);
    EXPECT_EQ(button->GetColour(), kRed);
    EXPECT_FALSE(button->IsPaletteOpen());
}

TEST_F(ColourPickerTest, CustomBoxOpensTheFullColourDialogOnTheInitialColourAndOkAccepts)
{
    CColourPalettePopup* popup = Open(kNotInTable);
    ASSERT_NE(popup, nullptr);
    Press(WXK_DOWN);  // nothing highlighted: the custom box
    ASSERT_EQ(popup->GetHighlighted(), kPaletteCustomBox);
    notices.clear();
    DialogSeen seen;
    // Space also accepts the highlighted item, and on the custom box it opens the colour dialog as
    // Return does.
    wxTEST_DIALOG(Press(WXK_SPACE), AcceptColourDialog(seen, *popup));
    EXPECT_EQ(seen.colour, kNotInTable);
    EXPECT_TRUE(seen.full);
    EXPECT_FALSE(seen.paletteShown) << "the palette covers the colour dialog";
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].type, EVT_COLOUR_CLOSEUP);
    EXPECT_EQ(notices[1].type, EVT_COLOUR_ACCEPT);
    // The dialog's colour, which it was given.
    EXPECT_EQ(notices[1].colour, kNotInTable);
    EXPECT_FALSE(button->IsPaletteOpen());
}

// A dialog closing under an open palette takes the palette with it, capture and all.
TEST_F(ColourPickerTest, DestroyingTheButtonWithThePaletteOpenTellsNobody)
{
    ASSERT_NE(Open(kRed), nullptr);
    notices.clear();
    // Destroy is used instead of closing the palette, and the member is cleared so no later code
    // touches the dead window.
    button->Destroy();
    button = nullptr;
    // The wait lets deferred destruction run before the test checks that no notice was sent and
    // the capture was released.
    Settle(100);
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
}

TEST_F(ColourPickerTest, AClickOnTheButtonOpensThePaletteUnderIt)
{
    const wxRect rect = button->GetScreenRect();
    sim.MouseMove(rect.GetLeft() + 10, rect.GetTop() + rect.height / 2);
    Settle(50);
    sim.MouseClick();
    ASSERT_TRUE(WaitFor([&] { return button->IsPaletteOpen(); }));
    const wxRect palette = button->GetPalette()->GetScreenRect();
    // wxRect::GetBottom is inclusive, so the palette's top at bottom + 1 means it sits directly
    // under the button with no gap or overlap.
    EXPECT_EQ(palette.GetTopLeft(), wxPoint(rect.GetLeft(), rect.GetBottom() + 1));
    Press(WXK_ESCAPE);
}

TEST_F(ColourPickerTest, SpaceOpensThePaletteAndADisabledButtonStaysShut)
{
    Press(WXK_SPACE);
    ASSERT_TRUE(button->IsPaletteOpen());
    ASSERT_EQ(Of(EVT_COLOUR_DROPDOWN).size(), 1u);
    Press(WXK_ESCAPE);
    ASSERT_FALSE(button->IsPaletteOpen());
    button->Disable();
    // A disabled button ignores the request, and the dropdown count stays at the one from the
    // Space press.
    button->OpenPalette();
    EXPECT_FALSE(button->IsPaletteOpen());
    EXPECT_EQ(Of(EVT_COLOUR_DROPDOWN).size(), 1u);
}

TEST_F(ColourPickerTest, APaletteThatWouldLeaveTheScreensBottomOpensAboveTheButton)
{
    frame->Destroy();
    const wxRect screen = wxDisplay(0u).GetGeometry();
    // The old frame is destroyed first and MakeFrame replaces the fixture's pointer, so TearDown
    // closes the new frame.
    MakeFrame(wxPoint(100, screen.GetBottom() - 120));
    CColourPalettePopup* popup = Open(kRed);
    ASSERT_NE(popup, nullptr);
    const wxRect rect = button->GetScreenRect();
    const wxRect palette = popup->GetScreenRect();
    // This is a precondition and not the behaviour under test: without it, the palette could fit
    // below the button and the check would prove nothing.
    ASSERT_GT(rect.GetBottom() + palette.height, screen.GetBottom());
    EXPECT_EQ(palette.GetBottom() + 1, rect.GetTop());
    EXPECT_EQ(palette.GetLeft(), rect.GetLeft());
    Press(WXK_ESCAPE);
}

// Where the swatch lies: inside the sunken edge, left of the arrow.
wxPoint SwatchPoint(const CColourPicker& button)
{
    // The horizontal offset is used as it stands. The vertical middle keeps the sample away from
    // the swatch's top and bottom edges.
    return wxPoint(8, button.GetClientSize().y / 2);
}

struct SwatchCase
{
    COLORREF colour;
    bool enabled;
    bool buttonFace;  // drawn in the button face, not in the colour
};

TEST_F(ColourPickerTest, SwatchShowsTheColourAndButtonFaceWhenDisabledOrAutomatic)
{
    const COLORREF face = ToRef(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    for (const SwatchCase& c : {SwatchCase{kOtherColour, true, false}, SwatchCase{kOtherColour, false, true},
                                SwatchCase{CLR_DEFAULT, true, true}})
    {
        button->SetColour(c.colour);
        button->Enable(c.enabled);
        const wxPoint p = SwatchPoint(*button);
        // A disabled button and the automatic colour (CLR_DEFAULT) both paint the swatch in the
        // button face rather than a colour.
        const COLORREF expected = c.buttonFace ? face : c.colour;
        wxImage image;
        // The WaitFor result is ignored. The EXPECT after it reports the last grabbed image, so a
        // repaint that never arrives fails there with the case details.
        WaitFor([&] {
            image = GrabWindow(*button);
            return PixelOf(image, p.x, p.y) == expected;
        });
        EXPECT_EQ(PixelOf(image, p.x, p.y), expected)
            << std::hex << c.colour << (c.enabled ? " enabled" : " disabled");
    }
}

// How far two colours are apart in their most different channel.
int ChannelDistance(COLORREF a, COLORREF b)
{
    // Example: (10, 200, 30) against (240, 240, 240) differs by 230, 40 and 210, so the distance
    // is 230.
    return std::max({std::abs(GetRed(a) - GetRed(b)), std::abs(GetGreen(a) - GetGreen(b)),
                     std::abs(GetBlue(a) - GetBlue(b))});
}

TEST_F(ColourPickerTest, TheSwatchIsFramedBelowAsAbove)
{
    const COLORREF face = ToRef(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    button->SetColour(kOtherColour);
    const wxPoint swatch = SwatchPoint(*button);
    wxImage image;
    ASSERT_TRUE(WaitFor([&] {
        image = GrabWindow(*button);
        return PixelOf(image, swatch.x, swatch.y) == kOtherColour;
    })) << "the swatch never showed its colour";
    const int x = swatch.x;
    // first and last are the top and bottom rows in the swatch column that show the swatch colour,
    // and the frame is searched for outside them.
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.GetHeight(); ++y)
    {
        if (PixelOf(image, x, y) != kOtherColour)
            continue;
        if (first < 0)
            first = y;
        last = y;
    }
    ASSERT_GE(first, 0);
    // The strongest line above the swatch and below it, against the button face.
    int above = 0;
    for (int y = 0; y < first; ++y)
        above = std::max(above, ChannelDistance(PixelOf(image, x, y), face));
    int below = 0;
    for (int y = last + 1; y < image.GetHeight(); ++y)
        below = std::max(below, ChannelDistance(PixelOf(image, x, y), face));
    // A difference of at least 32 from the button face on both sides means a visible frame line
    // exists above and below the swatch.
    EXPECT_GE(above, 32);
    EXPECT_GE(below, 32) << "the swatch's bottom is open";
}

TEST_F(ColourPickerTest, PaletteCellsShowTheirColours)
{
    CColourPalettePopup* popup = Open(kRed);
    ASSERT_NE(popup, nullptr);
    const wxRect whole = popup->GetScreenRect();
    const auto cellCentre = [&](int index) {
        const wxRect cell = popup->GetItemScreenRect(index);
        // The cell rectangle is given in screen coordinates and the grabbed image starts at the
        // popup's top-left corner, so the popup's screen origin is subtracted.
        return wxPoint(cell.GetLeft() + cell.width / 2 - whole.GetLeft(), cell.GetTop() + cell.height / 2 - whole.GetTop());
    };
    const int cells[] = {0, 16, 27, 39};
    wxImage image;
    // The WaitFor result is ignored on purpose. The loop below reports each cell that still
    // differs once waiting ends.
    WaitFor([&] {
        image = GrabWindow(*popup);
        for (int index : cells)
        {
            const wxPoint centre = cellCentre(index);
            if (PixelOf(image, centre.x, centre.y) != GetPaletteColours()[index].colour)
                return false;
        }
        return true;
    });
    for (int index : cells)
    {
        const wxPoint centre = cellCentre(index);
        EXPECT_EQ(PixelOf(image, centre.x, centre.y), GetPaletteColours()[index].colour) << index;
    }
    Press(WXK_DOWN);
    Press(WXK_DOWN);
    Press(WXK_DOWN);  // the first cell, highlighted
    Settle(50);
    // The frame is made taller so the open palette, which hangs below the button, falls within the
    // screenshot's area.
    frame->SetSize(wxSize(360, 300));
    Settle(50);
    // The saved image goes under ShotPath and isn't compared against anything; the pixel checks
    // above do the verifying.
    SaveWindowPng(*frame, ShotPath() + "colour-picker-palette.png");
    Press(WXK_ESCAPE);
}
// Every real use of the palette is inside a modal dialog: it tracks and takes clicks there, a
// click outside cancels it, and the dialog's own buttons work after it closed.
TEST_F(ColourPickerTest, ThePaletteTakesRealClicksInsideAModalDialog)
{
    wxDialog dialog(frame, wxID_ANY, wxString::FromUTF8("颜色"), wxPoint(150, 150), wxSize(320, 220));
    auto* picker = new CColourPicker(&dialog, kButtonId, wxPoint(20, 20), wxSize(100, -1));
    picker->SetTrackSelection(true);
    picker->SetColour(kRed);
    auto* ok = new wxButton(&dialog, wxID_OK, wxString::FromUTF8("确定"), wxPoint(20, 140));
    std::vector<wxEventType> seen;
    for (const auto& type : {EVT_COLOUR_HIGHLIGHT, EVT_COLOUR_ACCEPT, EVT_COLOUR_CANCEL})
        dialog.Bind(type, [&seen](wxCommandEvent& event) { seen.push_back(event.GetEventType()); });
    // The short pause between moving and clicking lets the move be delivered first, so the click
    // lands where the pointer now is.
    const auto clickAt = [this](const wxPoint& point) {
        sim.MouseMove(point);
        Settle(30);
        sim.MouseClick();
    };
    const auto centreOf = [](const wxRect& rect) { return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2); };
    COLORREF picked = 0, whileHovering = 0, afterOutside = 0;
    // The steps run while the dialog is modal, as in real use. A failed ASSERT inside returns only
    // from this lambda.
    const int result = RunModal(dialog, [&] {
        clickAt(centreOf(picker->GetScreenRect()));
        ASSERT_TRUE(WaitFor([&] { return picker->IsPaletteOpen(); }));
        const wxRect cell = picker->GetPalette()->GetItemScreenRect(20);
        sim.MouseMove(centreOf(cell));
        ASSERT_TRUE(WaitFor([&] { return picker->GetPalette()->GetHighlighted() == 20; }));
        // With tracking on, the button already shows cell 20 while it is only hovered.
        whileHovering = picker->GetColour();
        sim.MouseClick();
        ASSERT_TRUE(WaitFor([&] { return !picker->IsPaletteOpen(); }));
        picked = picker->GetColour();

        clickAt(centreOf(picker->GetScreenRect()));
        ASSERT_TRUE(WaitFor([&] { return picker->IsPaletteOpen(); }));
        const wxRect palette = picker->GetPalette()->GetScreenRect();
        // The click lands 40 pixels right of the palette, outside both the palette and the picker,
        // so it cancels without reopening anything.
        clickAt(wxPoint(palette.GetRight() + 40, palette.GetTop() + 10));
        ASSERT_TRUE(WaitFor([&] { return !picker->IsPaletteOpen(); }));
        // Cancelling restores the colour from when this second opening began, which is cell 20
        // from the first pick.
        afterOutside = picker->GetColour();

        clickAt(centreOf(ok->GetScreenRect()));
        WaitFor([&] { return !dialog.IsModal(); });
    });
    EXPECT_EQ(whileHovering, GetPaletteColours()[20].colour);
    EXPECT_EQ(picked, GetPaletteColours()[20].colour);
    EXPECT_EQ(afterOutside, GetPaletteColours()[20].colour);
    EXPECT_EQ(result, wxID_OK);
    // Exactly one accept (the first pick) and one cancel (the outside click) were seen. Highlights
    // are not counted because hovering can send any number of them.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), EVT_COLOUR_ACCEPT), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), EVT_COLOUR_CANCEL), 1);
}
}  // namespace
