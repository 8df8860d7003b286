#pragma once

#include <wx/dc.h>

#include "presentation/PageSurface.h"

// The printed pages drawn on a wx device context (a printer's, a preview's or a bitmap's): page
// units are scaled by `scale` into the context's logical units and a font of p points has an em
// of p × pixelsPerPoint of those units.
class CDcPageSurface : public CPageSurface
{
public:
    CDcPageSurface(wxDC& dc, double scale, double pixelsPerPoint);

    // Logical units of the em of a wx font of one point on this context. A bitmap's or a
    // preview's context takes it from its resolution (the default); a printer's context scales
    // wx fonts by the screen's resolution instead, so its printout says so.
    void SetFontUnitsPerPoint(double units) { m_fontUnitsPerPoint = units; }
    // The page area (page units): a line of text that is longer or taller than its rectangle runs
    // on up to the area's edges rather than be cut at its rectangle's. Empty (the default): cut
    // at the rectangle.
    void SetTextBounds(const CRect& area) { m_textBounds = area; }

    CPrintFontSpec SelectFont(const CPrintFontSpec& font) override;
    void DrawText(const CRect& rect, TextAlign align, const std::string& text) override;
    void DrawLine(int x0, int y0, int x1, int y1) override;
    void DrawImage(const CRect& rect, const CDibImage& image) override;

private:
    int ToPixels(int units) const;
    wxRect ToPixels(const CRect& rect) const;

    wxDC& m_dc;
    double m_scale;
    double m_pixelsPerPoint;
    double m_fontUnitsPerPoint;
    CRect m_textBounds;
    CPrintFontSpec m_font;
};
