#pragma once

#include <wx/window.h>
// after the window: it needs the standard type traits that the window header brings
#include <wx/weakref.h>

// A thin bar that the user drags to move the border between two areas of its parent. The bar
// only moves itself; after every drag, and whenever it is sized or moved, it asks the parent to
// lay out again (a posted size event), and the parent places its other children around it. The
// parent sets the limits on each of its own size events.
class CSplitBar : public wxWindow
{
public:
    enum
    {
        kBarId = 1115
    };
    enum Orientation
    {
        kUndecided = -1,
        kVertical = 0,    // dragged left and right
        kHorizontal = 1,  // lies across, dragged up and down
    };

    CSplitBar() = default;
    bool Create(wxWindow* parent, wxWindowID id, int orientation, const wxRect& rect = wxRect());

    // In the parent's client coordinates, along the direction of the drag.
    void SetMinimum(int minimum) { m_minimum = minimum; }
    int GetMinimum() const { return m_minimum; }
    void SetMaximum(int maximum) { m_maximum = maximum; }
    int GetMaximum() const { return m_maximum; }
    // The rectangle moved along the drag into the limits, from the minimum to the maximum less
    // the bar's thickness. The owners lay out around this, so a bar placed for a larger parent
    // comes back into view. Unchanged when the limits leave the bar no room.
    wxRect KeptWithinLimits(const wxRect& rect) const;

    // False without a window. An undecided bar decides once, for good: horizontal when it is
    // lower than it is wide.
    bool IsHorizontal();
    bool IsDragging() const { return m_dragging; }

protected:
    // Shows the outline that follows the mouse at the rectangle (parent's client coordinates),
    // or hides it when the rectangle is empty.
    virtual void DrawTracker(const wxRect& rect);
    // Child windows get no move events here: a change of place or size is noticed as it is made.
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;

private:
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    // The point along the drag only: (0, y) across a horizontal bar, (x, 0) along a vertical one.
    wxPoint Reduce(const wxPoint& point);
    // Holds the point (bar's client coordinates) to the limits less the bar's thickness.
    wxPoint Limit(const wxPoint& point);
    void EndDrag();
    void UpdateCursor();
    void AskParentToLayOut();

    int m_minimum = 0;
    int m_maximum = 0;
    int m_orientation = kUndecided;
    bool m_dragging = false;
    wxRect m_tracker;  // parent's client coordinates
    wxPoint m_dragStart;
    wxPoint m_lastPoint;
    wxWeakRef<wxWindow> m_previousFocus;  // may go away during the drag
    wxWindow* m_trackerWindow = nullptr;
};
