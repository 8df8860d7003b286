/*
 * Lets the user drag a bar along one axis: pressing shows a sibling tracker window that follows
 * the mouse, clamped to the minimum and maximum. Releasing moves the bar by the whole drag
 * distance and posts a size event to the parent so it lays out around the bar. Escape or losing
 * the mouse capture ends the drag without moving. The orientation, when not given, is decided from
 * the bar's shape the first time it is needed.
 */
#include "controls/SplitBar.h"

#include <algorithm>

#include <wx/settings.h>

bool CSplitBar::Create(wxWindow* parent, wxWindowID id, int orientation, const wxRect& rect)
{
    m_orientation = orientation;
    // wxWANTS_CHARS lets Escape reach OnChar instead of being taken for navigation.
    if (!wxWindow::Create(parent, id, rect.GetPosition(), rect.GetSize(), wxCLIP_CHILDREN | wxWANTS_CHARS))
        return false;
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    Bind(wxEVT_LEFT_DOWN, &CSplitBar::OnLeftDown, this);
    Bind(wxEVT_MOTION, &CSplitBar::OnMotion, this);
    Bind(wxEVT_LEFT_UP, &CSplitBar::OnLeftUp, this);
    Bind(wxEVT_CHAR, &CSplitBar::OnChar, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CSplitBar::OnCaptureLost, this);
    UpdateCursor();
    return true;
}

bool CSplitBar::IsHorizontal()
{
    if (!GetHandle())
        return false;
    if (m_orientation == kUndecided)
    {
        const wxSize size = GetSize();
        // With no size yet, the bar stays undecided so a later call can decide.
        if (size.x <= 0 && size.y <= 0)
            return false;  // not placed yet: nothing to decide by
        // A bar 400 wide and 5 high is horizontal; 5 wide and 400 high is vertical.
        m_orientation = size.y < size.x ? kHorizontal : kVertical;
        UpdateCursor();
    }
    return m_orientation == kHorizontal;
}

void CSplitBar::UpdateCursor()
{
    if (m_orientation == kUndecided)
        return;
    SetCursor(wxCursor(m_orientation == kHorizontal ? wxCURSOR_SIZENS : wxCURSOR_SIZEWE));
}

wxPoint CSplitBar::Reduce(const wxPoint& point)
{
    return IsHorizontal() ? wxPoint(0, point.y) : wxPoint(point.x, 0);
}

wxPoint CSplitBar::Limit(const wxPoint& point)
{
    const wxPoint origin = GetPosition();
    // The limits are in the parent's coordinates, so the point is moved there, clamped, and moved
    // back.
    wxPoint inParent = point + origin;
    const wxSize size = GetClientSize();
    // The lower limit first, so that the upper one wins when the two cross.
    if (IsHorizontal())
    {
        // Example: minimum 100, maximum 600, bar 5 high: the point is held between 105 and 595.
        inParent.y = std::max(inParent.y, m_minimum + size.y);
        inParent.y = std::min(inParent.y, m_maximum - size.y);
    }
    else
    {
        inParent.x = std::max(inParent.x, m_minimum + size.x);
        inParent.x = std::min(inParent.x, m_maximum - size.x);
    }
    return inParent - origin;
}

wxRect CSplitBar::KeptWithinLimits(const wxRect& rect) const
{
    const bool horizontal =
        m_orientation == kUndecided ? rect.height < rect.width : m_orientation == kHorizontal;
    const int thickness = horizontal ? rect.height : rect.width;
    // Example: minimum 100, maximum 102, thickness 5 gives 97 < 100, so the rectangle comes back
    // unchanged.
    if (m_maximum - thickness < m_minimum)
        return rect;
    wxRect kept = rect;
    int& position = horizontal ? kept.y : kept.x;
    // Example: minimum 100, maximum 600, thickness 4: y 650 becomes 596 and y 50 becomes 100.
    position = std::min(std::max(position, m_minimum), m_maximum - thickness);
    return kept;
}

void CSplitBar::DrawTracker(const wxRect& rect)
{
    if (rect.IsEmpty())
    {
        if (m_trackerWindow)
            m_trackerWindow->Destroy();
        m_trackerWindow = nullptr;
        return;
    }
    if (!m_trackerWindow)
    {
        // A plain sibling in a dark shade stands for the outline; it goes when the drag ends.
        m_trackerWindow = new wxWindow(GetParent(), wxID_ANY, rect.GetPosition(), rect.GetSize());
        m_trackerWindow->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW));
        // Raised so the tracker is drawn above the other children of the parent.
        m_trackerWindow->Raise();
        return;
    }
    m_trackerWindow->SetSize(rect);
}

void CSplitBar::OnLeftDown(wxMouseEvent& event)
{
    m_dragging = true;
    m_dragStart = m_lastPoint = Reduce(event.GetPosition());
    // The tracker starts on the bar's own rectangle, in the parent's coordinates.
    m_tracker = GetRect();
    DrawTracker(m_tracker);
    // Capture keeps motion and release coming here even when the mouse leaves the bar.
    if (!HasCapture())
        CaptureMouse();
    // The focus is taken so Escape reaches the bar, and the old holder is remembered so EndDrag
    // can give it back.
    m_previousFocus = FindFocus();
    SetFocus();
}

void CSplitBar::OnMotion(wxMouseEvent& event)
{
    if (!m_dragging)
    {
        event.Skip();
        return;
    }
    const wxPoint point = Reduce(Limit(event.GetPosition()));
    // Offsetting by the change between successive reduced points moves the tracker along the drag
    // axis only.
    m_tracker.Offset(point - m_lastPoint);
    DrawTracker(m_tracker);
    m_lastPoint = point;
}

void CSplitBar::OnLeftUp(wxMouseEvent& event)
{
    if (!m_dragging)
    {
        event.Skip();
        return;
    }
    const wxPoint point = Reduce(Limit(event.GetPosition()));
    // Ended first, so the tracker is gone and the capture released before the bar moves.
    EndDrag();
    // The move is the whole distance from the press: pressed at y 2 and released at y -38, a
    // horizontal bar moves 40 up.
    Move(GetPosition() + (point - m_dragStart));
    Refresh();
    AskParentToLayOut();
}

void CSplitBar::OnChar(wxKeyEvent& event)
{
    if (m_dragging && event.GetKeyCode() == WXK_ESCAPE)
        EndDrag();
    else
        event.Skip();
}

void CSplitBar::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // When another window takes the capture, the drag is cancelled and the bar stays where it was.
    if (m_dragging)
        EndDrag();
}

void CSplitBar::EndDrag()
{
    DrawTracker(wxRect());
    if (HasCapture())
        ReleaseMouse();
    m_dragging = false;
    wxWindow* previous = m_previousFocus.get();
    // The weak reference is null if the window was destroyed during the drag, and no focus is
    // given then.
    m_previousFocus.Release();
    if (previous && previous != this)
        previous->SetFocus();
}

void CSplitBar::DoSetSize(int x, int y, int width, int height, int sizeFlags)
{
    const wxRect before = GetRect();
    wxWindow::DoSetSize(x, y, width, height, sizeFlags);
    // Only a real change of place or size asks for a layout, so a set to the same rectangle posts
    // nothing.
    if (GetRect() != before)
        AskParentToLayOut();
}

void CSplitBar::AskParentToLayOut()
{
    // Posted rather than sent, so the parent lays out after the current handler has returned.
    if (wxWindow* parent = GetParent())
        parent->PostSizeEvent();
}
