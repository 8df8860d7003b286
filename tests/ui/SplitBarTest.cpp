/*
 * Drives a CSplitBar inside a test frame with mouse, key and capture-lost events, then checks
 * where the bar ends up and how its parent lays out. SplitParent holds the bar as a member. It
 * places the bar once at the centre and lays out two side panels around it on each size event,
 * counting those events so a test can tell when the bar asked for a layout. Tests send events
 * through SendMouse, which handles them at once, and use WaitFor or Settle to let queued layout
 * and window deletion run. The limit cases also check the outline child that a drag adds to the
 * parent.
 */
#include <filesystem>
#include <ostream>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include "UiHarness.h"
#include "controls/SplitBar.h"

namespace
{
// Bar width in pixels. The limit cases use it because the mouse is held one thickness inside each
// limit.
constexpr int kThickness = 6;

// A parent that lays out two panels around a vertical bar on each of its size events, with the
// bar's limits at 5 % and 95 % of its width unless a test holds them, and counts the events.
class SplitParent : public wxPanel
{
public:
    explicit SplitParent(wxWindow* parent) : wxPanel(parent)
    {
        left = new wxPanel(this);
        left->SetBackgroundColour(wxColour(220, 230, 240));
        right = new wxPanel(this);
        right->SetBackgroundColour(wxColour(240, 230, 220));
        edit = new wxTextCtrl(left, wxID_ANY, wxString(), wxPoint(10, 10), wxSize(120, -1));
        // The bar is a member object, so it is built by its default constructor and made a window
        // by Create, with CSplitBar's own id and kVertical orientation.
        bar.Create(this, CSplitBar::kBarId, CSplitBar::kVertical);
        Bind(wxEVT_SIZE, &SplitParent::OnSize, this);
    }

    // Example with a 390-pixel client: the limits become 19 and 370 after integer division. The
    // first event puts the bar at 195 - 3 = 192. The left panel gets width 192, and the right
    // panel starts at 198 (GetRight is 197) with width 192.
    void OnSize(wxSizeEvent&)
    {
        ++sizeEvents;
        const wxSize client = GetClientSize();
        // A test that sets its own limits raises holdLimits, so that a later size event does not
        // overwrite them.
        if (!holdLimits)
        {
            bar.SetMinimum(client.x * 5 / 100);
            bar.SetMaximum(client.x * 95 / 100);
        }
        // Only the first event places the bar. After that, its position is wherever a drag or
        // SetSize left it, and the panels follow it.
        if (!placed)
        {
            bar.SetSize(client.x / 2 - kThickness / 2, 0, kThickness, client.y);
            placed = true;
        }
        // The panels are sized from the bar's current rectangle, so after the bar moves they line
        // up again only when another size event arrives.
        const wxRect rect = bar.GetRect();
        left->SetSize(0, 0, rect.x, client.y);
        right->SetSize(rect.GetRight() + 1, 0, client.x - rect.GetRight() - 1, client.y);
    }

    wxPanel* left = nullptr;
    wxPanel* right = nullptr;
    wxTextCtrl* edit = nullptr;
    CSplitBar bar;
    // Tests compare this before and after an action to see that a layout was requested.
    int sizeEvents = 0;
    bool holdLimits = false;
    bool placed = false;
};

// Builds a mouse event at a point in the window's client coordinates and handles it at once
// through the window's event handler, without going through the system or the event loop.
void SendMouse(wxWindow& window, wxEventType type, int x, int y)
{
    wxMouseEvent event(type);
    event.SetEventObject(&window);
    event.SetPosition(wxPoint(x, y));
    // Press and motion events report the left button down, so a motion after a press reads as a
    // drag. Only the release reports the button up.
    event.m_leftDown = type != wxEVT_LEFT_UP;
    window.GetEventHandler()->ProcessEvent(event);
}

class SplitBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxString::FromUTF8("分隔条"), wxPoint(80, 80), wxSize(400, 300));
        parent = new SplitParent(frame);
        frame->Show();
        SettleAfterFirstShow();
        // The bar is placed only by the first size event, so the tests wait for that event to have
        // run with a nonzero width before they read BarLeft.
        ASSERT_TRUE(WaitFor([&] { return parent->placed && parent->GetClientSize().x > 0; }));
        Settle(50);
    }

    void TearDown() override
    {
        CloseTestFrame(frame);
    }

    // Presses at y 100 on the bar at x 3, moves and releases at the bar's x.
    void Drag(int toX)
    {
        // Coordinates are the bar's own, so pressing at 3 and releasing at toX moves the bar by
        // toX - 3 wherever it sits. For example, Drag(43) moves it 40 pixels right.
        SendMouse(parent->bar, wxEVT_LEFT_DOWN, 3, 100);
        SendMouse(parent->bar, wxEVT_MOTION, toX, 100);
        SendMouse(parent->bar, wxEVT_LEFT_UP, toX, 100);
    }

    // Left edge in the parent's client coordinates.
    int BarLeft() const { return parent->bar.GetPosition().x; }

    wxFrame* frame = nullptr;
    SplitParent* parent = nullptr;
};

