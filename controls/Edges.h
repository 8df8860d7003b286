#pragma once

#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/gdicmn.h>

// Three-dimensional edges in the system's button colours, drawn as one-pixel filled rectangles
// so the pixels are exact whatever the drawing backend.

// One frame of one-pixel lines: topLeft on the top and left sides, bottomRight on the others.
void DrawFrame(wxDC& dc, const wxRect& rect, const wxColour& topLeft, const wxColour& bottomRight);

enum class EdgeStyle
{
    raisedInner,  // one pixel: highlight, shadow
    sunkenOuter,  // one pixel: shadow, highlight
    raised,       // two pixels: a raised frame around a raised inner frame
    sunken        // two pixels: a sunken frame around a sunken inner frame
};

void DrawEdge(wxDC& dc, const wxRect& rect, EdgeStyle style);
