/*
 * Draws one-pixel frames as four filled one-pixel rectangles with no pen, and builds the two-pixel
 * three-dimensional edges by nesting two frames: the outer one on the given rectangle and the
 * inner one a pixel inside it.
 */
#include "controls/Edges.h"

#include <wx/brush.h>
#include <wx/pen.h>
#include <wx/settings.h>

void DrawFrame(wxDC& dc, const wxRect& rect, const wxColour& topLeft, const wxColour& bottomRight)
{
    // An empty rectangle draws nothing; otherwise the right and bottom lines, at x + width - 1 and
    // y + height - 1, would fall outside it.
    if (rect.width <= 0 || rect.height <= 0)
        return;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(topLeft));
    dc.DrawRectangle(rect.x, rect.y, rect.width, 1);
    dc.DrawRectangle(rect.x, rect.y, 1, rect.height);
    dc.SetBrush(wxBrush(bottomRight));
    // The bottom and right lines go last, so they cover the top and left lines at the top-right
    // and bottom-left corners.
    dc.DrawRectangle(rect.x, rect.y + rect.height - 1, rect.width, 1);
    dc.DrawRectangle(rect.x + rect.width - 1, rect.y, 1, rect.height);
}

void DrawEdge(wxDC& dc, const wxRect& rect, EdgeStyle style)
{
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
    const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    const wxColour light = wxSystemSettings::GetColour(wxSYS_COLOUR_3DLIGHT);
    const wxColour dark = wxSystemSettings::GetColour(wxSYS_COLOUR_3DDKSHADOW);
    // For the two-pixel styles, the inner frame is one pixel in on every side.
    const wxRect inner = wxRect(rect).Deflate(1);
    switch (style)
    {
    case EdgeStyle::raisedInner:
        DrawFrame(dc, rect, highlight, shadow);
        break;
    case EdgeStyle::sunkenOuter:
        DrawFrame(dc, rect, shadow, highlight);
        break;
    case EdgeStyle::raised:
        DrawFrame(dc, rect, light, dark);
        DrawFrame(dc, inner, highlight, shadow);
        break;
    case EdgeStyle::sunken:
        DrawFrame(dc, rect, shadow, highlight);
        DrawFrame(dc, inner, dark, light);
        break;
    }
}