TEST_F(SplitBarTest, ADragMovesTheBarByTheMouseDeltaAndTheParentLaysOut)
{
    // Limits at 5 % and 95 % of the width leave room for each of these.
    for (int delta : {40, -30, 0})
    {
        // Each pass starts where the previous one left the bar, so the moves add up: +40, then
        // -30, then 0 from there.
        const int before = BarLeft();
        const int events = parent->sizeEvents;
        Drag(3 + delta);
        EXPECT_FALSE(parent->bar.IsDragging());
        EXPECT_EQ(BarLeft(), before + delta) << delta;
        // Even a release where the drag began asks the parent to lay out.
        ASSERT_TRUE(WaitFor([&] { return parent->sizeEvents > events; })) << delta;
        // The left panel ends where the bar begins, which shows that OnSize ran with the bar's new
        // rectangle.
        EXPECT_EQ(parent->left->GetSize().x, BarLeft()) << delta;
    }
}

// One clamp case: the limits set on the bar, the motion target, and the parent coordinate at which
// the mouse is held.
struct LimitCase
{
    const char* name;
    int minimum;
    int maximum;
    int mouseX;      // bar's client coordinates
    int expectedAt;  // where the mouse is held, parent's client coordinates
};

// Lets gtest name a case by its label in failure output.
void PrintTo(const LimitCase& c, std::ostream* out)
{
    *out << c.name;
}

class SplitBarLimitTest : public SplitBarTest, public ::testing::WithParamInterface<LimitCase>
{
};

TEST_P(SplitBarLimitTest, TheMouseIsHeldInsideTheLimitsLessTheThickness)
{
    const LimitCase& c = GetParam();
    // Keeps OnSize from resetting the limits set below if a size event arrives during the test.
    parent->holdLimits = true;
    parent->bar.SetMinimum(c.minimum);
    parent->bar.SetMaximum(c.maximum);
    const int before = BarLeft();
    // A copy of the child list taken before the drag, so the child the drag adds can be found by
    // difference.
    const wxWindowList children = parent->GetChildren();
    SendMouse(parent->bar, wxEVT_LEFT_DOWN, 3, 100);
    SendMouse(parent->bar, wxEVT_MOTION, c.mouseX, 100);
    // The outline that follows the mouse is the one child the drag added.
    wxWindow* tracker = nullptr;
    for (wxWindow* child : parent->GetChildren())
        if (!children.Find(child))
            tracker = child;
    ASSERT_NE(tracker, nullptr);
    // The outline sits where the bar will go, 3 pixels (the press offset) left of the held point.
    // For PastTheMaximum that is 374 - 3 = 371.
    EXPECT_EQ(tracker->GetPosition().x, c.expectedAt - 3);
    EXPECT_EQ(tracker->GetSize(), parent->bar.GetSize());
    SendMouse(parent->bar, wxEVT_LEFT_UP, c.mouseX, 100);
    // The bar moves by the held point less the point where the drag began (3).
    EXPECT_EQ(BarLeft(), c.expectedAt - 3);
    // An unclamped move would put the bar at before + mouseX - 3 (with the bar at 192 and a motion
    // to 400, that is 589). The clamp must give a different place.
    EXPECT_NE(BarLeft(), before + c.mouseX - 3);
}

