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
    CPrintFontSpec m_font;
};
