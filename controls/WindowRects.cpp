/*
 * Thin wrappers over wxWindow geometry calls that accept a null window; it yields an empty
 * rectangle, false or the point unchanged.
 */
#include "controls/WindowRects.h"

#include <algorithm>

#include <wx/utils.h>

wxRect GetClientRectOf(const wxWindow* window)
{
    return window ? window->GetClientRect() : wxRect();
}

wxRect GetRectInParent(const wxWindow* child, const wxWindow* other)
{
    if (!child || !other)
        return {};
    const wxRect client = child->GetClientRect();
    // The child's client origin goes to screen coordinates and back into the other window's client
    // coordinates; the size is unchanged.
    const wxPoint topLeft = other->ScreenToClient(child->ClientToScreen(client.GetTopLeft()));
    return {topLeft, client.GetSize()};
}

bool MoveDlgItemToRect(wxWindow* dialog, int controlId, const wxRect& rect)
{
    if (!dialog)
        return false;
    return MoveWindowToRect(dialog->FindWindow(controlId), rect);
}

bool MoveWindowToRect(wxWindow* window, const wxRect& rect)
{
    if (!window)
        return false;
    window->SetSize(rect);
    window->Refresh();
    return true;
}

wxPoint GetCursorPosInScreen()
{
    return wxGetMousePosition();
}

wxPoint ScreenToClientOf(const wxWindow* window, const wxPoint& point)
{
    return window ? window->ScreenToClient(point) : point;
}

wxRect FromEdges(int left, int top, int right, int bottom)
{
    // Negative extents clamp to zero, e.g. left 10, right 4 gives width 0 at x 10.
    return wxRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}