// Worked numbers: a motion to 400 is held at 380 - 6 = 374, leaving the bar at 371. A motion to
// -400 is held at 20 + 6 = 26, leaving it at 23. With minimum 300 above maximum 100, the point is
// held at 94 and the bar ends at 91.
INSTANTIATE_TEST_SUITE_P(
    Limits, SplitBarLimitTest,
    ::testing::Values(LimitCase{"PastTheMaximum", 20, 380, 400, 380 - kThickness},
                      LimitCase{"BelowTheMinimum", 20, 380, -400, 20 + kThickness},
                      // A minimum above the maximum: the upper limit wins.
                      LimitCase{"MinimumAboveMaximum", 300, 100, 0, 100 - kThickness}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SplitBarTest, EscapeOrALostCaptureLeavesTheBarAndGivesTheFocusBack)
{
    // Child count before any drag. It shows that the outline child is added while dragging and
    // gone once the drag ends.
    const int trackerlessChildren = static_cast<int>(parent->GetChildren().size());
    // Pass 0 ends the drag with Escape, pass 1 with a lost mouse capture.
    for (int how = 0; how < 2; ++how)
    {
        // Each pass starts with focus on the text control, so the test can see focus come back
        // there after the drag.
        parent->edit->SetFocus();
        ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == parent->edit; }));
        const int before = BarLeft();
        SendMouse(parent->bar, wxEVT_LEFT_DOWN, 3, 100);
        SendMouse(parent->bar, wxEVT_MOTION, 60, 100);
        EXPECT_TRUE(parent->bar.IsDragging());
        EXPECT_GT(static_cast<int>(parent->GetChildren().size()), trackerlessChildren);
        if (how == 0)
        {
            wxKeyEvent escape(wxEVT_CHAR);
            escape.SetEventObject(&parent->bar);
            escape.m_keyCode = WXK_ESCAPE;
            parent->bar.GetEventHandler()->ProcessEvent(escape);
        }
        else
        {
            // Releasing first means the bar no longer holds the mouse when the lost-capture event
            // arrives, which matches the state that event reports.
            if (parent->bar.HasCapture())
                parent->bar.ReleaseMouse();
            wxMouseCaptureLostEvent lost(parent->bar.GetId());
            lost.SetEventObject(&parent->bar);
            parent->bar.GetEventHandler()->ProcessEvent(lost);
        }
        EXPECT_FALSE(parent->bar.IsDragging()) << how;
        EXPECT_FALSE(parent->bar.HasCapture()) << how;
        EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == parent->edit; })) << how;
        // Gives deferred deletion of the outline window time to run before the children are
        // counted.
        Settle(20);
        EXPECT_EQ(static_cast<int>(parent->GetChildren().size()), trackerlessChildren) << how;
        // The ended drag leaves the bar where it was, even though the motion went to 60.
        EXPECT_EQ(BarLeft(), before) << how;
        // A release after the drag ended moves nothing.
        SendMouse(parent->bar, wxEVT_LEFT_UP, 60, 100);
        EXPECT_EQ(BarLeft(), before) << how;
    }
}

TEST_F(SplitBarTest, AnUndecidedBarDecidesOnceByItsShape)
{
    // A second bar, made on the heap as a child of the parent and destroyed at the end, so the
    // fixture's bar is left untouched.
    auto* made = new CSplitBar;
    CSplitBar& bar = *made;
    EXPECT_FALSE(bar.IsHorizontal());  // no window yet
    // A 200 by 6 rectangle is wider than tall, so the undecided bar becomes horizontal.
    ASSERT_TRUE(bar.Create(parent, wxID_ANY, CSplitBar::kUndecided, wxRect(10, 10, 200, 6)));
    EXPECT_TRUE(bar.IsHorizontal());
    // Reshaping it to 6 by 200 keeps it horizontal, because the choice is made once.
    bar.SetSize(6, 200);
    EXPECT_TRUE(bar.IsHorizontal());

    // Horizontal: only the vertical mouse movement counts.
    bar.SetSize(10, 150, 200, 6);
    bar.SetMinimum(0);
    bar.SetMaximum(parent->GetClientSize().y);
    // Press at (50, 3) and release at (120, 43) with no motion between. Only the 40-pixel vertical
    // change counts, moving the bar from y 150 to 190 while x stays 10.
    SendMouse(bar, wxEVT_LEFT_DOWN, 50, 3);
    SendMouse(bar, wxEVT_LEFT_UP, 120, 43);
    EXPECT_EQ(bar.GetPosition(), wxPoint(10, 190));
    bar.Destroy();
}

TEST_F(SplitBarTest, SizingTheBarAsksTheParentToLayOut)
{
    const int events = parent->sizeEvents;
    // Moves the bar 10 pixels right by SetSize alone, with no mouse events involved.
    parent->bar.SetSize(parent->bar.GetPosition().x + 10, 0, kThickness, parent->GetClientSize().y);
    ASSERT_TRUE(WaitFor([&] { return parent->sizeEvents > events; }));
    EXPECT_EQ(parent->left->GetSize().x, parent->bar.GetPosition().x);

    ShotPath();
    // Saves a picture of the frame with the bar in place.
    SaveWindowPng(*frame, ShotPath() + "split-bar.png");
}
}  // namespace
